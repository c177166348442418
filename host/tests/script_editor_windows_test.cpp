// Editor windows through the library: the limit and the machine's measures
// that refuse another window, the first window of a start, a further start
// of the program forwarded without a shell, a window made current by its
// caption, the caption of an embedded document, and the saved settings a
// loaded window receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_shell_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

class ScriptEditorWindows : public ShellScriptTest {};

// Automatic macros belong to the start-up macro's runner: a start for
// automation runs none.
constexpr char kNoAutoMacros[] = "Application.RunAutomation = true\n";

TEST_F(ScriptEditorWindows, TheFirstWindowOfAStartIsAskedForWithSevenArgumentsAndLaterOnesWithTwo) {
  const std::string out = RunShell(std::string(kNoAutoMacros) +
                                   "journal()\n"
                                   "out(MAVOFILENEWONEXEC(), Windows.Count, journal(), calls())\n"
                                   "out(MAVOFILENEWONEXEC(), Windows.Count, journal(), calls())\n");
  EXPECT_EQ(out,
            "0\t1\tWindows.New(,OV.MavoCtrl.1,,,,,3)\tApplySavedRuredMode|ChangeTbxScreenMode|ChangeTbxScreenType\n"
            "0\t2\tWindows.New(,OV.MavoCtrl.1)\tOpenSgmlSearchDialog(0)|OpenSummarizeSearchDialog(0,1)|"
            "ApplySavedRuredMode|ChangeTbxScreenMode|ChangeTbxScreenType\n");
}

TEST_F(ScriptEditorWindows, WhileRecordingANewWindowRecordsItselfAndActivationRecordsTheCaption) {
  const std::string out = RunShell(std::string(kNoAutoMacros) +
                                   "function MAVO_IsMacroExecute() return false end\n"
                                   "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
                                   "RESETRECORDMACRO()\n"
                                   "SETRECORDMACROFLG(1)\n"
                                   "MAVOFILENEWONEXEC()\n"
                                   "Window.Caption = '報告'\n"
                                   // Activation records the caption and goes on to the frame
                                   // setup it remembered, which takes the decoration.
                                   "out(err(EVENT_ACTIVATE))\n"
                                   "SETRECORDMACROFLG(0)\n"
                                   "out(Window.MacroRecording, (ed.Text:gsub('\\n', '|')))\n");
  EXPECT_EQ(out, "ok nil\ntrue\tC1439()|C1349(報告)|\n");
}

TEST_F(ScriptEditorWindows, WithThirtyOneWindowsAnotherOpensAndWithThirtyTwoItIsRefused) {
  platform::ResetMessageBoxesForTests();
  const std::string out = RunShell(std::string(kNoAutoMacros) +
                                   "for i = 1, 31 do Windows:New('OV.MavoCtrl.1') end\n"
                                   "MAVOFILENEWONEXEC()\n"
                                   "out(Windows.Count)\n"
                                   "journal(); calls()\n"
                                   "MAVOFILENEWONEXEC()\n"
                                   "out(Windows.Count, journal():match('MsgBox%.Static1%.Caption=[^|]*'), calls())\n");
  EXPECT_EQ(out, "32\n32\tMsgBox.Static1.Caption=これ以上ウィンドウを開けません。\t\n");
}

TEST_F(ScriptEditorWindows, LowMemoryIsAskedOnlyOnceTheResourcesSuffice) {
  // Each row: free resources, available memory, the message shown ('-' none).
  const std::string out = RunShell(std::string(kNoAutoMacros) +
                                   "for _, c in ipairs({{14, 0}, {15, 0x4FFFFF}, {15, 0x500000}, {100, 0}}) do\n"
                                   "  SetSystemMeasures(c[1], c[2])\n"
                                   "  journal()\n"
                                   "  local n = Windows.Count\n"
                                   "  MAVOFILENEWONEXEC()\n"
                                   "  out(c[1], c[2], Windows.Count - n, journal():match('Static1%.Caption=([^|]*)') or '-')\n"
                                   "end\n");
  EXPECT_EQ(out,
            "14\t0\t0\tシステムリソースが不足しています。\n"
            "15\t5242879\t0\tメモリが不足しています。\n"
            "15\t5242880\t1\t-\n"
            "100\t0\t0\tメモリが不足しています。\n");
}

TEST_F(ScriptEditorWindows, AWindowIsMadeCurrentByItsCaptionAndAnUnknownCaptionChangesNothing) {
  const std::string out = RunShell(
      "for _, c in ipairs({'一', '二', '三'}) do Windows:New('OV.MavoCtrl.1').Caption = c end\n"
      "out(ACTIVATEDOCUMENT('').Caption, Window.Caption)\n"
      "out(ACTIVATEDOCUMENT('一').Caption, Window.Caption)\n"
      "out(ACTIVATEDOCUMENT('四'), Window.Caption)\n"
      "EVENT_DEMANDACTIVATE(Windows(2))\n"
      "out(Window.Caption)\n");
  EXPECT_EQ(out, "三\t三\n一\t一\nnil\t一\n二\n");
}

TEST_F(ScriptEditorWindows, ABusySecondStartStartsTheProgramWithTheExistOptionsTakenOutAndNoShell) {
  const std::string out = RunShell(
      "Application.CommandLine = '/EXIST ' .. FOLDER .. '/Mixed.omd /exist /p'\n"
      "journal()\n"
      "ONEXECUTED()\n"
      "out((journal():gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n");
  EXPECT_EQ(out, "MavoStatus.GetGrayoutStatus(0,3)|System MAVO.EXE  F/Mixed.omd  /p|System.Start " + platform::ProgramFolder() +
                     "/mavo [F/Mixed.omd] [/p]\n");
}

TEST_F(ScriptEditorWindows, AFreeInstanceTakesTheSecondStartItselfWithTheHostQueueingMeanwhile) {
  const std::string out = RunShell(std::string(kNoAutoMacros) +
                                   "fakeStatus(1)\n"
                                   "Application.CommandLine = '/q'\n"
                                   "Application.WindowState = 2\n"
                                   "journal()\n"
                                   "ONEXECUTED()\n"
                                   "out(journal(), Windows.Count)\n"
                                   "out(calls())\n");
  EXPECT_EQ(out,
            "WorkPlace.QueueMode=1|Application.Active=True|Application.WindowState=0|"
            "Windows.New(,OV.MavoCtrl.1,,,,,3)|WorkPlace.QueueMode=0\t1\n"
            "GetGrayoutStatus(0,3)|ParseCommandLine(1,/q)|ApplySavedRuredMode|ChangeTbxScreenMode|ChangeTbxScreenType|"
            "ParseCommandLine(2,/q)\n");
}

TEST_F(ScriptEditorWindows, TheSystemFunctionStartsOnlyAProgramByAbsolutePathWithItsWordsAsArguments) {
  // A shell would run the command inside $(...) and make "made"; the words
  // are the program's arguments as they stand.
  const std::string out = RunShell(
      "out(err(System, '/usr/bin/touch ' .. FOLDER .. '/one \"' .. FOLDER .. '/two words\" ' .. FOLDER ..\n"
      "        '/x$(touch ' .. FOLDER .. '/made)'))\n"
      "out(err(System, 'touch ' .. FOLDER .. '/relative'))\n"
      "out(err(System, ''))\n");
  EXPECT_EQ(out, "ok true\n80070057\n80070057\n");
  namespace fs = std::filesystem;
  const fs::path folder(Folder());
  EXPECT_TRUE(fs::exists(folder / "one"));
  EXPECT_TRUE(fs::exists(folder / "two words"));
  EXPECT_TRUE(fs::exists(folder / "x$(touch"));
  EXPECT_FALSE(fs::exists(folder / "made"));
  EXPECT_FALSE(fs::exists(folder / "relative"));
}

TEST_F(ScriptEditorWindows, HostNamesFormTheCaptionOfAnEmbeddedDocumentButAKebDocumentKeepsItsOwn) {
  const std::string out = RunShell(
      "ONSETHOSTNAMES('App', 'Sheet')\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Caption = 'own'\n"
      "ONSETHOSTNAMES('App', 'Sheet')\n"
      "out(w.Caption == 'Sheetの' .. w.Document.Name, w.Caption ~= 'own')\n"
      "w.Caption = 'own'\n"
      "w.Document.xovKEB = true\n"
      "ONSETHOSTNAMES('App', 'Sheet')\n"
      "out(w.Document.xovKEB, w.Caption)\n");
  EXPECT_EQ(out, "true\ttrue\ntrue\town\n");
  const auto state = hooks_.editorWindowState();
  EXPECT_EQ(platform::Utf16ToUtf8(state.hostContainerApp), "App");
  EXPECT_EQ(platform::Utf16ToUtf8(state.hostContainerObject), "Sheet");
}

TEST_F(ScriptEditorWindows, OnceTheHostSessionStandsTheHostNamesGoToTheStatusObject) {
  hooks_.setHostSessionEstablished(1);
  const std::string out = RunShell(
      "fakeStatus(1)\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "ONSETHOSTNAMES('表計算', 'Book1')\n"
      "out(calls() == 'SetHostNames(表計算,Book1の' .. w.Document.Name .. ')')\n"
      "w.Document.xovKEB = true\n"
      "ONSETHOSTNAMES('表計算', 'Book1')\n"
      "out(calls())\n");
  EXPECT_EQ(out, "true\nSetHostNames(表計算,Book1)\n");
}

TEST_F(ScriptEditorWindows, AWindowReceivesTheStoredSettingsInItsControlDocumentAndCursor) {
  const std::string out = RunShell(
      "SETREGGENERALOPERATION('', {KeyAssignment = 2, DisplayCharInformation = 0, StopLineEdge = 1,\n"
      "                            FreeCursor = 1})\n"
      "SETREGEDITSETUP('', {ReplaceSelected = 1, InputReference = 2})\n"
      "SETREGUNDO('', {Count = 37})\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "local d = w.Document\n"
      "out(d.EditSetup.ReplaceSelected, d.EditSetup.InputReference, w.KeyAssign, d.MaxUndoCount,\n"
      "    Cursor.StopLineEdge, Cursor.FreeMode, w.Memo.DisplayCharInformation)\n"
      "applyWindowSettings()\n"
      "out(d.EditSetup.ReplaceSelected, d.EditSetup.InputReference, w.KeyAssign, d.MaxUndoCount,\n"
      "    Cursor.StopLineEdge, Cursor.FreeMode, w.Memo.DisplayCharInformation)\n"
      "out(calls())\n");
  EXPECT_EQ(out,
            "false\t1\t1\t10\t0\t0\ttrue\n"
            "true\t2\t2\t37\t1\t1\tfalse\n"
            "ShowPresentStyle(111)\n");
}

}  // namespace
}  // namespace mavo::host
