// The chart drawing tool box's commands by name: each figure kind with its
// shape option, edit mode and prompt, the keyboard focus given back to the
// document window, the mode command with nothing kept yet, and the figure
// attribute dialog cancelled.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

// A chart edited in place (c) with the chart drawing tool box's buttons;
// focus() the focus steps since the last look.
constexpr char kChartCommands[] =
    "local c = CreateObject('OV.Chart.1')\n"
    "activateChart(c)\n"
    "buttons({790, 791, 792, 793, 794, 795, {796, 'COMBO'}, 798, 799})\n"
    "local function focus()\n"
    "  local t = {}\n"
    "  for l in journal():gmatch('MavoStatus%.SetFocus [^|]*') do t[#t + 1] = l:match('SetFocus (.*)') end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

class ScriptChartDrawingCommands : public DrawingToolsTest {
 protected:
  std::string RunChart(const std::string& body) { return RunDrawing(std::string(kChartCommands) + body); }
};

// Each kind's command starts the mode, puts its shape option, enters its
// edit mode, prompts, and gives the focus back to the window (once that
// window is closed, the host's window object has no window to take it).
TEST_F(ScriptChartDrawingCommands, EachKindsCommandPutsItsOptionPromptsAndGivesTheFocusBack) {
  struct Case {
    const char* command;
    const char* expected;
  };
  const Case cases[] = {
      {"GRAPHDRAW_RECTANGLE", "1\t2\t9,0,9,9\t始点を指定してください\twindow\tnone"},
      {"GRAPHDRAW_CIRCLE", "1\t3\t9,9,1,9\t始点を指定してください\twindow\tnone"},
      {"GRAPHDRAW_ELLIPSE", "1\t4\t9,9,9,1\t始点を指定してください\twindow\tnone"},
      {"GRAPHDRAW_SELECT", "1\t10\t2,9,9,9\t図形を指定してください\twindow\tnone"},
      {"GRAPHDRAW_STRAIGHT", "1\t1\t9,9,9,9\t始点を指定してください\twindow\tnone"},
      {"GRAPHDRAW_LINES", "1\t5\t9,9,9,9\t始点を指定してください\twindow\tnone"},
  };
  for (const Case& k : cases) {
    const std::string out = RunChart(
        "local w = Windows:New('OV.MavoCtrl.1')\n"
        "CVL_GPH_FIGURESTARTCHECK()\n"
        "local e = CVL_GPH_GETOVDRAW().EditSetup\n"
        "for _, o in ipairs({'SelectMethod', 'RoundCorners', 'CircleShape', 'EllipseShape'}) do e[o] = 9 end\n"
        "CVL_GPH_FIGUREMODEEND(true)\n"
        "journal()\n" +
        std::string(k.command) +
        "()\n"
        "local f = CVL_GPH_GETOVDRAW()\n"
        "e = f.EditSetup\n"
        "local shown = cap('Guidance')\n"
        "local given = focus()\n"
        "w:Close()\n"
        "journal()\n" +
        k.command +
        "()\n"
        "out(c.FigureExist, f:GetEditMode(), e.SelectMethod .. ',' .. e.RoundCorners .. ',' .. e.CircleShape .. ',' ..\n"
        "    e.EllipseShape, shown, given, focus())\n");
    EXPECT_EQ(out, std::string(k.expected) + "\n") << k.command;
  }
}

// The mode command with no kind kept yet runs no drawing command; with the
// mode on it ends it.
TEST_F(ScriptChartDrawingCommands, TheModeCommandRunsNothingBeforeAKindIsKept) {
  const std::string out = RunChart(
      "journal()\n"
      "GRAPHDRAWMODE()\n"
      "out(c.FigureExist, journal():match('ConvertName') or '-', GETDIALOGDATA({'sdDraw'})[2])\n"
      "GRAPHDRAW_ELLIPSE()\n"
      "GRAPHDRAWMODE()\n"
      "out(c.FigureExist, GETDIALOGDATA({'sdDraw'})[2][1])\n");
  EXPECT_EQ(out, "0\t-\tnil\n0\t4\n");
}

// A cancelled figure attribute dialog applies nothing and keeps its value,
// and the drawing command of the kept kind runs again all the same.
TEST_F(ScriptChartDrawingCommands, ACancelledAttributeDialogAppliesNothing) {
  const std::string out = RunChart(
      "local seen, answer = {}, 1\n"
      "function OpenDialog(name, options, a, b, c2, d2, values)\n"
      "  seen[#seen + 1] = tostring(values and values[3] and values[3][1])\n"
      "  CVL_GPH_SETEXECUTEFIGATR(4, {1, 2, 3, 1, 0, 2, 11, 12, 40, 60, 1, 30, 3, 5, 5, 9.5, 255}, {{0}, {0}}, -1, -1)\n"
      "  options.Result = {answer, 0, {7}}\n"
      "  return 0\n"
      "end\n"
      "GRAPHDRAW_CIRCLE()\n"
      "local f = CVL_GPH_GETOVDRAW()\n"
      "local before = f.Border.LineStyle .. ' ' .. f.Border.Weight .. ' ' .. f.Interior.InteriorType\n"
      "journal()\n"
      "GRAPHDRAW_ATTRIBUTE()\n"
      "out(f.Border.LineStyle .. ' ' .. f.Border.Weight .. ' ' .. f.Interior.InteriorType == before,\n"
      "    journal():match('ConvertName%(([^,]*)'), IsWaitCursorShown())\n"
      "answer = 0\n"
      "GRAPHDRAW_ATTRIBUTE(); GRAPHDRAW_ATTRIBUTE()\n"
      "out(table.concat(seen, ','), f.Border.Weight)\n");
  EXPECT_EQ(out, "true\tｸﾞﾗﾌ簡易作図円\tfalse\n1,1,7\t9.5\n");
}

}  // namespace
}  // namespace mavo::host
