// System and document macros run by name: a missing macro as the message or
// the object error the caller chose, the host's macro and document stacks
// as they were after any run, recording, and the automatic macros' rules.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptMacroServices : public MacroScriptTest {};

// The system macros with their file loaded, as start-up leaves them.
constexpr char kSystem[] =
    "site({'Hello', 'Bad', 'AutoLoad', Hello = 'out(\"hello ran\")', Bad = 'error(\"bad macro\")',\n"
    "      AutoLoad = 'out(\"not a document macro\")'})\n"
    "local sys = GETSYSTEMMACROS()\n"
    "sys:Load(FOLDER .. '/macros.omf')\n";

TEST_F(ScriptMacroServices, AMissingSystemMacroWithoutMessageRaisesObjectErrorEightyEight) {
  const std::string out = RunMacros(std::string(kSystem) +
                                    "local ok, e = pcall(MAVO_RUNSMAC, 'Nope', false)\n"
                                    "out(ok, string.format('%08X %08X %08X', e.code, e.number, e.status))\n"
                                    "out(e.class, e.description, e.errorcode)\n"
                                    "out(e.helpfile, string.format('%X %X', e.helpcontext, e.helpvalue))\n"
                                    "out(MacroStacks())\n");
  EXPECT_EQ(out,
            "false\t8007007B 01060058 8007007B\n"
            "ArgumentError\t指定したマクロ名は存在しません。\t101\n"
            "MAVOLIB.HLP\t30058 60000\n"
            "0 0 0\n");
}

TEST_F(ScriptMacroServices, AMissingSystemMacroWithTheMessageAsksTheMessageBox) {
  // The user reads which macro is missing in the library's own box; the
  // stacks are left as they were.
  const std::string out = RunMacros(std::string(kSystem) +
                                    "journal()\n"
                                    "out(err(MAVO_RUNSMAC, 'Nope'), MacroStacks(),"
                                    " journal():match('MsgBox%.Static1%.Caption=[^|]*'))\n");
  EXPECT_EQ(out, "ok nil\t0 0 0\tMsgBox.Static1.Caption=指定されたマクロがありません。\n");
}

TEST_F(ScriptMacroServices, ASystemMacroRunsByNameOrObjectAndRecordsItsNameWhileRecording) {
  const std::string out = RunMacros(std::string(kSystem) +
                                    "function MAVO_IsMacroExecute() return false end\n"
                                    "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
                                    "RESETRECORDMACRO()\n"
                                    "journal()\n"
                                    "MAVO_RUNSMAC('Hello')\n"
                                    "out(journal():match('PushMacroStack%b()'), ed.Text)\n"
                                    "SETRECORDMACROFLG(1)\n"
                                    "MAVO_RUNSMAC(sys('Hello'))\n"
                                    "out(ed.Text, MacroStacks())\n"
                                    "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "hello ran\n"
            "PushMacroStack(Hello,1)\t\n"
            "hello ran\n"
            "C1532(Hello)\n\t0 0 0\n");
}

TEST_F(ScriptMacroServices, ARaisingMacroIsShownAndLeavesTheStacksAsTheyWere) {
  const std::string out = RunMacros(std::string(kSystem) +
                                    "journal()\n"
                                    "out(err(MAVO_RUNSMAC, 'Bad'), MacroStacks())\n"
                                    "local j = journal()\n"
                                    "out(j:find('ShowErrMsgBox%(error 80020009%)') ~= nil, select(2, j:gsub('PopMacroStack', '')))\n"
                                    // A push the host refused is not popped.
                                    "function PushMacroStack() return false end\n"
                                    "journal()\n"
                                    "out(err(MAVO_RUNSMAC, 'Bad'), select(2, journal():gsub('PopMacroStack', '')))\n"
                                    "MAVO_RUNSMAC('Hello')\n"
                                    "out(select(2, journal():gsub('PopMacroStack', '')))\n");
  EXPECT_EQ(out,
            "80020009\t0 0 0\n"
            "true\t1\n"
            "80020009\t0\n"
            "hello ran\n"
            "0\n");
}

TEST_F(ScriptMacroServices, ADocumentMacroRunsWithTheDocumentOnTheStack) {
  const std::string out = RunMacros(
      "local doc = Control.Document\n"
      "local m = doc.DocumentMacros:Add('DocMac')\n"
      "m.Script = 'out(\"doc macro\", MacroStacks())'\n"
      "local bad = doc.DocumentMacros:Add('DocBad')\n"
      "bad.Script = 'error(\"x\")'\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "Windows.Current.Document.DocumentMacros:Add('Here').Script = 'out(\"in the window\", MacroStacks())'\n"
      "MAVO_RUNDMAC('Here')\n"
      "out(MacroStacks(), err(MAVO_RUNDMAC, 'Nope', false))\n"
      "Windows.Current.Document.DocumentMacros:Add('Bad').Script = 'error(\"x\")'\n"
      "out(err(MAVO_RUNDMAC, 'Bad'), MacroStacks())\n");
  EXPECT_EQ(out,
            "in the window\t1 1 1\n"
            "0 0 0\t8007007B\n"
            "80020009\t0 0 0\n");
}

TEST_F(ScriptMacroServices, NoAutomaticMacroRunsWithShiftHeldOrWithoutAWindow) {
  const std::string out = RunMacros(
      "local file = FOLDER .. '/start.lua'\n"
      "io.open(file, 'w'):close()\n"
      "journal()\n"
      "for _, kind in ipairs({1, 2, 3, 4, 5, 11, 100}) do MAVO_EXECUTEAUTOMACRO(kind) end\n"
      "out('no window', journal())\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "SetShiftKey(true)\n"
      "for _, kind in ipairs({1, 2, 3, 4, 5, 11, 100}) do MAVO_EXECUTEAUTOMACRO(kind) end\n"
      "out('shift', journal(), Window.CanAutoMacro)\n"
      "SetShiftKey(false)\n"
      "out(err(MAVO_EXECUTEAUTOMACRO, 2), Window.CanAutoMacro)\n");
  // Without shift the run goes on: no macro file is registered and the
  // user's is not in its folder, so it is made anew, empty, and run.
  EXPECT_EQ(out, "no window\t\nshift\tWindows.New\tnil\nok nil\ttrue\n");
}

TEST_F(ScriptMacroServices, AnEmptyWindowPropertyIsSeededFromTheSwitchesAndKept) {
  const std::string out = RunMacros(
      "Windows:New('OV.MavoCtrl.1')\n"
      "Window.CanAutoMacro = false\n"
      "MAVO_EXECUTEAUTOMACRO(2)\n"
      "out(Window.CanAutoMacro)\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "Application.RunAutomation = true\n"
      "MAVO_EXECUTEAUTOMACRO(5)\n"
      "out(Window.CanAutoMacro)\n"
      "Application.RunAutomation = false\n"
      "MAVO_EXECUTEAUTOMACRO(5)\n"
      "out(Window.CanAutoMacro, Window.DispAutoLoadMsg)\n"
      "RESETAUTOMACROLOCALMODE()\n"
      "out(ISAUTOMACRORUNNING())\n");
  EXPECT_EQ(out, "false\nnil\ntrue\tnil\n0\n");
}

TEST_F(ScriptMacroServices, ADocumentsAutoLoadRunsAfterTheQuestionOnceItIsOff) {
  platform::QueueMessageBoxAnswer(1);  // yes
  platform::QueueMessageBoxAnswer(2);  // no
  const std::string out = RunMacros(
      "Windows:New('OV.MavoCtrl.1')\n"
      "Document.DocumentMacros:Add('AutoLoad').Script = 'out(\"autoload\", ISAUTOMACRORUNNING(), MacroStacks())'\n"
      "Window.DispAutoLoadMsg = false\n"
      "journal()\n"
      "MAVO_EXECUTEAUTOMACRO(5)\n"
      "local j = journal()\n"
      "out(ISAUTOMACRORUNNING(), j:match('MavoStatus.SetGrayoutQueue%b()'), j:match('MavoStatus.ResetGrayoutQueue%b()'))\n"
      // With the question on, the macro runs only when the user says yes,
      // and the kind is not left set either way.
      "Window.DispAutoLoadMsg = true\n"
      "journal()\n"
      "MAVO_EXECUTEAUTOMACRO(5)\n"
      "out(journal():match('MsgBox%.Static1%.Caption=[^|]*'))\n"
      "MAVO_EXECUTEAUTOMACRO(5)\n"
      "out(ISAUTOMACRORUNNING(), journal():match('MsgBox%.Static1%.Caption=[^|]*'))\n");
  EXPECT_EQ(out,
            "autoload\t5\t1 1 1\n"
            "0\tMavoStatus.SetGrayoutQueue(215)\tMavoStatus.ResetGrayoutQueue(215)\n"
            "autoload\t5\t1 1 1\n"
            "MsgBox.Static1.Caption=マクロを実行しますか。\n"
            "0\tMsgBox.Static1.Caption=マクロを実行しますか。\n");
}


// Macros as users name and write them: Japanese names, a script of tens of
// thousands of characters, kept through the macro file and run by name.
TEST_F(ScriptMacroServices, JapaneseNamesAndALongScriptSurviveTheFileAndRunByName) {
  const std::string out = RunMacros(
      "local body = {}\n"
      "for i = 1, 3000 do body[#body + 1] = 'n = n + ' .. i .. ' -- 文字数を数える行です' end\n"
      "local script = 'local n = 0\\n' .. table.concat(body, '\\n') .. '\\nout(\"合計\", n)'\n"
      "local s = CreateObject('OV.Macros.1')\n"
      "s:Add('月次報告').Script = script\n"
      "s:Add('請求書作成').Script = 'out(\"請求書\")'\n"
      "s:SaveAs(FOLDER .. '/日本語マクロ.omf')\n"
      "local sys = GETSYSTEMMACROS()\n"
      "sys:Load(FOLDER .. '/日本語マクロ.omf')\n"
      "out(sys.Count, #sys('月次報告').Script > 60000, sys.FullName == FOLDER .. '/日本語マクロ.omf')\n"
      "MAVO_RUNSMAC('月次報告')\n"
      "MAVO_RUNSMAC('請求書作成')\n"
      "local list = sys:xovGetList(FOLDER .. '/日本語マクロ.omf', 1)\n"
      "out(list[1], list[2], err(MAVO_RUNSMAC, '月次報告２', false))\n");
  EXPECT_EQ(out,
            "2\ttrue\ttrue\n"
            "合計\t4501500\n"
            "請求書\n"
            "月次報告\t請求書作成\t8007007B\n");
}

TEST_F(ScriptMacroServices, ASystemCollectionWithoutItsFileAsksTheSettingsForIt) {
  // The configured macro file comes from the settings groups; on a fresh
  // settings store it does not exist yet, and the run says so (the file is
  // not found) rather than run nothing in silence.
  const std::string out = RunMacros("out(err(MAVO_RUNSMAC, 'Hello'), GETSYSTEMMACROS().FullName == '')\n");
  EXPECT_EQ(out, "800300FC\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
