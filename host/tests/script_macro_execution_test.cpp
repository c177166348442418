// Macros run through the library by name: their project prepared with the
// four standard libraries and ended in the reverse order, the run flag of a
// normal and a debugged run, the old-style mode's brackets, the effect a
// macro ends with, and the engine's application check.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// The scripts build small macros with site, start them through the library's global functions and
// compare the output with an exact transcript. Reading journal() also empties it, so a script
// clears it just before the step it checks. A run prepares the project, puts it on the project
// stack, executes the macro, unloads the libraries and takes the project off the stack. Several
// tests check that this removal also happens after an error or an effect.
class ScriptMacroExecution : public MacroScriptTest {};

// The whole call order is fixed here. OVAppFnc and ovprstddll are unloaded first, then mavomac
// before ovtdlib, although mavomac was also loaded before ovtdlib. The project leaves the stack
// only after the last unload.
TEST_F(ScriptMacroExecution, ARunPreparesTheProjectRunsTheMacroAndEndsInReverseOrder) {
  const std::string out = RunMacros(
      "local s = site({'Hello', Hello = 'out(\"in the macro\")'})\n"
      "journal()\n"
      "MAVO_RUNMAC(s('Hello'), 0)\n"
      "out(journal())\n");
  EXPECT_EQ(out,
            "in the macro\n"
            "Projects.SystemCurrent.LoadLibrary Macro|ME_Init()|ME_Inited()|Project.LoadObject mavomac|Project.LoadObject ovtdlib|"
            "Project.LoadObject ovprstddll|GetOvprstdLibrary()|Project.LoadObject OVAppFnc|"
            "AddProjObjToStack(object)|Macro.Run Hello 172|Project.UnLoadLibrary OVAppFnc|"
            "Project.UnLoadLibrary ovprstddll|Project.UnLoadLibrary mavomac|Project.UnLoadLibrary ovtdlib|"
            "RemoveProjObjFromStack()\n");
}

// Flags 1 and 7 both give 236 and 0 gives 172, so what counts is zero or nonzero, not the value 1.
// 236 is 172 plus 64, one extra bit.
TEST_F(ScriptMacroExecution, TheDebugFlagChoosesTheRunFlag) {
  const std::string out = RunMacros(
      "local s = site({'M', M = ''})\n"
      "for _, flag in ipairs({1, 0, 7}) do\n"
      "  journal(); MAVO_RUNMAC(s('M'), flag)\n"
      "  out(flag, journal():match('Macro%.Run M (%d+)'))\n"
      "end\n");
  EXPECT_EQ(out, "1\t236\n0\t172\n7\t236\n");
}

// Redefining GetcRunMac to return 1 switches the mode on. The brackets nest: TM7 opens first and
// closes last, with STD inside it. Bad must leave the same sequence as Good, while its error still
// reaches the caller as 80020009.
TEST_F(ScriptMacroExecution, OldStyleModeBracketsEveryRunAlsoWhenTheMacroRaises) {
  const std::string out = RunMacros(
      "function GetcRunMac() return 1 end\n"
      "local s = site({'Good', 'Bad', Good = '', Bad = 'error(\"broken\")'})\n"
      "journal()\n"
      "MAVO_RUNMAC(s('Good'), 0)\n"
      "local function brackets(j)\n"
      "  local t = {}\n"
      "  for w in j:gmatch('[^|]+') do\n"
      "    if w:find('STD_') or w:find('TM7_') or w:find('Macro.Run') or w:find('RemoveProj') then t[#t + 1] = w end\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out(brackets(journal()))\n"
      "out(err(MAVO_RUNMAC, s('Bad'), 0))\n"
      "out(brackets(journal()))\n");
  EXPECT_EQ(out,
            "MAVOMACRO.TM7_Initialize(object) PROldStyle.STD_Initialize() Macro.Run Good 172 "
            "PROldStyle.STD_Terminal() MAVOMACRO.TM7_Terminal() RemoveProjObjFromStack()\n"
            "80020009\n"
            "MAVOMACRO.TM7_Initialize(object) PROldStyle.STD_Initialize() Macro.Run Bad 172 "
            "PROldStyle.STD_Terminal() MAVOMACRO.TM7_Terminal() RemoveProjObjFromStack()\n");
}

// The effect stops the macro where it is raised, so "after" is never written, but the caller sees
// a normal return and the project is still taken off the stack.
TEST_F(ScriptMacroExecution, AnEffectGoesToTheHostOnceAndIsNoError) {
  const std::string out = RunMacros(
      "local s = site({'Effect', Effect = 'out(\"before\") RaiseMacroEffect(5) out(\"after\")'})\n"
      "journal()\n"
      "out(err(MAVO_RUNMAC, s('Effect'), 0))\n"
      "local j = journal()\n"
      "local n = 0\n"
      "for _ in j:gmatch('MAVO_SetMacroEffect%(5%)') do n = n + 1 end\n"
      "out(n, j:find('RemoveProjObjFromStack') ~= nil)\n");
  EXPECT_EQ(out, "before\nok nil\n1\ttrue\n");
}

// Filling the object list must not change Modified in either direction: false stays false after
// MAVO_PREPROJ, and a true set by hand survives MAVO_SETDEFINEDOBJECTLIST. MAVO_ENDPROJ on its own
// gives the same closing sequence as a full run.
TEST_F(ScriptMacroExecution, PreparingAProjectLeavesItUnmodifiedAndGivesItTheDefinedObjects) {
  const std::string out = RunMacros(
      "local s = site({'M', M = ''})\n"
      "local p = s('M').Project\n"
      "out(p.Modified)\n"
      "MAVO_PREPROJ(p)\n"
      "local d = p.DefinedObjectList\n"
      "out(p.Modified, d[1][1], d[1][2], d[1][3], d[2][1], d[2][2], d[2][3])\n"
      "p.Modified = true\n"
      "MAVO_SETDEFINEDOBJECTLIST(p)\n"
      "out(p.Modified)\n"
      "journal(); MAVO_ENDPROJ(p); out(journal())\n");
  EXPECT_EQ(out,
            "false\n"
            "false\tDocuments\tApplication\tDocuments\tDocument\tApplication\tDocuments.Current\n"
            "true\n"
            "Project.UnLoadLibrary OVAppFnc|Project.UnLoadLibrary ovprstddll|Project.UnLoadLibrary mavomac|"
            "Project.UnLoadLibrary ovtdlib|RemoveProjObjFromStack()\n");
}

// The script text ends up in the element Main, which becomes the start macro, and is executed with
// 172, the flag of a run without debugging. The second call reuses the same project and shows that
// a raised error still clears the stack.
TEST_F(ScriptMacroExecution, AProjectRunsItsScriptAsTheMainElement) {
  const std::string out = RunMacros(
      "local s = site({'M', M = ''})\n"
      "local p = s('M').Project\n"
      "journal()\n"
      "MAVO_RUNPROJECT(p, 'out(\"main ran\")')\n"
      "local j = journal()\n"
      "out(p.StartMacro, p.Elements('Main').TYPE, j:match('Project%.Execute M (%d+)'))\n"
      "out(err(MAVO_RUNPROJECT, p, 'error(\"x\")'), journal():find('RemoveProjObjFromStack') ~= nil)\n");
  EXPECT_EQ(out, "main ran\nMain\t2\t172\n80020009\ttrue\n");
}

// The last comparison matters because two getters that both returned nil would pass their own
// equality checks.
TEST_F(ScriptMacroExecution, TheSharedObjectsAreMadeOnce) {
  const std::string out = RunMacros(
      "out(GETMAVOMACROFUNCTION() == GETMAVOMACROFUNCTION(), GETOVPRSTDOBJECT() == GETOVPRSTDOBJECT(),\n"
      "    GETOVAPPFNCOBJECT() == GETOVAPPFNCOBJECT(), GETMAVOMACROFUNCTION() ~= GETOVPRSTDOBJECT())\n");
  EXPECT_EQ(out, "true\ttrue\ttrue\ttrue\n");
}

// The outer brackets around gsub drop its second result, the replacement count. The greedy pattern
// blanks the document argument; it would swallow the text between two calls if more than one had
// brackets.
TEST_F(ScriptMacroExecution, TheEngineCheckLoadsNothingBeforeTheEngineIsInitialised) {
  const std::string out = RunMacros(
      "journal()\n"
      "out(ISME_EXIST(), journal())\n"
      "local s = site({'M', M = ''})\n"
      "MAVO_RUNMAC(s('M'), 0)\n"
      "journal()\n"
      "out(ISME_EXIST(), journal())\n"
      "out(ISME_CLOSEAPP(1), journal())\n"
      "out(ISME_CLOSEAPP(2), journal())\n"
      "out(ISME_FREEDOC(Document, 1), (journal():gsub('%(.*%)', '()')))\n");
  // Once initialised, the system's applications are asked (type 1) or saved
  // (type 2); the document has none.
  EXPECT_EQ(out,
            "false\t\ntrue\tME_CountMacApps()\n"
            "true\tME_CountMacApps()|ME_QueryCloseSysMacApps()|Application.Active=True\n"
            "true\tME_CountMacApps()|ME_SaveMacApps()|Application.Active=True\n"
            "true\tME_CountDocMacApps()|Application.Active=True\n");
}


// Three preparations of the same project differ only in the debug project's state: not yet marked
// valid, valid but named Other, and valid and named OVMACDBG. Only the third sets CurrentProject,
// and it does so as the last recorded step.
TEST_F(ScriptMacroExecution, ThePreparedProjectBecomesTheDebuggersWhenTheDebugProjectIsItsOwn) {
  const std::string out = RunMacros(
      "local s = site({'M', M = ''})\n"
      "local p = s('M').Project\n"
      "journal(); MAVO_PREPROJ(p)\n"
      "out(journal():find('CurrentProject') == nil)\n"
      "Projects.DebugProjectValid = true\n"
      "Projects.DebugProject.Name = 'Other'\n"
      "journal(); MAVO_PREPROJ(p)\n"
      "out(journal():find('CurrentProject') == nil)\n"
      "Projects.DebugProject.Name = 'OVMACDBG'\n"
      "journal(); MAVO_PREPROJ(p)\n"
      "out(journal():match('[^|]+$'))\n");
  EXPECT_EQ(out, "true\ntrue\nDBG_Main.CurrentProject=object\n");
}

}  // namespace
}  // namespace mavo::host
