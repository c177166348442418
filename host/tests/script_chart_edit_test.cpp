// The edited chart's editing commands by the names its menu and keys call:
// undo and its restore, cut, copy and delete of drawn figures, paste by what
// the clipboard holds, delete, clear and hide of the selected element, and
// the removal of the whole chart, which the document can undo.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_edit_fixture.h"

namespace mavo::host {
namespace {

using testing::ChartEditTest;

// The status bar's panels built, a chart edited in place (c) with the chart
// drawing tool box's buttons;
// fig() the held chart figure, clip the clipboard object, formats() the
// names of the clipboard's formats, steps() the chart's undo status.
constexpr char kChartEdit[] =
    "XOVTLDISPLAYMODE('Func2_1', ' '); HIDEMODE('Func2_1')\n"
    "local c = CreateObject('OV.Chart.1')\n"
    "activateChart(c)\n"
    "buttons({790, 791, 792, 793, 794, 795, {796, 'COMBO'}, 798, 799})\n"
    "local function fig() return CVL_GPH_GETOVDRAW() end\n"
    "local function steps() return c:xovUndoStatus() end\n";

class ScriptChartEdit : public ChartEditTest {
 protected:
  std::string RunChart(const std::string& body) { return RunEdit(std::string(kChartEdit) + body); }
};

// The undo takes the chart back to its last step and flips the status, so
// that the next undo restores what it took back; without a chart it does
// nothing.
TEST_F(ScriptChartEdit, TheUndoTakesTheLastStepBackAndTheNextRestoresIt) {
  const std::string out = RunChart(
      "local before = c.TYPE\n"
      "CVL_UNDOSTART(); c.TYPE = 16; c.DepthPercent = 50\n"
      "out(c.TYPE, c.DepthPercent, steps())\n"
      "GRAPHUNDO()\n"
      "out(c.TYPE == before, c.DepthPercent, steps())\n"
      "GRAPHUNDO()\n"
      "out(c.TYPE, c.DepthPercent, steps())\n"
      "GRAPHUNDO()\n"
      "out(c.TYPE == before, steps())\n"
      "activateChart(nil)\n"
      "GRAPHUNDO(); CVL_UNDOSTART()\n"
      "out(c.TYPE == before, steps())\n");
  EXPECT_EQ(out, "16\t50\t1\ntrue\t100\t0\n16\t50\t1\ntrue\t0\ntrue\t0\n");
}

// Cut and copy reach drawn figures only while figure drawing is on: the
// copy and the delete open an undo step, the cut none; the paste of
// figures switches to figure designation and draws them in front,
// selected; 2,000 figures go and come back.
TEST_F(ScriptChartEdit, CutCopyAndDeleteReachTheDrawnFiguresOnlyWhileDrawing) {
  const std::string out = RunChart(
      "clip:Clear()\n"
      "local g = c.Figure\n"
      "g:EnterEditMode(1); for _ = 1, 3 do g:AddFigure() end\n"
      "g.Figures(2).Selected = true; g.Figures(3).Selected = true\n"
      "GRAPHCOPY(); GRAPHCUT()\n"
      "out(formats(), g.Figures.Count, steps())\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "local f = fig()\n"
      "GRAPHCOPY()\n"
      "out(formats(), f.Figures.Count, f.Range.Count, steps())\n"
      "GRAPHCUT()\n"
      "out(f.Figures.Count, steps())\n"
      "GRAPHPASTE()\n"
      "out(f.Figures.Count, f.Range.Count, f.Figures(1).Selected, steps(), GETDIALOGDATA({'sdDraw'})[2][1],\n"
      "    cap('Func2_1'), IsWaitCursorShown())\n"
      "GRAPHDELETE()\n"
      "out(f.Figures.Count, f.Range.Count, steps())\n"
      "for _ = 1, 2000 do f:EnterEditMode(2); f:AddFigure() end\n"
      "for i = 1, f.Figures.Count do f.Figures(i).Selected = true end\n"
      "GRAPHCUT()\n"
      "out(f.Figures.Count)\n"
      "GRAPHPASTE(); GRAPHPASTE()\n"
      "out(f.Figures.Count, f.Range.Count, f.Figures(4001).Kind)\n");
  EXPECT_EQ(out,
            "\t3\t0\n"
            "OVDrawing\t3\t2\t1\n"
            "1\t1\n"
            "3\t2\tfalse\t2\t10\tﾎﾞｯｸｽ掛\tfalse\n"
            "1\t0\t3\n"
            "0\n"
            "4002\t2001\t2\n");
}

// The paste follows what the clipboard holds, in its formats' order: a
// drawing format anywhere (figure designation, then the figures), text
// (the paste dialog, nothing pasted), a chart (pasted over this one; while
// figures are drawn, as a drawing), or nothing usable; the wait cursor
// ends on every way.
TEST_F(ScriptChartEdit, ThePasteFollowsTheClipboardsFormatsInTheirOrder) {
  struct Case {
    const char* setup;
    const char* expected;
  };
  const Case cases[] = {
      {"clip:SetData('テキスト', 'OVDrawing')", "-\t1\t10\tfalse\tfalse"},
      {"clip:SetData('OVDrawing', 'テキスト')", "-\t1\t10\tfalse\tfalse"},
      {"clip:SetData('Peltaドキュメント')", "-\t1\t10\tfalse\tfalse"},
      {"clip:SetData('テキスト', 'Rich Text Format')", "貼付\t0\t0\tfalse\tfalse"},
      {"clip:SetData('Rich Text Format', 'テキスト', 'Foo')", "貼付\t0\t0\tfalse\tfalse"},
      {"clip:SetData('Rich Text Format')", "-\t0\t0\tfalse\tfalse"},
      {"clip:Clear()", "-\t0\t0\tfalse\tfalse"},
      {"other:Copy()", "-\t1\t0\tfalse\ttrue"},
      {"other:Copy(); CVL_GPH_FIGURESTARTCHECK()", "-\t1\t10\tfalse\tfalse"},
  };
  for (const Case& k : cases) {
    const std::string out = RunChart(
        "local seen = '-'\n"
        "function OpenDialog(name) seen = name return 0 end\n"
        "local other = CreateObject('OV.Chart.1')\n"
        "other.TYPE = 16\n" +
        std::string(k.setup) +
        "\n"
        "GRAPHPASTE()\n"
        "local kind = GETDIALOGDATA({'sdDraw'})[2]\n"
        "out(seen, steps(), kind and kind[1] or 0, IsWaitCursorShown(), c.TYPE == 16)\n");
    EXPECT_EQ(out, std::string(k.expected) + "\n") << k.setup;
  }
}

// The paste with choice opens its dialog with element 3 set; without a
// chart, nothing.
TEST_F(ScriptChartEdit, ThePasteWithChoiceOpensItsDialog) {
  const std::string out = RunChart(
      "function OpenDialog(name, options, a, b, c2, d2, values) out(name, options.PROJECT, values[3]) return 0 end\n"
      "GRAPHPASTESPECIAL()\n"
      "activateChart(nil)\n"
      "GRAPHPASTESPECIAL()\n"
      "out('end')\n");
  EXPECT_EQ(out, "選択貼付\tOVCHART\t1\nend\n");
}

// Each command on each kind of element: delete deletes before it hides,
// clear and hide hide (and release) before they delete, hide deletes an
// added text outright; each opens an undo step, and the undo brings a
// deleted element back.
TEST_F(ScriptChartEdit, DeleteClearAndHideChooseBetweenDeletingAndHidingTheSelection) {
  struct Case {
    const char* command;
    const char* element;
    const char* expected;
  };
  const Case cases[] = {
      {"GRAPHDELETE", "title", "nil\t1\t1"},           {"GRAPHDELETE", "plot", "false\t1\t1"},
      {"GRAPHDELETE", "label", "nil\t0\t1"},           {"GRAPHCLEAR", "title", "false\t1\t1"},
      {"GRAPHCLEAR", "plot", "false\t1\t1"},           {"GRAPHCLEAR", "label", "false\t1\t1"},
      {"GRAPHITEMINVISIBLE", "title", "false\t1\t1"},  {"GRAPHITEMINVISIBLE", "label", "nil\t0\t1"},
      {"GRAPHITEMINVISIBLE", "plot", "false\t1\t1"},   {"GRAPHCLEAR", "none", "true\t1\t1"},
      {"GRAPHITEMINVISIBLE", "none", "true\t1\t1"},
  };
  for (const Case& k : cases) {
    const std::string out = RunChart(
        "local t = c:AddTitle('題名')\n"
        "local l = c.Labels:Add('追加')\n"
        "local which = '" + std::string(k.element) + "'\n"
        "local function shown()\n"
        "  if which == 'plot' then return c.PlotArea.Visible end\n"
        "  if which == 'label' then if c.Labels.Count == 0 then return nil end return c.Labels(1).Visible end\n"
        "  if not c.Title then return nil end\n"
        "  return c.Title.Visible\n"
        "end\n"
        "if which == 'plot' then c.PlotArea:Select() elseif which == 'label' then l:Select()\n"
        "elseif which == 'title' then t:Select() end\n"
        + k.command + "()\n"
        "out(shown(), c.Labels.Count, steps())\n"
        "GRAPHUNDO()\n"
        "out(shown(), c.Labels.Count)\n");
    EXPECT_EQ(out, std::string(k.expected) + "\ntrue\t1\n") << k.command << " " << k.element;
  }
}

// With nothing selected and no figure drawing, the delete removes the whole
// chart frame from the document; the document's undo brings it back.
TEST_F(ScriptChartEdit, DeletingTheWholeChartCanBeUndoneInTheDocument) {
  const std::string out = RunEdit(
      "local doc = Control.Document\n"
      "local item = doc.OleObjects:Add('graph', 'OV.Chart.1')\n"
      "local c = item.Object\n"
      "c.TYPE = 16\n"
      "activateChart(c); activateChartItem(item)\n"
      "out(doc.OleObjects.Count)\n"
      "GRAPHDELETE()\n"
      "out(doc.OleObjects.Count)\n"
      "doc:Undo()\n"
      "out(doc.OleObjects.Count, doc.OleObjects:Item(1).Object.TYPE)\n");
  EXPECT_EQ(out, "1\n0\n1\t16\n");
}

}  // namespace
}  // namespace mavo::host
