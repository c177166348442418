// The series dialog's tabs shaped by chart type and filled from a series,
// and its error bar tab: a series' error bars read into a record, the
// controls set from one or several series with what differs marked, and
// enabled and greyed by the option buttons.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_series_fixture.h"

namespace mavo::host {
namespace {

class ScriptChartSeriesControls : public testing::ChartSeriesTest {};

constexpr char kFieldControls[] =
    "if Char == nil then function Char(code, kind) return utf8.char(code) end end\n"
    "local fields = {'Static3', 'Static4', 'Static5', 'Static6', 'EditText1', 'EditText2', 'EditText3', 'EditText4',\n"
    "                'CommandButton2', 'CommandButton3', 'CommandButton4', 'CommandButton5', 'CheckBox1'}\n"
    "local function flags(f, names)\n"
    "  local t = {}\n"
    "  for _, n in ipairs(names) do t[#t + 1] = f:GetControls(n).Visible and '1' or '0' end\n"
    "  return table.concat(t)\n"
    "end\n"
    "local function captions(f)\n"
    "  local t = {}\n"
    "  for i = 3, 6 do t[#t + 1] = shown(f:GetControls('Static' .. i).Caption) end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

// The value fields' captions and visibility by chart type; the buttons
// beside them only for the spreadsheet host; the second axis box greyed
// where the type has none, set where the series is on it; the first field
// greyed for the ordered scatter type's series plotted after the first.
TEST_F(ScriptChartSeriesControls, TheValueFieldsFollowTheChartTypeAndTheHost) {
  const std::string out = RunSeries(
      std::string(kFieldControls) +
      "editChart()\n"
      "local c = EditedChart\n"
      "local s = c.SeriesCollection(1)\n"
      "for _, t in ipairs({1, 9, 10, 15, 19}) do\n"
      "  local f = tab(fields)\n"
      "  GLB_SB_CONTROLVISIBLE(f, t, s)\n"
      "  out(t, captions(f), flags(f, {'Static3', 'Static4', 'Static5', 'Static6'}),\n"
      "      flags(f, {'EditText1', 'EditText2', 'EditText3', 'EditText4'}),\n"
      "      flags(f, {'CommandButton2', 'CommandButton3', 'CommandButton4', 'CommandButton5'}))\n"
      "end\n"
      "Application.Name = 'Corvel'\n"
      "local f = tab(fields)\n"
      "GLB_SB_CONTROLVISIBLE(f, 1, s)\n"
      "out(flags(f, {'CommandButton2', 'CommandButton3', 'CommandButton4', 'CommandButton5'}), f:GetControls('CheckBox1').Value)\n"
      "s.axisgroup = 2\n"
      "local g = tab(fields)\n"
      "GLB_SB_CONTROLVISIBLE(g, 1, s)\n"
      "local h = tab(fields)\n"
      "GLB_SB_CONTROLVISIBLE(h, 6, s)\n"
      "out(g:GetControls('CheckBox1').Value, tostring(g:GetControls('CheckBox1').Enabled), h:GetControls('CheckBox1').Value,\n"
      "    tostring(h:GetControls('CheckBox1').Enabled))\n"
      "s.axisgroup = 1\n"
      "c.TYPE = 10\n"
      "c.SeriesCollection(2).plotorder = 1\n"
      "local late, first = tab(fields), tab(fields)\n"
      "GLB_SB_CONTROLVISIBLE(late, 10, s)\n"
      "GLB_SB_CONTROLVISIBLE(first, 10, c.SeriesCollection(2))\n"
      "out(tostring(late:GetControls('EditText1').Enabled), tostring(late:GetControls('CommandButton2').Enabled),\n"
      "    tostring(first:GetControls('EditText1').Enabled), tostring(first:GetControls('CommandButton2').Enabled))\n");
  EXPECT_EQ(out,
            "1\t値(&Y),,,\t1000\t1000\t0000\n"
            "9\tX値(&Y),Y値(&I),,\t1100\t1100\t0000\n"
            "10\tX値(&Y),Y値(&I),,\t1100\t1100\t0000\n"
            "15\t始値(&Y),高値(&T),安値(&I),終値(&O)\t1111\t1111\t0000\n"
            "19\tX値(&Y),Y値(&I),Z値(&T),\t1110\t1110\t0000\n"
            "1000\t0\n"
            "1\ttrue\t0\tfalse\n"
            "false\tfalse\ttrue\ttrue\n");
}

// The values as the edit fields show them: numbers as text and texts in
// double quotes joined by commas, linked points as their cells' sources; a
// code without values leaves its field as it was.
TEST_F(ScriptChartSeriesControls, TheValuesShowAsTextsOrTheirLinksSources) {
  const std::string out = RunSeries(
      std::string(kFieldControls) +
      "editChart()\n"
      "local c = EditedChart\n"
      "local s = c.SeriesCollection(1)\n"
      "s:SetValues(2044, {1.5, '東京', 3, -20})\n"
      "local f = tab(fields)\n"
      "GLB_SB_CONTROLVALUE(f, 1, s)\n"
      "out(f:GetControls('EditText1').Text)\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "local w = book.WorkSheets(1)\n"
      "w:Range('R2C2:R3C2').Value = {10, 20}\n"
      "c.TYPE = 15\n"
      "s:SetValues(1092, w:Range('R2C2:R3C2'))\n"
      "s:SetValues(2095, {'安', 7})\n"
      "local g = tab(fields)\n"
      "g:GetControls('EditText2').Text = 'まだ'\n"
      "GLB_SB_CONTROLVALUE(g, 15, s)\n"
      "out(g:GetControls('EditText1').Text, g:GetControls('EditText2').Text, g:GetControls('EditText3').Text,\n"
      "    shown(g:GetControls('EditText4').Text))\n");
  EXPECT_EQ(out,
            "1.5,\"東京\",3,-20\n"
            "=[Book1]Sheet1!R2C2,=[Book1]Sheet1!R3C2\tまだ\t\"安\",7\t\n");
}

// The data-label boxes of the type are set from the series: none, all, or
// some points labelled (three-state, value 2); the boxes the type does not
// offer are greyed.
TEST_F(ScriptChartSeriesControls, TheDataLabelBoxesShowHowManyPointsAreLabelled) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "local s = c.SeriesCollection(1)\n"
      "s:SetValues(2044, {1, 2, 3, 4, 5})\n"
      "s:adddatalabels(2043)\n"
      "for _, i in ipairs({1, 3, 5}) do s:Points(i):DataLabel(2043):Delete() end\n"
      "s:adddatalabels(2044)\n"
      "s:adddatalabels(2056)\n"
      "local boxes = {'CheckBox1', 'CheckBox2', 'CheckBox3', 'CheckBox4', 'CheckBox5', 'CheckBox6'}\n"
      "local function state(f)\n"
      "  local t = {}\n"
      "  for _, n in ipairs(boxes) do\n"
      "    local b = f:GetControls(n)\n"
      "    t[#t + 1] = b.Value .. (b.ThreeState and '3' or '') .. (b.Enabled and '' or 'x')\n"
      "  end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "for _, case in ipairs({{1, false}, {2, false}, {2, true}, {6, false}, {19, false}, {12, false}}) do\n"
      "  c.MainGroup.Percentage = case[2]\n"
      "  local f = tab(boxes)\n"
      "  GLB_SB_TAB2CTLENABLED(nil, case[1], f, s)\n"
      "  out(case[1], state(f))\n"
      "end\n");
  EXPECT_EQ(out,
            "1\t0,23,1,0x,0x,0x\n"
            "2\t0,23,1,0,0x,0x\n"
            "2\t0,23,1,0,1,0x\n"
            "6\t0,23,1,0x,1,0x\n"
            "19\t0,23,1,0x,0x,0\n"
            "12\t0,0,0,0,0,0\n");
}

// The drop-line boxes: X and Y lines of the scatter types (the other boxes
// greyed), and for the 3D scatter type the three lines and three thrown
// spots; other types set nothing.
TEST_F(ScriptChartSeriesControls, TheDropLineBoxesShowTheSeriesLines) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local s = EditedChart.SeriesCollection(1)\n"
      "s:AddDropLines(2)\n"
      "s:AddDropLines(4)\n"
      "s:AddThrownSpots(6)\n"
      "local names = {'CheckBox1', 'CheckBox2', 'CheckBox3', 'CheckBox4', 'CheckBox5', 'CheckBox6', 'Group2',\n"
      "               'MultiBitmapLabel1'}\n"
      "for _, t in ipairs({9, 19, 1}) do\n"
      "  local f = tab(names)\n"
      "  GLB_SB_TAB4CTLENABLED(f, t, s)\n"
      "  local v = {}\n"
      "  for i = 1, 6 do local b = f:GetControls('CheckBox' .. i) v[#v + 1] = b.Value .. (b.Enabled and '' or 'x') end\n"
      "  out(t, table.concat(v, ','), shown(f:GetControls('CheckBox1').Caption), shown(f:GetControls('CheckBox2').Caption),\n"
      "      tostring(f:GetControls('Group2').Enabled), shown(f:GetControls('MultiBitmapLabel1').Index))\n"
      "end\n");
  EXPECT_EQ(out,
            "9\t0,1,0x,0x,0x,0x\tX軸\tY軸\tfalse\t2\n"
            "19\t1,0,0,0,0,1\t\t\tnil\t\n"
            "1\t0,0,0,0,0,0\t\t\tnil\t\n");
}

// The trend lines: a line's box and period, a missing line's controls
// greyed, and both period ranges from 1 to the chart's category count.
TEST_F(ScriptChartSeriesControls, TheTrendLinePeriodsRangeOverTheCategories) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "local names = {}\n"
      "for i = 1, 12 do names[i] = i .. '月' end\n"
      "c.Categories.Names = names\n"
      "local s = c.SeriesCollection(1)\n"
      "s:AddTermTrendLine(1).Period = 4\n"
      "local controls = {'CheckBox1', 'CheckBox2', 'EditValue1', 'EditValue2'}\n"
      "for i = 1, 10 do controls[#controls + 1] = 'Static' .. i end\n"
      "local f = tab(controls)\n"
      "GLB_SB_TAB5CTLVALUE(f, s)\n"
      "local C = function(n) return f:GetControls(n) end\n"
      "local greyed = {}\n"
      "for i = 1, 10 do if not C('Static' .. i).Enabled then greyed[#greyed + 1] = i end end\n"
      "out(C('CheckBox1').Value, C('EditValue1').Value, C('EditValue1').Min, C('EditValue1').Max, C('EditValue2').Min,\n"
      "    C('EditValue2').Max, tostring(C('EditValue1').Enabled), C('CheckBox2').Value, tostring(C('EditValue2').Enabled))\n"
      "out(C('Static2').Caption, C('Static4').Caption, C('Static7').Caption, C('Static9').Caption, table.concat(greyed, ','))\n");
  EXPECT_EQ(out,
            "1\t4\t1\t12\t1\t12\ttrue\t0\tfalse\n"
            "1\t12\t1\t12\t6,7,8,9,10\n");
}

constexpr char kErrorBarControls[] =
    "local names = {'CheckBox1', 'OptionButton2', 'OptionButton3', 'OptionButton4', 'OptionButton5', 'EditValue1',\n"
    "               'EditValue2', 'EditValue3', 'PictureOptionButton1', 'PictureOptionButton2', 'PictureOptionButton3',\n"
    "               'GroupBox1', 'GroupBox2', 'Static2', 'Static6', 'Static7'}\n"
    "local function rec(type, a2056, a2041, style, cap, has) return {type, {a2056, a2041}, style, cap, has} end\n"
    "local function on(f, n) return f:GetControls(n).Value == true and '1' or '0' end\n"
    "local function num(v) if v == nil then return '' end return string.format('%g', v) end\n"
    "local function shownTab(f)\n"
    "  local b = f:GetControls('CheckBox1')\n"
    "  return b.Value .. (b.ThreeState and '3' or '') .. ' ' .. on(f, 'OptionButton3') .. on(f, 'OptionButton2') ..\n"
    "         on(f, 'OptionButton5') .. on(f, 'OptionButton4') .. ' ' .. num(f:GetControls('EditValue1').Value) .. '/' ..\n"
    "         num(f:GetControls('EditValue2').Value) .. ' ' .. on(f, 'PictureOptionButton1') .. on(f, 'PictureOptionButton2') ..\n"
    "         on(f, 'PictureOptionButton3') .. ' ' .. num(f:GetControls('EditValue3').Value)\n"
    "end\n";

// A series' error bars as a record: none, the Y bars, and the X bars of
// the scatter types by the axis asked.
TEST_F(ScriptChartSeriesControls, TheErrorBarRecordOfASeries) {
  const std::string out = RunSeries(
      "editChart()\n"
      "local c = EditedChart\n"
      "local s, t = c.SeriesCollection(1), c.SeriesCollection(2)\n"
      "local y = t:AddErrorBars()\n"
      "y.Type = 2056; y.Amount = 7.5; y.Style = 1041; y.Capwidth = 2\n"
      "local x = t:AddErrorBars(1)\n"
      "x.Type = 2041; x.Amount = 3\n"
      "local function g(v) return string.format('%g', v) end\n"
      "local function record(r) return g(r[1]) .. ',' .. g(r[2][1]) .. ',' .. g(r[2][2]) .. ',' .. g(r[3]) .. ',' .. g(r[4]) .. ',' .. g(r[5]) end\n"
      "out(record(GLB_ERBAREXISTCHECK(s, 1)), record(GLB_ERBAREXISTCHECK(t, 1)))\n"
      "c.TYPE = 9\n"
      "out(record(GLB_ERBAREXISTCHECK(t, 1)), record(GLB_ERBAREXISTCHECK(t, 2)))\n");
  EXPECT_EQ(out,
            "0,5,5,0,0,0\t2056,7.5,5,1041,2,1\n"
            "2041,5,3,1045,4,1\t2056,7.5,5,1041,2,1\n");
}

// Several series' records merged: what differs shows no option and an
// amount or cap width of 0, a shown flag that differs makes the box
// three-state; what they share is the first's, the cap width times 10.
// No series with error bars gives the defaults.
TEST_F(ScriptChartSeriesControls, SeveralSeriesErrorBarsShowWhatTheyShare) {
  const std::string out = RunSeries(
      std::string(kErrorBarControls) +
      "local cases = {\n"
      "  {rec(0, 5, 5, 0, 0, 0), rec(2, 5, 5, 1045, 4, 1)},\n"
      "  {rec(1, 5, 5, 1041, 3, 1), rec(2, 5, 5, 1041, 3, 1)},\n"
      "  {rec(2056, 7, 5, 1045, 2, 1), rec(2056, 8, 5, 1045, 2, 1), rec(2056, 7, 5, 1045, 2, 1)},\n"
      "  {rec(2041, 5, 9, 1040, 1.5, 1), rec(2041, 5, 9, 1040, 1.5, 1), rec(0, 5, 5, 0, 0, 0)},\n"
      "  {rec(0, 5, 5, 0, 0, 0), rec(0, 5, 5, 0, 0, 0)},\n"
      "}\n"
      "for _, records in ipairs(cases) do\n"
      "  local f = tab(names)\n"
      "  GLB_ERBPDCONTROLSET(records, f)\n"
      "  out(shownTab(f))\n"
      "end\n"
      "local one = tab(names)\n"
      "GLB_ERBSCCONTROLSET({rec(2041, 5, 9, 1040, 1.5, 1), rec(0, 5, 5, 0, 0, 0)}, one)\n"
      "local none = tab(names)\n"
      "GLB_ERBSCCONTROLSET({rec(0, 5, 5, 0, 0, 0), rec(2041, 5, 9, 1040, 1.5, 1)}, none)\n"
      "out(shownTab(one), shownTab(none))\n");
  EXPECT_EQ(out,
            "23 0000 5/5 000 0\n"
            "1 0000 5/5 010 30\n"
            "1 0001 0/5 001 20\n"
            "23 0000 5/0 000 0\n"
            "0 0100 5/5 001 40\n"
            "1 0010 5/9 100 15\t0 0100 5/5 001 40\n");
}

// The tab enabled or greyed as a whole (the shown box and the first
// amount's label aside), the amount fields by the type option that is on;
// with neither amount type the first field and its label are greyed and
// the second left as it was.
TEST_F(ScriptChartSeriesControls, TheAmountFieldsFollowTheTypeOption) {
  const std::string out = RunSeries(
      std::string(kErrorBarControls) +
      "local function enabled(f)\n"
      "  local t = {}\n"
      "  for _, n in ipairs(names) do t[#t + 1] = f:GetControls(n).Enabled == false and '0' or '1' end\n"
      "  return table.concat(t)\n"
      "end\n"
      "for _, case in ipairs({{'OptionButton4', true}, {'OptionButton5', true}, {nil, true}, {'OptionButton4', false}}) do\n"
      "  local f = tab(names)\n"
      "  if case[1] then f:GetControls(case[1]).Value = true end\n"
      "  GLB_ERBTABCTLENABLED(f, case[2])\n"
      "  out(shown(case[1]), tostring(case[2]), enabled(f))\n"
      "end\n");
  EXPECT_EQ(out,
            "OptionButton4\ttrue\t1111110111111111\n"
            "OptionButton5\ttrue\t1111101111111011\n"
            "\ttrue\t1111101111111011\n"
            "OptionButton4\tfalse\t1000000000000100\n");
}

}  // namespace
}  // namespace mavo::host
