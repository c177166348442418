// The chart dialogs' type lists by name: all chart types, the shorter list
// of the types the kind table flags for it, and that list after "なし"; a
// list box filled with one of them, and a type and its position both ways.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_settings_fixture.h"

namespace mavo::host {
namespace {

using ChartTypeLists = testing::ChartSettingsTest;

TEST_F(ChartTypeLists, EachKindListsItsTypesAndAnyOtherKindActsAsTheFirst) {
  const std::string out = RunCharts(
      "local function list(kind, n)\n"
      "  local t = {}\n"
      "  for p = 1, n do t[#t + 1] = GPH_GETTYPEFROMSEL(kind, p) end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "out(list(1, 18)); out(list(2, 7)); out(list(3, 8)); out(list(7, 18)); out(list(0, 3))\n"
      "local all, same = GPH_GETALLTYPEARRAY(), true\n"
      "for k = 1, #all do same = same and GPH_GETTYPEFROMSEL(1, k) == all[k] end\n"
      "out(same, GPH_GETTYPEFROMSEL(3, 2) == GPH_GETTYPEFROMSEL(2, 1), GPH_GETTYPEFROMSEL(1, -1))\n"
      "local t = {}\n"
      "for _, c in ipairs({{1, 7}, {1, 19}, {2, 15}, {2, 7}, {3, 15}, {3, 0}, {3, 1}, {7, 19}, {-2, 6}}) do\n"
      "  t[#t + 1] = GPH_GETSELFROMTYPE(c[1], c[2])\n"
      "end\n"
      "out(table.concat(t, ','))\n");
  EXPECT_EQ(out,
            "1,2,3,4,5,7,6,8,10,9,11,13,15,16,17,18,19,0\n"
            "1,2,3,4,5,15,0\n"
            "0,1,2,3,4,5,15,0\n"
            "1,2,3,4,5,7,6,8,10,9,11,13,15,16,17,18,19,0\n"
            "1,2,3\n"
            "true\ttrue\t0\n"
            "6,17,6,0,7,1,2,17,7\n");
}

// The list box is emptied, filled with the kind's names and focused on the
// type's position; a kind outside 1 to 3 fills all names.
TEST_F(ChartTypeLists, AListBoxIsFilledWithTheKindsNamesAndFocusedOnTheType) {
  const std::string out = RunCharts(
      "local form = Dialogs:Add('グラフの種類')\n"
      "local list = form:AddControl('List1', 'list')\n"
      "list:AddTail('残り物')\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for i = 1, list:GetCount() do t[#t + 1] = list:GetCells(i).Caption end\n"
      "  return list:GetFocusIndex() .. ' ' .. table.concat(t, ',')\n"
      "end\n"
      "GPH_CREATETLST(list, 3, 15); out(shown())\n"
      "GPH_CREATETLST(list, 2, 3); out(shown())\n"
      "GPH_CREATETLST(list, 0, 6); out(shown())\n"
      "GPH_CREATETLST(list, 3, 0); out(shown())\n"
      "out(err(GPH_CREATETLST, nil, 1, 1))\n");
  EXPECT_EQ(out,
            "7 なし,棒,積み立て棒,折線,階段,面,株価\n"
            "3 棒,積み立て棒,折線,階段,面,株価\n"
            "7 棒,積み立て棒,折線,階段,面,円,多重円,ﾚｰﾀﾞｰﾁｬｰﾄ,散布図,対散布図,箱ひげ図,度数分布図,株価,3D棒,3D折線,3D面,3D散布図\n"
            "1 なし,棒,積み立て棒,折線,階段,面,株価\n"
            "80040111\n");
}

}  // namespace
}  // namespace mavo::host
