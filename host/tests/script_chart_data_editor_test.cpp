// The chart data editor's commands on the data sheet it hands over: cut,
// copy, delete, paste, line insert and delete with their undo units, undo
// and its disposal, the greying of the editor's shortcut menu and the
// building of that menu, and the editor's error message for every failure.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_series_fixture.h"

namespace mavo::host {
namespace {

class ScriptChartDataEditor : public testing::ChartSeriesTest {};

// book(rows): a data sheet whose column 1 holds '行1'.. and column 2 the
// row numbers times 10, held by the editor; col(w, c, from, to): a column's
// texts joined by ','; boxes(): the first lines of the message boxes shown
// since the last look.
constexpr char kEditorHelpers[] =
    "local function book(rows)\n"
    "  local b = CreateObject('OV.DataSheet.1')\n"
    "  local w = b.WorkSheets(1)\n"
    "  local names, values = {}, {}\n"
    "  for r = 1, rows do names[r] = '行' .. r values[r] = r * 10 end\n"
    "  w:Range('R1C1:R' .. rows .. 'C1').Value = names\n"
    "  w:Range('R1C2:R' .. rows .. 'C2').Value = values\n"
    "  return b, w\n"
    "end\n"
    "local function col(w, c, from, to)\n"
    "  local t = {}\n"
    "  for r = from, to do t[#t + 1] = w:Range('R' .. r .. 'C' .. c).Text end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for text in journal():gmatch('Msg%a+%.Static1%.Caption=([^|]*)') do t[#t + 1] = text end\n"
    "  return table.concat(t, '/')\n"
    "end\n";

// Cut and copy start no undo unit; delete, paste, line insert and line
// delete start one before they change the sheet; undo goes back one unit
// and the series switch discards them all.
TEST_F(ScriptChartDataEditor, EditingCommandsWorkOnTheSelectionOrTheCurrentCellWithTheirUndoUnits) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "local b, w = book(6)\n"
      "GRH_DE_SETSHEET(b)\n"
      "w:Range('R2C1'):Activate()\n"
      "GRH_DE_COPY()\n"
      "out(b.xovUndoMode, tostring(b.ClpIsCvlData), tostring(b.ClpCanPaste))\n"
      "w:Range('R2C2:R3C2'):Select()\n"
      "GRH_DE_CUT()\n"
      "out(b.xovUndoMode, col(w, 2, 1, 4))\n"
      "w:Range('R5C2'):Activate()\n"
      "GRH_DE_PASTE()\n"
      "out(b.xovUndoMode, col(w, 2, 1, 7))\n"
      "GRH_DE_DELETE()\n"
      "out(b.xovUndoMode, col(w, 2, 1, 7))\n"
      "w:Range('R3C1'):Activate()\n"
      "GRH_DE_LINEINSERT()\n"
      "out(b.xovUndoMode, col(w, 1, 1, 8), col(w, 2, 1, 8))\n"
      "w:Range('R1C1:R2C2'):Select()\n"
      "GRH_DE_LINEDELETE()\n"
      "out(b.xovUndoMode, col(w, 1, 1, 6))\n"
      "GRH_DE_UNDO()\n"
      "out(b.xovUndoMode, col(w, 1, 1, 7))\n"
      "GRH_DE_UNDO()\n"
      "out(b.xovUndoMode, col(w, 1, 1, 7), col(w, 2, 1, 7))\n"
      "GRH_DE_SETKEIRETU(7)\n"
      "out(b.xovUndoMode, boxes())\n");
  EXPECT_EQ(out,
            "0\ttrue\ttrue\n"
            "0\t10,,,40\n"
            "1\t10,,,40,20,30,\n"
            "2\t10,,,40,,30,\n"
            "3\t行1,行2,,行3,行4,行5,行6,\t10,,,,40,,30,\n"
            "4\t,行3,行4,行5,行6,\n"
            "3\t行1,行2,,行3,行4,行5,行6\n"
            "2\t行1,行2,行3,行4,行5,行6,\t10,,,40,,30,\n"
            "0\t\n");
}

// The sheet's own cells paste as values only (their patterns stay behind);
// another program's text pastes as cells, numbers as numbers.
TEST_F(ScriptChartDataEditor, OwnCellsPasteAsValuesAndTextAsCells) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "local b, w = book(3)\n"
      "w:Range('R1C2').CellStyle.PATTERN = 20\n"
      "GRH_DE_SETSHEET(b)\n"
      "w:Range('R1C1:R1C2'):Select()\n"
      "GRH_DE_COPY()\n"
      "w:Range('R3C4'):Activate()\n"
      "GRH_DE_PASTE()\n"
      "out(w:Range('R3C4').Text, w:Range('R3C5').Value, w:Range('R3C5').CellStyle.PATTERN, w:Range('R1C2').CellStyle.PATTERN)\n"
      "offerText('東京\\t1.5\\r\\n大阪\\t-2\\r\\n')\n"
      "out(tostring(b.ClpIsCvlData), tostring(b.ClpCanPaste))\n"
      "w:Range('R5C1'):Activate()\n"
      "GRH_DE_PASTE()\n"
      "out(col(w, 1, 5, 6), w:Range('R5C2').Value + w:Range('R6C2').Value, b.xovUndoMode)\n");
  EXPECT_EQ(out,
            "行1\t10\t0\t20\n"
            "false\ttrue\n"
            "東京,大阪\t-0.5\t2\n");
}

// A failing member shows the data editor's error message and the script
// goes on; with no sheet held the commands show it and do nothing; the
// held sheet is the last one given.
TEST_F(ScriptChartDataEditor, FailuresShowTheEditorsMessageAndASecondSheetReplacesTheFirst) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "journal()\n"
      "GRH_DE_DELETE()\n"
      "GRH_DE_UNDO()\n"
      "local m = boxes()\n"
      "local one = m:match('^[^/]*')\n"
      "out(one, m == one .. '/' .. one)\n"
      "local first, w1 = book(2)\n"
      "local second, w2 = book(2)\n"
      "GRH_DE_SETSHEET(first)\n"
      "GRH_DE_SETSHEET(second)\n"
      "w2:Range('R1C1'):Activate()\n"
      "GRH_DE_DELETE()\n"
      "out(col(w1, 1, 1, 2), col(w2, 1, 1, 2), first.xovUndoMode, second.xovUndoMode, boxes())\n"
      "w2:Range('R65536C1').Value = '最後'\n"
      "GRH_DE_LINEINSERT()\n"
      "out(second.xovUndoMode, w2:Range('R65536C1').Text, boxes() == one)\n"
      "GRH_DE_SYNTAXERRORMSG(3)\n"
      "out(boxes() == one)\n"
      "GRH_DE_RELEASESHEET()\n"
      "GRH_DE_COPY()\n"
      "out(boxes() == one)\n");
  EXPECT_EQ(out,
            "データを編集できませんでした。\ttrue\n"
            "行1,行2\t,行2\t0\t1\t\n"
            "2\t最後\ttrue\n"
            "true\n"
            "true\n");
}

// Items 7 and 8 are greyed in row 1, item 5 follows the clipboard and item
// 10 the undo units.
TEST_F(ScriptChartDataEditor, TheShortcutMenuIsGreyedByTheRowTheClipboardAndTheUndoUnits) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "GRH_DE_REGISTSHORTCUTMENU()\n"
      "local menu = Application.MenuBars('データ編集')\n"
      "local function state()\n"
      "  local t = {}\n"
      "  for _, i in ipairs({5, 7, 8, 10}) do t[#t + 1] = menu.Menus(i).Enabled and '1' or '0' end\n"
      "  return table.concat(t)\n"
      "end\n"
      "local b, w = book(4)\n"
      "GRH_DE_CHECKGRAYOUTMODE(menu, b)\n"
      "out(state())\n"
      "w:Range('R3C1'):Activate()\n"
      "b:xovUndoStartGlobal()\n"
      "GRH_DE_CHECKGRAYOUTMODE(menu, b)\n"
      "out(state())\n"
      "w:Range('R1C1:R2C2'):Select()\n"
      "b:xovUndoDisposeGlobal()\n"
      "w:Range('R2C2'):Copy()\n"
      "GRH_DE_CHECKGRAYOUTMODE(menu, b)\n"
      "out(state())\n"
      "w:Range('R2C1:R3C2'):Select()\n"
      "GRH_DE_CHECKGRAYOUTMODE(menu, b)\n"
      "out(state())\n");
  EXPECT_EQ(out,
            "0000\n"
            "0111\n"
            "1000\n"
            "1110\n");
}

// The editor's shortcut menu bar: seven items with their captions, status
// texts and the system project's macros, separators after the first, the
// fourth and the sixth.
TEST_F(ScriptChartDataEditor, TheShortcutMenuBarHoldsTheSevenItemsAndThreeSeparators) {
  const std::string out = RunSeries(
      "GRH_DE_REGISTSHORTCUTMENU()\n"
      "local menus = Application.MenuBars('データ編集').Menus\n"
      "out(menus.Count)\n"
      "for i = 1, menus.Count do\n"
      "  local item = menus(i)\n"
      "  out(i, item.TYPE, item.Caption, item.Message, item.Macros.Name)\n"
      "end\n");
  EXPECT_EQ(out,
            "10\n"
            "1\t1\tﾃﾞｰﾀ消去(&B)\tﾃﾞｰﾀを消去します\tDataEdit1\n"
            "2\t3\t\t\t\n"
            "3\t1\t切り取り(&T)\tﾃﾞｰﾀを切り取ります\tDataEdit2\n"
            "4\t1\tｺﾋﾟｰ(&C)\tﾃﾞｰﾀをｺﾋﾟｰします\tDataEdit3\n"
            "5\t1\t貼り付け(&P)\tｸﾘｯﾌﾟﾎﾞｰﾄﾞからﾃﾞｰﾀを貼り付けます\tDataEdit4\n"
            "6\t3\t\t\t\n"
            "7\t1\t項目行挿入(&I)\t項目行を挿入します\tDataEdit5\n"
            "8\t1\t項目行削除(&D)\t項目行を削除します\tDataEdit6\n"
            "9\t3\t\t\t\n"
            "10\t1\t取り消し(&U)\t前の操作を取り消します\tDataEdit7\n");
}

// At a user's size: 30,000 rows of Japanese names move down by one line
// and back up, the last one kept.
TEST_F(ScriptChartDataEditor, ThirtyThousandRowsMoveDownAndUpByALine) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "local b, w = book(30000)\n"
      "GRH_DE_SETSHEET(b)\n"
      "w:Range('R2C1'):Activate()\n"
      "GRH_DE_LINEINSERT()\n"
      "out(w.End.RowNo, w:Range('R2C1').Text, w:Range('R3C1').Text, w:Range('R30001C1').Text, w:Range('R30001C2').Text)\n"
      "GRH_DE_LINEDELETE()\n"
      "out(w.End.RowNo, w:Range('R2C1').Text, w:Range('R30000C1').Text, b.xovUndoMode)\n");
  EXPECT_EQ(out,
            "30001\t\t行2\t行30000\t300000\n"
            "30000\t行2\t行30000\t2\n");
}

// The data editor's four do-nothing entries return at once: no box, no
// change to the held sheet.
TEST_F(ScriptChartDataEditor, TheDoNothingEntriesReturnAtOnce) {
  const std::string out = RunSeries(
      std::string(kEditorHelpers) +
      "local b, w = book(2)\n"
      "GRH_DE_SETSHEET(b)\n"
      "journal()\n"
      "for _, f in ipairs({CVL_LOADCOMMANDLIBRARY, CVL_UNLOADCOMMANDLIBRARY, GRH_DE_PASTERANGEBEFORE, GRH_DE_PASTERANGEAFTER}) do\n"
      "  out(err(f, b))\n"
      "end\n"
      "out(boxes(), b.xovUndoMode, col(w, 1, 1, 2))\n");
  EXPECT_EQ(out, "ok nil\nok nil\nok nil\nok nil\n\t0\t行1,行2\n");
}

}  // namespace
}  // namespace mavo::host
