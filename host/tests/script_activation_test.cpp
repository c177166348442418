// Activation and focus of the editor windows: an interrupted function mode
// is kept over a deactivation and restarted by the next activation, the
// summarizing mode hides its status-bar gadgets when it comes back, and the
// handlers do nothing where there is no document.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

// Runs short scripts that fire the window events by hand (EVENT_DEACTIVATE, EVENT_ACTIVATE,
// EVENTSETFOCUS and others) against a faked window, then compares what the handlers did. A script
// prints the recorded calls and journal lines joined by '|', with a tab between values, and the
// C++ side compares that text exactly, so the order of calls is tested too. Some tests also read
// the library's activation state through hooks_ once the script has ended. The parameterized
// suites below derive from this fixture to share RunShell and hooks_.
class ScriptActivation : public ShellScriptTest {};

TEST_F(ScriptActivation, DeactivatingWithoutADocumentLeavesNothingPending) {
  // The first journal() discards the lines logged while the status object was set up, so the one
  // printed holds what the four events caused: nothing, which leaves just the tab.
  const std::string out = RunShell(
      "MavoStatus:Learn('InformActivate')\n"
      "journal()\n"
      "EVENT_DEACTIVATE(); EVENTSETFOCUS(); EVENT_BEFOREDEACTIVATEPANE(); EVENT_ACTIVATEPANE()\n"
      "out(journal(), calls())\n");
  EXPECT_EQ(out, "\t\n");
  const auto state = hooks_.activationState();
  EXPECT_EQ(state.suspendedFunctionMode, 0);
  EXPECT_EQ(state.functionModeSuspended, 0);
}

TEST_F(ScriptActivation, ActivatingWhileRecordingWithoutAWindowOnlyInformsTheStatusObject) {
  // The last argument of InformActivate is 0 here because there is no window to give a handle, and
  // the empty text after the tab shows that activation wrote nothing into the macro being
  // recorded.
  const std::string out = RunShell(
      "function MAVO_IsMacroExecute() return false end\n"
      "fakeStatus(1)\n"
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
      "EVENT_ACTIVATE()\n"
      "SETRECORDMACROFLG(0)\n"
      "out(calls(), ed.Text)\n");
  EXPECT_EQ(out, "InformActivate(2,1,0)\t\n");
}

TEST_F(ScriptActivation, FigureDrawingEndsWithItsPaneAndRestartsWhenThePaneComesBackIfItMay) {
  // The script replaces the figure functions with its own, which log their order, and the variable
  // may decides the answer of the start check. Both rounds end and check alike; with true the
  // drawing restarts, with false Document.CancelMode is called instead. The three toolbox calls
  // follow either way.
  const std::string out = RunShell(
      "fakeKeisenWindow(10, nil, nil)\n"
      "local seen = {}\n"
      "function FigureModeEnd(v) seen[#seen + 1] = 'end ' .. tostring(v) end\n"
      "function CancelFucntionMode() seen[#seen + 1] = 'cancel' end\n"
      "local may = true\n"
      "function FigureStartCheck2(v) seen[#seen + 1] = 'check ' .. tostring(v); return may end\n"
      "EVENT_BEFOREDEACTIVATEPANE(); EVENT_ACTIVATEPANE()\n"
      "out(table.concat(seen, ','), calls())\n"
      "seen = {}; may = false\n"
      "EVENT_BEFOREDEACTIVATEPANE(); EVENT_ACTIVATEPANE()\n"
      "out(table.concat(seen, ','), calls())\n");
  EXPECT_EQ(out,
            "end false,cancel,check true\tRestartFigureDrawing|ChangeTbxScreenMode|ChangeTbxScreenType|SetTbxCtrlTableParaStyle\n"
            "end false,cancel,check true\tDocument.CancelMode|ChangeTbxScreenMode|ChangeTbxScreenType|SetTbxCtrlTableParaStyle\n");
}

TEST_F(ScriptActivation, AResizeIsReportedWithTheWindowsHandleAndWithoutAWindowNothingIs) {
  // The handle is known only at run time, so the script compares it itself and prints true. The 5
  // given to EVENT_RESIZE is passed on as the second argument, while the sizes 640 and 480 do not
  // appear in the call.
  const std::string out = RunShell(
      "fakeStatus(1)\n"
      "EVENT_RESIZE(nil, 5, 0, 0)\n"
      "out(calls())\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "EVENT_RESIZE(w, 5, 640, 480)\n"
      "out(calls() == 'InformActivate(3,5,' .. w.WindowHandle .. ')')\n");
  EXPECT_EQ(out, "\ntrue\n");
}

// The operations are strings because they are pasted into the script as Lua source, where "nil"
// stands for an object that is not there.
struct KeisenCase {
  const char* make;    // the making object's operation, or "nil"
  const char* modify;  // the modifying object's operation, or "nil"
  // The first call expected after activation; the cursor call that follows it is the same for each
  // case.
  const char* resumed;
};

class ScriptKeisenResume : public ScriptActivation, public ::testing::WithParamInterface<KeisenCase> {};

// A modifying state made second replaces a making state; modifying resumes
// with its exec mode after operation 1 and with exec mode + 2 after any other.
TEST_P(ScriptKeisenResume, ARuledLineModeInterruptedByDeactivationResumesOnActivation) {
  const KeisenCase& c = GetParam();
  // The faked window is in mode 2 with exec mode 3. Setting FunctionMode to 1 before the
  // activation shows that the resumed mode comes from what deactivation kept, not from the window.
  // The match pattern keeps the first two calls and drops the rest.
  const std::string out = RunShell(
      "MavoStatus:Learn('InformActivate')\n"
      "fakeKeisenWindow(2, " + std::string(c.make) + ", " + c.modify + ", 3)\n"
      "journal()\n"
      "EVENT_DEACTIVATE()\n"
      "out(journal(), calls())\n"
      "Window.FunctionMode = 1\n"
      "EVENT_ACTIVATE()\n"
      "out(journal(), calls():match('^[^|]*|[^|]*'))\n");
  EXPECT_EQ(out, "MavoStatus.InformActivate(2,0,77)\tHideStatusBarControl(Bef_Range1)|HideStatusBarControl(Bef_Range2)|"
                 "Document.CancelMode\n"
                 "MavoStatus.InformActivate(2,1,77)\t" + std::string(c.resumed) + "|Cursor.xovV6Mode=2\n");
  // Resuming uses up the kept mode, so a further activation would find none pending.
  EXPECT_EQ(hooks_.activationState().suspendedFunctionMode, 0);
}

// With exec mode 3, operation 1 resumes as 3 and operation 7 as 3 + 2 = 5. In the last two cases
// the making operation 4 leaves no trace, since a modifying one is present.
INSTANTIATE_TEST_SUITE_P(Objects, ScriptKeisenResume,
                         ::testing::Values(KeisenCase{"4", "nil", "ResumeKeisenMake(4)"},
                                           KeisenCase{"nil", "1", "ResumeKeisenModify(3)"},
                                           KeisenCase{"4", "1", "ResumeKeisenModify(3)"},
                                           KeisenCase{"4", "7", "ResumeKeisenModify(5)"}));

// ended and restarted each hold the logged figure functions, a tab, then the recorded calls. A
// leading tab therefore means that no figure function ran.
struct ModeCase {
  int mode;
  int tolv;  // the stored Tolv function mode
  const char* ended;
  const char* restarted;
};

class ScriptModeRestart : public ScriptActivation, public ::testing::WithParamInterface<ModeCase> {};

// Each function mode ends its own way when its window is deactivated and
// restarts its own way when the window comes back.
TEST_P(ScriptModeRestart, AnInterruptedModeEndsAndRestartsItsOwnWay) {
  const ModeCase& c = GetParam();
  // The substitutions cut what the modes share: the hiding of the two range gadgets on the way
  // out, and everything from ChangeTbxScreenMode on when coming back. The extra parentheses around
  // gsub drop its second result, the replacement count, which would otherwise be printed as well.
  const std::string out = RunShell(
      "local seen = {}\n"
      "function FigureModeEnd(v) seen[#seen + 1] = 'FigureModeEnd ' .. tostring(v) end\n"
      "function FigureStartCheck2(v) seen[#seen + 1] = 'FigureStartCheck2 ' .. tostring(v); return true end\n"
      "SETTOLVFUNCTIONMODE(" + std::to_string(c.tolv) + ")\n"
      "fakeKeisenWindow(" + std::to_string(c.mode) + ", nil, nil)\n"
      "EVENT_DEACTIVATE()\n"
      "out(table.concat(seen, ','), (calls():gsub('HideStatusBarControl%(Bef_Range%d%)|?', '')))\n"
      "seen = {}\n"
      "Window.FunctionMode = 1\n"
      "EVENT_ACTIVATE()\n"
      "out(table.concat(seen, ','), (calls():gsub('|ChangeTbxScreenMode.*', '')))\n");
  EXPECT_EQ(out, std::string(c.ended) + "\n" + c.restarted + "\n");
}

// Mode 6 appears twice because the stored Tolv mode decides its course: with 0 it is merely
// cancelled and comes back with key mode 1, with 6 it ends and restarts a frame selection.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptModeRestart,
    ::testing::Values(
        ModeCase{3, 0, "\tSaveFrameMakeMode|Document.CancelMode", "\tEnterLayoutboxMake|Cursor.xovV6Mode=2"},
        ModeCase{4, 0, "\tEndRangeDesignation|Document.CancelMode", "\tRestartRangeDesignation"},
        ModeCase{5, 0, "\tEndPointDesignation|Document.CancelMode", "\tRestartPointDesignation|ObjectFrameMakeSetup"},
        ModeCase{6, 0, "\tDocument.CancelMode",
                 "\tCursor.xovV6Mode=2|SetKeyMode(1)|ClearHelpId|RefreshInputModeDisplay|ShowPresentStyle(111)|"
                 "RefreshRuredGadgets|SetFunctionModeCaptions(1,1)"},
        ModeCase{6, 6, "\tEndFrameSelection|Document.CancelMode", "\tCursor.xovV6Mode=2|RestartFrameSelection"},
        ModeCase{10, 0, "FigureModeEnd false\tDocument.CancelMode", "FigureStartCheck2 true\tRestartFigureDrawing"},
        ModeCase{1, 0, "\tDocument.CancelMode",
                 "\tRefreshInputModeDisplay|ShowPresentStyle(111)|ShowCharacterInformation(1111111111111111)"}));

TEST_F(ScriptActivation, TheSummarizingModeIsNotCancelledAndItsReturnHidesTheEighteenGadgets) {
  // No Document.CancelMode is expected among the calls of the deactivation, unlike in the other
  // modes tested here. The journal is emptied before the activation, and its status object lines
  // are filtered out, leaving the three function key calls.
  const std::string out = RunShell(
      "fakeKeisenWindow(11, nil, nil)\n"
      "EVENT_DEACTIVATE()\n"
      "out(calls())\n"
      "journal()\n"
      "EVENT_ACTIVATE()\n"
      "local hidden = {}\n"
      "for name in calls():gmatch('HideStatusBarControl%(([^)]*)%)') do hidden[#hidden + 1] = name end\n"
      "out(#hidden, table.concat(hidden, ','))\n"
      "out((journal():gsub('MavoStatus[^|]*|?', '')))\n");
  EXPECT_EQ(out,
            "HideComHistoryControl|HideStatusBarControl(Bef_Range1)|HideStatusBarControl(Bef_Range2)\n"
            "18\tRIGHT,RIGHT2,ComHistory,Guidance,Guidance2,Kei_1,Kei_2,Kei_LCO,Kei_3,Kei_4,Kei_5,LINE,PATTERN,"
            "FUNC2_COL,FUNC2_1,FUNC2_2,FUNC2_3,RANGE\n"
            "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|StatusBar.SetUseFunctionKey 0 -1\n");
}

TEST_F(ScriptActivation, FocusRefreshesFontPointAndStyleOfTheCharacterInformation) {
  // The sixteen digits choose the parts to refresh: on focus the first, second and fifth are on,
  // whereas activation in mode 1 asks for all sixteen.
  const std::string out = RunShell(
      "fakeKeisenWindow(1, nil, nil)\n"
      "EVENTSETFOCUS()\n"
      "out(calls())\n");
  EXPECT_EQ(out, "ShowCharacterInformation(1100100000000000)\n");
}

TEST_F(ScriptActivation, SummarizingNotesTheVisibleBarsWithoutHidingThemOutsideFullScreen) {
  // Of the three bars, Ruled is not visible and so is missing from the list, which keeps the order
  // of the others.
  const std::string out = RunShell(
      "fakeToolBars({'Standard', true, 'Ruled', false, 'Draw', true})\n"
      "fakeKeisenWindow(1, nil, nil)\n"
      "EVENT_FUNCTIONIN(11)\n"
      "local bars = GETFULLSCREENBARS()\n"
      "out(#bars, bars[1], bars[2], (calls():gsub('|StatusBar[^|]*', '')))\n");
  EXPECT_EQ(out, "2\tStandard\tDraw\tRefreshToolBoxControlState|SetFunctionModeCaptions(11,1)\n");
}

TEST_F(ScriptActivation, TheApplicationsActivityIsReportedAndKept) {
  // The first argument 1 marks a report about the application, where the window's activation sends
  // 2 and a resize sends 3; the second is 0 when it loses activity and 1 when it gains it.
  const std::string out = RunShell(
      "MavoStatus:Learn('InformActivate')\n"
      "journal()\n"
      "out(GETAPLACTIVATE())\n"
      "EVENT_APLDEACTIVATE()\n"
      "out(GETAPLACTIVATE())\n"
      "EVENT_APLACTIVATE()\n"
      "out(GETAPLACTIVATE(), journal())\n");
  EXPECT_EQ(out, "true\nfalse\ntrue\tMavoStatus.InformActivate(1,0)|MavoStatus.InformActivate(1,1)\n");
}

TEST_F(ScriptActivation, EnteringAFunctionModeSetsItsKeysAndCaptions) {
  // Mode 6 is entered twice to show the effect of the stored Tolv mode: key mode 614 without it,
  // and with 6 stored 705, the same as mode 3. Modes 2 and 3 release the ranges first, and mode 2
  // sets no key mode.
  const std::string out = RunShell(
      "fakeKeisenWindow(1, nil, nil)\n"
      "for _, m in ipairs({2, 3, 6, 12}) do EVENT_FUNCTIONIN(m); out(m, calls()) end\n"
      "SETTOLVFUNCTIONMODE(6)\n"
      "EVENT_FUNCTIONIN(6); out(6, calls())\n");
  EXPECT_EQ(out,
            "2\tRanges.Release|SetFunctionModeCaptions(2,1)\n"
            "3\tRanges.Release|SetKeyMode(705)|SetFunctionModeCaptions(3,1)\n"
            "6\tSetKeyMode(614)|SetFunctionModeCaptions(6,1)\n"
            "12\tSetKeyMode(708)|SetFunctionModeCaptions(12,1)\n"
            "6\tSetKeyMode(705)|SetFunctionModeCaptions(6,1)\n");
}

}  // namespace
}  // namespace mavo::host
