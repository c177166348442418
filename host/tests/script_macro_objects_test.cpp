// The library's object-error functions as a macro calls them, and the macro
// folder of classic commands forwarding to the function objects.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptObjectErrors : public MacroScriptTest {};

// RAISEMAVOOBJECTERROR reports by raising, so pcall hands back the error object whose fields are
// printed.
TEST_F(ScriptObjectErrors, ARowIsRaisedByNumberWithItsDescription) {
  const std::string out = RunMacros(
      "for _, row in ipairs({0, 79, 94, 95}) do\n"
      "  local ok, e = pcall(RAISEMAVOOBJECTERROR, row)\n"
      "  out(row, ok, string.format('%08X %08X', e.number, e.status), e.class, e.errorcode, e.description,\n"
      "      string.format('%X', e.helpcontext))\n"
      "end\n");
  // The low word of the number and of the help context normally follows the row: row 79 is 0x4F,
  // giving 0106004F and 3004F. Row 95 is the exception, with 2 in both places instead of 5F, so
  // neither can be worked out from the row alone.
  EXPECT_EQ(out,
            "0\tfalse\t01060000 80020006\tObjectError\t104\t指定したオブジェクトは無効なオブジェクトです。\t30000\n"
            "79\tfalse\t0106004F 80030004\tArgumentError\t300\t起動数の上限に達しました。\t3004F\n"
            "94\tfalse\t0106005E 80070013\tPermissionError\t351\t参照専用のため上書き保存できません。\t3005E\n"
            "95\tfalse\t01060002 8001FFFF\tOperationError\t980\tコマンドが正常に終了できませんでした。\t30002\n");
}

// A count equal to the maximum passes, 0 of 0 included; 4 against 3 raises the bad parameter count
// status, 8002000E. GETMAVOCLOSEPARAM tells two failures apart: a missing or unaccepted second
// argument gives 80070057, while 2 as the first gives 8002000E.
TEST_F(ScriptObjectErrors, TheCloseParameterAndTheArgumentCountAreChecked) {
  const std::string out = RunMacros(
      "out(err(GETMAVOCLOSEPARAM, 1, 3), err(GETMAVOCLOSEPARAM, 0, 1), err(GETMAVOCLOSEPARAM, 1))\n"
      "out(err(GETMAVOCLOSEPARAM, 1, 4), err(GETMAVOCLOSEPARAM, 2, 2))\n"
      "out(err(CHECKMAXARGNUM, 3, 3), err(CHECKMAXARGNUM, 4, 3), err(CHECKMAXARGNUM, 0, 0))\n");
  EXPECT_EQ(out,
            "ok 3\tok 1\t80070057\n"
            "80070057\t8002000E\n"
            "ok nil\t8002000E\tok nil\n");
}

// Kind 1 looks up a system macro by name, 3 runs a statement and 9 a macro file. An omitted kind
// or 7 runs nothing, yet still switches the current project and restores it.
TEST_F(ScriptObjectErrors, OnRunSysMacroRunsByKindInTheSystemProject) {
  // Reading the journal also empties it, so the bare call after 'Nope' drops the entries of the
  // failed run.
  const std::string out = RunMacros(
      "site({'Hello', Hello = 'out(\"hello\")'})\n"
      "GETSYSTEMMACROS():Load(FOLDER .. '/macros.omf')\n"
      "journal()\n"
      "ONRUNSYSMACRO('Hello', 1)\n"
      "local j = journal()\n"
      "out(j:match('^Projects.TemporaryChangeCurrent Mavo') ~= nil, j:match('[^|]+$'))\n"
      "out(err(ONRUNSYSMACRO, 'Nope', 1))\n"
      "journal()\n"
      "ONRUNSYSMACRO('x = 1', 3); ONRUNSYSMACRO('file.mac', 9)\n"
      "out(journal())\n"
      "ONRUNSYSMACRO('Hello'); ONRUNSYSMACRO('Hello', 7)\n"
      "out(journal())\n");
  // The first line comes from the macro itself, which prints before the journal is examined.
  EXPECT_EQ(out,
            "hello\n"
            "true\tProjects.TemporaryChangeCurrent ended Mavo\n"
            "8007007B\n"
            "Projects.TemporaryChangeCurrent Mavo|MAVO_RunStatement(x = 1,False)|Projects.TemporaryChangeCurrent ended Mavo|"
            "Projects.TemporaryChangeCurrent Mavo|MAVO_RunFileMacro(file.mac,False)|Projects.TemporaryChangeCurrent ended Mavo\n"
            "Projects.TemporaryChangeCurrent Mavo|Projects.TemporaryChangeCurrent ended Mavo|"
            "Projects.TemporaryChangeCurrent Mavo|Projects.TemporaryChangeCurrent ended Mavo\n");
}

class ScriptMacroFolder : public MacroScriptTest {};

// Both objects learn INSERT but only MAVOMACRO receives it, so that object has precedence;
// SEARCHSTRING, learned by PROldStyle alone, falls through to it.
TEST_F(ScriptMacroFolder, OneFolderForwardsToTheFunctionObjectsInOrder) {
  const std::string out = RunMacros(
      "journal()\n"
      "local f = GETMAVOMACROFOLDER()\n"
      "out(journal())\n"
      "out(f == GETMAVOMACROFOLDER(), journal())\n"
      "GETMAVOMACROFUNCTION():Learn('INSERT')\n"
      "GETOVPRSTDOBJECT():Learn('INSERT'); GETOVPRSTDOBJECT():Learn('SEARCHSTRING')\n"
      "out(f:INSERT('a', 2), journal())\n"
      "out(f:searchstring('x', 1, 2), journal())\n"
      "out(f:CANCELMODE(), f:PRINTDOCUMENT(1, 2, 3), journal())\n"
      "out(err(function() return f:NOSUCHCOMMAND() end))\n"
      "out(f.APPLICATION == Application, f.PARENT == Application)\n");
  // The empty journal on the second line shows that fetching the folder again initializes nothing.
  // CANCELMODE and PRINTDOCUMENT answer nil without reaching either object, whereas an unknown
  // name raises 80020006.
  EXPECT_EQ(out,
            "PROldStyle.STD_Initialize()|MAVOMACRO.TM7_Initialize(object)\n"
            "true\t\n"
            "0\tMAVOMACRO.INSERT(a,2)\n"
            "0\tPROldStyle.SEARCHSTRING(x,1,2)\n"
            "nil\tnil\t\n"
            "80020006\n"
            "true\ttrue\n");
}

TEST_F(ScriptMacroFolder, AnErrorInAForwardedCommandPassesAndLeavesNoObjectCall) {
  // The recorder records nothing while an object call runs: after the
  // failed command it records again.
  const std::string out = RunMacros(
      "function MAVO_IsMacroExecute() return false end\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO()\n"
      "local f = GETMAVOMACROFOLDER()\n"
      "GETMAVOMACROFUNCTION():Learn('QUIT', true)\n"
      "out(err(function() return f:QUIT() end))\n"
      "RECORDMACRO(1001)\n"
      "out(ed.Text)\n");
  // The recorded line ends in its own newline and out adds another, hence the blank line. An
  // object call left open by the failed QUIT would leave the text empty.
  EXPECT_EQ(out, "80004005\nC1001()\n\n");
}

}  // namespace
}  // namespace mavo::host
