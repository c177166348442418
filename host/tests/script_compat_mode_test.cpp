// The compatibility operating mode as its command, its status-bar gadgets
// and the print-image toggle meet it: the mode and its key assignment kept
// in "RuredState" and every window's RuredMode, the ruled-line gadgets
// written from the stored "罫線01" settings and answering clicks, and the
// print-image screen toggled back to the screen it came from.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_window_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;

class ScriptCompatMode : public WindowCommandsTest {};

// Turning the mode on with key assignment 2 stores 3 and switches every
// window to 1; off restores 2 and stores 0. With assignment 1 the mode
// stores 1 and leaves the keys alone.
TEST_F(ScriptCompatMode, TheModeSwitchesTheKeyAssignmentOnlyFromTwoAndBackAgain) {
  const std::string out = RunWindows(
      "local w1 = opened('一.txt', '一\\n', 2)\n"
      "local w2 = opened('二.txt', '二\\n', 1)\n"
      "local function state()\n"
      "  return GETREGGENERALOPERATION('RuredState') .. ' ' .. GETREGGENERALOPERATION('KeyAssignment') .. ' ' ..\n"
      "         w1.KeyAssign .. w2.KeyAssign .. ' ' .. tostring(w1.RuredMode) .. ' ' .. tostring(w2.RuredMode)\n"
      "end\n"
      "for _, keys in ipairs({2, 1}) do\n"
      "  SETREGGENERALOPERATION('KeyAssignment', keys)\n"
      "  w1.KeyAssign = keys; w2.KeyAssign = keys\n"
      "  out(err(EXECUTECHANGEBUNGOMODE, '文語モード'), state())\n"
      "  out(err(EXECUTECHANGEBUNGOMODE, '文語モード'), state())\n"
      "end\n");
  EXPECT_EQ(out,
            "ok nil\t3 1 11 true true\n"
            "ok nil\t0 2 22 false false\n"
            "ok nil\t1 1 11 true true\n"
            "ok nil\t0 1 11 false false\n");
}

// A new window takes the stored mode: when the mode is on already nothing
// is written to the settings, but every window's RuredMode is set.
TEST_F(ScriptCompatMode, TheModeOnAlreadyWritesNothingButSetsEveryWindow) {
  const std::string out = RunWindows(
      "Application.RunAutomation = true\n"
      "local w1 = opened('一.txt', '一\\n', 0)\n"
      "SETREGGENERALOPERATION('RuredState', 1)\n"
      "out(w1.RuredMode)\n"
      "journal()\n"
      "MAVOFILENEWONEXEC()\n"
      "local j = journal()\n"
      "out(Windows.Count, w1.RuredMode, Windows.Current.RuredMode, j:match('OVRegSetAArrayBin') == nil,\n"
      "    GETREGGENERALOPERATION('RuredState'))\n");
  EXPECT_EQ(out, "false\n2\ttrue\ttrue\ttrue\t1\n");
}

// The ruled-line gadgets show the stored settings: the caption, the line
// sample of the style and colour, the spacing and the width; off hides
// them; without an argument nothing is done.
TEST_F(ScriptCompatMode, TheRuledLineGadgetsShowTheStoredSettings) {
  const std::string out = RunWindows(
      "local w = opened('一.txt', '一\\n', 2)\n"
      "local c = StatusBar.Controls\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for i = 1, 4 do local g = c('ZudozuKei_' .. i); t[i] = tostring(g.Visible) .. ':' .. g.Caption end\n"
      "  local sample = c('ZudozuKei_2').Control\n"
      "  return table.concat(t, ' ') .. ' ' .. sample.LineStyle .. '/' .. sample.COLOR\n"
      "end\n"
      "SETDIALOGDATA({'罫線01', {3, 255, 0, 1, 2}})\n"
      "out(err(XOVREFRESHZUDOZUKEISENGADGET, true))\n"
      "out(shown())\n"
      "SETDIALOGDATA({'罫線01', {5, 0, 0, 2, 1}})\n"
      "XOVREFRESHZUDOZUKEISENGADGET(true)\n"
      "out(shown())\n"
      "XOVREFRESHZUDOZUKEISENGADGET()\n"
      "out(shown())\n"
      "XOVREFRESHZUDOZUKEISENGADGET(false)\n"
      "out(shown())\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "true:    罫線 true: true:通常 true:全角 3/255\n"
            "true:    罫線 true: true:行間 true:半角 5/0\n"
            "true:    罫線 true: true:行間 true:半角 5/0\n"
            "false:    罫線 false: false:行間 false:半角 5/0\n");
}

// Clicks on the gadgets: the spacing and width gadgets toggle the stored
// setting and show it, the size gadget steps the input size; while the
// mode's ruled lines are being drawn each click only beeps.
TEST_F(ScriptCompatMode, GadgetClicksToggleTheStoredSettingsOrOnlyBeepWhileDrawing) {
  const std::string out = RunWindows(
      "local w = opened('一.txt', '一\\n', 1)\n"
      "w.RuredMode = true\n"
      "local c = StatusBar.Controls\n"
      "local st = w.Document.EditSetup.InputStyle\n"
      "SETDIALOGDATA({'罫線01', {3, 255, 0, 1, 1}})\n"
      "TakenBeeps()\n"
      "EVENT_CLICKGADGET(c('ZudozuKei_3'), 1)\n"
      "EVENT_CLICKGADGET(c('ZudozuKei_4'), 1)\n"
      "local d = GETDIALOGDATA({'罫線01'})[2]\n"
      "out(d[4], d[5], c('ZudozuKei_3').Caption, c('ZudozuKei_4').Caption)\n"
      "EVENT_CLICKGADGET(c('ZudozuKei_3'), 1)\n"
      "out(GETDIALOGDATA({'罫線01'})[2][4], c('ZudozuKei_3').Caption)\n"
      "local before = st.xovRuredInputSize\n"
      "EVENT_CLICKGADGET(c('Zudozu'), 1)\n"
      "out(before, st.xovRuredInputSize, TakenBeeps())\n"
      "fakeScreen{drawing = 1}\n"
      "for _, n in ipairs({'Zudozu', 'ZudozuKei_2', 'ZudozuKei_3', 'ZudozuKei_4'}) do EVENT_CLICKGADGET(c(n), 1) end\n"
      "out(TakenBeeps(), GETDIALOGDATA({'罫線01'})[2][4], st.xovRuredInputSize)\n");
  EXPECT_EQ(out,
            "2\t2\t行間\t全角\n"
            "1\t通常\n"
            "1\t2\t\n"
            "0 0 0 0\t1\t2\n");
}

// The print-image toggle: from another screen it enters the print image and
// remembers where it came from; in the print image with the mode on it goes
// back to the draft when it came from there, and to the page image from
// anywhere else.
TEST_F(ScriptCompatMode, ThePrintImageToggleGoesBackToTheScreenItCameFrom) {
  const std::string out = RunWindows(
      "function IsPickupMode() return false end\n"
      "local w = opened('一.txt', string.rep('文', 20000), 2)\n"
      "w.RuredMode = true\n"
      "local t = {}\n"
      "for _, start in ipairs({1, 2}) do\n"
      "  Panes.ScreenType = start\n"
      "  local a = err(EXECUTEXPRINTIMAGE, '印刷イメージ')\n"
      "  local entered = Panes.ScreenType\n"
      "  local b = err(EXECUTEXPRINTIMAGE, '印刷イメージ')\n"
      "  t[#t + 1] = start .. '>' .. entered .. '>' .. Panes.ScreenType .. ' ' .. a .. ' ' .. b .. ' ' .. savedScreenType()\n"
      "end\n"
      "out(table.concat(t, ', '))\n"
      "w.RuredMode = false\n"
      "Panes.ScreenType = 3\n"
      "calls()\n"
      "EXECUTEXPRINTIMAGE('印刷イメージ')\n"
      "out(Panes.ScreenType, savedScreenType(), calls())\n");
  EXPECT_EQ(out,
            "1>3>1 ok nil ok nil 1, 2>3>2 ok nil ok nil 2\n"
            "3\t3\tChangeTbxScreenMode|ChangeTbxScreenType\n");
}

// Picking up in a restricted function mode refuses the print image with its
// message.
TEST_F(ScriptCompatMode, PickingUpInARestrictedModeRefusesThePrintImage) {
  const std::string out = RunWindows(
      "function IsPickupMode() return true end\n"
      "local shown = '-'\n"
      "function DebugMsgBox(lines) shown = table.concat(lines, ' ') end\n"
      "fakeScreen{mode = 3, screen = 1, rured = 0}\n"
      "journal()\n"
      "out(err(EXECUTEXPRINTIMAGE, '印刷イメージ'))\n"
      "out(shown:match('16977864') ~= nil, (screenJournal():match('ScreenType=[^|]*')))\n");
  EXPECT_EQ(out, "ok nil\ntrue\tnil\n");
}


// Entering the editing mode shows the mode's gadgets, unless the window
// forbids them, in which case they are hidden; a gadget already as it
// should be is left alone.
TEST_F(ScriptCompatMode, TheGadgetsFollowWhetherTheWindowForbidsThem) {
  const std::string out = RunWindows(
      "local c = StatusBar.Controls\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for _, n in ipairs({'Zudozu', 'ZudozuKei_1', 'ZudozuKei_2', 'ZudozuKei_3', 'ZudozuKei_4'}) do\n"
      "    t[#t + 1] = tostring(c(n).Visible)\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "for _, forbid in ipairs({0, 1, 1, 0}) do\n"
      "  fakeScreen{forbid = forbid}\n"
      "  journal()\n"
      "  EVENT_FUNCTIONIN(1)\n"
      "  local j = journal()\n"
      "  local _, puts = j:gsub('Zudozu[%w_]*%.Visible=', '')\n"
      "  out(forbid, shown(), puts)\n"
      "end\n");
  EXPECT_EQ(out,
            "0\ttrue true true true true\t5\n"
            "1\tfalse false false false false\t5\n"
            "1\tfalse false false false false\t0\n"
            "0\ttrue true true true true\t5\n");
}


// The editor's character-scale event in the mode writes the scale into
// "Zudozu" and shows the ruled-line gadgets from the stored settings; its
// end hides them and then "Zudozu".
TEST_F(ScriptCompatMode, TheScaleEventShowsAndHidesTheRuledLineGadgets) {
  const std::string out = RunWindows(
      "local w = opened('一.txt', '一\\n', 2)\n"
      "local c = StatusBar.Controls\n"
      "SETDIALOGDATA({'罫線01', {2, 0, 0, 2, 1}})\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for _, n in ipairs({'Zudozu', 'ZudozuKei_1', 'ZudozuKei_3', 'ZudozuKei_4'}) do\n"
      "    t[#t + 1] = tostring(c(n).Visible) .. ':' .. c(n).Caption\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out(err(ONWINDOWSDELEGATE, w, 'xovRuredCharScaleChanged', 2, {true, '2倍'}))\n"
      "out(shown())\n"
      "ONWINDOWSDELEGATE(w, 'xovRuredCharScaleChanged', 2, {false, ''})\n"
      "out(shown())\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "true:2倍 true:    罫線 true:行間 true:半角\n"
            "false:2倍 false:    罫線 false:行間 false:半角\n");
}

}  // namespace
}  // namespace mavo::host
