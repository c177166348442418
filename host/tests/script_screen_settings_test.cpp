// The screen-settings commands as the screen dialogs' macros call them: the
// grid, the display switches of the three screens, the magnification and
// the pages side by side written into the pane's setups (repainting held
// off meanwhile and always back on), the screen type and magnification
// switched, and each recorded as its statement while a macro is recorded.
// Live windows on a vertical page and a 30-column page, and stand-ins that
// journal every write where the order of the writes is the behaviour.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_window_commands_fixture.h"
#include "macro-library/commandui/screen_settings_tables.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;

class ScriptScreenSettings : public WindowCommandsTest {};

// Pattern 4 takes the fixed character-grid intervals and its unit 4 before
// the dialog's unit; unit 4 takes the character-grid intervals from the
// dialog; any other the lengths as they are. The margin switch follows.
TEST_F(ScriptScreenSettings, TheGridOfEachPatternAndUnitIsWrittenInItsOrder) {
  const std::string out = RunWindows(
      "fakeScreen()\n"
      "EXECUTEGRIDDETAILSET(dialog('グリッド', {1, 4, 255, 0, 3.5, 4.5, 2, 3, 5, 1}))\n"
      "out(screenJournal())\n"
      "EXECUTEGRIDDETAILSET(dialog('グリッド', {1, 2, 255, 0, 3, 4, 4, 3, 5, 1}))\n"
      "out(screenJournal())\n"
      "EXECUTEGRIDDETAILSET(dialog('グリッド', {0, 1, 7, 1, 3.5, 4.5, 1, 3, 5, 0}))\n"
      "out(screenJournal())\n");
  EXPECT_EQ(out,
            "Window.AutoRedraw=False|Image.DisplayGrid=True|Grid.Pattern=4|Grid.LCHInterval=2|Grid.LCVInterval=1|"
            "Grid.LCHSnapDivide=1|Grid.LCVSnapDivide=1|Grid.Unit=4|Grid.Unit=2|Grid.Color=255|Grid.SnapMode=1|"
            "Grid.IsAdjustMargin=True|Window.AutoRedraw=True\n"
            "Window.AutoRedraw=False|Image.DisplayGrid=True|Grid.Pattern=2|Grid.LCHInterval=3|Grid.LCVInterval=4|"
            "Grid.LCHSnapDivide=3|Grid.LCVSnapDivide=5|Grid.Unit=4|Grid.Color=255|Grid.SnapMode=1|"
            "Grid.IsAdjustMargin=True|Window.AutoRedraw=True\n"
            "Window.AutoRedraw=False|Image.DisplayGrid=False|Grid.Pattern=1|Grid.HInterval=3.5|Grid.VInterval=4.5|"
            "Grid.HSnapDivide=3|Grid.VSnapDivide=5|Grid.Unit=1|Grid.Color=7|Grid.SnapMode=0|"
            "Grid.IsAdjustMargin=True|Window.AutoRedraw=True\n");
}

// The live control keeps what the grid command wrote, on a vertical page
// and a 30-column one as on the default.
TEST_F(ScriptScreenSettings, ALiveGridReadsBackWhatTheDialogGave) {
  for (const int flow : {0, 1, 2}) {
    SCOPED_TRACE(flow);
    const std::string out = RunWindows(
        "local w = opened('図面.txt', '縦書き\\n', " + std::to_string(flow) + ")\n"
        "EXECUTEGRIDDETAILSET(dialog('グリッド', {1, 4, 255, 0, 3.5, 4.5, 2, 3, 5, 1}))\n"
        "local g = Pane.ImageSetup.Grid\n"
        "out(Pane.ImageSetup.DisplayGrid, g.Pattern, g.LCHInterval, g.LCVInterval, g.Unit, g.IsAdjustMargin)\n"
        "EXECUTEGRIDDETAILSET(dialog('グリッド', {0, 2, 0, 0, 3, 4, 4, 2, 2, 0}))\n"
        "out(Pane.ImageSetup.DisplayGrid, g.Pattern, g.LCHInterval, g.LCVInterval, g.Unit, g.IsAdjustMargin,\n"
        "    w.AutoRedraw)\n");
    EXPECT_EQ(out, "true\t4\t2\t1\t2\ttrue\nfalse\t2\t3\t4\t4\ttrue\ttrue\n");
  }
}

// With no block applied only the pane-wide switches are written: the
// screen type, scroll bars, marks, the ruled-line display, the character
// information and function keys, the contents pick-out.
TEST_F(ScriptScreenSettings, AScreenDetailWithNoBlockAppliedWritesOnlyThePaneWideSwitches) {
  const std::string out = RunWindows(
      "fakeScreen{screen = 2}\n"
      "local v = vals(60, {[1] = 2, [2] = 1, [4] = 1, [9] = 1, [46] = 1, [13] = 5, [29] = 5, [55] = 5})\n"
      "out(err(EXECUTESCREENDETAILSET, dialog('画面', v)))\n"
      "local j = screenJournal()\n"
      "out(j:match('Draft') == nil and j:match('Image') == nil and j:match('Print') == nil)\n"
      "out(j)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "true\n"
            "Window.AutoRedraw=False|Panes.ScreenType=2|Pane.DisplayHScrollBar=False|Pane.DisplayVScrollBar=True|"
            "Pane.DisplayIndentMark=False|Pane.DisplayAlignMark=False|Pane.DisplayTabMark=False|"
            "Pane.DisplaySpaceMark=False|Pane.DisplayReturnMark=True|Pane.DisplayPageFeed=True|"
            "Pane.DisplayColumnBreakMark=True|Pane.DisplayXreturnMark=True|Pane.DisplayLineBreakMark=True|"
            "Pane.DisplayCharAttribute=False|Pane.KeisenDisplayType=2|Panes.PickOutContents=True|"
            "Window.AutoRedraw=True\n");
}

// A member that fails ends each of the four commands with its error, and
// the window repaints again all the same.
TEST_F(ScriptScreenSettings, AFailingMemberEndsTheCommandWithTheWindowRepaintingAgain) {
  const std::string out = RunWindows(
      "for _, c in ipairs({{'Grid.Color', EXECUTEGRIDDETAILSET, {1, 1, 9}},\n"
      "                    {'Pane.DisplayTabMark', EXECUTESCREENDETAILSET, vals(60, {[1] = 2})},\n"
      "                    {'Image.Zoom', EXECUTEIMAGEZOOMSET, {150}},\n"
      "                    {'Panes.MultiPageNumber', EXECUTEMULTIPAGESET, {2, 0}}}) do\n"
      "  fakeScreen{c[1], screen = 2}\n"
      "  local e = err(c[2], dialog('画面', c[3]))\n"
      "  out(e, (screenJournal():match('[^|]*|[^|]*$')))\n"
      "end\n");
  EXPECT_EQ(out,
            "80004005\tGrid.Color=9|Window.AutoRedraw=True\n"
            "80004005\tPane.DisplayTabMark=False|Window.AutoRedraw=True\n"
            "80004005\tImage.Zoom=150|Window.AutoRedraw=True\n"
            "80004005\tPanes.MultiPageNumber=2|Window.AutoRedraw=True\n");
}

// The dialogs' zoom choices as the setups take them: the draft's 1 sets the
// zoom, 2 and 9 have codes of their own, others k + 98; the image and print
// screens' 1 sets the zoom first, 2 is 9, above 11 k - 11, others k + 97.
TEST_F(ScriptScreenSettings, EachZoomChoiceWritesItsCodeIntoItsSetup) {
  const std::string out = RunWindows(
      "for _, k in ipairs({1, 2, 9, 5, 12, 11}) do\n"
      "  fakeScreen{screen = 1}\n"
      "  EXECUTESCREENDETAILSET(dialog('画面', vals(60, {[1] = 1, [12] = 1, [13] = k, [45] = 130, [28] = 1,\n"
      "                                                 [29] = k, [30] = 140, [50] = 1, [55] = k, [56] = 150})))\n"
      "  local j = screenJournal()\n"
      "  local t = {}\n"
      "  for w in j:gmatch('[DIP][a-z]+%.Zoom[^|]*') do t[#t + 1] = w end\n"
      "  out(k, table.concat(t, ' '))\n"
      "end\n");
  EXPECT_EQ(out,
            "1\tDraft.ZoomSpecial=0 Draft.Zoom=130 Image.Zoom=140 Image.ZoomSpecial=0 Print.Zoom=150 Print.ZoomSpecial=0\n"
            "2\tDraft.ZoomSpecial=3 Image.ZoomSpecial=9 Print.ZoomSpecial=9\n"
            "9\tDraft.ZoomSpecial=1 Image.ZoomSpecial=106 Print.ZoomSpecial=106\n"
            "5\tDraft.ZoomSpecial=103 Image.ZoomSpecial=102 Print.ZoomSpecial=102\n"
            "12\tDraft.ZoomSpecial=110 Image.ZoomSpecial=1 Print.ZoomSpecial=1\n"
            "11\tDraft.ZoomSpecial=109 Image.ZoomSpecial=108 Print.ZoomSpecial=108\n");
}

// The recorded codes of the dialogs' zoom choices (elements 12, 30 and 48
// of the screen-detail statement), held as data: one code per choice.
TEST(ScreenSettingsTables, TheRecordingTablesHoldOneRowPerChoiceAndElement) {
  namespace t = mavolib::screen_tables;
  EXPECT_EQ(t::kDraftRecordedZoom.size(), 9u);
  EXPECT_EQ(t::kImageRecordedZoom.size(), 18u);
  EXPECT_EQ(t::kDraftMagnification.size(), 8u);
  EXPECT_EQ(t::kImageMagnification.size(), 17u);
  ASSERT_EQ(t::kScreenDetailRecording.size(), 54u);
  for (std::size_t i = 0; i < t::kScreenDetailRecording.size(); ++i) {
    EXPECT_EQ(t::kScreenDetailRecording[i].element, static_cast<std::int32_t>(i + 1));
  }
}

// The screen-detail statement (command 253) with every block applied takes
// its 54 elements from the dialog, colours as text, zoom choices by the
// tables, the conditional ones only where their condition holds; with the
// blocks not applied, elements 12 to 53 stay out. A choice outside the
// tables records nothing for its element, and the zoom after it neither.
TEST_F(ScriptScreenSettings, TheScreenDetailStatementTakesTheAppliedBlocksElements) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', '一行目\\n', 2)\n"
      "local all = {1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0x0000FF, 1, 99, 1, 3, 0, 1, 0, 1, 1, 0x00FF00, 0, 7,\n"
      "             1, 5, 150, 1, 5, 0, 0xFF0000, 1, 0, 1, 0, 2, 1, 4, 0x123456, 1, 1, 120, 0, 1, 0, 77, 1,\n"
      "             0, 0, 0, 0, 1, 80, 0, 1, 2, 3}\n"
      "recorder()\n"
      "out(err(EXECUTESCREENDETAILSET, dialog('画面', all)))\n"
      "out(recorded())\n"
      "local none = {table.unpack(all)}\n"
      "none[12] = 0; none[28] = 0; none[50] = 0\n"
      "EXECUTESCREENDETAILSET(dialog('画面', none))\n"
      "out(recorded())\n"
      "local outside = {table.unpack(all)}\n"
      "outside[13] = 10; outside[29] = 19; outside[55] = 0\n"
      "fakeScreen{screen = 1}\n"
      "EXECUTESCREENDETAILSET(dialog('画面', outside))\n"
      "out(recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "C253(2,1,0,0,0,0,1,0,1,1,0,100,120,1,1,0,1,R0G255B0,1,3,0,1,0,0,0,R255G0B0,1,"
            "4,1,1,1,4,R86G52B18,0,1,0,2,1,0,1,0,R0G0B255,100,80,2,1,0,3,0)\n"
            "C253(2,1,0,0,0,0,1,0,1,1,0,0)\n"
            "C253(2,1,0,0,0,0,1,0,1,1,0,1,1,0,1,R0G255B0,1,3,0,1,0,0,0,R255G0B0,1,"
            "1,1,1,4,R86G52B18,0,1,0,2,1,0,1,0,R0G0B255,2,1,0,3,0)\n");
}

}  // namespace
}  // namespace mavo::host

namespace mavo::host {
namespace {

// Into the draft screen while the caret is in a note's text (kind 20): the
// note area opens at 33 when it was closed and the caret goes to the notes;
// an open area keeps its size; the tool box's screen controls follow.
TEST_F(ScriptScreenSettings, TheDraftScreenOpensTheNoteAreaForACaretInANote) {
  const std::string out = RunWindows(
      "for _, c in ipairs({{20, 0}, {20, 40}, {1, 0}}) do\n"
      "  fakeScreen{screen = 2, text = c[1], footnote = c[2]}\n"
      "  calls()\n"
      "  out(err(CHANGESCREENTYPE, 1, true))\n"
      "  out(screenJournal(), calls())\n"
      "end\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "Window.AutoRedraw=False|Panes.ScreenType=1|Window.AutoRedraw=True|Pane.FootnoteArea=33|"
            "Cursor.JumpText(20)\tChangeTbxScreenMode|ChangeTbxScreenType\n"
            "ok nil\n"
            "Window.AutoRedraw=False|Panes.ScreenType=1|Window.AutoRedraw=True|Cursor.JumpText(20)\t"
            "ChangeTbxScreenMode|ChangeTbxScreenType\n"
            "ok nil\n"
            "Window.AutoRedraw=False|Panes.ScreenType=1|Window.AutoRedraw=True\tChangeTbxScreenMode|ChangeTbxScreenType\n");
}

// A live window switched between the three screens, with ranges to refresh;
// the drawing mode ends the figure mode around the switch.
TEST_F(ScriptScreenSettings, TheScreenTypeOfALiveWindowSwitchesAndTheDrawingModeIsLeftAroundIt) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', string.rep('あいうえお', 6000) .. '\\n', 1)\n"
      "local seen = {}\n"
      "function FigureModeEnd(v) seen[#seen + 1] = 'end ' .. tostring(v) end\n"
      "function FigureStartCheck2(v) seen[#seen + 1] = 'check ' .. tostring(v) end\n"
      "for _, t in ipairs({3, 1, 2}) do\n"
      "  CHANGESCREENTYPE(t, false)\n"
      "  out(t, Panes.ScreenType, w.AutoRedraw)\n"
      "end\n"
      "fakeScreen{mode = 10, screen = 2}\n"
      "CHANGESCREENTYPE(3, true)\n"
      "out(table.concat(seen, ','), screenJournal())\n");
  EXPECT_EQ(out,
            "3\t3\ttrue\n1\t1\ttrue\n2\t2\ttrue\n"
            "end true,check true\tPanes.ScreenType=3\n");
}

// The screen commands' statements: the grid (353) with its intervals in the
// dialog's unit, the zoom of each screen (260, 261, 262), the pages side by
// side (321 or, on the print screen, 282, and the side-by-side zoom after
// it), the screen type (336) and the magnification codes.
TEST_F(ScriptScreenSettings, EachScreenCommandRecordsItsStatement) {
  const std::string out = RunWindows(
      "recorder()\n"
      "for _, t in ipairs({1, 2, 3, 4}) do\n"
      "  fakeScreen{screen = t}\n"
      "  EXECUTEIMAGEZOOMSET(dialog('倍率', {175}))\n"
      "end\n"
      "out(recorded())\n"
      "fakeScreen{screen = 2}\n"
      "EXECUTEGRIDDETAILSET(dialog('グリッド', {1, 3, 255, 1, 3.5, 4.5, 2, 3, 5, 1}))\n"
      "EXECUTEGRIDDETAILSET(dialog('グリッド', {0, 9, 7, 0, 3, 4, 4, 2, 2, 0}))\n"
      "out(recorded())\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {2, 1}))\n"
      "fakeScreen{screen = 3}\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {4, 0}))\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {3, 1}))\n"
      "out(recorded())\n"
      "for _, t in ipairs({1, 2, 3, 7}) do CHANGESCREENTYPE(t, true) end\n"
      "out(recorded())\n"
      "for _, c in ipairs({{1, 104}, {1, 3}, {1, 50}, {2, 9}, {2, 4}, {3, 103}, {3, 107}, {2, 50}, {5, 1}}) do\n"
      "  fakeScreen{screen = 2, zoom = 900}\n"
      "  Pane.DraftSetup.Zoom = 250; Pane.PrintSetup.Zoom = 60\n"
      "  CHANGESCREENMAGNIFICATION('倍率', c[1], c[2])\n"
      "end\n"
      "out(recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "C260(100,0,175)|C261(100,0,175)|C262(100,0,175)\n"
            "C353(True,4,255,2,0.138,0.177,3,5,1,1,0)|C353(False,1,7,4,3,4,2,2,0,2,0)\n"
            "C321(2)|C261(16,0,100)|C282(4)|C282(3)|C262(16,0,100)\n"
            "C336(2)|C336(1)|C336(3)|C336(0)\n"
            "C260(1,0,100)|C260(7,0,250)|C260(100,0,250)|C261(17,0,800)|C261(10,0,100)|C262(3,0,100)|"
            "C262(14,0,100)|C261(100,0,800)\n");
}

// The pages side by side: the zoom code 7 goes with the choice and comes
// off without it; any other code stays.
TEST_F(ScriptScreenSettings, PagesSideBySideKeepAZoomCodeOtherThanTheirOwn) {
  const std::string out = RunWindows(
      "local w = opened('報告.txt', '一行目\\n', 2)\n"
      "Panes.ScreenType = 2\n"
      "local s = Pane.ImageSetup\n"
      "s.ZoomSpecial = 5\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {2, 0}))\n"
      "out(Panes.MultiPageNumber, s.ZoomSpecial)\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {2, 1}))\n"
      "out(Panes.MultiPageNumber, s.ZoomSpecial)\n"
      "EXECUTEMULTIPAGESET(dialog('複数', {1, 0}))\n"
      "out(Panes.MultiPageNumber, s.ZoomSpecial, w.AutoRedraw)\n");
  EXPECT_EQ(out, "2\t5\n2\t7\n1\t0\ttrue\n");
}

// A zoom while the work place revolves the document (function mode 12):
// the application's function mode becomes 402 and stays, and nothing is
// recorded unless the work place says it revolves.
TEST_F(ScriptScreenSettings, AZoomInTheRevolvingModeLeavesTheFunctionModeAt402AndRecordsNothing) {
  const std::string out = RunWindows(
      "recorder()\n"
      "SETTOLVFUNCTIONMODE(1)\n"
      "fakeScreen{mode = 12, screen = 2}\n"
      "EXECUTEIMAGEZOOMSET(dialog('倍率', {90}))\n"
      "out(GETTOLVFUNCTIONMODE(), recorded(), screenJournal())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out, "402\t\tWindow.AutoRedraw=False|Image.ZoomSpecial=0|Image.Zoom=90|Window.AutoRedraw=True\n");
}


// A switch of screen type or magnification that fails is not raised: the
// guidance comes back and the window's last error is shown.
TEST_F(ScriptScreenSettings, AFailedSwitchShowsTheWindowsLastErrorInsteadOfRaising) {
  const std::string out = RunWindows(
      "local function msg(n) return ERRORMESSAGE(n).Message[1] end\n"
      "for _, c in ipairs({{'Panes.ScreenType', CHANGESCREENTYPE, 1, true}, {'Draft.ZoomSpecial', CHANGESCREENMAGNIFICATION, '倍率', 1, 3}}) do\n"
      "  fakeScreen{c[1], screen = 2, lasterror = 0x10307D9}\n"
      "  journal()\n"
      "  out(err(c[2], c[3], c[4], c[5]), journal():match('MsgBox%.Static1%.Caption=([^|]*)') == msg(0x10307D9))\n"
      "end\n");
  EXPECT_EQ(out, "ok nil\ttrue\nok nil\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
