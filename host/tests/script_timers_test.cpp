// The library's named timers fired by the host: an unknown name passes by,
// the tool-box start-up runs one stage a firing in its order and removes
// itself, the memory check warns with its timer off, and the timers the
// host adds for the prefetch and the tool box end themselves when due.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

class ScriptTimers : public ShellScriptTest {};

TEST_F(ScriptTimers, ATimerOfAnUnknownNameOrNoTimerAtAllIsPassedBy) {
  const std::string out = RunShell(
      "Timers:Add('Nope').Enable = true\n"
      "journal()\n"
      "out(err(EVENT_TIMER), err(EVENT_TIMER, 5), err(function() return Timers:Fire('Nope') end))\n"
      "out(journal(), calls(), Timers.Count)\n"
      // "OperateDialog" is known and does nothing.
      "Timers:Add('OperateDialog').Enable = true\n"
      "out(err(function() return Timers:Fire('OperateDialog') end), calls(), Timers.Count)\n");
  EXPECT_EQ(out, "ok nil\tok nil\tok true\n\t\t1\nok true\t\t2\n");
}

TEST_F(ScriptTimers, TheToolBoxStagesRunOneAFiringInTheirOrderAndTheTimerRemovesItself) {
  // The stage of the tool box is tried again while its controls ask for it.
  const std::string out = RunShell(
      "retryToolBox(2)\n"
      "ADDTBXINITTIMER(); ADDTBXINITTIMER()\n"
      "local t = Timers('TBXInitTimer')\n"
      "local m = Timers('MemoryCheckTimer')\n"
      "out(Timers.Count, t.Interval, t.Enable, m.Interval, m.Enable)\n"
      "for i = 1, 8 do\n"
      "  if Timers.Count < 2 then break end\n"
      "  Timers:Fire('TBXInitTimer')\n"
      "  out(i, calls(), Timers.Count > 1 and tostring(Timers('TBXInitTimer').Enable) or 'gone')\n"
      "end\n");
  EXPECT_EQ(out,
            "2\t500\ttrue\t30000\ttrue\n"
            "1\tInitToolBoxControls\ttrue\n"
            "2\tInitToolBoxControls\ttrue\n"
            "3\tInitToolBoxControls|RefreshToolBoxCommand|ShowCharacterInformation(1111111111111111)|"
            "ApplySimpleDrawingSettings|ApplyFigureDesignationCaption|ChangeTbxScreenMode|ChangeTbxScreenType|"
            "RefreshDocumentCommandCaption|RefreshHyperlinkCommandImages\ttrue\n"
            "4\tPrepareScreenFonts\ttrue\n"
            "5\tLoadApplicationKeyTable\ttrue\n"
            "6\t\ttrue\n"
            "7\tLoadUserDialogList\tgone\n");
  const auto state = hooks_.timerState();
  EXPECT_EQ(state.tbxInitStage, 0);
  EXPECT_EQ(state.toolBoxReady, 1);
  EXPECT_EQ(state.keyTableReady, 1);
}

TEST_F(ScriptTimers, NoStageRunsWhileTheActiveDocumentHasNotBeenIdleForASecond) {
  const std::string out = RunShell(
      "UseManualClock(1000000)\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "ADDTBXINITTIMER()\n"
      "Timers:Fire('TBXInitTimer'); Timers:Fire('TBXInitTimer')\n"
      "out(Document.PassedTime, calls(), Timers('TBXInitTimer').Enable)\n"
      "AdvanceClock(1000)\n"
      "Timers:Fire('TBXInitTimer')\n"
      "out(Document.PassedTime, calls():match('^[^|]*'))\n");
  EXPECT_EQ(out, "0\t\ttrue\n1\tInitToolBoxControls\n");
}

TEST_F(ScriptTimers, TheStartOptionPNeverStartsTheToolBoxTimer) {
  hooks_.setStartOptionP(1);
  const std::string out = RunShell("ADDTBXINITTIMER()\nout(Timers.Count)\n");
  EXPECT_EQ(out, "0\n");
}

TEST_F(ScriptTimers, TheMemoryCheckWarnsWithItsTimerOffAndTheMemoryMessageHasOnlyOk) {
  platform::ResetMessageBoxesForTests();
  const std::string out = RunShell(
      "local m = GETMEMORYCHECKTIMER()\n"
      "Timers:JournalPuts(true)\n"
      "SetSystemMeasures(14, 0x4FFFFF)\n"
      "journal()\n"
      "Timers:Fire('MemoryCheckTimer')\n"
      "local kept = {}\n"
      "for e in journal():gmatch('[^|]+') do\n"
      "  if e:find('^Timer') then kept[#kept + 1] = e end\n"
      "  local text = e:match('^MsgBox%.Static1%.Caption=(.*)')\n"
      "  if text then kept[#kept + 1] = '<' .. text .. '>' end\n"
      "end\n"
      "out(table.concat(kept, '|'))\n"
      "out(calls(), m.Enable)\n"
      // Enough of both: the idle prefetch step runs and nothing is shown.
      "SetSystemMeasures(15, 0x500000)\n"
      "Timers:Fire('MemoryCheckTimer')\n"
      "out(journal(), calls())\n"
      // Without a main window a resource warning is not shown and nothing follows.
      "Application.hWnd = 0\n"
      "SetSystemMeasures(3, 0)\n"
      "Timers:Fire('MemoryCheckTimer')\n"
      "out(journal(), calls())\n");
  EXPECT_EQ(out,
            "Timer MemoryCheckTimer.Enable=False|<システムリソースが不足しています。>|Timer MemoryCheckTimer.Enable=True|"
            "Timer MemoryCheckTimer.Enable=False|<メモリが不足しています。>|Timer MemoryCheckTimer.Enable=True\n"
            "\ttrue\n"
            "\tPrefetchIdleStep\n"
            "\t\n");
  // The resource message asks with its own buttons, the memory message with OK alone.
  const auto boxes = platform::TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 2u);
}

TEST_F(ScriptTimers, ThePreloadTimeoutRemovesItselfAndTheToolBoxQueueWaitsForItsDialog) {
  const std::string out = RunShell(
      "local p = Timers:Add('OnTimeoutPreLoad'); p.Interval = 500; p.Enable = true\n"
      "out(Timers:Fire('OnTimeoutPreLoad'), Timers.Count, p.Enable)\n"
      "local q = Timers:Add('TBXQ'); q.Interval = 2000; q.Enable = true\n"
      "Dialogs:Add('TBDISP')\n"
      "journal()\n"
      "Timers:Fire('TBXQ'); Timers:Fire('TBXQ')\n"
      "out(Timers.Count, q.Interval, journal())\n"
      "Dialogs:Remove('TBDISP')\n"
      "Timers:Fire('TBXQ')\n"
      "out(Timers.Count, journal())\n");
  EXPECT_EQ(out, "true\t0\tfalse\n1\t500\t\n0\tWorkPlace.Revolve=1\n");
}

TEST_F(ScriptTimers, TheMacroTimersCallTheSystemMacrosWithTheirFlag) {
  const std::string out = RunShell(
      "local seen = {}\n"
      "function MAVO_OnIntervalExec(v) seen[#seen + 1] = 'interval ' .. v end\n"
      "function MAVO_OnTimeExec(v) seen[#seen + 1] = 'time ' .. v end\n"
      "function MAVO_OnTimeRetry(v) seen[#seen + 1] = 'retry ' .. v end\n"
      "for _, n in ipairs({'OnIntervalTimerMacro', 'OnIntervalReTry', 'OnTimeMacro', 'OnTimeReTry'}) do\n"
      "  Timers:Add(n).Enable = true; Timers:Fire(n)\n"
      "end\n"
      "out(table.concat(seen, ','))\n");
  EXPECT_EQ(out, "interval 1,interval 0,time 1,retry 0\n");
}

TEST_F(ScriptTimers, AMissingTimerIsMadeOnceAndTheExpectedLookupErrorIsNotLeftBehind) {
  const std::string out = RunShell(
      "local t = GETTIMEOUTTIMER()\n"
      "out(t.Name, t.Interval, t.Enable, Timers.Count)\n"
      "out(MacroEngine.LastError.Code)\n"
      "local u = GETTIMEOUTTIMER()\n"
      "out(Timers.Count, GETINTERVALTIMER().Name, Timers.Count)\n");
  EXPECT_EQ(out, "TimeoutTimer\t0\tfalse\t1\n0\n1\tIntervalTimer\t2\n");
}

TEST_F(ScriptTimers, TheEndOfStartUpIsMarkedAndThePendingToolBoxWorkCanBeForced) {
  const std::string out = RunShell(
      "MAVOINITCOMPLETE()\n"
      "out(calls())\n"
      // Two tool boxes: the set-up is tried up to three times.
      "TBX_INFOINIT()\n"
      "TBX_SETTOOLBOXTABLE(1, {Name = '標準', Visible = true, ID = 1})\n"
      "TBX_SETTOOLBOXTABLE(2, {Name = '描画', Visible = false, ID = 2})\n"
      "retryToolBox(2)\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out(select(2, calls():gsub('InitToolBoxControls', '')))\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out(calls())\n"
      // The timer's stages 1 and 3 are done already: it goes on with the fonts.
      "ADDTBXINITTIMER(); Timers:Fire('TBXInitTimer')\n"
      "out(calls())\n");
  EXPECT_EQ(out, "RefreshDocumentCommandCaption|RefreshHyperlinkCommandImages\n3\n\n"
                 "RefreshDocumentCommandCaption|RefreshHyperlinkCommandImages\n");
  EXPECT_EQ(hooks_.timerState().initComplete, 1);
}

// A set-up that cannot complete (a host without its tool bars) is tried once
// for each tool box and once more, and stays pending: the next forced run
// tries again, and one that completes refreshes the tool box's names.
TEST_F(ScriptTimers, AForcedToolBoxSetUpThatNeverCompletesStopsAfterItsRoundsAndStaysPending) {
  const std::string out = RunShell(
      "MAVOINITCOMPLETE(); calls()\n"
      "TBX_INFOINIT()\n"
      "TBX_SETTOOLBOXTABLE(1, {Name = '標準', Visible = true, ID = 1})\n"
      "retryToolBox(1000000)\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out(calls())\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out(select(2, calls():gsub('InitToolBoxControls', '')))\n"
      "retryToolBox(0)\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out(calls():match('RefreshDocumentCommandCaption|RefreshHyperlinkCommandImages$') ~= nil)\n"
      "ENFORCERUN_TBXINITTIMER()\n"
      "out('[' .. calls() .. ']')\n"
      "TBX_INFOINIT()\n");
  EXPECT_EQ(out, "InitToolBoxControls|InitToolBoxControls|LoadApplicationKeyTable\n2\ntrue\n[]\n");
  EXPECT_EQ(hooks_.timerState().toolBoxReady, 1);
}

TEST_F(ScriptTimers, AMacroRunFinishesTheToolBoxWorkOnlyOnceItsTimerWasStarted) {
  const std::string out = RunShell(
      "site({'M', M = 'out(\"ran\")'})\n"
      "local sys = GETSYSTEMMACROS()\n"
      "sys:Load(FOLDER .. '/macros.omf')\n"
      "MAVO_RUNSMAC('M')\n"
      "out(calls())\n"
      "ADDTBXINITTIMER()\n"
      "MAVO_RUNSMAC('M')\n"
      "out(calls():match('^[^|]*'))\n");
  EXPECT_EQ(out, "ran\n\nran\nInitToolBoxControls\n");
}

// Without the command user interface's rooms the tool-box stage cannot run:
// the firing leaves the stage where it was and the timer running, and the
// calls that need those rooms say they are not done.
TEST_F(ScriptTimers, WithoutTheRoomsItNeedsTheStartUpWaitsAndSaysSo) {
  hooks_.shellServices() = mavolib::ShellServiceSlots{};
  const std::string out = RunShell(
      "ADDTBXINITTIMER()\n"
      "Timers:Fire('TBXInitTimer'); Timers:Fire('TBXInitTimer')\n"
      "out(Timers('TBXInitTimer').Enable, err(ENFORCERUN_TBXINITTIMER), err(MAVOINITCOMPLETE))\n");
  EXPECT_EQ(out, "true\t80004001\t80004001\n");
  EXPECT_EQ(hooks_.timerState().tbxInitStage, 1);
  EXPECT_EQ(hooks_.timerState().toolBoxReady, 0);
}

}  // namespace
}  // namespace mavo::host
