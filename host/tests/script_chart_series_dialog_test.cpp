// The chart's series dialog as its script drives it: the five tabs written
// into the chart's series, every flagged tab of a chart at once, a value
// entry's text as an array, the series list moved with its plot order, the
// tabs' controls shaped by chart type and filled from a series, and the
// error bar tab read, merged and greyed.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_series_fixture.h"

namespace mavo::host {
namespace {

class ScriptChartSeriesDialog : public testing::ChartSeriesTest {};

// The macro engine's "Char" where the host has none yet.
constexpr char kQuote[] = "if Char == nil then function Char(code, kind) return utf8.char(code) end end\n";

struct TextCase {
  const char* text;
  const char* expected;
};

class ScriptChartValueText : public ScriptChartSeriesDialog, public ::testing::WithParamInterface<TextCase> {};

// One element more than commas; numbers as doubles, quoted texts without
// their quotes, nothing as empty, a reference formula untrimmed.
TEST_P(ScriptChartValueText, AValueEntrysTextSplitsAtEveryComma) {
  const TextCase& c = GetParam();
  const std::string out = RunSeries(std::string(kQuote) + "out(shape('CHAR2ARRAY', [==[" + c.text + "]==]))\n");
  EXPECT_EQ(out, std::string(c.expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptChartValueText,
    ::testing::Values(TextCase{"1, 2,\"a\",, =R1C1", "n=5 N:1 N:2 T:a E: T: =R1C1"}, TextCase{"", "n=1 E:"},
                      TextCase{",,,", "n=4 E: E: E: E:"}, TextCase{" \"売上\" ,-3.25e2,\"\"", "n=3 T:売上 N:-325 T:"},
                      TextCase{"\"a,b\"", "n=2 E: E:"}, TextCase{"=R1C1:R3C1,7", "n=2 T:=R1C1:R3C1 N:7"}));

// Tab 1 writes the given values by the group's type: the plain code alone
// for a bar chart, the four stock codes; a given row with an empty cell
// puts an empty array, a row not given puts nothing; the axis group moves
// the series.
TEST_F(ScriptChartSeriesDialog, TabOneWritesTheGivenValueCodesOfTheGroupsType) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "local s = c.SeriesCollection(1)\n"
      "GLB_FN_TAB1DATA_SET(s, {{0, '売上'}, {1, 0, {7, 8, 9}}, {1, 0, {70, 80}}, {0}, {0}, {1, 2}})\n"
      "out(s.Name, joined(s:GetValues(2044)), shown(s:GetValues(1)), shown(s:GetValues(2)), s.axisgroup, s.ChartGroup)\n"
      "c.TYPE = 15\n"
      "local t = c.SeriesCollection(2)\n"
      "GLB_FN_TAB1DATA_SET(t, {{0, 'B'}, {1, 0, {1, 2}}, {0, 0, {9}}, {1, 0, 'x'}, {1, 0, nil}})\n"
      "out(joined(t:GetValues(1092)), shown(t:GetValues(2094)), joined(t:GetValues(2095)),\n"
      "    type(t:GetValues(1093)), #t:GetValues(1093), joined(t:GetValues(2044)), t.axisgroup)\n"
      "c.TYPE = 9\n"
      "GLB_FN_TAB1DATA_SET(t, {{0, 'B'}, {1, 0, {5, 6, 7}}, {1, 0, nil}, {1, 0, {1}}, {1, 0, {1}}})\n"
      "out(joined(t:GetValues(1)), type(t:GetValues(2)), #t:GetValues(2), joined(t:GetValues(1092)))\n");
  EXPECT_EQ(out,
            "売上\t7,8,9\t\t\t2\t2\n"
            "1,2\t\tx\ttable\t0\t2,4,6\t1\n"
            "5,6,7\ttable\t0\t1,2\n");
}

// A name linked to a cell whose source text is given back keeps its link
// and shown name; any other name breaks the link.
TEST_F(ScriptChartSeriesDialog, ANameWhoseSourceIsGivenBackKeepsItsLink) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local s = EditedChart.SeriesCollection(1)\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "local w = book.WorkSheets(1)\n"
      "w:Range('R1C2').Value = '大阪'\n"
      "s.Name = w:Range('R1C2')\n"
      "local source = s:GetSourceName('Name')\n"
      "GLB_FN_TAB1DATA_SET(s, {{0, source}})\n"
      "out(s.Name, shown(s:GetSourceName('Name')))\n"
      "GLB_FN_TAB1DATA_SET(s, {{0, '京都'}})\n"
      "out(s.Name, shown(s:GetSourceName('Name')))\n");
  EXPECT_EQ(out,
            "大阪\t=[Book1]Sheet1!R1C2\n"
            "京都\t\n");
}

// Tab 2: a wanted kind is deleted and made anew on every point, an unwanted
// one deleted; an unchanged row or a truth value other than 0 and 1 leaves
// the kind as it was.
TEST_F(ScriptChartSeriesDialog, TabTwoMakesWantedLabelsAnewAndDeletesUnwantedOnes) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local s = EditedChart.SeriesCollection(1)\n"
      "for _, code in ipairs({2042, 2043, 2045}) do s:adddatalabels(code) end\n"
      "s:Points(2):DataLabel(2043):Delete()\n"
      "local function labelled(code)\n"
      "  local n = 0\n"
      "  for i = 1, 3 do if s:Points(i):DataLabel(code) ~= nil then n = n + 1 end end\n"
      "  return n\n"
      "end\n"
      "out(labelled(2042), labelled(2043), labelled(2044), labelled(2045))\n"
      "GLB_FN_TAB2DATA_SET(s, {{1, 0}, {1, 1}, {0, 1}, {1, 2}, {1, 1}, {0, 0}})\n"
      "out(labelled(2042), labelled(2043), labelled(2044), labelled(2045), labelled(2056), s:DataLabels(2057) == nil)\n");
  EXPECT_EQ(out,
            "3\t2\t0\t3\n"
            "0\t3\t0\t3\t3\ttrue\n");
}

// Tab 3: the Y bars from rows 2 to 7 with the amount of their type, the X
// bars only when their part was changed; unwanted bars are deleted.
TEST_F(ScriptChartSeriesDialog, TabThreeSetsBothAxesErrorBarsFromTheirOwnRows) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local s = EditedChart.SeriesCollection(1)\n"
      "local function bars(b) if b == nil then return '-' end return b.Type .. '/' .. b.Amount .. '/' .. b.Style .. '/' .. b.Capwidth end\n"
      "local data = {{}, {0, 1}, {0, 2056}, {0, 12.5}, {0, 7}, {0, 1040}, {0, 3},\n"
      "              {1}, {0, 1}, {0, 2041}, {0, 4}, {0, 6}, {0, 1041}, {0, 2.5}}\n"
      "GLB_FN_TAB3DATA_SET(s, data)\n"
      "out(bars(s:ErrorBars()), bars(s:ErrorBars(1)))\n"
      "GLB_FN_TAB3DATA_SET(s, {{}, {0, 1}, {0, 1}, {0, 99}, {0, 98}, {0, 1045}, {0, 1}, {0}})\n"
      "out(bars(s:ErrorBars()), bars(s:ErrorBars(1)))\n"
      "GLB_FN_TAB3DATA_SET(s, {{}, {0, 0}, {}, {}, {}, {}, {}, {1}, {0, 0}})\n"
      "out(bars(s:ErrorBars()), bars(s:ErrorBars(1)))\n");
  EXPECT_EQ(out,
            "2056/12.5/1040/3\t2041/6/1041/2.5\n"
            "1/12.5/1045/1\t2041/6/1041/2.5\n"
            "-\t-\n");
}

// Tab 4: drop lines and thrown spots by the codes of the group's type (4,
// 5, 6 for the 3D scatter type, 1 and 2 otherwise); tab 5: the two trend
// lines with their periods.
TEST_F(ScriptChartSeriesDialog, TabsFourAndFiveAddAndDeleteLinesByTheirRows) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "local s = c.SeriesCollection(1)\n"
      "local function lines(member)\n"
      "  local t = {}\n"
      "  for code = 1, 6 do if s[member](s, code) ~= nil then t[#t + 1] = code end end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "c.TYPE = 19\n"
      "s:AddDropLines(6)\n"
      "s:AddThrownSpots(1)\n"
      "GLB_FN_TAB4DATA_SET(s, {{}, {1, 1}, {0, 1}, {1, 0}, {}, {1, 1}, {1, 1}, {0, 0}})\n"
      "out(lines('DropLines'), lines('ThrownSpots'))\n"
      "c.TYPE = 1\n"
      "GLB_FN_TAB4DATA_SET(s, {{}, {1, 0}, {1, 1}, {1, 1}, {}, {1, 1}, {0, 1}})\n"
      "out(lines('DropLines'), lines('ThrownSpots'))\n"
      "s:AddTermTrendLine(2)\n"
      "GLB_FN_TAB5DATA_SET(s, {{1, 1}, {0, 6}, {}, {}, {1, 0}, {0, 9}})\n"
      "out(s:TermTrendLine(1).Period, s:TermTrendLine(2) == nil)\n"
      "GLB_FN_TAB5DATA_SET(s, {{1, 1}, {0, 3}, {}, {}, {0, 1}, {0, 9}})\n"
      "out(s:TermTrendLine(1).Period, s:TermTrendLine(2) == nil)\n");
  EXPECT_EQ(out,
            "4\t1,4,5\n"
            "2,4\t1,4,5\n"
            "6\ttrue\n"
            "3\ttrue\n");
}

// The chart data set applies the flagged tabs of each column's series; a
// column whose series number is out of the chart's range applies nothing.
TEST_F(ScriptChartSeriesDialog, TheChartDataSetAppliesTheFlaggedTabsOfTheSeriesInRange) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.SeriesCollection:Add()\n"
      "local function tabs(name, bars) return {{{0, name}}, {}, {{}, {0, bars}, {0, 2}, {}, {}, {0, 1045}, {0, 1}}, {}, {}} end\n"
      "local columns = {{tabs('三番', 1), tabs('七番', 1), tabs('一番', 0)}, {3, 7, 1}}\n"
      "c.SeriesCollection(1):AddErrorBars()\n"
      "GLB_CHART_DATASET(columns, c, true, false, true, false, false)\n"
      "local s = c.SeriesCollection\n"
      "out(s(1).Name, s(2).Name, s(3).Name, s(1):ErrorBars() == nil, s(2):ErrorBars() == nil, s(3):ErrorBars().Type)\n"
      "GLB_CHART_DATASET(columns, c, false, false, false, false, false)\n"
      "out(s(1).Name, s(3).Name)\n");
  EXPECT_EQ(out,
            "一番\tB\t三番\ttrue\ttrue\t2\n"
            "一番\t三番\n");
}

// The list gets one entry per series whatever the arrays' lengths; a
// missing flag reads as empty, so the entry is not selected and its series
// hidden.
TEST_F(ScriptChartSeriesDialog, TheListGetsAnEntryForEachSeriesWhateverTheArraysLengths) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.SeriesCollection:Add()\n"
      "local list = MacroEngine:CreateObject('OV.ListBox.1')\n"
      "GLB_LISTBOX_ADDDATA(list, {'一', '二', '三', '四'}, {true}, c.SeriesCollection, 2)\n"
      "local t = {}\n"
      "for i = 1, list:GetCount() do\n"
      "  local cell = list:GetCells(i)\n"
      "  t[#t + 1] = cell.Caption .. ':' .. tostring(cell.Selected == true) .. ':' .. tostring(c.SeriesCollection(i).Visible)\n"
      "end\n"
      "out(list:GetCount(), table.concat(t, ' '), list:GetFocusIndex())\n");
  EXPECT_EQ(out, "3\t一:true:true 二:false:false 三:false:false\t2\n");
}

// Moving an entry exchanges captions and selection with its neighbour, the
// focus follows, the series gets its new plot order (the others of its
// group close up) and the table's two columns change places in both rows;
// at the ends and on an empty list nothing changes.
TEST_F(ScriptChartSeriesDialog, MovingAnEntryCarriesItsSeriesAndItsTableColumns) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.SeriesCollection:Add()\n"
      "c.SeriesCollection(3).Name = 'C'\n"
      "local list = MacroEngine:CreateObject('OV.ListBox.1')\n"
      "GLB_LISTBOX_ADDDATA(list, {'A', 'B', 'C'}, {false, true, false}, c.SeriesCollection, 3)\n"
      "local function state(columns)\n"
      "  local t = {}\n"
      "  for i = 1, list:GetCount() do t[#t + 1] = list:GetCells(i).Caption .. (list:GetCells(i).Selected and '*' or '') end\n"
      "  local orders = {}\n"
      "  for i = 1, 3 do orders[i] = c.SeriesCollection(i).plotorder end\n"
      "  return table.concat(t, ',') .. ' ' .. list:GetFocusIndex() .. ' ' .. list.TopIndex .. ' ' ..\n"
      "         table.concat(orders, ',') .. ' ' .. joined(columns[1]) .. '/' .. joined(columns[2])\n"
      "end\n"
      "local data = {{'a', 'b', 'c'}, {1, 2, 3}}\n"
      "data = GLB_UPBTN(c, list, data)\n"
      "out(state(data))\n"
      "list:SetFocusIndex(1)\n"
      "out(state(GLB_UPBTN(c, list, data)))\n"
      "list:SetFocusIndex(3)\n"
      "out(state(GLB_DNBTN(c, list, data)))\n"
      "list:SetFocusIndex(1)\n"
      "data = GLB_DNBTN(c, list, data)\n"
      "out(state(data))\n"
      "local empty = MacroEngine:CreateObject('OV.ListBox.1')\n"
      "out(joined(GLB_DNBTN(c, empty, data)[1]), joined(GLB_UPBTN_SERIES(data, 0, 2)[1]),\n"
      "    joined(GLB_DNBTN_SERIES(data, 3, 1)[1]), joined(GLB_DNBTN_SERIES(data, 3, 3)[2]),\n"
      "    joined(GLB_UPBTN_SERIES(data, 3, 2)[2]))\n");
  EXPECT_EQ(out,
            "A,C,B* 2 2 1,3,2 a,c,b/1,3,2\n"
            "A,C,B* 1 2 1,3,2 a,c,b/1,3,2\n"
            "A,C,B* 3 2 1,3,2 a,c,b/1,3,2\n"
            "C,A,B* 2 2 2,3,1 c,a,b/3,1,2\n"
            "c,a,b\tc,a,b\ta,c,b\t3,1,2\t1,3,2\n");
}

// Every series gets the plot order of its place in the array.
TEST_F(ScriptChartSeriesDialog, ThePlotOrderOfAllSeriesComesFromTheArray) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "for _ = 1, 3 do c.SeriesCollection:Add() end\n"
      "GLB_PLOTORDER_CHANGE(c, {3, 1, 5, 2, 4})\n"
      "local t = {}\n"
      "for i = 1, 5 do t[i] = c.SeriesCollection(i).plotorder end\n"
      "out(table.concat(t, ','))\n");
  EXPECT_EQ(out, "3,1,5,2,4\n");
}

// A saved document keeps each series' error bars, lines, trend lines and
// plotting order, applied through the tabs to 120 series of a chart in a
// document, and a reloaded chart answers them as they were.
TEST_F(ScriptChartSeriesDialog, ASavedDocumentKeepsTheSeriesErrorBarsLinesAndPlotOrder) {
  const std::string saved = Folder() + "/series.omd";
  const std::string out = RunSeries(
      "local doc = Control.Document\n"
      "local c = doc.OleObjects:Add('graph', 'OV.Chart.1').Object\n"
      "c.TYPE = 19\n"
      "for _ = 3, 120 do c.SeriesCollection:Add() end\n"
      "local columns = {{}, {}}\n"
      "for i = 1, 120 do\n"
      "  local bars = {{}, {0, 1}, {0, 2056}, {0, i / 4}, {}, {0, 1041}, {0, 2}, {1}, {0, i % 2}, {0, 2041}, {}, {0, 3}, {0, 1040}, {0, 1}}\n"
      "  local lines = {{}, {1, 1}, {1, i % 3 == 0 and 1 or 0}, {1, 1}, {}, {1, 0}, {1, 1}, {1, 0}}\n"
      "  columns[1][i] = {{{0, '系列' .. i}}, {}, bars, lines, {{1, 1}, {0, i % 7 + 1}, {}, {}, {1, i % 2}, {0, 5}}}\n"
      "  columns[2][i] = i\n"
      "end\n"
      "GLB_CHART_DATASET(columns, c, true, false, true, true, true)\n"
      "c.SeriesCollection(120).plotorder = 1\n"
      "out(doc:SaveAs('" + saved + "'))\n");
  ASSERT_EQ(out, "0\n");
  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + saved + "'))\n"
      "local s = doc.OleObjects:Item(1).Object.SeriesCollection\n"
      "local function part(i)\n"
      "  local x = s(i):ErrorBars(1)\n"
      "  local t = {s(i).Name, s(i):ErrorBars().Type, s(i):ErrorBars().Amount, x and x.Amount or '-'}\n"
      "  for _, code in ipairs({4, 5, 6}) do t[#t + 1] = s(i):DropLines(code) and code or '-' end\n"
      "  t[#t + 1] = s(i):ThrownSpots(5) and 5 or '-'\n"
      "  t[#t + 1] = s(i):TermTrendLine(1).Period\n"
      "  t[#t + 1] = s(i):TermTrendLine(2) and s(i):TermTrendLine(2).Period or '-'\n"
      "  t[#t + 1] = s(i).plotorder\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out(s.Count, part(1), part(6), part(120))\n",
      "reload");
  EXPECT_EQ(again,
            "0\n"
            "120\t系列1 2056 0.25 3 4 - 6 5 2 5 2\t系列6 2056 1.5 - 4 5 6 5 7 - 7\t系列120 2056 30 - 4 5 6 5 2 - 1\n");
}

// The engine's "Replace", which the value text's split uses, changes a run
// of 16-bit units from a 1-based start; a start or length past the text is
// held to it.
TEST_F(ScriptChartSeriesDialog, TheEnginesReplaceChangesARunOfUnits) {
  const std::string out = RunSeries(
      "out(Replace('あいう', 2, 1, 'X'), Replace('abc', 4, 2, 'd'), Replace('abc', 1, 0, '>'), Replace('東京都', 1, 9, ''),\n"
      "    err(Replace, 'abc', 0, 1, ''))\n");
  EXPECT_EQ(out, "あXう\tabcd\t>abc\t\tok bc\n");
}

// The series members are found in any case, as the runtime finds names.
TEST_F(ScriptChartSeriesDialog, TheSeriesMembersAreFoundInAnyCase) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local s = EditedChart.SeriesCollection(2)\n"
      "s.AXISGROUP = 2\n"
      "s:AddDataLabels(2042)\n"
      "s:adderrorbars().CAPWIDTH = 1.5\n"
      "out(s.axisgroup, s.AxisGroup, s:datalabels(2042) ~= nil, s:ERRORBARS().Capwidth, s.PlotOrder, s:points(3):datalabel(2042) ~= nil)\n");
  EXPECT_EQ(out, "2\t2\ttrue\t1.5\t1\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
