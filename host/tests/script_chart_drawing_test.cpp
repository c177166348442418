// Figures drawn on the chart edited in place, by the names the chart
// drawing tool box and the chart project's macros call: drawing mode on and
// off with its tool box, button and remembered settings, the figure kinds,
// the checks before work on selected figures, the arrow tool, the figure
// attribute dialog, the chart twins of the attribute functions, and the
// figures kept in the document with the chart.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

// A chart edited in place (c) with the chart drawing tool box's buttons;
// fig() the held chart figure.
constexpr char kChartDrawing[] =
    "local c = CreateObject('OV.Chart.1')\n"
    "activateChart(c)\n"
    "buttons({790, 791, 792, 793, 794, 795, {796, 'COMBO'}, 798, 799})\n"
    "local function fig() return CVL_GPH_GETOVDRAW() end\n";

class ScriptChartDrawing : public DrawingToolsTest {
 protected:
  std::string RunChart(const std::string& body) { return RunDrawing(std::string(kChartDrawing) + body); }
};

// Starting shows the chart drawing tool box, presses 790, starts the chart's
// figure mode and holds its figure, shows the concentric key hint and puts
// the arrow side's focus on 796; a second start changes nothing; the end
// remembers the settings, lets the figure go, clears the status bar and
// ends the chart's figure mode.
TEST_F(ScriptChartDrawing, TheModeStartsOnceAndEndsWithItsSettingsRemembered) {
  const std::string out = RunChart(
      "local tools = ToolBars:DemandAdd('グラフ作図', ToolBars:GetEnableIndex())\n"
      "tools.Visible = false\n"
      "c.Figure.ArrowStyle.ArrowSide = 2\n"
      "journal()\n"
      "out(CVL_GPH_FIGURESTARTCHECK(), c.FigureExist, pressed(), fig() ~= nil, cap('RIGHT'))\n"
      "out(tools.Visible, journal():match('D796%.SetFocusIndex[^|]*'))\n"
      "tools.Visible = false\n"
      "out(CVL_GPH_FIGURESTARTCHECK(), tools.Visible, journal():match('SetFocusIndex'))\n"
      "fig().Border.Weight = 0.4\n"
      "CVL_GPH_FIGUREMODEEND(false)\n"
      "out(c.FigureExist, fig(), pressed(), cap('RIGHT'), cap('Func2_1'), GETDIALOGDATA({'sdDraw'})[2][10])\n");
  EXPECT_EQ(out,
            "true\t1\t790\ttrue\tCTRL:同心円\n"
            "true\tD796.SetFocusIndex 3\n"
            "true\tfalse\tnil\n"
            "0\tnil\t\t\t\t0.4\n");
}

// Without a chart edited in place the mode does not start and its
// commands do nothing: the start check answers false.
TEST_F(ScriptChartDrawing, WithoutAnActiveChartTheModeDoesNotStart) {
  const std::string out = RunChart(
      "activateChart(nil)\n"
      "out(CVL_GPH_FIGURESTARTCHECK(), c.FigureExist, pressed(), fig())\n"
      "GRAPHDRAW_STRAIGHT(); GPH_SETARROWINFO(2); CVL_GPH_FIGUREMAIN(1, 3)\n"
      "out(c.FigureExist, pressed(), cap('Func2_1'), GETDIALOGDATA({'sdDraw'})[2])\n");
  EXPECT_EQ(out, "false\t0\t\tnil\n0\t\t\tnil\n");
}

// Each kind change from a chart with a figure selected: deselected unless
// the kind is figure selection, the kind's shape option put, its button
// pressed after the others were released (or the value taken as the
// button), the kind entered, shown and remembered.
TEST_F(ScriptChartDrawing, EachKindChangePutsItsOptionAndPressesItsButton) {
  struct Case {
    int value;
    int kind;
    const char* expected;
  };
  const Case cases[] = {
      {0, 2, "792\t9,0,9,9\tfalse\t2\t長方形\t2"},   {1, 3, "793\t9,9,1,9\tfalse\t3\t円\t3"},
      {3, 4, "794\t9,9,9,3\tfalse\t4\t楕円\t4"},     {2, 10, "798\t2,9,9,9\ttrue\t10\tﾎﾞｯｸｽ掛\t10"},
      {791, 1, "791\t9,9,9,9\tfalse\t1\t直線\t1"}, {0, 5, "795\t9,9,9,9\tfalse\t5\t連続直線\t5"},
  };
  for (const Case& k : cases) {
    const std::string out = RunChart(
        "CVL_GPH_FIGURESTARTCHECK()\n"
        "local f = fig()\n"
        "f:EnterEditMode(1); f:AddFigure(); f.Figures(1).Selected = true\n"
        "for _, o in ipairs({'SelectMethod', 'RoundCorners', 'CircleShape', 'EllipseShape'}) do f.EditSetup[o] = 9 end\n"
        "for i = 1, bar.Controls.Count do if bar.Controls(i).Name == 'D795' then bar.Controls(i).Value = 1 end end\n"
        "CVL_GPH_FIGUREMAIN(" + std::to_string(k.value) + ", " + std::to_string(k.kind) + ")\n"
        "local e = f.EditSetup\n"
        "out(pressed():gsub('^790,', ''), e.SelectMethod .. ',' .. e.RoundCorners .. ',' .. e.CircleShape .. ',' .. e.EllipseShape,\n"
        "    f.Figures(1).Selected, f:GetEditMode(), cap('Func2_1'), GETDIALOGDATA({'sdDraw'})[2][1])\n");
    EXPECT_EQ(out, std::string(k.expected) + "\n") << k.value << "," << k.kind;
  }
}

// A refused deselection shows the window's last error and leaves the kind;
// the straight line and polyline commands start the mode, prompt, and press
// their own button.
TEST_F(ScriptChartDrawing, TheLineCommandsStartTheModeAndARefusedDeselectionLeavesTheKind) {
  const std::string out = RunChart(
      "setGlobal('Window', standIn{LastError = 0x10110FE, WindowHandle = 7})\n"
      "GRAPHDRAW_LINES()\n"
      "local f = fig()\n"
      "out(c.FigureExist, pressed(), f:GetEditMode(), cap('Func2_1'), cap('Guidance'), cap('RIGHT'), GETDIALOGDATA({'sdDraw'})[2][1])\n"
      "f:AddFigure(); f.Figures(1).Selected = true; f.Figures(1).Locked = true; f.EditSetup.CircleShape = 9\n"
      "journal()\n"
      "GRAPHDRAW_STRAIGHT()\n"
      "out(boxes(), f:GetEditMode(), GETDIALOGDATA({'sdDraw'})[2][1])\n"
      "CVL_GPH_FIGUREMAIN(1, 3)\n"
      "out(boxes(), f:GetEditMode(), f.EditSetup.CircleShape, GETDIALOGDATA({'sdDraw'})[2][1])\n"
      "f.Figures(1).Locked = false\n"
      "GRAPHDRAW_STRAIGHT()\n"
      "out(pressed(), f:GetEditMode(), cap('Func2_1'), f.Figures(1).Selected)\n");
  EXPECT_EQ(out,
            "1\t790,795\t5\t連続直線\t始点を指定してください\tCTRL:同始点\t5\n"
            "この位置では実行できません。\t5\t5\n"
            "この位置では実行できません。\t5\t9\t5\n"
            "790,791\t1\t直線\tfalse\n");
}

// The commands that work on selected figures alert and stop without them:
// bringing to the front switches the tool to figure selection, the arrow
// tool in figure selection changes nothing; with figures selected the
// front figure is the selected one.
TEST_F(ScriptChartDrawing, WithoutSelectedFiguresTheSelectionChecksAlertAndStop) {
  const std::string out = RunChart(
      "local ran = {}\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "local f = fig()\n"
      "f:EnterEditMode(1); f:AddFigure(); f:EnterEditMode(2); f:AddFigure()\n"
      "CVL_GPH_FIGUREMAIN(2, 10)\n"
      "journal()\n"
      "GRAPHDRAW_BRINGTOFRONT()\n"
      "out(boxes(), f.Figures(1).Kind .. f.Figures(2).Kind)\n"
      "GPH_SETARROWINFO(2)\n"
      "out(boxes(), f.ArrowStyle.ArrowSide, f.Figures(1).ArrowStyle.ArrowSide)\n"
      "f.Figures(1).Selected = true\n"
      "GRAPHDRAW_BRINGTOFRONT()\n"
      "out(boxes(), f.Figures(1).Kind .. f.Figures(2).Kind, cap('Guidance'))\n");
  EXPECT_EQ(out,
            "図形が選択されていません。\t12\n"
            "図形が選択されていません。\t0\t0\n"
            "\t21\t図形を指定してください\n");
}

// The arrow tool: sides 1-3 on the selected lines and as the default, or
// on the default alone; 4 through the arrow dialog, whose macros leave the
// chart's kept arrow: a selection whose sides then differ (a rectangle
// takes no arrow) keeps the default side; a cancelled dialog changes
// nothing.
TEST_F(ScriptChartDrawing, TheArrowToolSetsTheSideOnTheSelectionAndTheDefault) {
  const std::string out = RunChart(
      "local answer = 0\n"
      "function OpenDialog(name, options)\n"
      "  out('OpenDialog', name, options.PROJECT)\n"
      "  CVL_GPH_SETEXECUTEARROW(3, 2, 1.5, 15, 45)\n"
      "  options.Result = {answer}\n"
      "  return 0\n"
      "end\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "local f = fig()\n"
      "f:EnterEditMode(1); f:AddFigure(); f:AddFigure(); f:AddFigure(); f:EnterEditMode(1)\n"
      "local function sides()\n"
      "  local t = {}\n"
      "  for i = 1, f.Figures.Count do t[#t + 1] = f.Figures(i).ArrowStyle.ArrowSide end\n"
      "  return table.concat(t, '') .. '/' .. f.ArrowStyle.ArrowSide\n"
      "end\n"
      "f.Figures(1).Selected = true; f.Figures(2).Selected = true\n"
      "GPH_SETARROWINFO(2); out(sides())\n"
      "f.Figures(1).Selected = false; f.Figures(2).Selected = false\n"
      "GPH_SETARROWINFO(3); out(sides())\n"
      "GPH_SETARROWINFO(5); out(sides())\n"
      "f:EnterEditMode(2); f:AddFigure(); f:EnterEditMode(1)\n"
      "f.Figures(3).Selected = true; f.Figures(4).Selected = true\n"
      "answer = 1\n"
      "GPH_SETARROWINFO(4)\n"
      "out(sides(), f.ArrowStyle.HeadStyle)\n"
      "answer = 0\n"
      "GPH_SETARROWINFO(4)\n"
      "local a = f.ArrowStyle\n"
      "out(sides(), a.HeadStyle, a.HeadLength, a.HeadAngle1, a.HeadAngle2, f.Figures(3).ArrowStyle.HeadLength)\n"
      "local r = CVL_GPH_GETARROWSTYLE()\n"
      "out(r.STYLE, r.SIDE, r.HEADLENGTH, r.ANGLE1, r.ANGLE2)\n");
  EXPECT_EQ(out,
            "110/1\n"
            "110/2\n"
            "110/2\n"
            "OpenDialog\tG_Arrow\tOVCHART\n"
            "1100/2\t0\n"
            "OpenDialog\tG_Arrow\tOVCHART\n"
            "1120/2\t3\t1.5\t15\t45\t1.5\n"
            "3\t2\t1.5\t15\t45\n");
}

// Drawing mode ended with kind 3 and changed attributes brings both back at
// the next start; the remembered stops replace those of the figure, so that
// start and end twice leave them as they were, not doubled.
TEST_F(ScriptChartDrawing, TheNextStartRestoresTheKindAndAttributesWithoutDoublingStops) {
  const std::string out = RunChart(
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "local f = fig()\n"
      "f.Border.Weight = 0.8; f.ArrowStyle.HeadStyle = 4; f.Interior.Pattern.PatternStyle = 6\n"
      "f.Interior.Gradation.TransitionColors:Add(25, 100); f.Interior.Gradation.TransitionColors:Add(75, 200)\n"
      "CVL_GPH_FIGUREMAIN(1, 3)\n"
      "CVL_GPH_FIGUREMODEEND(true)\n"
      "local g = c.Figure\n"
      "g.Border.Weight = 0.2; g.ArrowStyle.HeadStyle = 0; g.Interior.Pattern.PatternStyle = 0; g:EnterEditMode(0)\n"
      "local function shown(h)\n"
      "  local t = h.Interior.Gradation.TransitionColors\n"
      "  local s = {}\n"
      "  for i = 1, t.Count do s[#s + 1] = t(i).Position .. ':' .. t(i).Color end\n"
      "  return h.Border.Weight .. ' ' .. h.ArrowStyle.HeadStyle .. ' ' .. h.Interior.Pattern.PatternStyle .. ' ' ..\n"
      "         h:GetEditMode() .. ' [' .. table.concat(s, ' ') .. ']'\n"
      "end\n"
      "for _ = 1, 2 do\n"
      "  CVL_GPH_FIGURESTARTCHECK()\n"
      "  out(shown(fig()), cap('Func2_1'))\n"
      "  CVL_GPH_FIGUREMODEEND(true)\n"
      "end\n");
  EXPECT_EQ(out, "0.8 4 6 3 [25:100 75:200]\t円\n0.8 4 6 3 [25:100 75:200]\t円\n");
}

// The figure attribute dialog: its macros leave the chart's kept figure
// attributes, which go onto the defaults (a stop at position 0 skipped) and
// whose line goes onto the border; the dialog's value comes back to it on
// its next opening; a selection takes them with the defaults left as they
// were, also when the chart refuses them midway.
TEST_F(ScriptChartDrawing, TheFigureAttributeDialogAppliesTheKeptAttributes) {
  const std::string out = RunChart(
      "local seen, answer = nil, 0\n"
      "local attributes = {1, 2, 3, 1, 0, 2, 11, 12, 40, 60, 1, 30, 3, 5, 5, 9.5, 255}\n"
      "local table2 = {{0, 30, 60}, {111, 222, 333}}\n"
      "function OpenDialog(name, options, a, b, c2, d2, values)\n"
      "  seen = name .. ' ' .. tostring(values and values[3] and values[3][1])\n"
      "  CVL_GPH_SETEXECUTEFIGATR(4, attributes, table2, -1, -1)\n"
      "  options.Result = {answer, 0, {5}}\n"
      "  return 0\n"
      "end\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "local f = fig()\n"
      "local function fill(h)\n"
      "  local i = h.Interior\n"
      "  local t = i.Gradation.TransitionColors\n"
      "  local s = {}\n"
      "  for k = 1, t.Count do s[#s + 1] = t(k).Position .. ':' .. t(k).Color end\n"
      "  return i.InteriorType .. ' ' .. i.Pattern.PatternStyle .. ' ' .. tostring(i.DisplayFrame) .. ' ' ..\n"
      "         i.Gradation.CenterX .. ' [' .. table.concat(s, ' ') .. '] ' .. h.Border.LineStyle .. ' ' .. h.Border.Weight\n"
      "end\n"
      "GRAPHDRAW_ATTRIBUTE()\n"
      "out(seen, fill(f))\n"
      "GRAPHDRAW_ATTRIBUTE()\n"
      "out(seen)\n"
      "f.Interior.Gradation.TransitionColors:Delete(1)\n"
      "f:EnterEditMode(2); f:AddFigure(); f.Figures(1).Selected = true\n"
      "attributes[3] = 7; attributes[13] = 2; attributes[16] = 0.8; attributes[14] = 2\n"
      "GRAPHDRAW_ATTRIBUTE()\n"
      "out(fill(f), fill(f.Figures(1)))\n"
      "f.Figures(1).Locked = true\n"
      "attributes[1] = 9\n"
      "out(err(GRAPHDRAW_ATTRIBUTE), fill(f))\n");
  EXPECT_EQ(out,
            "G_FIGATR 1\t3 3 true 40 [30:222 60:333] 5 9.5\n"
            "G_FIGATR 5\n"
            "3 3 true 40 [60:333] 5 9.5\t3 -1 true 40 [30:222] -1 0.8\n"
            "80070005\t3 3 true 40 [60:333] 5 9.5\n");
}

// The drawing-mode command ends the mode while it runs, and otherwise runs
// the drawing command of the kept kind (by its display name); the arrow tool with no figure held
// turns a kept figure selection into the straight line first.
TEST_F(ScriptChartDrawing, TheModeCommandTogglesAndTheArrowToolStartsFromALine) {
  const std::string out = RunChart(
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "CVL_GPH_FIGUREMAIN(1, 3)\n"
      "GRAPHDRAWMODE()\n"
      "out(c.FigureExist, fig())\n"
      "journal()\n"
      "GRAPHDRAWMODE()\n"
      "out(journal():match('ConvertName%(([^,]*)'))\n"
      "CVL_GPH_FIGURESTARTCHECK(); CVL_GPH_FIGUREMAIN(2, 10); CVL_GPH_FIGUREMODEEND(true)\n"
      "out(GETDIALOGDATA({'sdDraw'})[2][1])\n"
      "journal()\n"
      "GPH_SETARROWINFO(1)\n"
      "out(journal():match('ConvertName%(([^,]*)'), GETDIALOGDATA({'sdDraw'})[2][1], fig():GetEditMode(), c.FigureExist)\n");
  EXPECT_EQ(out, "0\tnil\nｸﾞﾗﾌ簡易作図円\n10\nｸﾞﾗﾌ簡易作図直線\t1\t1\t1\n");
}

// The figures drawn on a chart in a document are saved with it: their
// kinds, attributes and long stop lists come back through the loaded
// frame's chart.
TEST_F(ScriptChartDrawing, TheFiguresOfAChartAreSavedWithTheDocument) {
  const std::string saved = Folder() + "/figures.omd";
  const std::string out = RunDrawing(
      "local doc = Control.Document\n"
      "local g = doc.OleObjects:Add('graph', 'OV.Chart.1').Object\n"
      "g:FigureStart(1)\n"
      "local f = g.Figure\n"
      "f.Border.Weight = 0.8; f.ArrowStyle.ArrowSide = 2\n"
      "for k = 1, 2000 do f:EnterEditMode(k % 5 + 1); f:AddFigure() end\n"
      "local t = f.Interior.Gradation.TransitionColors\n"
      "for i = 1, 5000 do t:Add(i, i * 3) end\n"
      "f.Figures(2000).Selected = true\n"
      "g:FigureEnd()\n"
      "out(doc:SaveAs('" + saved + "'))\n");
  ASSERT_EQ(out, "0\n");
  const std::string again = RunDrawing(
      "local doc = Control.Document\n"
      "out(doc:Load('" + saved + "'))\n"
      "local f = doc.OleObjects:Item(1).Object.Figure\n"
      "local last = f.Figures(2000)\n"
      "local t = f.Interior.Gradation.TransitionColors\n"
      "out(f.Figures.Count, f.Figures(1).Kind, last.Kind, last.Selected, f.Range.Count, last.Border.Weight,\n"
      "    f.Figures(4).ArrowStyle.ArrowSide, f.Figures(1).ArrowStyle.ArrowSide, t.Count, t(5000).Position, t(5000).Color)\n");
  EXPECT_EQ(again, "0\n2000\t2\t1\ttrue\t1\t0.8\t2\t0\t5000\t5000\t15000\n");
}

}  // namespace
}  // namespace mavo::host
