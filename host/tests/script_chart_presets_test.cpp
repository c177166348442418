// The presets of the special chart types as the chart dialogs' scripts run
// them by name on a chart of the chart module: a stock chart's series made,
// valued and named from the series Detail names, a combination chart's
// series moved between its groups, a picture chart's fills, and the box and
// histogram properties, chosen by the gallery setting or called directly.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_settings_fixture.h"

namespace mavo::host {
namespace {

using ChartPresets = testing::ChartSettingsTest;

// values(chart): each series' plain values, joined by ',' and '|'.
constexpr char kValuesOf[] =
    "local function values(c)\n"
    "  local t = {}\n"
    "  for i = 1, c.SeriesCollection.Count do\n"
    "    local v = c.SeriesCollection(i).Values\n"
    "    t[#t + 1] = type(v) == 'table' and table.concat(v, ',') or show(v)\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

// Series i of the stock chart takes the values kept for the series Detail
// (i) names and that series' name from before the preset.
TEST_F(ChartPresets, AStockChartGetsItsFourOrFiveSeriesWithTheValuesAndNamesDetailChooses) {
  const std::string out = RunCharts(std::string(kValuesOf) +
      "local function stock(format, details)\n"
      "  local c = CreateObject('OV.Chart.1')\n"
      "  c.SeriesCollection(1).Name = '始値'; c.SeriesCollection(2).Name = '終値'\n"
      "  MW_SETFORMAT(format)\n"
      "  for i, d in ipairs(details) do MW_SETDETAIL(i, d) end\n"
      "  MW_SETSTOCKVALUE(0, {0}); MW_SETSTOCKVALUE(1, {11, 12, 13}); MW_SETSTOCKVALUE(2, {21, 22, 23})\n"
      "  GPH_SETASSTOCK(c)\n"
      "  out(c.SeriesCollection.Count, c.TYPE, show(c:Gallery()), names(c))\n"
      "  out(values(c))\n"
      "end\n"
      "stock(1, {2, 1, 0, 2})\n"
      "stock(2, {1, 2, 1, 2, 2})\n"
      "stock(3, {1, 1, 1, 1})\n"
      "out(MW_GETFORMAT(), show(MW_GETDETAIL(1)))\n");
  EXPECT_EQ(out,
            "4\t15\t{11,1}\t終値,始値,,終値\n"
            "21,22,23|11,12,13|0|21,22,23\n"
            "5\t15\t{11,2}\t始値,終値,始値,終値,終値\n"
            "11,12,13|21,22,23|11,12,13|21,22,23|21,22,23\n"
            "4\t15\t{11,3}\t始値,始値,始値,始値\n"
            "11,12,13|11,12,13|11,12,13|11,12,13\n"
            "3\t1\n");
}

// A chart of more series than any fixed name table would hold: each of the
// five positions takes the name of the series Detail names among all 40.
TEST_F(ChartPresets, AStockChartOfFortySeriesTakesItsNamesFromAnyOfThem) {
  const std::string out = RunCharts(
      "local c = CreateObject('OV.Chart.1')\n"
      "for i = 3, 40 do c.SeriesCollection:Add() end\n"
      "for i = 1, 40 do c.SeriesCollection(i).Name = '銘柄' .. i end\n"
      "MW_SETFORMAT(2)\n"
      "for i = 1, 5 do MW_SETDETAIL(i, 41 - i); MW_SETSTOCKVALUE(41 - i, {i}) end\n"
      "GPH_SETASSTOCK(c)\n"
      "local t = {}\n"
      "for i = 1, 6 do t[#t + 1] = c.SeriesCollection(i).Name .. '=' .. show(c.SeriesCollection(i).Values) end\n"
      "out(c.SeriesCollection.Count, table.concat(t, ' '))\n");
  EXPECT_EQ(out, "40\t銘柄40={1} 銘柄39={2} 銘柄38={3} 銘柄37={4} 銘柄36={5} 銘柄6=-\n");
}

// groups(c): the main group's series names, then the sub group's.
constexpr char kGroupsOf[] =
    "local function group(g)\n"
    "  if g == nil then return '-' end\n"
    "  local t = {}\n"
    "  for i = 1, g.SeriesCollection.Count do\n"
    "    local s = g.SeriesCollection(i)\n"
    "    t[#t + 1] = s.Name .. (s.Visible and '' or '*')\n"
    "  end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function groups(c) return group(c.MainGroup) .. ' / ' .. group(c.SubGroup) end\n"
    "local function chart(n)\n"
    "  local c = CreateObject('OV.Chart.1')\n"
    "  for i = 3, n do c.SeriesCollection:Add() end\n"
    "  for i = 1, n do c.SeriesCollection(i).Name = 's' .. i end\n"
    "  return c\n"
    "end\n";

// Each TheIndex entry moves the listed positions of its group, each move
// closing the group up; then the sub group is drawn as lines, or (formats
// 2, 3 and 6) only the first series of each group stays visible.
TEST_F(ChartPresets, ACombinationChartMovesTheListedSeriesAndSetsItsGroups) {
  const std::string out = RunCharts(std::string(kGroupsOf) +
      "local function combine(n, format, entries)\n"
      "  local c = chart(n)\n"
      "  for e, entry in ipairs(entries) do MW_SETTHEINDEX(e, entry) end\n"
      "  MW_SETINDEXCOUNT(#entries); MW_SETFORMAT(format)\n"
      "  GPH_SETASCOMBI(c)\n"
      "  out(groups(c), c.SubGroup and c.SubGroup.TYPE or '-')\n"
      "end\n"
      "combine(4, 4, {{1, {2, 3}}})\n"
      "combine(4, 4, {})\n"
      "combine(5, 1, {{1, {1, 4, 5}}, {2, {2}}})\n"
      "combine(5, 2, {{1, {2, 3, 4}}})\n"
      "combine(3, 6, {{1, {3}}})\n"
      "combine(3, 3, {{1, 'not a list'}})\n");
  EXPECT_EQ(out,
            "s1,s4 / s2,s3\t3\n"
            "s1,s2,s3,s4 / -\t-\n"
            "s2,s3,s4 / s1,s5\t3\n"
            "s1,s5* / s2,s3*,s4*\t1\n"
            "s1,s2* / s3\t1\n"
            "s1,s2*,s3* / -\t-\n");
}

// A list longer than any fixed table would hold: 70 series move at once.
TEST_F(ChartPresets, ACombinationChartMovesSeventySeriesOfAHundred) {
  const std::string out = RunCharts(std::string(kGroupsOf) +
      "local c = chart(100)\n"
      "local list = {}\n"
      "for i = 2, 71 do list[#list + 1] = i end\n"
      "MW_SETTHEINDEX(1, {1, list}); MW_SETINDEXCOUNT(1); MW_SETFORMAT(1)\n"
      "GPH_SETASCOMBI(c)\n"
      "local m, s = c.MainGroup.SeriesCollection, c.SubGroup.SeriesCollection\n"
      "out(m.Count, s.Count, m(1).Name, m(2).Name, s(1).Name, s(70).Name)\n");
  EXPECT_EQ(out, "30\t70\ts1\ts72\ts2\ts71\n");
}

// The first Count series are filled with picture Detail (i) of the shared
// folder's picture table; Count 0 changes nothing.
TEST_F(ChartPresets, APictureChartFillsItsFirstSeriesWithTheirPictures) {
  const std::string out = RunCharts(
      "local function fills(c)\n"
      "  local t = {}\n"
      "  for i = 1, c.SeriesCollection.Count do\n"
      "    local f = c.SeriesCollection(i).Interior\n"
      "    local p = f.Picture\n"
      "    t[#t + 1] = f.InteriorType .. ':' .. (p.FileName:match('[^/\\\\]+$') or '') .. '#' .. p.Number\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "local c = CreateObject('OV.Chart.1')\n"
      "c.SeriesCollection:Add()\n"
      "MW_SETCOUNT(2); MW_SETDETAIL(1, 5); MW_SETDETAIL(2, 7)\n"
      "GPH_SETASPICTURE(c)\n"
      "out(fills(c))\n"
      "local p = c.SeriesCollection(1).Interior.Picture.FileName\n"
      "out(p:sub(1, 1) == '/', #p > #'OVC_PIC.TBL')\n"
      "local d = CreateObject('OV.Chart.1')\n"
      "MW_SETCOUNT(0)\n"
      "GPH_SETASPICTURE(d)\n"
      "out(fills(d))\n");
  EXPECT_EQ(out, "3:OVC_PIC.TBL#5 3:OVC_PIC.TBL#7 1:#0\ntrue\ttrue\n1:#0 1:#0\n");
}

// SUB_SETCHILD runs the preset of the gallery setting, and none for a
// gallery that has none; the presets leave the record as it was.
TEST_F(ChartPresets, TheGallerySettingChoosesThePreset) {
  const std::string out = RunCharts(
      "local function sign(c)\n"
      "  local a = c.CategoryAxis\n"
      "  return table.concat({c.TYPE, c.SeriesCollection.Count, c.MainGroup.MedianType, c.MainGroup.BoxStyle,\n"
      "    a.ClassType, a.Labels.TYPE, a.DisplayFurtherClass, c.SubGroup and c.SubGroup.TYPE or '-',\n"
      "    c.SeriesCollection(1).Interior.Picture.Number}, ',')\n"
      "end\n"
      "for _, g in ipairs({9, 10, 11, 12, 13, 14, 0}) do\n"
      "  local c = CreateObject('OV.Chart.1')\n"
      "  MW_SETGALLERY(g); MW_SETFORMAT(1); MW_SETCOUNT(1)\n"
      "  MW_SETDETAIL(1, 2); MW_SETDETAIL(2, 3); MW_SETDETAIL(3, 4); MW_SETDETAIL(4, 1)\n"
      "  MW_SETTHEINDEX(1, {1, {2}}); MW_SETINDEXCOUNT(1)\n"
      "  SUB_SETCHILD(c)\n"
      "  out(g, sign(c), MW_GETGALLERY())\n"
      "end\n");
  EXPECT_EQ(out,
            "9\t1,2,2,3,0,0,0,-,0\t9\n"
            "10\t1,2,0,0,2,3,4,-,0\t10\n"
            "11\t15,4,0,0,0,0,0,-,0\t11\n"
            "12\t1,2,0,0,0,0,0,-,0\t12\n"
            "13\t1,2,0,0,0,0,0,3,0\t13\n"
            "14\t1,2,0,0,0,0,0,-,2\t14\n"
            "0\t1,2,0,0,0,0,0,-,0\t0\n");
}

TEST_F(ChartPresets, APresetWithoutAChartIsRefused) {
  const std::string out = RunCharts(
      "local t = {}\n"
      "for _, f in ipairs({GPH_SETASBOX, GPH_SETASHISTOGRAM, GPH_SETASSTOCK, GPH_SETASCOMBI, GPH_SETASPICTURE}) do\n"
      "  t[#t + 1] = err(f, nil)\n"
      "end\n"
      "MW_SETGALLERY(12)\n"
      "out(table.concat(t, ' '), err(SUB_SETCHILD, nil))\n");
  EXPECT_EQ(out, "80040111 80040111 80040111 80040111 80040111\tok nil\n");
}

}  // namespace
}  // namespace mavo::host
