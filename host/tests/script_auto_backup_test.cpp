// Automatic backup through the host's two timers: the interval timer's
// period from the settings, the waits while the user works, and the backup
// files the changed documents get once the active one has been idle.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_shell_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

// options(on, minutes, seconds, confirm): the file options the backup reads.
constexpr char kOptions[] =
    "local function options(on, minutes, seconds, confirm)\n"
    "  SETREGFILEOPTION('', {AutoBackup = on, AutoBackupInterval = minutes,\n"
    "                        AutoBackupIdleTime = seconds, AutoBackupConfirm = confirm or false})\n"
    "end\n"
    "local function timer(name)\n"
    "  local ok, t = pcall(function() return Timers(name) end)\n"
    "  if not ok then return '-' end\n"
    "  return t.Interval .. (t.Enable and '+' or '-')\n"
    "end\n";

// The fixture gives the tests one vocabulary. options() writes the four backup settings, and
// timer(name) reports a timer as its interval in milliseconds followed by + when it is enabled or
// - when it is not. A timer that cannot be looked up reads as a bare -.
class ScriptAutoBackup : public ShellScriptTest {
 protected:
  // The helpers and the body are joined into one chunk because options and timer are Lua locals,
  // which a separately run body could not see.
  std::string RunBackup(const std::string& body) { return RunShell(std::string(kOptions) + body); }
};

// The period is the larger of minutes * 60 and the idle seconds, in milliseconds. So {5, 600}
// compares 300 s with 600 s and gives 600000, while {2, 30} gives 120000. The result is held
// between 3000 and 2147483647: 71582 minutes would be 4294920000 ms, past the largest signed
// 32-bit value.
TEST_F(ScriptAutoBackup, TheIntervalTimerRunsAtTheIntervalOrTheLongerIdleTimeAndNeverBelowThreeSeconds) {
  // No handler is called here. Writing the options is enough to set and enable the timer, and each
  // new pair replaces the period the last one left.
  const std::string out = RunBackup(
      "for _, c in ipairs({{0, 10}, {5, 600}, {0, 0}, {2, 30}, {0, 2}, {71582, 0}}) do\n"
      "  options(1, c[1], c[2])\n"
      "  out(c[1], c[2], timer('IntervalTimer'))\n"
      "end\n");
  EXPECT_EQ(out,
            "0\t10\t10000+\n"
            "5\t600\t600000+\n"
            "0\t0\t3000+\n"
            "2\t30\t120000+\n"
            "0\t2\t3000+\n"
            "71582\t0\t2147483647+\n");
}

// A window is opened before the timers fire because without one the handlers return with the
// timers as they were, and the - signs would not appear.
TEST_F(ScriptAutoBackup, WithBackupOffNoTimerIsArmedAndEachHandlerOnlyStopsItself) {
  const std::string out = RunBackup(
      "options(0, 5, 60)\n"
      "out(Timers.Count)\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "local i = GETINTERVALTIMER(); i.Interval = 1000; i.Enable = true\n"
      "local t = GETTIMEOUTTIMER(); t.Interval = 1000; t.Enable = true\n"
      "Timers:Fire('IntervalTimer'); Timers:Fire('TimeoutTimer')\n"
      "out(timer('IntervalTimer'), timer('TimeoutTimer'))\n");
  // The 0 shows that storing the options created no timer. Afterwards both intervals still read
  // 1000, so a handler clears Enable and leaves the period alone.
  EXPECT_EQ(out, "0\n1000-\t1000-\n");
}

// Each pass stores the options again, which restarts the interval timer, and sets the timeout to 0
// and disabled. The - and the 40000+ in a row therefore come from that pass's single handler call.
// The third entry of a busy item undoes its state, so that the next pass is busy for one reason
// only.
TEST_F(ScriptAutoBackup, WhileTheUserIsBusyTheIntervalOnlyArmsTheTimeoutForTheWholeIdleTime) {
  // Each way of being busy: an operation, an inactive application, a running
  // macro, the application's window state 2, a mouse capture.
  const std::string out = RunBackup(
      "Windows:New('OV.MavoCtrl.1')\n"
      "Window.Document.Edit:Insert('changed')\n"
      "local busy = {\n"
      "  {'operation', beginOperation, endOperation},\n"
      "  {'inactive', function() EVENT_APLDEACTIVATE() end, function() EVENT_APLACTIVATE() end},\n"
      "  {'macro', function() MAVO_IsMacroExecute = function() return 1 end end,\n"
      "           function() MAVO_IsMacroExecute = nil end},\n"
      "  {'state 2', function() Application.WindowState = 2 end, function() Application.WindowState = 1 end},\n"
      "  {'capture', function() fakeStatus(1, 1) end, function() fakeStatus(1, 0) end},\n"
      "}\n"
      "for _, b in ipairs(busy) do\n"
      "  options(1, 5, 40)\n"
      "  local t = GETTIMEOUTTIMER(); t.Interval = 0; t.Enable = false\n"
      "  b[2]()\n"
      "  FILERINTERVALTIMEREVENT()\n"
      "  b[3]()\n"
      "  out(b[1], timer('IntervalTimer'), timer('TimeoutTimer'))\n"
      "end\n"
      // Not busy: the timeout waits for what is left of the idle time, and
      // the interval timer runs again.
      "UseManualClock(0)\n"
      "options(1, 5, 40)\n"
      "FILERINTERVALTIMEREVENT()\n"
      "out('idle', timer('IntervalTimer'), timer('TimeoutTimer'))\n");
  // While busy, the interval timer is stopped and the timeout alone carries on. In the idle row
  // the interval timer stays enabled, and what is left is still the full 40 s because the manual
  // clock has not moved.
  EXPECT_EQ(out,
            "operation\t300000-\t40000+\n"
            "inactive\t300000-\t40000+\n"
            "macro\t300000-\t40000+\n"
            "state 2\t300000-\t40000+\n"
            "capture\t300000-\t40000+\n"
            "idle\t300000+\t40000+\n");
}

// Three saved documents in three windows, files of UTF-8 names, the first
// of 30,000 units; the first and the third changed after their save.
constexpr char kThreeDocuments[] =
    "UseManualClock(0)\n"
    "local docs = {}\n"
    "local files = {a = '報告書', b = '議事録', c = 'メモ'}\n"
    "for i, name in ipairs({'a', 'b', 'c'}) do\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  w.Caption = name\n"
    "  w.Document.Edit:Insert(string.rep('文書' .. name, i == 1 and 10000 or 2000))\n"
    "  w.Document:SaveAs(FOLDER .. '/' .. files[name] .. '.omd')\n"
    "  docs[i] = w.Document\n"
    "end\n"
    "docs[1].Edit:Insert('後で'); docs[3].Edit:Insert('後で')\n"
    "local function bak(name)\n"
    "  local f = io.open(FOLDER .. '/' .. files[name] .. '.omd.bak', 'rb')\n"
    "  if not f then return name .. ':none' end\n"
    "  f:close(); return name .. ':bak'\n"
    "end\n"
    "local function baks() return bak('a') .. ' ' .. bak('b') .. ' ' .. bak('c') end\n";

// The clock is moved by hand in two halves of the 600 s idle time. After 300 s the handler finds
// 600 - 300 = 300 s left and sets the timeout to 300000. At 600 s nothing is left and the backups
// are written.
TEST_F(ScriptAutoBackup, BeforeTheIdleTimeTheRunWaitsForTheRestAndAtItEveryChangedDocumentIsBackedUp) {
  const std::string out = RunBackup(std::string(kThreeDocuments) +
                                    "options(1, 5, 600)\n"
                                    "out(docs[1].Backuped, docs[2].Backuped, docs[3].Backuped)\n"
                                    "AdvanceClock(300000)\n"
                                    "FILERTIMEOUTTIMEREVENT()\n"
                                    "out(Document.PassedTime, timer('TimeoutTimer'), baks(), calls())\n"
                                    "AdvanceClock(300000)\n"
                                    "Timers:Fire('TimeoutTimer')\n"
                                    "out(Document.PassedTime, timer('IntervalTimer'), baks(), calls())\n"
                                    "out(docs[1].Backuped, docs[3].Backuped)\n");
  // The second document is unchanged since its save, so it counts as backed up from the start and
  // gets no file. The guidance appears once for the whole run, not once per document.
  EXPECT_EQ(out,
            "false\ttrue\tfalse\n"
            "300\t300000+\ta:none b:none c:none\t\n"
            "600\t600000+\ta:bak b:none c:bak\tShowBusyGuidance(5001)|ShowGuidancePanel\n"
            "true\ttrue\n");
}

// The interval timer is disabled first, so the + in the result can only come from the handler
// turning it on again after the refusal.
TEST_F(ScriptAutoBackup, TheAnswerNoToTheQuestionWritesNoBackupAndTheIntervalRunsAgain) {
  platform::ResetMessageBoxesForTests();
  // The answer is queued before the script runs because the question comes up inside
  // FILERTIMEOUTTIMEREVENT.
  platform::QueueMessageBoxAnswer(platform::IDNO);
  // The bare journal() call discards what the setup logged, so the match finds the caption of this
  // run's question.
  const std::string out = RunBackup(std::string(kThreeDocuments) +
                                    "options(1, 1, 10, true)\n"
                                    "local i = GETINTERVALTIMER(); i.Enable = false\n"
                                    "AdvanceClock(10000)\n"
                                    "journal()\n"
                                    "FILERTIMEOUTTIMEREVENT()\n"
                                    "out(baks(), calls(), timer('IntervalTimer'),\n"
                                    "    journal():match('MsgBox%.Static1%.Caption=[^|]*'))\n");
  // The empty second field means that no guidance was shown: the question comes before any visible
  // work.
  EXPECT_EQ(out, "a:none b:none c:none\t\t60000+\tMsgBox.Static1.Caption=自動バックアップを実行しますか。\n");
}

// The documents are taken in order, and the failure of the first ends the run. The third therefore
// has no file and stays not backed up, although nothing stands in its own way.
TEST_F(ScriptAutoBackup, AFailingBackupIsShownOnceAndTheDocumentsAfterItWait) {
  // The first document's backup cannot be written where a folder stands.
  std::filesystem::create_directories(std::filesystem::path(Folder()) / u8"報告書.omd.bak" / "x");
  platform::ResetMessageBoxesForTests();
  // gsub is used only for its second result, the number of captions set, which tells one message
  // from several.
  const std::string out = RunBackup(std::string(kThreeDocuments) +
                                    "options(1, 1, 10)\n"
                                    "AdvanceClock(10000)\n"
                                    "journal()\n"
                                    "FILERTIMEOUTTIMEREVENT()\n"
                                    "local shown = select(2, journal():gsub('MsgBox%.Static1%.Caption', ''))\n"
                                    "out(bak('c'), docs[1].Backuped, docs[3].Backuped, shown, calls(), timer('IntervalTimer'))\n");
  EXPECT_EQ(out, "c:none\tfalse\tfalse\t1\tShowBusyGuidance(5001)|ShowGuidancePanel\t60000+\n");
  const auto boxes = platform::TakeMessageBoxLog();
  // This has to be an ASSERT, since the next line reads boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"文書を保存できませんでした。");
}

// 1234 is a period that these settings cannot produce: they give 60000 for the interval and at
// most 10000 for the timeout. A handler that set the timeout again would show up at once.
TEST_F(ScriptAutoBackup, WithoutAWindowNeitherHandlerTouchesItsTimers) {
  const std::string out = RunBackup(
      "options(1, 1, 10)\n"
      "local t = GETTIMEOUTTIMER(); t.Interval = 1234; t.Enable = true\n"
      "FILERINTERVALTIMEREVENT(); FILERTIMEOUTTIMEREVENT()\n"
      "out(timer('IntervalTimer'), timer('TimeoutTimer'))\n");
  EXPECT_EQ(out, "60000+\t1234+\n");
}

}  // namespace
}  // namespace mavo::host
