// The chart gallery as the chart dialogs' scripts read it by name: the
// fourteen gallery types with their names and icon ranges, the chart
// server's format number of each icon applied to a chart, the list of all
// chart type numbers and the display names of axes.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_settings_fixture.h"

namespace mavo::host {
namespace {

using ChartGallery = testing::ChartSettingsTest;

TEST_F(ChartGallery, TheFourteenTypesHaveTheirNamesAndIconRangesAndUnknownOnesGiveNothing) {
  const std::string out = RunCharts(
      "local names = GPH_GETGALLERYNAMEARRAY()\n"
      "out(#names, names[1], names[14])\n"
      "for i = 0, 15 do\n"
      "  local n = GPH_GETGALLERYNAME(i)\n"
      "  out(i, '[' .. n .. ']', n ~= '' and GPH_GETGALLERYTYPE(n) or '', show(GPH_GETICONRANGE(i)))\n"
      "end\n"
      "out(GPH_GETGALLERYTYPE('棒グラフ'), GPH_GETGALLERYTYPE(''))\n");
  EXPECT_EQ(out,
            "14\t棒\t絵\n"
            "0\t[]\t\t{}\n"
            "1\t[棒]\t1\t{16,25}\n"
            "2\t[折線]\t2\t{26,33}\n"
            "3\t[面]\t3\t{34,41}\n"
            "4\t[円]\t4\t{42,48}\n"
            "5\t[ﾄﾞｰﾅﾂ]\t5\t{49,55}\n"
            "6\t[ﾚｰﾀﾞｰﾁｬｰﾄ]\t6\t{56,61}\n"
            "7\t[XY]\t7\t{62,67}\n"
            "8\t[XYZ]\t8\t{68,71}\n"
            "9\t[箱ひげ]\t9\t{72,72}\n"
            "10\t[度数分布]\t10\t{73,73}\n"
            "11\t[株価]\t11\t{74,77}\n"
            "12\t[3D]\t12\t{78,81}\n"
            "13\t[複合]\t13\t{82,90}\n"
            "14\t[絵]\t14\t{91,102}\n"
            "15\t[]\t\t{}\n"
            "0\t0\n");
}

// GPH_GALLERY hands the chart the type and the format number of the icon:
// each type's list in icon order, then an icon past the list and one of 0.
TEST_F(ChartGallery, EachIconGivesTheChartItsFormatNumberAndOneOutsideTheListGivesOne) {
  const std::string out = RunCharts(
      "local c = CreateObject('OV.Chart.1')\n"
      "for t = 1, 14 do\n"
      "  local r = GPH_GETICONRANGE(t)\n"
      "  local f = {}\n"
      "  for i = 0, r[2] - r[1] + 2 do\n"
      "    GPH_GALLERY(c, t, i)\n"
      "    local g = c:Gallery()\n"
      "    f[#f + 1] = g[1] == t and g[2] or '?'\n"
      "  end\n"
      "  out(t, c.TYPE, table.concat(f, ','))\n"
      "end\n"
      "out(err(GPH_GALLERY, c, 15, 1))\n");
  EXPECT_EQ(out,
            "1\t1\t1,1,10,4,13,7,15,3,11,5,14,1\n"
            "2\t3\t1,3,9,5,11,4,10,6,12,1\n"
            "3\t5\t1,1,5,2,6,3,7,4,8,1\n"
            "4\t7\t1,1,4,2,3,5,8,6,1\n"
            "5\t6\t1,1,4,2,3,5,8,6,1\n"
            "6\t8\t1,1,2,3,4,5,6,1\n"
            "7\t10\t1,1,2,3,4,6,7,1\n"
            "8\t19\t1,1,2,3,4,1\n"
            "9\t11\t1,1,1\n"
            "10\t13\t1,1,1\n"
            "11\t15\t1,1,2,3,4,1\n"
            "12\t16\t1,1,2,3,4,1\n"
            "13\t1\t1,4,1,2,6,8,3,5,7,9,1\n"
            "14\t1\t1,2,8,4,10,6,12,1,7,3,9,5,11,1\n"
            "80070057\n");
}

TEST_F(ChartGallery, TheTypeArrayIsTheKindTablesSecondColumn) {
  const std::string out = RunCharts(
      "local all = GPH_GETALLTYPEARRAY()\n"
      "local kinds = CVL_GPH_GETTYPETABLE()\n"
      "local same = #all == 17\n"
      "for i = 1, #all do same = same and all[i] == kinds[i][2] end\n"
      "out(same, table.concat(all, ','))\n");
  EXPECT_EQ(out, "true\t1,2,3,4,5,7,6,8,10,9,11,13,15,16,17,18,19\n");
}

// The axis's Type names it; a grouped value axis is named by its group in
// full-width digits.
TEST_F(ChartGallery, AnAxisIsNamedByItsTypeAndAGroupedAxisByItsGroup) {
  const std::string out = RunCharts(
      "local c = CreateObject('OV.Chart.1')\n"
      "local a = c.Axes(1)\n"
      "local t = {}\n"
      "for _, case in ipairs({{1}, {2}, {3}, {2028}, {2029}, {2030}, {2044, 1}, {2044, 12}, {7}, {0}}) do\n"
      "  a.Type = case[1]\n"
      "  if case[2] then a.axisgroup = case[2] end\n"
      "  t[#t + 1] = GPH_GETAXISNAME(a)\n"
      "end\n"
      "out(table.concat(t, ' '))\n"
      "out(err(GPH_GETAXISNAME, nil))\n");
  EXPECT_EQ(out, "Ｘ Ｙ Ｚ 項目 系列 階級 第１ 第１２ 軸 軸\n80040111\n");
}

}  // namespace
}  // namespace mavo::host
