// Closing windows and quitting through the library with real editor
// windows: the quit types, the disabled close and quit commands, the modal
// refusal, the forced quit, the order the windows are asked in, the
// recording confirmation and the unsaved-work question.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

// Drives the library's close and quit functions from Lua and compares the answers they print. Most
// scripts start with kWindows, whose window helper makes a changed document when given text and an
// unchanged one otherwise. A close or quit answers true or false, and GETDOCCLOSERESULT then holds
// -1 for an agreement or the code of the refusal. Message boxes are logged and answered from a
// queue kept outside the fixture, so SetUp clears them before each test.
class ScriptQuitClose : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
  }
};

// A window of the real control; changed when text is given (tens of
// thousands of units for the long one).
constexpr char kWindows[] =
    "Application.RunAutomation = true\n"
    "fakeStatus(1)\n"
    "function MAVO_IsRecursive() return false end\n"
    "local function window(caption, text)\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  w.Caption = caption\n"
    "  if text then w.Document.Edit:Insert(text) end\n"
    "  return w\n"
    "end\n";

// The text is 35,000 characters (7 times 5000). The quit type passed in does not outlast the
// refusal, and the window stays open.
TEST_F(ScriptQuitClose, QuitTypeTwoStopsAtANewChangedDocumentWith92AndTheQuitTypeIsBackToOne) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "window('新規', string.rep('未保存の文章。', 5000))\n"
                                   "out(ONQUERYUNLOADAPP(2), GETDOCCLOSERESULT(), GETQUITTYPE(), Windows.Count)\n");
  EXPECT_EQ(out, "false\t92\t1\t1\n");
}

// CANICLOSE? is no Lua identifier, so it is reached through _G. Saved is still false after the
// agreement, so the text was not saved on the way. Recorded statements would appear in
// TextEditor1, which is why its text is printed between brackets.
TEST_F(ScriptQuitClose, QuitTypeThreeClosesAChangedDocumentWithoutAQuestionAndRecordsNothing) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "local w = window('変更', 'あいう')\n"
                                   "function MAVO_IsMacroExecute() return false end\n"
                                   "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
                                   "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
                                   "SETQUITTYPE(3)\n"
                                   "out(_G['CANICLOSE?'](w, 0, true), GETDOCCLOSERESULT(), w.Document.Saved)\n"
                                   "SETRECORDMACROFLG(0)\n"
                                   "out('[' .. ed.Text .. ']')\n");
  EXPECT_EQ(out, "true\t-1\tfalse\n[]\n");
  EXPECT_TRUE(platform::TakeMessageBoxLog().empty());
}

// Lua evaluates arguments from left to right, so calls() reports what the close before it asked. v
// is changed, yet the status query (12,3) is the only step taken: a disabled command ends the
// close before any question about saving. The whole quit is refused with 93 as well.
TEST_F(ScriptQuitClose, QuitTypeTwoClosesASavedDocumentAndTheDisabledCloseCommandRefusesWith93First) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "local w = window('保存済み')\n"
                                   "SETQUITTYPE(2)\n"
                                   "out(_G['CANICLOSE?'](w, 0, false), GETDOCCLOSERESULT())\n"
                                   "local v = window('変更', 'あいう')\n"
                                   "SETQUITTYPE(1)\n"
                                   "fakeStatus(0); calls()\n"
                                   "out(_G['CANICLOSE?'](v, 0, false), GETDOCCLOSERESULT(), calls())\n"
                                   "out(ONQUERYUNLOADAPP(1), GETDOCCLOSERESULT())\n");
  EXPECT_EQ(out, "true\t-1\nfalse\t93\tGetGrayoutStatus(12,3)\nfalse\t93\n");
  EXPECT_TRUE(platform::TakeMessageBoxLog().empty());
}

// A dialog with Lock set counts as modal even when Modal is false. The forced quit passes both
// that dialog and the changed document and leaves the quit type at 2. One answer uses up the flag,
// so the same call right after it is refused with 2.
TEST_F(ScriptQuitClose, AModalDialogRefusesTheQuitWith2AndAForcedQuitIsAnsweredOnceWithoutQuestions) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "window('変更', 'あいう')\n"
                                   "local d = Dialogs:Add('OPTIONS')\n"
                                   "d.Modal = true\n"
                                   "out(ONQUERYUNLOADAPP(2), GETDOCCLOSERESULT(), ISAPPMODAL())\n"
                                   "d.Modal = false; d.Lock = true\n"
                                   "out(ISAPPMODAL())\n"
                                   "SETFORCEQUIT(true)\n"
                                   "out(ONQUERYUNLOADAPP(2), GETDOCCLOSERESULT(), GETQUITTYPE())\n"
                                   "out(ONQUERYUNLOADAPP(2), GETDOCCLOSERESULT())\n");
  EXPECT_EQ(out, "false\t2\ttrue\ntrue\ntrue\t-1\t2\nfalse\t2\n");
  EXPECT_TRUE(platform::TakeMessageBoxLog().empty());
}

// The query (15,3) belongs to the quit and (12,3) to a window's close, so counting the latter
// tells how many windows were asked. Asking the hidden active window makes it visible. The extra
// parentheses drop the second result of gsub, its replacement count.
TEST_F(ScriptQuitClose, TheActiveWindowIsAskedFirstThenTheOthersFromTheHighestIndexAndARefusalStopsTheRest) {
  // Quit type 2: saved windows close, the new changed one refuses with 92.
  const std::string out = RunShell(std::string(kWindows) +
                                   "local a = window('一'); window('二'); window('三', '変更'); window('四')\n"
                                   "Windows.Current = a\n"
                                   "a.Visible = false\n"
                                   "fakeStatus(1)\n"
                                   "out(ONQUERYUNLOADAPP(2), GETDOCCLOSERESULT(), a.Visible)\n"
                                   "out((calls():gsub('GetGrayoutStatus', 'G')))\n");
  // The quit, then the active window, four, and three refuses: two is never asked.
  EXPECT_EQ(out, "false\t92\ttrue\nG(15,3)|G(12,3)|G(12,3)|G(12,3)\n");
}

// The third argument decides whether the recording confirmation takes part: true is refused with
// 1, false lets the same window close. The blank last line of the output is the recorder's text,
// still empty.
TEST_F(ScriptQuitClose, WithTheRecordingDialogOpenAndNoQuitARecordedCloseOfASavedDocumentIsRefused) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "local w = window('保存済み')\n"
                                   "function MAVO_IsMacroExecute() return false end\n"
                                   "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
                                   "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
                                   "SETQUITTYPE(0)\n"
                                   "out(_G['CANICLOSE?'](w, 0, true), GETDOCCLOSERESULT())\n"
                                   "out(_G['CANICLOSE?'](w, 0, false), GETDOCCLOSERESULT())\n"
                                   "SETRECORDMACROFLG(0)\n"
                                   "out((ed.Text:gsub('\\n', '|')))\n");
  EXPECT_EQ(out, "false\t1\ntrue\t-1\n\n");
}

// Calls the confirmation directly, with nil as the number and no window opened, so that only the
// quit type differs between the two answers.
TEST_F(ScriptQuitClose, RecordingConfirmationWithAnEmptyNumberWritesNoGroupCode) {
  const std::string out = RunShell(std::string(kWindows) +
                                   "function MAVO_IsMacroExecute() return false end\n"
                                   "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
                                   "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
                                   "for _, q in ipairs({0, 3}) do\n"
                                   "  SETQUITTYPE(q)\n"
                                   "  out(q, RECMACROONCLOSE(nil, true), ISAVOIDCURRENTDOC())\n"
                                   "end\n"
                                   "SETRECORDMACROFLG(0)\n"
                                   "out('[' .. ed.Text .. ']')\n");
    // Without a quit the confirmation refuses; quit type 3 agrees.
  EXPECT_EQ(out, "0\tfalse\tfalse\n3\ttrue\tfalse\n[]\n");
}

// One changed document of the two is enough for the question. Once the dialog is added, the third
// call refuses before that question is reached. A difference of 0 after each call means that No,
// Yes and the refusal all leave the counter balanced.
TEST_F(ScriptQuitClose, AnUnsavedDocumentAsksTheQuitQuestionAndEveryAnswerLowersTheOperationCounter) {
  // Answers are taken in order and must be queued before RunShell, which runs all three calls: No
  // goes to the first, Yes to the second.
  platform::QueueMessageBoxAnswer(platform::IDNO);
  platform::QueueMessageBoxAnswer(platform::IDYES);
  const std::string out = RunShell(std::string(kWindows) +
                                   "window('保存済み'); window('変更', string.rep('文', 30000))\n"
                                   "local before = operationCount()\n"
                                   "out(QUERYAPLQUIT(), operationCount() - before)\n"
                                   "out(QUERYAPLQUIT(), operationCount() - before)\n"
                                   "Dialogs:Add('OPTIONS')\n"
                                   "out(QUERYAPLQUIT(), operationCount() - before)\n");
  EXPECT_EQ(out, "false\t0\ntrue\t0\nfalse\t0\n");
  const auto boxes = platform::TakeMessageBoxLog();
  // Stops the test on a wrong count, because the lines below index into the log.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, u"すべての文書の内容を保存せずに終了します。よろしいですか？");
  EXPECT_EQ(boxes[0].caption, u"Mavo");
  // The second button is No, so confirming the default does not discard the work.
  EXPECT_EQ(boxes[0].type, platform::MB_ICONEXCLAMATION | platform::MB_YESNO | platform::MB_DEFBUTTON2);
  EXPECT_EQ(boxes[2].text, u"作業中のダイアログがあるためMavoを終了できません。\nMavoに切り替えてダイアログを閉じてください。");
  EXPECT_EQ(boxes[2].type, platform::MB_ICONHAND | platform::MB_OK);
}

// Two saves leave one CreateObject and two Save entries: the object is made on first use and then
// reused. The first journal() empties the log so that only these calls are in it.
TEST_F(ScriptQuitClose, ThePaperInformationIsSavedOnTheOneObjectTheLibraryKeeps) {
  const std::string out = RunShell("journal()\n"
                                   "LAPPAPERSAVE(); LAPPAPERSAVE()\n"
                                   "out(journal(), GETPAPERS() == GETPAPERS())\n");
  EXPECT_EQ(out,
            "MacroEngine.CreateObject OV.PaperInformations.1|PaperInformations.Save()|PaperInformations.Save()\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
