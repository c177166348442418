// The chart dialogs' settings record as their scripts fill it by name: each
// member's starting value, the shapes of its accessors, the objects it holds
// and releases, and the clearing that keeps Detail1 and Count1.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_settings_fixture.h"

namespace mavo::host {
namespace {

using ChartSettingsRecord = testing::ChartSettingsTest;

// Every getter before any setter, and again after each one is set and the
// record is cleaned: only Detail1 and Count1 keep what was set.
TEST_F(ChartSettingsRecord, EveryGetterStartsEmptyEachSetterIsReadBackAndCleaningKeepsDetail1AndCount1) {
  const std::string out = RunCharts(
      "local LONGS = {'GALLERY', 'FORMAT', 'INDEX', 'DIRECTION', 'SERIESLABELS', 'CATEGORYLABELS', 'PAIRED',\n"
      "  'COUNT', 'COUNT1', 'STOCKCOUNT', 'INDEXCOUNT'}\n"
      "local FLAGS = {'CHILD', 'LEGEND'}\n"
      "local OBJECTS = {'CHARTOBJ', 'CATEOBJ', 'VALUEOBJ', 'EXTRAOBJ'}\n"
      "local PAIRS = {'TITLE', 'SUBTITLE', 'CATEGORYTITLE', 'VALUETITLE', 'EXTRATITLE'}\n"
      "local INDEXED = {'DETAIL', 'DETAIL1', 'THEINDEX', 'STOCKVALUE'}\n"
      "local function get(n, ...) return _G['MW_GET' .. n](...) end\n"
      "local function set(n, ...) return _G['MW_SET' .. n](...) end\n"
      "local function all()\n"
      "  local t = {}\n"
      "  for _, n in ipairs(LONGS) do t[#t + 1] = show(get(n)) end\n"
      "  for _, n in ipairs(FLAGS) do t[#t + 1] = show(get(n)) end\n"
      "  for _, n in ipairs(OBJECTS) do t[#t + 1] = get(n) == nil and '-' or 'obj' end\n"
      "  for _, n in ipairs(PAIRS) do t[#t + 1] = show(get(n)) end\n"
      "  for _, n in ipairs(INDEXED) do t[#t + 1] = show(get(n, 2)) end\n"
      "  t[#t + 1] = '[' .. get('TITLEPOS') .. ']'\n"
      "  t[#t + 1] = '[' .. get('STOCKNAME', 2) .. ']'\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out(all())\n"
      "for i, n in ipairs(LONGS) do set(n, i * 10) end\n"
      "for _, n in ipairs(FLAGS) do set(n, true) end\n"
      "for _, n in ipairs(OBJECTS) do set(n, CreateObject('OV.Chart.1')) end\n"
      "for i, n in ipairs(PAIRS) do set(n, '一' .. i, '二' .. i) end\n"
      "for i, n in ipairs(INDEXED) do set(n, 2, 'd' .. i) end\n"
      "set('TITLEPOS', 'TOP'); set('STOCKNAME', 2, 77)\n"
      "out(all())\n"
      "GPH_CLEANVALUES()\n"
      "out(all())\n");
  EXPECT_EQ(out,
            "0 0 0 0 0 0 0 0 0 0 0 false false - - - - - - - - - - - - - [] []\n"
            "10 20 30 40 50 60 70 80 90 100 110 true true obj obj obj obj {一1,二1} {一2,二2} {一3,二3} {一4,二4} "
            "{一5,二5} d1 d2 d3 d4 [TOP] [77]\n"
            "0 0 0 0 0 0 0 0 90 0 0 false false - - - - - - - - - - d2 - - [] []\n");
}

// Indexed members keep gaps and give each element back as its own copy; a
// two-element member is handed out whole as a new array.
TEST_F(ChartSettingsRecord, IndexedMembersKeepGapsAndPairsAreHandedOutAsCopies) {
  const std::string out = RunCharts(
      "out(show(MW_GETDETAIL(3)), show(MW_GETDETAIL(3)))\n"
      "MW_SETDETAIL(5, 'x'); MW_SETDETAIL(1, {7, {8, 9}})\n"
      "out(show(MW_GETDETAIL(1)), show(MW_GETDETAIL(2)), show(MW_GETDETAIL(5)))\n"
      "local d = MW_GETDETAIL(1); d[2][1] = 0\n"
      "out(show(MW_GETDETAIL(1)))\n"
      "MW_SETTHEINDEX(40000, 'far'); MW_SETTHEINDEX(-3, 'below')\n"
      "out(MW_GETTHEINDEX(40000), MW_GETTHEINDEX(-3), show(MW_GETTHEINDEX(39999)))\n"
      "MW_SETTITLE('a', 'b')\n"
      "local t = MW_GETTITLE(); t[2] = 'changed'\n"
      "out(show(MW_GETTITLE()))\n"
      "MW_SETSTOCKVALUE(3, {1.5, 2.5}); MW_SETSTOCKNAME(1, 12.5)\n"
      "out(show(MW_GETSTOCKVALUE(3)), show(MW_GETSTOCKVALUE(1)), MW_GETSTOCKNAME(1), '[' .. MW_GETSTOCKNAME(9) .. ']')\n"
      "MW_SETTITLEPOS(2); MW_SETGALLERY('12'); MW_SETLEGEND(0)\n"
      "out(type(MW_GETTITLEPOS()), MW_GETTITLEPOS(), MW_GETGALLERY(), MW_GETLEGEND())\n"
      "out(err(MW_SETGALLERY, 'abc'))\n");
  EXPECT_EQ(out,
            "-\t-\n"
            "{7,{8,9}}\t-\tx\n"
            "{7,{8,9}}\n"
            "far\tbelow\t-\n"
            "{a,b}\n"
            "{1.5,2.5}\t-\t12.5\t[]\n"
            "string\t2\t12\tfalse\n"
            "80020005\n");
}

// An object member holds its own reference: the holder of the chart's
// redrawing that a script gives it keeps the chart from redrawing after the
// script's own reference is gone, until cleaning releases it; a value that
// holds no object clears the member.
TEST_F(ChartSettingsRecord, ObjectMembersHoldTheirReferenceUntilCleanedOrCleared) {
  const std::string out = RunCharts(
      "local c = CreateObject('OV.Chart.1')\n"
      "local h = c:xovSetScreenUpdatingMode()\n"
      "MW_SETVALUEOBJ(h)\n"
      "h = nil; collectgarbage(); collectgarbage()\n"
      "out(c:xovSetScreenUpdatingMode(0))\n"
      "GPH_CLEANVALUES()\n"
      "out(c:xovSetScreenUpdatingMode(0), MW_GETVALUEOBJ() == nil)\n"
      "c:xovSetScreenUpdatingMode(1)\n"
      "h = c:xovSetScreenUpdatingMode()\n"
      "MW_SETEXTRAOBJ(h); h = nil; collectgarbage(); collectgarbage()\n"
      "MW_SETEXTRAOBJ(0)\n"
      "out(c:xovSetScreenUpdatingMode(0), MW_GETEXTRAOBJ() == nil)\n"
      "MW_SETCHARTOBJ(c); c = nil; collectgarbage()\n"
      "out(MW_GETCHARTOBJ().TYPE)\n");
  EXPECT_EQ(out, "0\n1\ttrue\n1\ttrue\n1\n");
}

}  // namespace
}  // namespace mavo::host
