// The application's state by name: the full-screen display with its tool
// bars, the edit setup put on every window, the display switches, the file
// names of the user's files, the macro-file switch and the macro run dialog.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_shell_fixture.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;

class ScriptAppState : public ShellScriptTest {};

// Ruled is hidden from the start, so it is not among the two remembered bars and must not appear
// when full screen is left; the remembered list is empty after that. AutoRedraw is set to false
// beforehand because a switch that simply turned it on at its end would go unnoticed with the
// initial true.
TEST_F(ScriptAppState, FullScreenShowsAgainExactlyTheBarsThatWereVisibleAndKeepsAutoRedraw) {
  const std::string out = RunShell(
      "fakeToolBars({'Standard', true, 'Ruled', false, 'Draw', true})\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(w.AutoRedraw, Window.AutoRedraw)\n"
      "Window.AutoRedraw = false\n"
      "journal(); calls()\n"
      "SETDISPLAYFULLSCREEN(true)\n"
      "local bars = GETFULLSCREENBARS()\n"
      "out(#bars, bars[1], bars[2], GETDISPLAYFULLSCREEN(), w.DisplayFullScreen, Window.DisplayFullScreen)\n"
      "out(calls())\n"
      // The placement is written when full screen is entered.
      "out(journal():match('Registry%.OVRegSet[^|]*State'))\n"
      "SETDISPLAYFULLSCREEN(false)\n"
      "out(calls(), GETDISPLAYFULLSCREEN(), w.DisplayFullScreen, #GETFULLSCREENBARS())\n"
      "out(Window.AutoRedraw)\n");
  // The order of the entries counts: the controls are refreshed before a bar changes, a bar's
  // Visible goes before its Enabled, and the status bar comes last. Leaving full screen has no
  // refresh entry.
  EXPECT_EQ(out,
            "true\ttrue\n"
            "2\tStandard\tDraw\ttrue\ttrue\ttrue\n"
            "RefreshToolBoxControlState|Standard.Visible=False|Standard.Enabled=False|Draw.Visible=False|"
            "Draw.Enabled=False|StatusBar.Visible=False\n"
            "Registry.OVRegSetAArrayBin \\MAVO\\8.0\\USER\\System\\State\n"
            "Standard.Visible=True|Standard.Enabled=True|Draw.Visible=True|Draw.Enabled=True|StatusBar.Visible=True\t"
            "false\tfalse\t0\n"
            "false\n");
}

// Full screen is off at the start, so switching it off changes nothing and both logs stay empty,
// which prints as a lone tab.
TEST_F(ScriptAppState, AskingForTheStateThatHoldsTouchesNothingAndNoWindowStillHidesTheBars) {
  const std::string out = RunShell(
      "fakeToolBars({'Standard', true})\n"
      "journal()\n"
      "SETDISPLAYFULLSCREEN(false)\n"
      "out(journal(), calls())\n"
      "SETDISPLAYFULLSCREEN(true)\n"
      "out(calls(), GETDISPLAYFULLSCREEN())\n");
  EXPECT_EQ(out, "\t\nRefreshToolBoxControlState|Standard.Visible=False|Standard.Enabled=False|StatusBar.Visible=False\ttrue\n");
}

// The host's own tool bars: a visible one is hidden by the switch.
TEST_F(ScriptAppState, WithTheHostsOwnToolBarsTheSwitchHidesTheVisibleOnes) {
  // Here err() gives "ok nil" for a call that raised nothing and returned nothing. Both bars read
  // false afterwards, but the second was hidden by the script itself, so the journal line for the
  // first is what proves that the switch acted.
  const std::string out = RunShell(
      "Windows:New('OV.MavoCtrl.1')\n"
      "ToolBars:DemandAdd('標準', 1); ToolBars:DemandAdd('書式', 2).Visible = false\n"
      "journal()\n"
      "out(err(SETDISPLAYFULLSCREEN, true), GETDISPLAYFULLSCREEN(), Window.DisplayFullScreen)\n"
      "out(ToolBars(1).Visible, ToolBars(2).Visible, journal():match('ToolBar 標準%.Visible=%a+'))\n");
  EXPECT_EQ(out, "ok nil\ttrue\ttrue\nfalse\tfalse\tToolBar 標準.Visible=False\n");
}

// InsertMode is first stored as 1, so the 0 read back must come from the false given later. The
// second result of gsub counts the registry writes: three values put on two windows still make one
// write. The form with a name and one value then takes InputReference from 2 to 1 in both windows
// and in the kept setup.
TEST_F(ScriptAppState, TheEditSetupGoesOnEveryWindowAndIntoTheRegistryOnce) {
  const std::string out = RunShell(
      "local a = Windows:New('OV.MavoCtrl.1')\n"
      "local b = Windows:New('OV.MavoCtrl.1')\n"
      // The group exists already: its first write repairs nothing.
      "SETREGEDITSETUP('', {InsertMode = 1})\n"
      "journal()\n"
      "SETEDITSETUP('', {ReplaceSelected = true, InputReference = 2, InsertMode = false})\n"
      "local writes = select(2, journal():gsub('Registry%.OVRegSet', ''))\n"
      "for _, w in ipairs({a, b}) do\n"
      "  local e = w.Document.EditSetup\n"
      "  out(e.ReplaceSelected, e.InputReference, e.InsertMode)\n"
      "end\n"
      "local g = GETEDITSETUP()\n"
      "out(writes, g.ReplaceSelected, g.InputReference, g.InsertMode)\n"
      "SETEDITSETUP('InputReference', 1)\n"
      "out(a.Document.EditSetup.InputReference, b.Document.EditSetup.InputReference, GETEDITSETUP().InputReference)\n");
  EXPECT_EQ(out, "true\t2\t0\ntrue\t2\t0\n1\t1\t2\t0\n1\t1\t1\n");
}

TEST_F(ScriptAppState, TheDisplaySwitchesAndTheUsersFileNamesAreKept) {
  // The first getter runs before a window exists and answers false. The key table's name is set
  // once and must come back through both getters, while the three bare file names return as given,
  // with no folder put in front.
  const std::string out = RunShell(
      "out(GETDISPLAYCHARINFORMATION())\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "SETDISPLAYCHARINFORMATION(false)\n"
      "out(GETDISPLAYCHARINFORMATION(), w.Memo.DisplayCharInformation, calls())\n"
      "SETDISPLAYCHARINFORMATION(true)\n"
      "out(GETDISPLAYCHARINFORMATION())\n"
      "SETRANGESTARTTYPE(2); SETEXECUTEPOINTTYPE(3); SETDISPLAYESCMENU(true)\n"
      "out(GETRANGESTARTTYPE(), GETEXECUTEPOINTTYPE(), GETDISPLAYESCMENU())\n"
      "SETKEYTABLEFILENAME(FOLDER .. '/鍵.tbl')\n"
      "out(GETKEYFILENAME() == GETKEYTABLEFILENAME(), GETKEYFILENAME() == FOLDER .. '/鍵.tbl')\n"
      "SETMENUFILENAME('m.mnu'); SETTOOLBOXFILENAME('t.tbx'); SETPAGESTYLEFILENAME('p.sty')\n"
      "out(GETMENUFILENAME(), GETTOOLBOXFILENAME(), GETPAGESTYLEFILENAME())\n"
      "out(SETTOLVFUNCTIONMODE(6), GETTOLVFUNCTIONMODE())\n");
  EXPECT_EQ(out,
            "false\n"
            "false\tfalse\tShowPresentStyle(111)\n"
            "true\n"
            "2\t3\ttrue\n"
            "true\ttrue\n"
            "m.mnu\tt.tbx\tp.sty\n"
            "6\t6\n");
}

// With no file queued the dialog counts as cancelled, so the first journal has no Run entry.
// FOLDER is replaced by F to keep the expected text independent of the test's folder; its
// punctuation is escaped because gsub reads it as a pattern.
TEST_F(ScriptAppState, TheMacroRunDialogRunsWhatWasChosenAndNothingWhenCancelled) {
  const std::string out = RunShell(
      "journal()\n"
      "MAVOMACROEXECUTE()\n"
      "out(journal())\n"
      "QueueFileDialog(FOLDER .. '/start.mtx')\n"
      "MAVOMACROEXECUTE()\n"
      "out((journal():gsub(FOLDER:gsub('%p', '%%%0'), 'F')))\n");
  EXPECT_EQ(out,
            "OpenFileDialog FILENAME=*.mtx FILTER=Macro file(*.mtx)|*.MTX|Text file(*.txt)|*.TXT|All files(*.*)|*.*|| "
            "TITLE=マクロを実行\n"
            "OpenFileDialog FILENAME=*.mtx FILTER=Macro file(*.mtx)|*.MTX|Text file(*.txt)|*.TXT|All files(*.*)|*.*|| "
            "TITLE=マクロを実行|Run F/start.mtx\n");
}

TEST_F(ScriptAppState, TheMacroFileSwitchAnswersTheCodeOfTheStepThatFailed) {
  // The save of the current macro file answers from the file commands; the
  // library's own save comes back afterwards for the later cases.
  const auto bound = hooks_.macroNeighbours().saveSystemMacroFile;
  // The answer is looked up at each call, not captured here, so setSaveAnswer(0) in the middle of
  // the script takes effect for the second switch.
  hooks_.macroNeighbours().saveSystemMacroFile = [](std::int32_t) { return testing::shell_stubs::SaveMacroFileAnswer(); };
  testing::shell_stubs::SaveMacroFileAnswer() = 0x1032406;
  testing::shell_stubs::LoadMacroListAnswer() = 0x10321A4;
  const std::string out = RunShell(
      "local function switch()\n"
      "  return string.format('%X', SETMACROFILENAME(FOLDER .. '/other.omf')), (calls():gsub(FOLDER:gsub('%p', '%%%0'), 'F'))\n"
      "end\n"
      "local before = GETMACROFILENAME()\n"
      "out(switch())\n"
      "setSaveAnswer(0)\n"
      "out(switch())\n"
      "out(GETMACROFILENAME() == before)\n");
  hooks_.macroNeighbours().saveSystemMacroFile = bound;
  // A failing save ends the switch before LoadMacroList, and its code 1032406 is the answer. Once
  // the save answers 0, the list is loaded and its code 10321A4 comes back instead. The current
  // macro file name stays the same after both failures.
  EXPECT_EQ(out,
            "1032406\tDocument.Open(F/other.omf)|Document.Close|SaveNewMacroFile(F/other.omf)\n"
            "10321A4\tDocument.Open(F/other.omf)|Document.Close|SaveNewMacroFile(F/other.omf)|LoadMacroList(F/other.omf)\n"
            "true\n");
}

}  // namespace
}  // namespace mavo::host
