// The chart wizard's choices applied to a chart of the chart module, step
// by step: the gallery with its first or chosen format, a user chart format
// of the application's, the data arrangement with the legend, the special
// type's preset and the paired type, and the titles on the chart and on the
// axes the finders choose; after each step the settings record is empty.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/chart_settings_fixture.h"

namespace mavo::host {
namespace {

class ChartSettingsApply : public testing::ChartSettingsTest {
 protected:
  // Two user chart formats: a pie, then a line chart.
  void WriteFormats() {
    std::ofstream f(Folder() + "/user.fmt");
    f << "[円グラフ]\nTYPE=7\n[折線グラフ]\nTYPE=3\nDEPTHPERCENT=150\n";
  }
  std::string RunApply(const std::string& body) {
    WriteFormats();
    return RunCharts(
        "Application.ChartFormats.FullPath = FOLDER .. '/user.fmt'\n"
        // What is left of the record after a step: the gallery, the chart and
        // the two members cleaning keeps.
        "local function left() return MW_GETGALLERY() .. ',' .. show(MW_GETCHARTOBJ()) .. ',' .. show(MW_GETTITLE()) .. ',' .. MW_GETCOUNT1() end\n" +
        body);
  }
};

struct StepCase {
  int step;
  int gallery;
  int format;
  int index;
  const char* expected;  // TYPE, series count, Gallery(), depth
};

class ChartSettingsApplyStep : public ChartSettingsApply, public ::testing::WithParamInterface<StepCase> {};

// A new chart has two series; exchanging the plot gives it three.
TEST_P(ChartSettingsApplyStep, EachStepAppliesItsChoicesAndEmptiesTheRecord) {
  const StepCase& c = GetParam();
  const std::string out = RunApply(
      "local c = CreateObject('OV.Chart.1')\n"
      "MW_SETCHARTOBJ(c); MW_SETGALLERY(" + std::to_string(c.gallery) + "); MW_SETFORMAT(" + std::to_string(c.format) +
      "); MW_SETINDEX(" + std::to_string(c.index) + "); MW_SETTITLE('x', 'y'); MW_SETCOUNT1(5)\n"
      "applyStep(" + std::to_string(c.step) + ")\n"
      "out(c.TYPE, c.SeriesCollection.Count, show(c:Gallery()), c.DepthPercent)\n"
      "out(left(), c:xovSetScreenUpdatingMode(1))\n");
  EXPECT_EQ(out, std::string(c.expected) + "\n0,-,-,5\t1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChartSettingsApplyStep,
    ::testing::Values(
        // Step 1: the first format, whatever Format says; a pie or doughnut is plotted the other way first.
        StepCase{1, 1, 3, 0, "1\t2\t{1,1}\t100"}, StepCase{1, 4, 3, 0, "7\t3\t{4,1}\t100"},
        StepCase{1, 13, 2, 0, "1\t2\t{13,4}\t100"},
        // Step 1 with a user chart format takes the first, whatever Index holds.
        StepCase{1, 99, 1, 2, "7\t2\t{0,0}\t100"},
        // Step 2: the chosen format; gallery 4 exchanges the plot first, gallery 3 does not.
        StepCase{2, 4, 3, 0, "7\t3\t{4,2}\t100"}, StepCase{2, 3, 3, 0, "5\t2\t{3,2}\t100"},
        StepCase{2, 5, 7, 0, "6\t3\t{5,6}\t100"},
        // Step 3: the user chart format of Index.
        StepCase{3, 1, 1, 2, "3\t2\t{0,0}\t150"}, StepCase{3, 1, 1, 1, "7\t2\t{0,0}\t100"},
        // Steps 4 and 5 never exchange the plot.
        StepCase{4, 4, 2, 0, "7\t2\t{4,4}\t100"}, StepCase{4, 99, 1, 2, "3\t2\t{0,0}\t150"},
        StepCase{5, 5, 3, 0, "6\t2\t{5,2}\t100"}));

// A step without a chart applies nothing and still empties the record.
TEST_F(ChartSettingsApply, AStepWithoutAChartIsRefusedAndTheRecordIsEmptiedAll) {
  const std::string out = RunApply(
      "for step = 1, 5 do\n"
      "  MW_SETGALLERY(2); MW_SETCOUNT1(3)\n"
      "  local ok = pcall(applyStep, step)\n"
      "  out(step, ok, left())\n"
      "end\n"
      "MW_SETGALLERY(2)\n"
      "out(err(GPH_SETTAIWA4), MW_GETGALLERY())\n");
  EXPECT_EQ(out, "1\tfalse\t0,-,-,3\n2\tfalse\t0,-,-,3\n3\tfalse\t0,-,-,3\n4\tfalse\t0,-,-,3\n5\tfalse\t0,-,-,3\n80040111\t0\n");
}

// The legend is added or deleted only when the chart differs from the
// setting (an added legend that is there already would be refused).
TEST_F(ChartSettingsApply, TheArrangementAddsOrDeletesTheLegendOnlyWhenItDiffers) {
  const std::string out = RunApply(
      "local c = CreateObject('OV.Chart.1')\n"
      "local function arrange(legend)\n"
      "  MW_SETCHARTOBJ(c); MW_SETGALLERY(1); MW_SETFORMAT(1); MW_SETLEGEND(legend)\n"
      "  applyStep(4)\n"
      "  return c.Legend ~= nil\n"
      "end\n"
      "out(c.Legend ~= nil, arrange(true), arrange(false), arrange(false), arrange(true), arrange(true))\n");
  EXPECT_EQ(out, "true\ttrue\tfalse\tfalse\ttrue\ttrue\n");
}

// With Child set the gallery's preset runs (a box-and-whisker chart takes
// its median and box kinds); gallery 7 takes the paired type.
TEST_F(ChartSettingsApply, TheArrangementRunsTheTypesPresetAndPutsThePairedType) {
  const std::string out = RunApply(
      "local c = CreateObject('OV.Chart.1')\n"
      "MW_SETCHARTOBJ(c); MW_SETGALLERY(9); MW_SETFORMAT(1); MW_SETCHILD(true); MW_SETDETAIL(1, 3); MW_SETDETAIL(2, 4)\n"
      "applyStep(4)\n"
      "out(c.TYPE, c.MainGroup.MedianType, c.MainGroup.BoxStyle)\n"
      "local d = CreateObject('OV.Chart.1')\n"
      "MW_SETCHARTOBJ(d); MW_SETGALLERY(9); MW_SETFORMAT(1); MW_SETDETAIL(1, 3)\n"
      "applyStep(4)\n"
      "out(d.TYPE, d.MainGroup.MedianType)\n"
      "MW_SETCHARTOBJ(d); MW_SETGALLERY(7); MW_SETFORMAT(2); MW_SETPAIRED(9)\n"
      "GPH_SETTAIWA4()\n"
      "out(d.TYPE, show(d:Gallery()))\n");
  EXPECT_EQ(out, "11\t3\t4\n11\t0\n9\t{7,2}\n");
}

// The chart title and subtitle take the caption (element 2) and the
// position; an empty caption leaves the title alone though element 1 is set.
TEST_F(ChartSettingsApply, TheTitlesTakeTheirCaptionsAndPositionAndAnEmptyCaptionLeavesThemAlone) {
  const std::string out = RunApply(
      "local c = CreateObject('OV.Chart.1')\n"
      "local function apply(title, sub)\n"
      "  MW_SETCHARTOBJ(c); MW_SETGALLERY(1); MW_SETFORMAT(1); MW_SETLEGEND(true); MW_SETTITLEPOS('TOP')\n"
      "  MW_SETTITLE(title[1], title[2]); MW_SETSUBTITLE(sub[1], sub[2])\n"
      "  GPH_SETTAIWA4()\n"
      "  local function t(x) return x and (x.Caption .. '@' .. x.Position) or '-' end\n"
      "  return t(c.Title) .. ' ' .. t(c.SubTitle)\n"
      "end\n"
      "out(apply({'a', ''}, {'b', ''}))\n"
      "out(apply({'a', '売上の推移'}, {'', '二〇二六年'}))\n"
      "c.Title.Caption = 'kept'\n"
      "out(apply({'一', ''}, {'二', '副題'}))\n");
  EXPECT_EQ(out, "- -\n売上の推移@TOP 二〇二六年@TOP\nkept@TOP 副題@TOP\n");
}

struct FinderCase {
  const char* axes;  // the chart's axes as {Type, axisgroup} beyond the two it has
  const char* expected;  // the caption of axis 1, 2, 3 after the titles
};

class ChartSettingsAxisTitles : public ChartSettingsApply, public ::testing::WithParamInterface<FinderCase> {};

TEST_P(ChartSettingsAxisTitles, TheAxisTitlesGoOnTheAxesTheFindersChoose) {
  const FinderCase& f = GetParam();
  const std::string out = RunApply(
      std::string("local c = CreateObject('OV.Chart.1')\n"
                  "local types = ") + f.axes + "\n"
      "for i, t in ipairs(types) do\n"
      "  if i > c.Axes.Count then c.Axes:Add(t[1], t[2]) else c.Axes(i).Type = t[1]; c.Axes(i).axisgroup = t[2] end\n"
      "end\n"
      "MW_SETCHARTOBJ(c); MW_SETGALLERY(1); MW_SETFORMAT(1); MW_SETLEGEND(true)\n"
      "MW_SETCATEGORYTITLE('c', '分類'); MW_SETVALUETITLE('v', '数値'); MW_SETEXTRATITLE('e', '第三')\n"
      "GPH_SETTAIWA4()\n"
      "local t = {}\n"
      "for i = 1, c.Axes.Count do local x = c.Axes(i).Title; t[#t + 1] = x and x.Caption or '-' end\n"
      "out(table.concat(t, ' '))\n");
  EXPECT_EQ(out, std::string(f.expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Finders, ChartSettingsAxisTitles,
    ::testing::Values(
        // X and Y of a new chart: the category title on X, the value title on Y, no third axis.
        FinderCase{"{{1, 1}, {2, 1}}", "分類 数値"},
        // Items and series both there: the value title on the series axis, the third on the first group.
        FinderCase{"{{2028, 1}, {2029, 1}, {2044, 1}}", "分類 数値 第三"},
        FinderCase{"{{2028, 1}, {2029, 1}, {2044, 2}}", "分類 数値 -"},
        // Items alone: the value title on Y, the third on the second group.
        FinderCase{"{{2028, 1}, {2, 1}, {2044, 2}}", "分類 数値 第三"},
        FinderCase{"{{2030, 1}, {2044, 1}, {3, 1}}", "分類 数値 第三"},
        FinderCase{"{{1, 1}, {2, 1}, {3, 1}}", "分類 数値 第三"}));

}  // namespace
}  // namespace mavo::host
