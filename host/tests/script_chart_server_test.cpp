// The chart server documents embed charts of, reached by name from a
// script: the chart's parts made, shown, hidden and selected, its undo
// steps, its formats file, and a chart inserted into a document that keeps
// its chart through a save and a load.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/script_output_fixture.h"
#include "platform/chart/chart_server.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

class ScriptChartServer : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
  }
  std::string Run(const std::string& body) { return ScriptOutputTest::Run(kHelpers + body, "=chart"); }
  std::string Path(const char* name) const { return Folder() + "/" + name; }

  // err(f, ...): "ok", or the code of the error f raised.
  static constexpr char kHelpers[] =
      "local function err(f, ...)\n"
      "  local ok, m = pcall(f, ...)\n"
      "  if ok then return 'ok' end\n"
      "  return tostring(m):match('0x(%x+)') or tostring(m)\n"
      "end\n"
      "local c = MacroEngine:CreateObject('OV.Chart.1')\n";
};

// Every kind's code is taken and read back under either spelling of its
// name; codes that name no kind are refused and leave the kind.
TEST_F(ScriptChartServer, TheKindIsOneMemberUnderEitherCaseAndTakesTheKindsCodesOnly) {
  const std::string out = Run(
      "local t = {}\n"
      "for _, k in ipairs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19}) do\n"
      "  c.TYPE = k; t[#t + 1] = c.type .. '/' .. c.MainGroup.TYPE\n"
      "end\n"
      "out(table.concat(t, ' '))\n"
      "c.type = 5\n"
      "out(err(function() c.TYPE = 12 end), err(function() c.TYPE = 14 end), err(function() c.TYPE = 0 end), c.TYPE)\n"
      "out(err(function() return c.NoSuchMember end), err(function() return c.PlotArea.Orientation end))\n");
  EXPECT_EQ(out,
            "1/1 2/2 3/3 4/4 5/5 6/6 7/7 8/8 9/9 10/10 11/11 13/13 15/15 16/16 17/17 18/18 19/19\n"
            "80070057\t80070057\t80070057\t5\n"
            "80020006\t80020006\n");
}

// A part the chart lacks reads as nothing until it is added with its text;
// adding it twice is refused; a released part's object is done with, a
// deleted one is nothing again.
TEST_F(ScriptChartServer, MissingPartsAreNothingUntilAddedAndThenFlipReleaseAndDelete) {
  const std::string out = Run(
      "out(c.Title, c.Legend ~= nil, c.Axes(1).Title, c.Axes(2).AttachLabel)\n"
      "local t = c:AddTitle('タイトル')\n"
      "out(t.Text, t.Visible, t.ObjectType, err(function() c:AddTitle('x') end))\n"
      "c.Title.Visible = not c.Title.Visible\n"
      "local again = c.Title\n"
      "out(again.Visible, again:Release(), err(function() return again.Visible end), c.Title.Visible)\n"
      "local a = c.Axes(2)\n"
      "local u = a:AddAttachLabel(' (単位:) ')\n"
      "out('[' .. a.AttachLabel.Text .. ']', u.ObjectType, a:AddTitle('Ｙ軸タイトル').Text, a.Title.ObjectType)\n"
      "out(a.Labels.Visible, a.Labels.ObjectType, err(function() return a.Labels.Delete end))\n"
      "c.Title:Delete()\n"
      "out(c.Title, err(function() return t.Text end))\n"
      "for i = 1, 3 do c.Labels:Add('表示文字列') end\n"
      "out(c.Labels.Count, c.Labels(3).Text, c.Labels(3).ObjectType, err(function() return c.Labels(4) end))\n"
      "c.Labels(1):Delete()\n"
      "out(c.Labels.Count, c.Legend.ObjectType, c.PlotArea.ObjectType, c.Axes(1).ObjectType, c.Axes(2).ObjectType)\n");
  EXPECT_EQ(out,
            "nil\ttrue\tnil\tnil\n"
            "タイトル\ttrue\t534\t80070057\n"
            "false\tnil\t8000FFFF\tfalse\n"
            "[ (単位:) ]\t553\tＹ軸タイトル\t552\n"
            "true\t549\t80020006\n"
            "nil\t8000FFFF\n"
            "3\t表示文字列\t589\t8002000B\n"
            "2\t523\t516\t548\t546\n");
}

// An element's own Select makes it the chart's selection; the selection is
// what its commands work on, and a deleted selection is none.
TEST_F(ScriptChartServer, AnElementSelectsItselfAndTheSelectionIsThatElement) {
  const std::string out = Run(
      "out(c.Selection)\n"
      "local kinds = {}\n"
      "local s = c.SeriesCollection(2)\n"
      "local labels = s:DataLabels()\n"
      "for _, e in ipairs({c.PlotArea, c.Legend, c.Axes(1), c.Axes(2).Labels, s, labels, labels(1),\n"
      "                    c:AddTitle('t'), c.Labels:Add('l')}) do\n"
      "  e:Select(); kinds[#kinds + 1] = c.Selection.ObjectType\n"
      "end\n"
      "out(table.concat(kinds, ' '))\n"
      "c.Selection.Orientation = 2008\n"
      "out(c.Labels(1).Orientation, err(function() c.Selection.Orientation = 2005 end), c.Labels(1).Orientation)\n"
      "c.Selection:Delete()\n"
      "out(c.Selection)\n");
  EXPECT_EQ(out, "nil\n516 523 548 549 518 529 530 534 589\n2008\t80070057\t2008\nnil\n");
}

// Each opened step gives back the chart as it was when it opened, the
// latest first; with no step left the undo answers false.
TEST_F(ScriptChartServer, EachUndoStepGivesTheChartBackAsItWasWhenTheStepOpened) {
  const std::string out = Run(
      "out(c:xovUndoStatus(), c:xovUndo())\n"
      "c:xovUndoStart(); c.TYPE = 16; c.DepthPercent = 50\n"
      "c:xovUndoStart(); c.Orientation = 2; c:AddTitle('タイトル'); c.PlotArea.Width = 2000\n"
      "c:xovUndoStart(); c.SeriesCollection(1).ChartGroup = 2; c:ExchangePlotBy()\n"
      "out(c:xovUndoStatus(), c.TYPE, c.DepthPercent, c.Orientation, c.Title ~= nil, c.PlotArea.Width,\n"
      "    c.SeriesCollection.Count, c.SubGroup ~= nil)\n"
      "out(c:xovUndo(), c.SeriesCollection.Count, c.SubGroup ~= nil, c.Orientation)\n"
      "out(c:xovUndo(), c.Orientation, c.Title, c.PlotArea.Width, c.PlotArea.AutoSize, c.TYPE)\n"
      "out(c:xovUndo(), c.TYPE, c.DepthPercent, c:xovUndoStatus(), c:xovUndo())\n");
  EXPECT_EQ(out,
            "0\tfalse\n"
            "3\t16\t50\t2\ttrue\t2000\t3\tfalse\n"
            "true\t2\tfalse\t2\n"
            "true\t1\tnil\t4000\ttrue\t16\n"
            "true\t1\t100\t0\tfalse\n");
}

// The plot area's proportions, the chart's orientation and depth, and the
// flat kind's three-dimensional display as the commands set them.
TEST_F(ScriptChartServer, PlotAreaOrientationAndDepthKeepWhatTheyAreGiven) {
  const std::string out = Run(
      "local p = c.PlotArea\n"
      "out(p.AutoSize, p.Width, p.Height)\n"
      "p.AutoSize = false; p.Height = 3 * p.Width // 4; p.Width = 4 * p.Height // 3\n"
      "out(p.AutoSize, p.Width, p.Height, err(function() p.Width = 0 end))\n"
      "p.AutoSize = true\n"
      "c.Display2DTo3D = true; c.MainGroup.PaintUnderPlot = true\n"
      "out(p.AutoSize, c.Display2DTo3D, c.MainGroup.Display2DTo3D, c.MainGroup.PaintUnderPlot)\n"
      "c.Orientation = 2; c.DepthPercent = 75\n"
      "out(c.Orientation, c.DepthPercent, err(function() c.Orientation = 3 end), c.FigureExist)\n");
  EXPECT_EQ(out,
            "true\t4000\t3000\n"
            "false\t4000\t3000\t80070057\n"
            "true\ttrue\ttrue\ttrue\n"
            "2\t75\t80070057\t0\n");
}

// Clearing character formats puts back the size and direction of text,
// clearing figure formats the colour; on the chart every element is cleared.
TEST_F(ScriptChartServer, ClearFormatsClearsTheKindItNamesOnTheElementOrTheWholeChart) {
  const std::string out = Run(
      "local t = c:AddTitle('タイトル')\n"
      "local l = c.Axes(1).Labels\n"
      "for _, e in ipairs({t, l}) do e.FontSize = 14; e.Orientation = 2; e.Color = 255 end\n"
      "t:ClearFormats(2075)\n"
      "out(t.FontSize, t.Orientation, t.Color, l.FontSize, l.Orientation, l.Color)\n"
      "t:ClearFormats(2076)\n"
      "out(t.Color, l.Color)\n"
      "c:ClearFormats(2076)\n"
      "out(l.FontSize, l.Orientation, l.Color)\n"
      "c:ClearFormats(2075)\n"
      "out(l.FontSize, l.Orientation, err(function() c:ClearFormats(2077) end))\n");
  EXPECT_EQ(out,
            "10\t1\t255\t14\t2\t255\n"
            "-1\t255\n"
            "14\t2\t-1\n"
            "10\t1\t80070057\n");
}

// A series moves between the groups; the sub group exists while a series is
// in it and has its own kind; plotting by rows lays the series out again.
TEST_F(ScriptChartServer, SeriesMoveBetweenGroupsAndExchangingThePlotLaysThemOutAgain) {
  const std::string out = Run(
      "local s = c.SeriesCollection\n"
      "out(s.Count, s(1).Name, s(2).Name, s(1).ChartGroup, c.SubGroup)\n"
      "s(2).ChartGroup = 2; c.SubGroup.TYPE = 3\n"
      "out(c.SubGroup.TYPE, c.MainGroup.TYPE, s(2).ChartGroup, err(function() s(2).ChartGroup = 3 end))\n"
      "s(2).ChartGroup = 1\n"
      "out(c.SubGroup)\n"
      "c:ExchangePlotBy()\n"
      "out(s.Count, s(1).Name, s(3).Name, s(1).ObjectType)\n"
      "c:ExchangePlotBy()\n"
      "out(s.Count, s(2).Name)\n");
  EXPECT_EQ(out, "2\tA\tB\t1\tnil\n3\t1\t2\t80070057\nnil\n3\t1\t3\t518\n2\tB\n");
}

// The labels of a series by their type; a single label's parent's parent is
// its series, whose labels of the label's type carry the collection's format.
TEST_F(ScriptChartServer, DataLabelsAreFoundByTypeAndASingleLabelReachesItsCollection) {
  const std::string out = Run(
      "local s = c.SeriesCollection(1)\n"
      "local d = s:DataLabels()\n"
      "out(d.type, d.Count, d.NumberFormat, d.CellFormatLinked, d.Visible)\n"
      "d.type = 2056; d.NumberFormat = '!(0.0%!);!(-0.0%!)'; d.CellFormatLinked = false\n"
      "local one = d(2)\n"
      "out(one.type, one.ObjectType, one.Parent.ObjectType, one.Parent.Parent.Name, s:DataLabels(7))\n"
      "local same = one.Parent.Parent:DataLabels(one.type)\n"
      "out(same.NumberFormat, same.CellFormatLinked, one.NumberFormat)\n");
  EXPECT_EQ(out,
            "0\t3\t[L;General]\ttrue\tfalse\n"
            "2056\t530\t529\tA\tnil\n"
            "!(0.0%!);!(-0.0%!)\tfalse\t[L;General]\n");
}

// The formats collection reads the file its path names each time it is
// asked: formats by name and position, a missing file as none, a file not of
// the documented form as an error; a chart takes a format's settings.
TEST_F(ScriptChartServer, TheFormatsCollectionReadsTheFileItsPathNames) {
  const std::string file = Path("formats.fmt");
  {
    std::ofstream f(file, std::ios::binary);
    f << "# 書式\n\n[円グラフ]\nTYPE = 7\nOrientation=2\nColour=red\n[３Ｄ]\r\nTYPE=16\r\nDepthPercent=25\r\n"
         "Display2DTo3D=1\r\n";
  }
  const std::string bad = Path("bad.fmt");
  {
    std::ofstream f(bad, std::ios::binary);
    f << "TYPE=3\n[a]\n";
  }
  const std::string out = Run(
      "local f = MacroEngine:CreateObject('OV.ChartFormats.1')\n"
      "out(f.FullPath, f.Count)\n"
      "f.FullPath = '" + file + "'\n"
      "out(f.Count, f('円グラフ').TYPE, f('円グラフ').Orientation, f('円グラフ').DepthPercent, f(2).Name, f('なし'), f(3))\n"
      "c:Gallery(f('３Ｄ'))\n"
      "out(c.TYPE, c.DepthPercent, c.Display2DTo3D, c.Orientation, err(function() c:Gallery(3) end))\n"
      "f.FullPath = '" + bad + "'\n"
      "out(f.FullPath == '" + bad + "', err(function() return f.Count end))\n");
  EXPECT_EQ(out,
            "ovchart.fmt\t0\n"
            "2\t7\t2\tnil\t３Ｄ\tnil\tnil\n"
            "16\t25\ttrue\t1\t80020005\n"
            "true\t8003001E\n");
}

// A chart inserted into a document gives its own object through the frame;
// a saved document keeps the chart's kind, parts and long texts, and the
// loaded frame gives the chart back.
TEST_F(ScriptChartServer, AnInsertedChartIsSavedWithTheDocumentAndComesBackThroughTheFrame) {
  const std::string saved = Path("chart.omd");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local o = doc.OleObjects:Add('graph', 'OV.Chart.1')\n"
      "local g = o.Object\n"
      "out(o.ProgID, g.TYPE)\n"
      "g.TYPE = 17; g.DepthPercent = 25; g.Orientation = 2\n"
      "g:AddTitle(string.rep('売上高', 10000))\n"
      "g.Axes(1):AddTitle('Ｘ軸タイトル')\n"
      "g.SeriesCollection(2).ChartGroup = 2\n"
      "g.Labels:Add('表示文字列'); g.Labels:Add('表示文字列')\n"
      "out(doc:SaveAs('" + saved + "'))\n");
  ASSERT_EQ(out, "OV.Chart.1\t1\n0\n");
  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + saved + "'))\n"
      "local o = doc.OleObjects:Item(1)\n"
      "local g = o.Object\n"
      "out(o.ProgID, g.TYPE, g.DepthPercent, g.Orientation, #g.Title.Text, g.Title.Text:sub(1, 9))\n"
      "out(g.Axes(1).Title.Text, g.SubGroup ~= nil, g.SeriesCollection(2).ChartGroup, g.Labels.Count)\n");
  EXPECT_EQ(again, "0\nOV.Chart.1\t17\t25\t2\t90000\t売上高\nＸ軸タイトル\ttrue\t2\t2\n");
}


class ScriptChartElementKinds : public testing::MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
  }
};

// The library names each element of a chart by the kind its ObjectType
// gives: the element's name and its format dialog's key.
TEST_F(ScriptChartElementKinds, TheLibraryNamesEveryElementTheServerGivesByItsObjectType) {
  const std::string out = RunMacros(
      "local c = MacroEngine:CreateObject('OV.Chart.1')\n"
      "local a = c.Axes(2)\n"
      "local s = c.SeriesCollection(1)\n"
      "for _, e in ipairs({c.PlotArea, c.Legend, c:AddTitle('t'), c.Labels:Add('l'), c.Axes(1), a, a.Labels,\n"
      "                    a:AddTitle('Ｙ軸タイトル'), a:AddAttachLabel(' (単位:) '), s, s:DataLabels(), s:DataLabels()(1)}) do\n"
      "  out(GPH_GETOBJECTINFO(e, 2), '[' .. GPH_GETOBJECTINFO(e, 3) .. ']')\n"
      "end\n");
  EXPECT_EQ(out,
            "ﾌﾟﾛｯﾄｴﾘｱ\t[]\n凡例\t[凡例]\nﾀｲﾄﾙ\t[title]\n追加文字\t[label]\n軸\t[分類軸]\n軸\t[数値軸]\n"
            "目盛ﾗﾍﾞﾙ\t[目盛]\n軸ﾀｲﾄﾙ\t[label]\n単位ﾗﾍﾞﾙ\t[label]\n系列\t[系列]\nﾃﾞｰﾀﾗﾍﾞﾙ集合\t[dlabel]\n"
            "ﾃﾞｰﾀﾗﾍﾞﾙ\t[dlabel]\n");
}

}  // namespace
}  // namespace mavo::host
