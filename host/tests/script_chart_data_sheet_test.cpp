// The chart's data sheet as the data-edit dialog's script drives it: a
// data sheet control filled from the chart being edited, its headings,
// names, values, hidden columns and link marks, the series counters, the
// sheet written back into the chart with its links, saved and rebuilt around
// a pasted link, and switched to the sources of its links and back.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_series_fixture.h"
#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "platform/chart/chart_server.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/uvra_object.h"

namespace mavo::host {
namespace {

class ScriptChartDataSheet : public testing::MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
    ASSERT_TRUE(library_.Open());
    ASSERT_TRUE(library_.Find(chartCache_, "_ZN4mavo7mavolib10ChartCacheEv"));
    ASSERT_TRUE(library_.Find(resetSheet_, "_ZN4mavo7mavolib28ResetChartSheetStateForTestsEv"));
    // The sheet's state belongs to the process: each case starts as the
    // first of a process does.
    resetSheet_();
  }
  void TearDown() override {
    resetSheet_();
    platform::IUnknown*& held = chartCache_().object;
    if (held) held->Release();
    held = nullptr;
    static_cast<void>(platform::MacroApp().RemoveGlobal(u"EditedChart"));
    library_.Close();
    MacroScriptTest::TearDown();
  }

  // The script with the macro helpers and editChart(): a new chart made the
  // chart being edited (as entering a chart frame caches it), reachable as
  // EditedChart; data(kind, flag, group, column, range): the data-edit
  // dialog's data; cells(sheet, row, from, to, member): the member of the
  // row's cells joined by ','; column(sheet, c, top, bottom, member) the
  // same down a column.
  std::string RunSheet(const std::string& body) {
    current_ = this;
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) + kHelpers + body,
               "datasheet", [](lua_State* L) {
                 lua_register(L, "editChart", [](lua_State* S) {
                   return testing::MakeEditedChart(S, current_->chartCache_().object);
                 });
               });
  }

  // The library object is made at the first call by name; making it empties
  // the chart cache, so the chart is edited after it.
  static constexpr char kHelpers[] =
      "GPH_IS_CORVEL()\n"
      "local function data(kind, flag, group, column, range)\n"
      "  return {{0, 0}, {0, 0}, {{group or 0, column or 0}, flag or 0, range or 0, 0, kind}}\n"
      "end\n"
      "local function shown(v) if v == nil then return '' end return tostring(v) end\n"
      "local function walk(sheet, top, left, bottom, right, member)\n"
      "  local t = {}\n"
      "  for r = top, bottom do\n"
      "    for col = left, right do\n"
      "      local cell = sheet:Range('R' .. r .. 'C' .. col)\n"
      "      t[#t + 1] = shown(member == 'PATTERN' and cell.CellStyle.PATTERN or cell[member or 'Text'])\n"
      "    end\n"
      "  end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "local function cells(sheet, r, from, to, member) return walk(sheet, r, from, r, to, member) end\n"
      "local function column(sheet, c, top, bottom, member) return walk(sheet, top, c, bottom, c, member) end\n"
      "local function joined(list)\n"
      "  if type(list) ~= 'table' then return shown(list) end\n"
      "  local t = {}\n"
      "  for i = 1, #list do t[#t + 1] = shown(list[i]) end\n"
      "  return table.concat(t, ',')\n"
      "end\n";

  static inline ScriptChartDataSheet* current_ = nullptr;
  testing::LoadedLibrary library_;
  mavolib::ChartObjectCache& (*chartCache_)() = nullptr;
  void (*resetSheet_)() = nullptr;
};

// The chart's two series of one group, each value of code k of series n at
// point p being n*100 + k*10 + p, filled into a fresh sheet.
struct LayoutCase {
  int type;
  const char* codes;  // the kind's value codes, as a Lua list
  int lastColumn;
  const char* expected;
};

class ScriptChartDataSheetLayout : public ScriptChartDataSheet, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScriptChartDataSheetLayout, AFreshSheetHoldsEachKindsColumnsHeadingsNamesAndValues) {
  const LayoutCase& c = GetParam();
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.TYPE = " + std::to_string(c.type) + "\n"
      "local codes = " + c.codes + "\n"
      "c.Categories.Names = {'春', '夏', '秋'}\n"
      "for n = 1, 2 do\n"
      "  local s = c.SeriesCollection(n)\n"
      "  s.Name = n == 1 and '売上' or ''\n"
      "  for k, code in ipairs(codes) do s:SetValues(code, {n * 100 + k * 10 + 1, n * 100 + k * 10 + 2, n * 100 + k * 10 + 3}) end\n"
      "end\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "local last = " + std::to_string(c.lastColumn) + "\n"
      "out(cells(w, 1, 1, last + 1, 'ColumnLabel'))\n"
      "out(cells(w, 1, 1, last + 1))\n"
      "for r = 2, 4 do out(cells(w, r, 1, last + 1)) end\n"
      "out(cells(w, 1, 1, 1, 'Hidden'), cells(w, 1, last, last, 'Hidden'), cells(w, 1, last + 1, last + 1, 'Hidden'),\n"
      "    cells(w, 1, 256, 256, 'Hidden'))\n"
      "out(book.WorkSheets.Count, w.Name, book.WorkSheets(2).Name, book.WorkSheets(2).End.RowNo,\n"
      "    shown(book.xovWindow.DisplaySheetTabs))\n");
  EXPECT_EQ(out, c.expected);
}

// A chart of two groups of one type names its worksheets by the type with
// "1" and "2"; the sub group's series go into the second worksheet and the
// window shows its sheet tabs. A group of no series still heads column 1.
TEST_F(ScriptChartDataSheet, TwoGroupsFillTwoWorksheetsAndAGroupOfNoSeriesStillHeadsColumnOne) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.SeriesCollection(2).ChartGroup = 2\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w1, w2 = book.WorkSheets(1), book.WorkSheets(2)\n"
      "out(w1.Name, w2.Name, shown(book.xovWindow.DisplaySheetTabs), book:xovOnHelpHitTest(1), book:xovOnHelpHitTest(13))\n"
      "out(cells(w1, 1, 1, 3), cells(w2, 1, 1, 3, 'ColumnLabel'), cells(w2, 1, 1, 3), column(w2, 2, 2, 4), column(w2, 1, 2, 4))\n"
      "c.SeriesCollection(2):Delete()\n"
      "c.SeriesCollection(1):Delete()\n"
      "local empty = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(empty, data(1))\n"
      "local w = empty.WorkSheets(1)\n"
      "out(cells(w, 1, 1, 2, 'ColumnLabel'), cells(w, 1, 1, 2, 'Hidden'), w.End.RowNo, c.SeriesCollection.Count)\n");
  EXPECT_EQ(out,
            "棒1\t棒2\t\t2110000479\t2110000479\n"
            ",A,\t項目名,1-値,\t,B,\t2,4,6\t1,2,3\n"
            "項目名,\tfalse,true\t4\t0\n");
}

// The counter of each layout gets its limit (and a figure only for the
// three- and four-value layouts) and the chart's count or the saved one.
TEST_F(ScriptChartDataSheet, SeriesCountersTakeTheirLayoutsLimitsAndTheChartsOrTheSavedCount) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local label = MacroEngine:CreateObject('OV.Label.1')\n"
      "local counter = MacroEngine:CreateObject('OV.EditValue.1')\n"
      "journal()\n"
      "for _, t in ipairs({1, 9, 10, 19, 15}) do\n"
      "  c.TYPE = t\n"
      "  out(GPH_CREATESERIESCOUNTER(label, counter, 1, 1), journal())\n"
      "end\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "GPH_SAVEDATAFORCELL(book, 5, 0)\n"
      "journal()\n"
      "out(GPH_CREATESERIESCOUNTER(label, counter, 1, 2), journal())\n");
  EXPECT_EQ(out,
            "0\tLabel.Caption 棒|EditValue.Max 255|EditValue.Min 1|EditValue.Value 2\n"
            "0\tLabel.Caption 対散布図|EditValue.Max 127|EditValue.Min 1|EditValue.Value 2\n"
            "0\tLabel.Caption 散布図|EditValue.Max 254|EditValue.Min 1|EditValue.Value 2\n"
            "0\tLabel.Caption 3D散布図|EditValue.Figure 2|EditValue.Max 85|EditValue.Min 1|EditValue.Value 2\n"
            "0\tLabel.Caption 株価|EditValue.Figure 2|EditValue.Max 63|EditValue.Min 1|EditValue.Value 2\n"
            "5\tLabel.Caption 株価|EditValue.Figure 2|EditValue.Max 63|EditValue.Min 1|EditValue.Value 5\n");
}

// Lowering a count hides the surplus columns and keeps their contents;
// raising it shows them again with their names, except that a stock chart's
// names become default names. A count of 0 hides the worksheet.
TEST_F(ScriptChartDataSheet, LoweringACountHidesColumnsAndRaisingItShowsTheOldContentsAgain) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "GPH_CHANGESERIESCOUNT(w, 1, 2, 1)\n"
      "out(cells(w, 1, 2, 3, 'Hidden'), cells(w, 1, 2, 3))\n"
      "GPH_CHANGESERIESCOUNT(w, 1, 1, 3)\n"
      "out(cells(w, 1, 2, 5, 'Hidden'), cells(w, 1, 2, 4), cells(w, 1, 2, 4, 'ColumnLabel'), column(w, 3, 2, 4))\n"
      "GPH_CHANGESERIESCOUNT(w, 1, 3, 0)\n"
      "out(tostring(w.Visible))\n"
      "GPH_CHANGESERIESCOUNT(w, 1, 0, 2)\n"
      "out(tostring(w.Visible))\n"
      "c.TYPE = 15\n"
      "local stock = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(stock, data(1))\n"
      "local s = stock.WorkSheets(1)\n"
      "GPH_CHANGESERIESCOUNT(s, 15, 2, 1)\n"
      "out(cells(s, 1, 5, 10, 'Hidden'))\n"
      "GPH_CHANGESERIESCOUNT(s, 15, 1, 2)\n"
      "out(cells(s, 1, 5, 10, 'Hidden'), cells(s, 1, 5, 5), cells(s, 1, 9, 9))\n");
  EXPECT_EQ(out,
            "false,true\tA,B\n"
            "false,false,false,true\tA,B,<系列3>\t1-値,2-値,3-値\t2,4,6\n"
            "false\n"
            "true\n"
            "false,true,true,true,true,true\n"
            "false,false,false,false,false,true\tA\t<系列2>\n");
}

// The chart's drawing is held while its data sheet is open; the holder is
// released once, and another one is held until it is released.
TEST_F(ScriptChartDataSheet, TheUpdateModeHolderIsReleasedOnce) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "out(c:xovSetScreenUpdatingMode(0))\n"
      "DS_SETUPDATEMODE()\n"
      "out(c:xovSetScreenUpdatingMode(1))\n"
      "DS_SETUPDATEMODE()\n"
      "out(c:xovSetScreenUpdatingMode(1))\n"
      "DS_SETUPDATEMODE(c:xovSetScreenUpdatingMode())\n"
      "collectgarbage()\n"
      "out(c:xovSetScreenUpdatingMode(0))\n"
      "DS_SETUPDATEMODE()\n"
      "out(c:xovSetScreenUpdatingMode(1))\n");
  EXPECT_EQ(out, "0\n1\n1\n0\n1\n");
}

// The sheet written back gives the chart the categories, names, values and
// counts it shows; a lower count without the delete flag hides series, and
// a later higher count finds them still counted; a column of one row is a
// one-element array; an empty sheet changes nothing.
TEST_F(ScriptChartDataSheet, WrittenBackTheChartHoldsWhatTheSheetShows) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "out(GPH_SETDATATOCHART(CreateObject('OV.DataSheet.1'), 1, 0, 0, true), c.SeriesCollection.Count)\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "w:Range('R2C1').Value = '一月'\n"
      "w:Range('R1C2').Value = '売上'\n"
      "w:Range('R3C3').Value = 40\n"
      "GPH_CHANGESERIESCOUNT(w, 1, 2, 3)\n"
      "w:Range('R2C4:R5C4').Value = {7, 8, 9, 10}\n"
      "w:Range('R5C1:R5C3').Value = {'四月', 7.5, 8}\n"
      "out(GPH_SETDATATOCHART(book, 3, 0, 0, false))\n"
      "out(joined(c.Categories.Names), c.SeriesCollection.Count)\n"
      "for n = 1, 3 do local s = c.SeriesCollection(n); out(s.Name, joined(s:GetValues(2044))) end\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false), c.SeriesCollection.Count, tostring(c.SeriesCollection(3).Visible))\n"
      "out(GPH_SETDATATOCHART(book, 3, 0, 0, false), c.SeriesCollection.Count)\n"
      "out(GPH_SETDATATOCHART(book, 1, 0, 0, true), c.SeriesCollection.Count, c.SeriesCollection(1).Name)\n"
      "c.Categories.Names = {'唯一'}\n"
      "c.SeriesCollection(1):SetValues(2044, {42})\n"
      "local one = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(one, data(1))\n"
      "one.WorkSheets(1):Range('R2C2').Value = 43\n"
      "out(GPH_SETDATATOCHART(one, 1, 0, 0, false))\n"
      "local v = c.SeriesCollection(1):GetValues(2044)\n"
      "out(type(v), #v, v[1], joined(c.Categories.Names))\n");
  EXPECT_EQ(out,
            "-1\t2\n"
            "1\n"
            "一月,2,3,四月\t3\n"
            "売上\t1,3,5,7.5\n"
            "B\t2,40,6,8\n"
            "<系列3>\t7,8,9,10\n"
            "1\t3\tfalse\n"
            "1\t3\n"
            "1\t1\t売上\n"
            "1\n"
            "table\t1\t43\t唯一\n");
}

// A cell the chart cannot take is found before anything is written: the
// user who refuses to have it emptied keeps chart and sheet as they were.
TEST_F(ScriptChartDataSheet, UnusableCellsAreEmptiedOnlyWhenTheUserAgrees) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "w:Range('R3C2').Value = '#VALUE!'\n"
      "w:Range('R4C3').Value = '#N/A'\n"
      "w:Range('R2C3').Value = 9\n"
      "Screen:Answer(2)\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false), joined(c.SeriesCollection(2):GetValues(2044)), column(w, 2, 2, 4))\n"
      "Screen:Answer(1)\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false), joined(c.SeriesCollection(2):GetValues(2044)), column(w, 2, 2, 4),\n"
      "    column(w, 3, 2, 4))\n"
      "local boxes = Screen:Boxes()\n"
      "out(#boxes, boxes[1].text)\n");
  EXPECT_EQ(out,
            "-1\t2,4,6\t1,#VALUE!,5\n"
            "1\t9,4\t1,,5\t9,4,\n"
            "2\tデータシートにグラフに使えない値があります。\nそのセルを空にして続けますか。\n");
}

// In the spreadsheet host a linked name or point is marked in its cell; the
// write-back with link mode 1 keeps the links, another mode breaks them.
// Switched to the sources, the marked cells show them, and switched back
// exactly what was shown. Another host shows no marks.
TEST_F(ScriptChartDataSheet, LinkedCellsAreMarkedKeptShownAsSourcesAndBack) {
  const std::string out = RunSheet(
      "Application.Name = 'Corvel'\n"
      "editChart()\n"
      "local c = EditedChart\n"
      "local src = CreateObject('OV.DataSheet.1')\n"
      "src.FullName = 'C:\\\\data\\\\売上.xls'\n"
      "local s = src.WorkSheets(1)\n"
      "s:Range('R1C1').Value = '東京'\n"
      "s:Range('R2C1:R4C1').Value = {11, 12, 13}\n"
      "local a = c.SeriesCollection(1)\n"
      "a.Name = s:Range('R1C1')\n"
      "a:SetValues(2044, s:Range('R2C1:R4C1'))\n"
      "out(a.Name, a:GetSourceName('Name'), joined(a:GetSourceName('Values', 2044)))\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "out(cells(w, 1, 1, 3, 'PATTERN'), column(w, 2, 2, 4, 'PATTERN'), column(w, 3, 2, 4, 'PATTERN'),\n"
      "    column(w, 1, 2, 4, 'PATTERN'), cells(w, 1, 2, 2), column(w, 2, 2, 4))\n"
      "out(tostring(GPH_DISPLAYASSOURCENAME(w, 1)), cells(w, 1, 2, 3), column(w, 2, 2, 4), column(w, 3, 2, 4))\n"
      "GPH_DISPLAYASCHARACTER(w, 1)\n"
      "out(cells(w, 1, 2, 3), column(w, 2, 2, 4), column(w, 3, 2, 4), column(w, 1, 2, 4))\n"
      "w:Range('R3C3').Value = 44\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 1, false), a.Name, shown(a:GetSourceName('Name')), joined(a:GetValues(2044)),\n"
      "    joined(a:GetSourceName('Values', 2044)), joined(c.SeriesCollection(2):GetValues(2044)))\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false), a.Name, shown(a:GetSourceName('Name')),\n"
      "    joined(a:GetSourceName('Values', 2044)), joined(a:GetValues(2044)))\n"
      "GPH_CHANGECELLSTYLE(w, 3, 2)\n"
      "GPH_CHANGECELLSTYLE(w, 1, 2)\n"
      "out(cells(w, 1, 1, 3, 'PATTERN'), column(w, 2, 2, 4, 'PATTERN'))\n"
      "a.Name = s:Range('R1C1')\n"
      "Application.Name = 'Mavo'\n"
      "local plain = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(plain, data(1))\n"
      "out(cells(plain.WorkSheets(1), 1, 1, 3, 'PATTERN'), cells(plain.WorkSheets(1), 1, 2, 2))\n");
  const std::string source = "=[C:\\data\\売上.xls]Sheet1!";
  EXPECT_EQ(out,
            "東京\t" + source + "R1C1\t" + source + "R2C1," + source + "R3C1," + source + "R4C1\n" +
            "0,20,0\t20,20,20\t0,0,0\t0,0,0\t東京\t11,12,13\n" +
            "true\t" + source + "R1C1,B\t" + source + "R2C1," + source + "R3C1," + source + "R4C1\t2,4,6\n" +
            "東京,B\t11,12,13\t2,4,6\t1,2,3\n" +
            "1\t東京\t" + source + "R1C1\t11,12,13\t" + source + "R2C1," + source + "R3C1," + source + "R4C1\t2,44,6\n" +
            "1\t東京\t\t,,\t11,12,13\n" +
            "0,0,0\t0,0,0\n" +
            "0,0,0\t東京\n");
}

// The sheet saved while the dialog is left is rebuilt with the saved count
// of series before any cell is written; a pasted values link fills its
// column and keeps it, a pasted name link stays over the saved name.
TEST_F(ScriptChartDataSheet, ARebuildAfterASaveAppliesThePastedLinkOverTheSnapshot) {
  const std::string out = RunSheet(
      "Application.Name = 'Corvel'\n"
      "editChart()\n"
      "local c = EditedChart\n"
      "local src = CreateObject('OV.DataSheet.1')\n"
      "src.FullName = 'src.xls'\n"
      "local s = src.WorkSheets(1)\n"
      "s:Range('R1C2').Value = '大阪'\n"
      "s:Range('R2C2:R4C2').Value = {21, 22, 23}\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "book.WorkSheets(1):Range('R3C2').Value = 33\n"
      "GPH_SAVEDATAFORCELL(book, 2, 0)\n"
      "c.SeriesCollection:Add()\n"
      "local again = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(again, data(4, 1, 1, 3, s:Range('R2C2:R4C2')))\n"
      "local w2 = again.WorkSheets(1)\n"
      "out(c.SeriesCollection.Count, cells(w2, 1, 1, 3), column(w2, 2, 2, 4), column(w2, 3, 2, 4),\n"
      "    column(w2, 3, 2, 4, 'PATTERN'), column(w2, 1, 2, 4))\n"
      "out(joined(c.SeriesCollection(2):GetSourceName('Values', 2044)), joined(c.SeriesCollection(2):GetValues(2044)))\n"
      "GPH_SAVEDATAFORCELL(again, 2, 0)\n"
      "local third = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(third, data(2, 1, 1, 2, s:Range('R1C2')))\n"
      "local w3 = third.WorkSheets(1)\n"
      "local a = c.SeriesCollection(1)\n"
      "out(cells(w3, 1, 2, 3), cells(w3, 1, 2, 3, 'PATTERN'), a.Name, a:GetSourceName('Name'), column(w3, 3, 2, 4),\n"
      "    column(w3, 3, 2, 4, 'PATTERN'))\n");
  EXPECT_EQ(out,
            "2\t,A,B\t1,33,5\t21,22,23\t20,20,20\t1,2,3\n"
            "=[src.xls]Sheet1!R2C2,=[src.xls]Sheet1!R3C2,=[src.xls]Sheet1!R4C2\t21,22,23\n"
            "大阪,B\t20,0\t大阪\t=[src.xls]Sheet1!R1C2\t21,22,23\t20,20,20\n");
}

// A rebuild with no save before it in the process fills the sheet from the
// chart and deletes no series (it would find saved counts of 0).
TEST_F(ScriptChartDataSheet, ARebuildFirstThingInAProcessFillsFromTheChartAndDeletesNothing) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(4))\n"
      "local w = book.WorkSheets(1)\n"
      "out(c.SeriesCollection.Count, cells(w, 1, 1, 3), column(w, 2, 2, 4), column(w, 3, 2, 4))\n");
  EXPECT_EQ(out, "2\t,A,B\t1,3,5\t2,4,6\n");
}

// The address of a picked range: on the chart's own sheet, another sheet
// and another book, absolute or relative; a preview reads its source first,
// then takes its zoom, interaction and display mode.
TEST_F(ScriptChartDataSheet, RangeAddressesAndThePreviewChart) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.Parent.Name = 'Sheet1'\n"
      "c.Parent.Parent.FullName = 'Book1'\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "book.WorkSheets:Add()\n"
      "local r = book.WorkSheets(1):Range('R2C3:R4C3')\n"
      "out(GLB_GETOBJECTADDRESS(r, true), GLB_GETOBJECTADDRESS(r, false), GLB_GETOBJECTADDRESS(book.WorkSheets(2):Range('R12C3'), true))\n"
      "book.FullName = 'other.xls'\n"
      "out(GLB_GETOBJECTADDRESS(r, true))\n"
      "c.TYPE = 15\n"
      "local p = CreateObject('OV.Chart.1')\n"
      "p.Zoom = 2\n"
      "GPH_SETFORVISUALGUIDANCE(c, p)\n"
      "out(p.TYPE, p.Zoom, tostring(p.Interactive), p.DisplayMode)\n");
  EXPECT_EQ(out,
            "=$C$2:$C$4\t=R[2]C[3]:R[4]C[3]\t=Sheet2!$C$12\n"
            "=[other.xls]Sheet1!$C$2:$C$4\n"
            "15\t0.7\tfalse\t3\n");
}

// At a user's size: 20,000 points of two series under Japanese category
// names go through the sheet and back, and a saved document keeps the
// chart's values, names, categories, links and group settings.
TEST_F(ScriptChartDataSheet, TwentyThousandPointsGoThroughTheSheetAndASavedDocumentKeepsThem) {
  const std::string saved = Folder() + "/large.omd";
  const std::string out = RunSheet(
      "GPH_IS_CORVEL()\n"
      "local doc = Control.Document\n"
      "local o = doc.OleObjects:Add('graph', 'OV.Chart.1')\n"
      "local c = o.Object\n"
      "local names, a, b = {}, {}, {}\n"
      "for i = 1, 20000 do names[i] = '第' .. i .. '週'; a[i] = i; b[i] = i + 0.5 end\n"
      "c.Categories.Names = names\n"
      "c.SeriesCollection(1):SetValues(2044, a)\n"
      "c.SeriesCollection(2):SetValues(2044, b)\n"
      "c.MainGroup.Percentage = true\n"
      "local src = CreateObject('OV.DataSheet.1')\n"
      "src.WorkSheets(1):Range('R1C1').Value = '東京営業所'\n"
      "c.SeriesCollection(2).Name = src.WorkSheets(1):Range('R1C1')\n"
      "editChart()\n"
      "local e = EditedChart\n"
      "e.Categories.Names = names\n"
      "e.SeriesCollection(1):SetValues(2044, a)\n"
      "e.SeriesCollection(2):SetValues(2044, b)\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "out(w.End.RowNo, w.End.ColumnNo, w:Range('R20001C1').Text, w:Range('R20001C3').Text)\n"
      "w:Range('R10001C2').Value = -7\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false))\n"
      "local v = e.SeriesCollection(1):GetValues(2044)\n"
      "out(#v, v[10000], v[20000], e.Categories.Count, e.Categories.Names[20000])\n"
      "out(doc:SaveAs('" + saved + "'))\n");
  ASSERT_EQ(out, "20001\t3\t第20000週\t20000.5\n1\n20000\t-7\t20000\t20000\t第20000週\n0\n");
  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + saved + "'))\n"
      "local c = doc.OleObjects:Item(1).Object\n"
      "local v = c.SeriesCollection(2):GetValues(2044)\n"
      "out(#v, v[1], v[20000], c.Categories.Count, c.Categories.Names[7], tostring(c.MainGroup.Percentage))\n"
      "out(c.SeriesCollection(2).Name, c.SeriesCollection(2):GetSourceName('Name'))\n",
      "chart");
  EXPECT_EQ(again, "0\n20000\t1.5\t20000.5\t20000\t第7週\ttrue\n東京営業所\t=[Book1]Sheet1!R1C1\n");
}

// A colour sample copies a chart element's border, always at weight 3; in
// border-only mode its interior is emptied, in mode 2 it takes the
// element's interior, pattern, gradation and transition colours.
TEST_F(ScriptChartDataSheet, AColourSampleTakesTheBorderAtWeightThreeAndInModeTwoTheInterior) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "local src, sample = c.SeriesCollection(1), c.SeriesCollection(2)\n"
      "src.Border.Weight = 0.25; src.Border.LineStyle = 4; src.Border.Color = 255\n"
      "local si = src.Interior\n"
      "si.InteriorType = 3\n"
      "si.Pattern.PatternStyle = 7; si.Pattern.Color = 65280; si.Pattern.BackgroundColor = 16711680\n"
      "si.Pattern.Transparent = true\n"
      "local g = si.Gradation\n"
      "g.BorderColor = 1; g.CenterColor = 2; g.CenterX = 30; g.CenterY = 40; g.GradationType = 5; g.SlantAngle = 45\n"
      "g.TransitionColors:Add(10, 111); g.TransitionColors:Add(90, 999)\n"
      "local function look(e)\n"
      "  local b, i = e.Border, e.Interior\n"
      "  local p, d = i.Pattern, i.Gradation\n"
      "  local t = {}\n"
      "  for k = 1, d.TransitionColors.Count do local x = d.TransitionColors(k); t[#t + 1] = x.Position .. ':' .. x.Color end\n"
      "  return table.concat({b.Weight, b.LineStyle, b.Color, i.InteriorType, p.PatternStyle, p.Color, p.BackgroundColor,\n"
      "                       tostring(p.Transparent), d.BorderColor, d.CenterColor, d.CenterX, d.CenterY, d.GradationType,\n"
      "                       d.SlantAngle, table.concat(t, ' ')}, ',')\n"
      "end\n"
      "sample.Interior.InteriorType = 4\n"
      "GPH_CREATECOLORSAMPLE(sample, src, 1)\n"
      "out(look(sample))\n"
      "GPH_CREATECOLORSAMPLE(sample, src, 2)\n"
      "out(look(sample))\n"
      "out(look(src))\n");
  EXPECT_EQ(out,
            "3,4,255,0,0,-1,-1,false,-1,-1,0,0,0,0,\n"
            "3,4,255,3,7,65280,16711680,true,1,2,30,40,5,45,10:111 90:999\n"
            "0.25,4,255,3,7,65280,16711680,true,1,2,30,40,5,45,10:111 90:999\n");
}

// The control is set up for the dialog: cell movement, direct editing, the
// window's slots, tabs, selection, row heights, dragging and filling, and
// both views' headings from row 2; its undo steps give the sheets back.
TEST_F(ScriptChartDataSheet, TheControlIsSetUpForTheDialogAndItsUndoStepsGiveTheSheetsBack) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local win = book.xovWindow\n"
      "out(book.CellMoveDirection, tostring(book.EditDirectlyInCell), book:xovOnHelpHitTest(8), book:xovOnHelpHitTest(9),\n"
      "    book:xovOnHelpHitTest(1))\n"
      "out(tostring(win.xovDisplaySlot), win.SheetTabsPosition, tostring(win.xovProhibitEntireSheetSelection),\n"
      "    tostring(win.EnableRowHeightChange), tostring(win.EnableMouseDragAndDrop), tostring(win.EnableMouseFill))\n"
      "for v = 1, 2 do out(tostring(win:SheetViews(v).DisplayPageBreaks), win:SheetViews(v):Headings('Rows').StartRow) end\n"
      "local w = book.WorkSheets(1)\n"
      "book:xovUndoStartGlobal()\n"
      "w:Range('R2C2').Value = 99\n"
      "out(book.xovUndoMode, w:Range('R2C2').Text, tostring(book:xovUndoGlobal()), w:Range('R2C2').Text,\n"
      "    tostring(book:xovUndoGlobal()), book.xovUndoMode)\n");
  EXPECT_EQ(out,
            "2\ttrue\t2110000479\t2110000479\t2110000480\n"
            "false\t1\ttrue\tfalse\tfalse\tfalse\n"
            "false\t2\nfalse\t2\n"
            "1\t99\ttrue\t1\tfalse\t0\n");
}

// A paired scatter chart whose first series has no name writes each name
// over its own series' Y column (the second series' name does not move to
// the first).
TEST_F(ScriptChartDataSheet, APairedScatterNameStaysOverItsOwnSeries) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local c = EditedChart\n"
      "c.TYPE = 9\n"
      "c.SeriesCollection(1).Name = ''\n"
      "c.SeriesCollection(2).Name = '乙'\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "out(cells(book.WorkSheets(1), 1, 2, 5))\n"
      "out(GPH_SETDATATOCHART(book, 2, 0, 0, false), c.SeriesCollection(1).Name, c.SeriesCollection(2).Name)\n");
  EXPECT_EQ(out, ",,,乙\n1\t\t乙\n");
}

// Switching the sub group's worksheet to its sources keeps that
// worksheet's category block and gives it back; a later switch of the main
// worksheet replaces it with the main one's.
TEST_F(ScriptChartDataSheet, EachWorksheetsSwitchKeepsItsOwnCategoryBlock) {
  const std::string out = RunSheet(
      "Application.Name = 'Corvel'\n"
      "editChart()\n"
      "local c = EditedChart\n"
      "c.SeriesCollection(2).ChartGroup = 2\n"
      "local src = CreateObject('OV.DataSheet.1')\n"
      "src.FullName = 'cat.xls'\n"
      "src.WorkSheets(1):Range('R1C1:R3C1').Value = {'北', '南', '西'}\n"
      "c.Categories.Names = src.WorkSheets(1):Range('R1C1:R3C1')\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w1, w2 = book.WorkSheets(1), book.WorkSheets(2)\n"
      "w2:Range('R5C1').Value = '東'\n"
      "out(column(w1, 1, 2, 4, 'PATTERN'), column(w2, 1, 2, 5))\n"
      "out(tostring(GPH_DISPLAYASSOURCENAME(w2, 2)), column(w2, 1, 2, 5), column(w2, 2, 2, 4))\n"
      "GPH_DISPLAYASCHARACTER(w2, 2)\n"
      "out(column(w2, 1, 2, 5), column(w2, 2, 2, 4))\n"
      "out(tostring(GPH_DISPLAYASSOURCENAME(w1, 1)), column(w1, 1, 2, 4))\n"
      "GPH_DISPLAYASCHARACTER(w1, 1)\n"
      "out(column(w1, 1, 2, 5))\n");
  EXPECT_EQ(out,
            "20,20,20\t北,南,西,東\n"
            "true\t=[cat.xls]Sheet1!R1C1,=[cat.xls]Sheet1!R2C1,=[cat.xls]Sheet1!R3C1,東\t2,4,6\n"
            "北,南,西,東\t2,4,6\n"
            "true\t=[cat.xls]Sheet1!R1C1,=[cat.xls]Sheet1!R2C1,=[cat.xls]Sheet1!R3C1\n"
            "北,南,西,\n");
}

// An error of the data sheet passes on to the calling script: series past
// the sheet's 256 columns have no cells to head.
TEST_F(ScriptChartDataSheet, TheSheetsErrorsPassOnToTheScript) {
  const std::string out = RunSheet(
      "editChart()\n"
      "local book = CreateObject('OV.DataSheet.1')\n"
      "GPH_CREATEDATASHEET(book, data(1))\n"
      "local w = book.WorkSheets(1)\n"
      "out(err(GPH_CHANGESERIESCOUNT, w, 1, 2, 300), err(GPH_CHANGESERIESCOUNT, w, 1, 2, 255))\n"
      "out(w:Range('R1C256').ColumnLabel, tostring(w:Range('R1C256').Hidden))\n");
  EXPECT_EQ(out, "80070057\tok nil\n255-値\tfalse\n");
}

INSTANTIATE_TEST_SUITE_P(
    EachLayoutKind, ScriptChartDataSheetLayout,
    ::testing::Values(
        LayoutCase{1, "{2044}", 3,
                   "項目名,1-値,2-値,\n,売上,,\n春,111,211,\n夏,112,212,\n秋,113,213,\n"
                   "false\tfalse\ttrue\ttrue\n2\t棒\tSheet2\t4\tfalse\n"},
        LayoutCase{9, "{1, 2}", 5,
                   "項目名,1-X値,1-Y値,2-X値,2-Y値,\n,,売上,,,\n,111,121,211,221,\n,112,122,212,222,\n"
                   ",113,123,213,223,\ntrue\tfalse\ttrue\ttrue\n2\t対散布図\tSheet2\t0\tfalse\n"},
        LayoutCase{10, "{1, 2}", 4,
                   "項目名,X値,1-Y値,2-Y値,\n,,売上,,\n,111,121,221,\n,112,122,222,\n,113,123,223,\n"
                   "true\tfalse\ttrue\ttrue\n2\t散布図\tSheet2\t0\tfalse\n"},
        LayoutCase{19, "{1, 2, 3}", 7,
                   "項目名,1-X値,1-Y値,1-Z値,2-X値,2-Y値,2-Z値,\n,,,売上,,,,\n,111,121,131,211,221,231,\n"
                   ",112,122,132,212,222,232,\n,113,123,133,213,223,233,\ntrue\tfalse\ttrue\ttrue\n"
                   "2\t3D散布図\tSheet2\t0\tfalse\n"},
        LayoutCase{15, "{1092, 2094, 2095, 1093}", 9,
                   "項目名,1-始値,1-高値,1-安値,1-終値,2-始値,2-高値,2-安値,2-終値,\n,,,,売上,,,,,\n"
                   "春,111,121,131,141,211,221,231,241,\n夏,112,122,132,142,212,222,232,242,\n"
                   "秋,113,123,133,143,213,223,233,243,\nfalse\tfalse\ttrue\ttrue\n2\t株価\tSheet2\t4\tfalse\n"}));

}  // namespace
}  // namespace mavo::host
