// Ruled lines drawn from a script with the maker: the rows the box and its
// partition give the lines, one undo step taking them back, the saved file
// keeping them, a box divided equally or by interval, the last line repeated
// at the caret, rows of a table made taller and shorter, ready-made tables,
// and the printed
// page showing them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/printed_page.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {


// Each cell's text as the document's cell list gives it (line, index,
// column: text); a cell without horizontals runs down the table.
const char* const kCells =
    "local function cells()\n"
    "  local t = {}\n"
    "  local list = doc.KeisenCellContents\n"
    "  for i = 1, list.Count do\n"
    "    local c = list:Item(i)\n"
    "    t[#t + 1] = string.format('%d,%d,%d:%s', c.Ldp, c.Index, c.Column, c.Text)\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

// Each line's letters as the caret reads them, column by column up to the
// line's end, the lines joined by '|'.
const char* const kLetters =
    "local function lines(n)\n"
    "  local t = {}\n"
    "  for r = 1, n do\n"
    "    local s = ''\n"
    "    for c = 1, 12 do\n"
    "      cur.Row = r; cur.Column = c\n"
    "      local ch = cur:GetCharacter()\n"
    "      if ch == nil then break end\n"
    "      s = s .. tostring(ch)\n"
    "    end\n"
    "    t[#t + 1] = s\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

// verts(r): the columns where line r's row has a vertical line; box(r1, c1,
// r2, c2): a box drawn by the maker the script puts into mk.
const char* const kVertsAndBox =
    "local mk\n"
    "local function verts(r)\n"
    "  local t = {}\n"
    "  for c = 1, 90 do\n"
    "    cur.Row = r; cur.Column = c\n"
    "    local s = p:HasKeisenPiece()\n"
    "    if type(s) == 'table' and (s[1] or s[2]) then t[#t + 1] = tostring(c) end\n"
    "  end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function box(r1, c1, r2, c2)\n"
    "  cur.Row = r1; cur.Column = c1; mk:SetStartPosition()\n"
    "  cur.Row = r2; cur.Column = c2; mk:SetEndPosition()\n"
    "  return mk:Draw()\n"
    "end\n";

// narrow(r, c1, c2): a column narrowed on row r from column c1 to c2 by the
// modifier md the snippet makes: the answers of its start, end and Modify,
// the width it spanned and the state after.
const char* const kNarrow =
    "local md = ed:CreateKeisenModify(1, 1)\n"
    "md.Operation = 2\n"
    "md.ExecMode = 2\n"
    "local function narrow(r, c1, c2)\n"
    "  cur.Row = r; cur.Column = c1\n"
    "  local a = md:SetStartPosition()\n"
    "  cur.Column = c2\n"
    "  local b = md:SetEndPosition()\n"
    "  local width = md.ChangeWidth\n"
    "  local m = md:Modify()\n"
    "  return string.format('%d %d %d, width %d, state %d', a, b, m, width, md.State)\n"
    "end\n";

// The snippets above, the text typed, the boxes drawn (their answers put
// out as 'drawn') and the maker let go; before and original keep the text
// and the cells as drawn.
std::string TablesDrawn(const std::string& text, const std::string& boxes) {
  return std::string(kCells) + kVertsAndBox + testing::kTextOf + "ed:Insert('" + text +
         "')\n"
         "mk = ed:CreateKeisenMake(1)\n"
         "out('drawn', " +
         boxes +
         ")\n"
         "mk:Delete()\n"
         "local before, original = text(), cells()\n";
}

class ScriptKeisenDraw : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string("local doc = Control.Document\n"
                                             "local ed, cur = doc.Edit, doc.Cursor\n"
                                             "local p = doc.Present\n") +
                                     testing::kRuledRowsOf + script,
                                 "=keisendraw");
  }
  // Runs script, prints page 1 to a PDF and answers the script's output with
  // what read makes of the printed file.
  template <class Read>
  auto RunAndPrint(const std::string& script, Read read) {
    const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_keisen_printed.pdf");
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out =
        Run(script + "out('print', doc:PrintOut(1, 1, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n");
    platform::ClearPrintDestination();
    auto seen = read(pdf);
    std::filesystem::remove(pdf);
    return std::pair{out, seen};
  }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptKeisenDraw, ABoxWithAPartitionIsDrawnUndoneRedoneAndKeptByTheFile) {
  const std::string path = home_.folder() + "/box.omd";
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "cur.Row = 2; cur.Column = 2\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "out('start', mk:SetStartPosition(), mk.State)\n"
      "cur.Row = 3; cur.Column = 5\n"
      "mk.Partitions:Add()\n"
      "cur.Row = 5; cur.Column = 9\n"
      "out('end', mk:SetEndPosition(), mk.State, mk.Partitions.Count)\n"
      "out('draw', mk:Draw(), mk.State)\n"
      "out('drawn', rows(6))\n"
      "doc:Undo()\n"
      "out('undone', rows(6))\n"
      "doc:Redo()\n"
      "out('redone', rows(6))\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', rows(6))\n");
  EXPECT_EQ(out,
            "start\t0\t2\n"
            "end\t0\t3\t1\n"
            "draw\t0\t1\n"
            // The box's top edge, its sides, the partition's horizontal and its bottom edge.
            "drawn\t- 0110 1110 1100 1010 -\n"
            "undone\t- - - - - -\n"
            "redone\t- 0110 1110 1100 1010 -\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t- 0110 1110 1100 1010 -\n");
}

TEST_F(ScriptKeisenDraw, TheRuledLineCommandsAreExecutableOnlyInTheTextOfARuledCell) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 9\n"
      "mk:SetEndPosition()\n"
      "out('draw', mk:Draw())\n"
      "mk:Delete()\n"
      "local function at(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  return string.format('%d %08X %08X', doc.Present:IsExecutable(400), ed:IsExecutable(401), "
      "ed:IsExecutable(402))\n"
      "end\n"
      "out('in a cell', at(2, 2))\n"
      "out('a blank column', at(2, 5))\n"
      "out('plain line', at(4, 2))\n"
      "out('other command', doc.Present:IsExecutable(7))\n");
  EXPECT_EQ(out,
            "draw\t0\n"
            "in a cell\t0 00000000 00000000\n"
            "a blank column\t2 01011163 01011164\n"
            "plain line\t2 01011163 01011164\n"
            "other command\t0\n");
}

TEST_F(ScriptKeisenDraw, AnErasedBoxLeavesItsPartitionAndAStraightLineTakesOneRow) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "local function draw(r0, c0, r1, c1, pr, pc)\n"
      "  cur.Row = r0; cur.Column = c0; mk:SetStartPosition()\n"
      "  if pr then cur.Row = pr; cur.Column = pc; mk.Partitions:Add() end\n"
      "  cur.Row = r1; cur.Column = c1; mk:SetEndPosition()\n"
      "  return mk:Draw()\n"
      "end\n"
      "out('box', draw(2, 2, 5, 9, 3, 5), rows(6))\n"
      "mk.ExecMode = 2\n"
      "out('erased', draw(2, 2, 5, 9), rows(6))\n"
      "mk.ExecMode = 1\n"
      "out('line', draw(6, 1, 6, 6), rows(6))\n");
  EXPECT_EQ(out,
            "box\t0\t- 0110 1110 1100 1010 -\n"
            // Only the partition's cross is left: its vertical and its horizontal.
            "erased\t0\t- 0100 1110 1100 1000 -\n"
            "line\t0\t- 0100 1110 1100 1000 0010\n");
}

TEST_F(ScriptKeisenDraw, ARectangleIsDividedEquallyOrByInterval) {
  const std::string out = Run(
      "ed:Insert('a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\\ni\\nj')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "local function box(r0, r1)\n"
      "  cur.Row = r0; cur.Column = 1; mk:SetStartPosition()\n"
      "  cur.Row = r1; cur.Column = 9; mk:SetEndPosition()\n"
      "  return mk:Draw()\n"
      "end\n"
      // Rows 1 to 8 in three parts: lines every two rows, the last part the longest.
      "mk.LineDivideType = 1\n"
      "mk.LineDivideEqually = 3\n"
      "out('equal', box(1, 8), rows(9))\n"
      "out('reset', mk.LineDivideType, mk.LineDivideEqually)\n"
      "doc:Undo()\n"
      "out('undone', rows(9))\n"
      // Every second row over four rows: one line between.
      "mk.LineDivideType = 2\n"
      "mk.LineDivideInterval = 2\n"
      "out('interval', box(2, 6), rows(9))\n");
  EXPECT_EQ(out,
            "equal\t0\t0110 1100 1110 1100 1110 1100 1100 1010 -\n"
            "reset\t0\t2\n"
            "undone\t- - - - - - - - -\n"
            "interval\t0\t- 0110 1100 1110 1100 1010 - - -\n");
}

TEST_F(ScriptKeisenDraw, TheLastLineRepeatsAtTheCaretWithinItsSpan) {
  const std::string out = Run(
      "ed:Insert('a\\nb\\nc\\nd\\ne\\nf')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 1\n"
      // An end on the start is no figure: nothing to draw, nothing to repeat.
      "mk:SetStartPosition(); mk:SetEndPosition()\n"
      "out('one point', mk.State, mk:Draw(), rows(6))\n"
      "out('nothing yet', mk:Repeat(), mk.State)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 1; cur.Column = 8\n"
      "mk:SetEndPosition()\n"
      "out('line', mk:Draw(), rows(6))\n"
      "cur.Row = 3; cur.Column = 4\n"
      "out('repeat', mk:Repeat(), mk.State, rows(6))\n"
      "doc:Undo()\n"
      "out('undone', rows(6))\n"
      "cur.Row = 5; cur.Column = 12\n"
      "out('outside', mk:Repeat(), mk.State, rows(6))\n"
      // A rectangle is not repeated.
      "cur.Row = 2; cur.Column = 1; mk:SetStartPosition()\n"
      "cur.Row = 4; cur.Column = 5; mk:SetEndPosition(); mk:Draw()\n"
      "cur.Row = 6; cur.Column = 1\n"
      "out('box', mk:Repeat(), rows(6))\n");
  EXPECT_EQ(out,
            "one point\t1\t0\t- - - - - -\n"
            "nothing yet\t16842753\t1\n"
            "line\t0\t0010 - - - - -\n"
            "repeat\t0\t1\t0010 - 0010 - - -\n"
            "undone\t0010 - - - - -\n"
            // 0x01011772: the place is not on the line's columns.
            "outside\t16848754\t1\t0010 - - - - -\n"
            "box\t16842753\t0010 0110 1100 1010 - -\n");
}

TEST_F(ScriptKeisenDraw, AModifierInsertsAndDeletesRowsOfATableInOneUndoStepEach) {
  const std::string path = home_.folder() + "/rows.omd";
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 2; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 4; cur.Column = 9; mk:SetEndPosition()\n"
      "out('box', mk:Draw(), rows(6))\n"
      "mk:Delete()\n"
      "local md = ed:CreateKeisenModify(1, 1)\n"
      "out('modifier', md.Operation, md.ExecMode, md.ChangeWidth)\n"
      "cur.Row = 3; cur.Column = 3\n"
      "out('start', md:SetStartPosition(), md.State)\n"
      "cur.Row = 4\n"
      "out('end', md:SetEndPosition(), md.State)\n"
      "out('taller', md:Modify(), md.State, rows(9))\n"
      "doc:Undo()\n"
      "out('undone', rows(9))\n"
      "md.ExecMode = 2\n"
      "cur.Row = 3; cur.Column = 3; md:SetStartPosition()\n"
      "md:SetEndPosition()\n"
      "out('shorter', md:Modify(), rows(6))\n"
      "doc:Undo()\n"
      "md.ExecMode = 1\n"
      "cur.Row = 3; cur.Column = 3; md:SetStartPosition()\n"
      "cur.Row = 4; md:SetEndPosition(); md:Modify()\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', rows(9))\n");
  EXPECT_EQ(out,
            "box\t0\t- 0110 1100 1010 - -\n"
            "modifier\t1\t1\t0\n"
            "start\t0\t2\n"
            "end\t0\t3\n"
            // Two lines after the third, carrying its verticals.
            "taller\t0\t1\t- 0110 1100 1100 1100 1010 - - -\n"
            "undone\t- 0110 1100 1010 - - - - -\n"
            "shorter\t0\t- 0110 1010 - - -\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t- 0110 1100 1100 1100 1010 - - -\n");
}

TEST_F(ScriptKeisenDraw, AModifierWidensAndNarrowsAColumnOfATableInOneUndoStepEach) {
  const std::string out = Run(
      std::string(kVertsAndBox) +
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend\\n\\nwide\\nbox')\n"
      "local function table3() return verts(1) .. ' ' .. verts(2) .. ' ' .. verts(3) .. ' ' .. verts(4) end\n"
      "local function starts(lo, hi)\n"
      "  local t = {}\n"
      "  local list = doc.KeisenCellContents\n"
      "  for i = 1, list.Count do\n"
      "    local c = list:Item(i)\n"
      "    if c.Ldp >= (lo or 0) and c.Ldp <= (hi or 2) then t[#t + 1] = string.format('%d,%d,%d', c.Ldp, c.Index, c.Column) end\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "out('table', box(1, 2, 3, 9), box(1, 5, 3, 5), table3(), starts())\n"
      // A box running to the row's end leaves no room to widen.
      "out('wide', box(6, 2, 7, 60))\n"
      "local function wide() return verts(6) .. verts(7) .. starts(5, 6) end\n"
      "local before = wide()\n"
      "mk:Delete()\n"
      "local md = ed:CreateKeisenModify(1, 1)\n"
      "md.Operation = 2\n"
      "local function modify(r, c1, c2)\n"
      "  cur.Row = r; cur.Column = c1\n"
      "  local a = md:SetStartPosition()\n"
      "  cur.Column = c2\n"
      "  local b = md:SetEndPosition()\n"
      "  return a .. ' ' .. b .. ' ' .. md:Modify()\n"
      "end\n"
      "out('modifier', md.Operation, md.ExecMode, md.ColumnOperation)\n"
      "out('off the table', modify(4, 1, 2), md.State)\n"
      // Two columns from column 3 on: every line of the table, not only the caret's.
      "out('wider', modify(2, 3, 4), table3(), starts())\n"
      "doc:Undo()\n"
      "out('undone', table3(), starts())\n"
      "md.ExecMode = 2\n"
      "out('narrower', modify(3, 3, 3), table3(), starts())\n"
      "md.ExecMode = 1\n"
      "out('no room', modify(6, 4, 6), md.State, wide() == before)\n"
      // Started on the line at column 5 with the option: the line stays and a copy opens a new column.
      "doc:Undo()\n"
      "cur.Row = 2; cur.Column = 5; md:SetStartPosition(); md.ExecOption = 0\n"
      "cur.Column = 6; md:SetEndPosition()\n"
      "out('copied', md:Modify(), table3(), starts())\n"
      // Across rows: only the rows between start and end move.
      "doc:Undo()\n"
      "md.ColumnOperation = 2\n"
      "out('one row', modify(2, 3, 4), md.ColumnOperation, table3())\n");
  EXPECT_EQ(out,
            "table\t0\t0\t2,5,9 2,5,9 2,5,9 \t0,0,0 0,1,18 1,1,4 1,2,10\n"
            "wide\t0\n"
            "modifier\t2\t1\t1\n"
            // 0x010117D7: a column change starts on a ruled line.
            "off the table\t16848855 0 0\t1\n"
            // The lines at columns 5 and 9 two columns further right; the cells right of column 3 follow.
            "wider\t0 0 0\t2,7,11 2,7,11 2,7,11 \t0,0,0 0,1,22 1,1,4 1,2,14\n"
            "undone\t2,5,9 2,5,9 2,5,9 \t0,0,0 0,1,18 1,1,4 1,2,10\n"
            // Column 3 taken out: the lines right of it one column to the left.
            "narrower\t0 0 0\t2,4,8 2,4,8 2,4,8 \t0,0,0 0,1,16 1,1,4 1,2,8\n"
            // 0x010117D6: the table would pass the row's end; the engine is back at its start.
            "no room\t0 16848854 0\t1\ttrue\n"
            "copied\t0\t2,5,7,11 2,5,7,11 2,5,7,11 \t0,0,0 0,1,22 1,1,4 1,2,10 1,3,14\n"
            "one row\t0 0 0\t2\t2,5,9 2,7,11 2,5,9 \n");
}

TEST_F(ScriptKeisenDraw, AReadyMadeTableIsDrawnBelowTheCaretLineInOneUndoStep) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('form 1', mk:DrawRegularForm(1, 3, 2, 255), rows(6))\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('ruled line', mk:DrawRegularForm(1, 2, 2, 0), rows(6))\n"
      "doc:Undo()\n"
      "out('undone', rows(6))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('form 9', mk:DrawRegularForm(9, 3, 2, 0), rows(6))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('no columns', mk:DrawRegularForm(1, 3, 0, 0), rows(6))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('form 7', mk:DrawRegularForm(7, 2, 4, 0), rows(6))\n");
  EXPECT_EQ(out,
            "form 1\ttrue\t0001 1101 1101 1101 - -\n"
            "ruled line\tfalse\t0001 1101 1101 1101 - -\n"
            "undone\t- - - - - -\n"
            "form 9\tfalse\t- - - - - -\n"
            "no columns\tfalse\t- - - - - -\n"
            "form 7\ttrue\t0001 1101 1101 - - -\n");
}

// A box drawn over text: its top and bottom edges run through the middle of
// their lines and its sides take a full-width column, so the letters there
// give way; the letters between its lines stay in their cells, undo brings
// every letter back and the saved file keeps the cells.
TEST_F(ScriptKeisenDraw, ABoxDrawnOverTextKeepsTheLettersBetweenItsLines) {
  const std::string path = home_.folder() + "/over.omd";
  const std::string out = Run(
      std::string(kLetters) + kCells +
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), rows(4), cells())\n"
      "doc:Undo()\n"
      "out('undone', rows(4), lines(4))\n"
      "doc:Redo()\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', rows(4), cells())\n");
  // Left of the box, one cell down the three lines: "ab", "ij", "qr"; right of
  // it, from half column 18, nothing; inside it, on its middle line, "mnop".
  // "cdefgh" and "stuvwx" stood under the edges, "kl" under the left side.
  EXPECT_EQ(out,
            "drawn\t0\t0110 1100 1010 -\t0,0,0:abijqr 0,1,18: 1,1,4:mnop\n"
            "undone\t- - - -\tabcdefgh|ijklmnop|qrstuvwx|end\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0110 1100 1010 -\t0,0,0:abijqr 0,1,18: 1,1,4:mnop\n");
}

// A ready-made table goes into new lines of its own: the text from the caret
// line on moves below it, letter for letter, and undo, redo and the saved
// file agree.
TEST_F(ScriptKeisenDraw, AReadyMadeTableMovesTheTextFromTheCaretLineBelowItAndLosesNone) {
  struct Case {
    const char* name;
    const char* draw;
    const char* drawn;
  };
  const Case cases[] = {
      {"form 1 on the first line", "cur.Row = 1; cur.Column = 1; return mk:DrawRegularForm(1, 2, 2, 255)",
       "true\t0001 1101 1101 - - - -\t|||abcdefgh|ijklmnop|qrstuvwx|end"},
      {"form 7 on the third line", "cur.Row = 3; cur.Column = 3; return mk:DrawRegularForm(7, 2, 4, 0)",
       "true\t- - 0001 1101 1101 - -\tabcdefgh|ijklmnop||||qrstuvwx|end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = home_.folder() + "/form.omd";
    const std::string out = Run(
        std::string(kLetters) +
        "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
        "local mk = ed:CreateKeisenMake(1)\n"
        "local function draw() " + std::string(c.draw) + " end\n"
        "local drawn = draw()\n"
        "out('drawn', drawn, rows(7), lines(7))\n"
        "doc:Undo()\n"
        "out('undone', rows(7), lines(7))\n"
        "doc:Redo()\n"
        "out('redone', rows(7), lines(7))\n"
        "out('saved', doc:SaveAs('" + path + "'))\n"
        "out('loaded', doc:Load('" + path + "'))\n"
        "out('read', rows(7), lines(7))\n");
    const std::string drawn = c.drawn;
    const std::string rowsAndLines = drawn.substr(drawn.find('\t') + 1);
    EXPECT_EQ(out, "drawn\t" + drawn + "\n" +
                       "undone\t- - - - - - -\tabcdefgh|ijklmnop|qrstuvwx|end|||\n" +
                       "redone\t" + rowsAndLines + "\n" +
                       "saved\t0\n"
                       "loaded\t0\n"
                       "read\t" + rowsAndLines + "\n");
  }
}

// The longest runs of dark pixels along a row and down a column of the printed page.
struct DarkRuns {
  int across = -1;
  int down = -1;
};
DarkRuns LongestDarkRuns(const std::filesystem::path& pdf) {
  const testing::PrintedPage page(pdf);
  if (page.Width() == 0) return {};
  DarkRuns longest{0, 0};
  for (int y = 0; y < page.Height(); ++y) {
    int run = 0;
    for (int x = 0; x < page.Width(); ++x) {
      run = page.Dark(x, y) ? run + 1 : 0;
      longest.across = std::max(longest.across, run);
    }
  }
  for (int x = 0; x < page.Width(); ++x) {
    int run = 0;
    for (int y = 0; y < page.Height(); ++y) {
      run = page.Dark(x, y) ? run + 1 : 0;
      longest.down = std::max(longest.down, run);
    }
  }
  return longest;
}

TEST_F(ScriptKeisenDraw, ThePrintedPageShowsTheBoxDrawnPastTheText) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "no pdftoppm";
  const auto printed = [&](const std::string& drawing) { return RunAndPrint("ed:Insert('abc')\n" + drawing, LongestDarkRuns); };
  const auto [plainOut, plain] = printed("");
  const auto [boxOut, box] = printed(
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 3; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 6; cur.Column = 20\n"
      "out('end', mk:SetEndPosition())\n"
      "out('draw', mk:Draw(), rows(7))\n");
  EXPECT_EQ(plainOut, "print\t0\n");
  EXPECT_EQ(boxOut, "end\t0\ndraw\t0\t- - 0110 1100 1100 1010 -\nprint\t0\n");
  // The box's edges, nineteen columns long, are far longer than any run the text makes.
  EXPECT_GE(plain.across, 0);
  EXPECT_LT(plain.across, 20);
  EXPECT_GT(box.across, 100);
  // Its sides reach over the three lines between its top and bottom edges: more than
  // twice as long as the tallest stroke of a character.
  EXPECT_GT(plain.down, 0);
  EXPECT_GT(box.down, 2 * plain.down);
}

// The dark pixels of the printed page, row by row; empty when it cannot be read.
std::vector<bool> DarkPixels(const std::filesystem::path& pdf) {
  const testing::PrintedPage page(pdf);
  std::vector<bool> dark;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) dark.push_back(page.Dark(x, y));
  }
  return dark;
}

// What a full cell keeps hidden, an element in it too, leaves no ink on the
// printed page: the table whose cell holds "abcd", a hyperlink and "efghzxy"
// prints exactly as the one whose cell holds only "abcd", while one letter
// less in the cell shows on the page.
TEST_F(ScriptKeisenDraw, ThePrintedTableShowsNothingOfWhatACellKeepsHiddenElementsIncluded) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "no pdftoppm";
  const auto printed = [&](const std::string& typing) {
    return RunAndPrint(
        std::string(kVertsAndBox) +
        "ed:Insert('\\n\\n\\n\\nend')\n"
        "mk = ed:CreateKeisenMake(1)\n"
        "box(1, 2, 3, 9); box(1, 5, 3, 5)\n"
        "mk:Delete()\n" +
        typing,
        DarkPixels);
  };
  const auto [shownOut, shown] = printed("cur.Row = 2; cur.Column = 5; ed:Insert('abcd')\n");
  const auto [hiddenOut, hidden] = printed(
      "cur.Row = 2; cur.Column = 5; ed:Insert('xy')\n"
      "cur.Row = 2; cur.Column = 5; ed:Insert('abcdefgh')\n"
      "out('link', ed:InsertHyperlink('QQ', 'http://example.com/', ''))\n"
      "ed:Insert('z')\n");
  const auto [fewerOut, fewer] = printed("cur.Row = 2; cur.Column = 5; ed:Insert('abc')\n");
  EXPECT_EQ(shownOut, "print\t0\n");
  EXPECT_EQ(hiddenOut, "link\ttrue\nprint\t0\n");
  EXPECT_EQ(fewerOut, "print\t0\n");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(std::count(shown.begin(), shown.end(), true), std::count(fewer.begin(), fewer.end(), true))
      << "a letter of the cell shows on the page";
  EXPECT_TRUE(hidden == shown) << "the hidden text and its element print nothing";
}

TEST_F(ScriptKeisenDraw, VerticalsDrawnOneAfterAnotherOnOneTableLeaveEveryRowItsTextThroughTheFile) {
  const std::string path = home_.folder() + "/columns.omd";
  const std::string out = Run(
      std::string(testing::kMakeRange) +
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "local function vertical(c)\n"
      "  cur.Row = 1; cur.Column = c; mk:SetStartPosition()\n"
      "  cur.Row = 3; cur.Column = c; mk:SetEndPosition()\n"
      "  return mk:Draw()\n"
      "end\n" + kCells +
      "for _, c in ipairs({2, 5, 8}) do out('column ' .. c, vertical(c), rows(4), cells()) end\n"
      "doc:Undo(); doc:Undo(); doc:Undo()\n"
      "out('undone', rows(4), cells())\n"
      "doc:Redo(); doc:Redo(); doc:Redo()\n"
      "out('redone', rows(4), cells())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      // Each line's text as a range over it reads it.
      "local lines = {}\n"
      "for r = 1, 4 do lines[#lines + 1] = range(1, r, 1, r, 12):GetString() end\n"
      "out('read', rows(4), cells(), table.concat(lines, ' '))\n");
  // A vertical takes the two half-width letters of its column; every other
  // letter stays on its own line, in the cell it stood in, and the text
  // after the table stays its fourth line.
  EXPECT_EQ(out,
            "column 2\t0\t0100 1100 1000 -\t0,0,0:abijqr 0,1,4:efghmnopuvwx\n"
            "column 5\t0\t0100 1100 1000 -\t0,0,0:abijqr 0,1,4:efghmnopuvwx 0,2,10:\n"
            "column 8\t0\t0100 1100 1000 -\t0,0,0:abijqr 0,1,4:efghmnopuvwx 0,2,10: 0,3,16:\n"
            "undone\t- - - -\t\n"
            "redone\t0100 1100 1000 -\t0,0,0:abijqr 0,1,4:efghmnopuvwx 0,2,10: 0,3,16:\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0100 1100 1000 -\t0,0,0:abijqr 0,1,4:efghmnopuvwx 0,2,10: 0,3,16:\tabefgh ijmnop qruvwx end\n");
}

TEST_F(ScriptKeisenDraw, AMakerWhoseModeARangeSelectionEndedFailsUntilDeletedAndANewOneDraws) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "doc.RangeMode = 1; doc.UnitRange = 1; doc:StartRange(); cur:Right(11); doc.Ranges:Add()\n"
      "doc.RangeMode = 0; doc.Ranges:Clear()\n"
      "local function code(v) return string.format('%08X', v) end\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('start', code(mk:SetStartPosition()), ed.KeisenMakeExist, ed:CreateKeisenMake(1) == mk)\n"
      "cur.Row = 3; cur.Column = 6\n"
      "out('end', code(mk:SetEndPosition()), code(mk:Draw()), code(mk:Repeat()), code(mk:SwitchKeisenCorner()))\n"
      "out('nothing drawn', rows(4))\n"
      "out('delete', mk:Delete(), ed.KeisenMakeExist)\n"
      "local fresh = ed:CreateKeisenMake(1)\n"
      // The old maker's second Delete leaves the new one its mode.
      "out('old delete', mk:Delete(), ed.KeisenMakeExist, fresh.State)\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('fresh start', fresh:SetStartPosition(), fresh.State)\n"
      "cur.Row = 3; cur.Column = 6\n"
      "out('fresh end', fresh:SetEndPosition(), fresh:Draw(), rows(4))\n"
      "fresh:Delete()\n"
      "local mo = ed:CreateKeisenModify(1, 1)\n"
      "doc.RangeMode = 1; doc.RangeMode = 0\n"
      "out('modifier', code(mo:SetStartPosition()), code(mo:SetEndPosition()), code(mo:Modify()), mo:Delete(), "
      "ed.KeisenModifyExist)\n");
  EXPECT_EQ(out,
            "start\t01010001\ttrue\ttrue\n"
            "end\t01010001\t01010001\t01010001\t01010001\n"
            "nothing drawn\t- - - -\n"
            "delete\ttrue\tfalse\n"
            "old delete\ttrue\ttrue\t1\n"
            "fresh start\t0\t2\n"
            "fresh end\t0\t0\t0110 1100 1010 -\n"
            "modifier\t01010001\t01010001\t01010001\ttrue\tfalse\n");
}

// A box standing in the text of a cell goes with the cell's text when a
// column change moves the table's line before the cell, and stays when the
// moved line lies after it; undoing either brings the text and the box back
// as they were.
TEST_F(ScriptKeisenDraw, ABoxInACellsTextMovesWithTheColumnLineBeforeItAndStaysForOneAfterIt) {
  const std::string out = Run(
      std::string(testing::kTextOf) +
      "ed:Insert('aaaaaaaaaaaa\\nbbbbbbbbbbbb\\ncccccccccccc\\ndddddddddddd\\neeeeeeeeeeee\\nffffffffffff\\n')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 6; cur.Column = 20; mk:SetEndPosition()\n"
      "mk:Draw()\n"
      "cur.Row = 1; cur.Column = 8; mk:SetStartPosition()\n"
      "cur.Row = 6; cur.Column = 8; mk:SetEndPosition()\n"
      "mk:Draw()\n"
      "mk:Delete()\n"
      // The box in the text of the left cell, after a letter typed there.
      "cur.Row = 3; cur.Column = 10; ed:Insert('Q')\n"
      "cur.Row = 3; cur.Column = 11\n"
      "doc.FrameSetup.Type = 1\n"
      "local f = doc.LayoutBoxes:Add('f', 40, 30, 3, 3)\n"
      "local left, top = f.Left, f.Top\n"
      "local function cell()\n"
      "  local list = doc.KeisenCellContents\n"
      "  for i = 1, list.Count do\n"
      "    local c = list:Item(i)\n"
      "    if c.Text:find('Q') then return c.Column end\n"
      "  end\n"
      "end\n"
      "local before = text()\n"
      "local md = ed:CreateKeisenModify(1, 1)\n"
      "md.Operation = 2\n"
      "local function move(from, to)\n"
      "  cur.Row = 2; cur.Column = from; md:SetStartPosition()\n"
      "  cur.Column = to; md:SetEndPosition()\n"
      "  return md:Modify()\n"
      "end\n"
      "local function mm(v) return string.format('%.2f', v) end\n"
      "out('made', f.Type, cell(), mm(left), mm(top))\n"
      "out('line after it', move(8, 11), cell(), f.Left == left, f.Top == top)\n"
      "doc:Undo()\n"
      "md:Delete()\n"
      "out('undone', cell(), f.Left == left, text() == before)\n"
      "md = ed:CreateKeisenModify(1, 1)\n"
      "md.Operation = 2\n"
      "out('line before it', move(2, 4), cell(), mm(f.Left - left), f.Top == top)\n"
      "doc:Undo()\n"
      "md:Delete()\n"
      "out('undone', cell(), f.Left == left, f.Top == top, text() == before)\n");
  EXPECT_EQ(out,
            // The cell's line is justified: the gaps after its Japanese characters take the leftover.
            "made\t1\t4\t53.18\t41.84\n"
            "line after it\t0\t4\ttrue\ttrue\n"
            "undone\t4\ttrue\ttrue\n"
            // Three columns further right, the box with the cell's text.
            "line before it\t0\t10\t11.22\ttrue\n"
            "undone\t4\ttrue\ttrue\ttrue\n");
}

// A narrowing may not reach past the row's end: on the last column of a
// table ending there it changes nothing, answers no error and makes no undo
// step (the undo after it takes back the narrowing before), where the column
// before still narrows. A narrowing from an inner line to the column before
// it takes both columns out, the line among them.
TEST_F(ScriptKeisenDraw, ANarrowingPastTheRowsEndChangesNothingAndReportsNoError) {
  const std::string out = Run(
      std::string(kCells) + kVertsAndBox +
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend\\n\\nwide\\nbox')\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "out('drawn', box(1, 2, 3, 9), box(1, 5, 3, 5), box(6, 2, 7, 60))\n"
      "mk:Delete()\n"
      + kNarrow +
      "local original = cells()\n"
      "out('wide', verts(6), original)\n"
      "out('last but one', narrow(6, 39, 39), cells())\n"
      "local narrowed = cells()\n"
      "for _, c in ipairs({40, 41}) do\n"
      "  out('past the end', c, narrow(6, c, c), cells() == narrowed)\n"
      "end\n"
      "doc:Undo()\n"
      "out('undone', cells() == original)\n"
      "out('inner line', narrow(2, 5, 4), verts(1), verts(2), verts(3))\n"
      "doc:Undo()\n"
      "out('undone', verts(1), verts(2), verts(3), cells() == original)\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\t0\n"
            "wide\t2\t0,0,0:abijqr 0,1,18: 1,1,4:mnop 1,2,10: 5,0,0:wibo\n"
            // The box's right edge one column to the left: a cell opens after it.
            "last but one\t0 0 0, width 1, state 1\t0,0,0:abijqr 0,1,18: 1,1,4:mnop 1,2,10: 5,0,0:wibo 5,1,78:\n"
            "past the end\t40\t0 0 0, width 1, state 1\ttrue\n"
            "past the end\t41\t0 0 0, width 1, state 1\ttrue\n"
            "undone\ttrue\n"
            // Columns 4 and 5 out: the line at 5 with them, the edge from 9 to 7.
            "inner line\t0 0 0, width 2, state 1\t2,7\t2,7\t2,7\n"
            "undone\t2,5,9\t2,5,9\t2,5,9\ttrue\n");
}

// Text typed at the first column of an empty cell goes into that cell: the
// cell left of a box at the row's start, and the cells after a vertical
// line. The row stays ruled, one undo takes back each input, and the saved
// file keeps the cells' texts.
TEST_F(ScriptKeisenDraw, TextTypedIntoAnEmptyCellOfABoxStaysInThatCell) {
  const std::string path = home_.folder() + "/typed.omd";
  const std::string out = Run(
      std::string(kCells) + kVertsAndBox +
      "ed:Insert('\\n\\n\\n\\nend')\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "out('drawn', box(1, 2, 3, 9), box(1, 5, 3, 5), rows(5), cells())\n"
      "mk:Delete()\n"
      // Right to left, so that the columns before stay where they were.
      "for _, at in ipairs({{10, 'zw'}, {5, 'xy'}, {1, 'ab'}}) do\n"
      "  cur.Row = 2; cur.Column = at[1]\n"
      "  out('typed', at[1], ed:Insert(at[2]), cur.Row, cur.Column, cells())\n"
      "end\n"
      "doc:Undo()\n"
      "out('undone once', rows(5), cells())\n"
      "doc:Undo(); doc:Undo()\n"
      "out('undone', rows(5), cells())\n"
      "doc:Redo(); doc:Redo(); doc:Redo()\n"
      "out('redone', rows(5), cells())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', rows(5), cells())\n");
  // Column 1 is the first column of the cell left of the box (0,0,0), 5 and
  // 10 those of the box's two cells; the caret stands after the input.
  EXPECT_EQ(out,
            "drawn\t0\t0\t0110 1100 1010 - -\t0,0,0: 0,1,18: 1,1,4: 1,2,10:\n"
            "typed\t10\t0\t2\t12\t0,0,0: 0,1,18: 1,1,4: 1,2,10:zw\n"
            "typed\t5\t0\t2\t7\t0,0,0: 0,1,18: 1,1,4:xy 1,2,10:zw\n"
            "typed\t1\t0\t2\t3\t0,0,0:ab 0,1,18: 1,1,4:xy 1,2,10:zw\n"
            "undone once\t0110 1100 1010 - -\t0,0,0: 0,1,18: 1,1,4:xy 1,2,10:zw\n"
            "undone\t0110 1100 1010 - -\t0,0,0: 0,1,18: 1,1,4: 1,2,10:\n"
            "redone\t0110 1100 1010 - -\t0,0,0:ab 0,1,18: 1,1,4:xy 1,2,10:zw\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0110 1100 1010 - -\t0,0,0:ab 0,1,18: 1,1,4:xy 1,2,10:zw\n");
}

// Typing into the cell left of a box, whose text runs down the table two
// letters a row line: each input pushes the cell's text on into the pieces
// below, and the caret goes with what was typed, so the next letter follows
// it, on the row line it went to. Undo takes each input back.
TEST_F(ScriptKeisenDraw, TheCaretGoesWithTextTypedIntoACellWhoseTextRunsOnBelow) {
  const std::string out = Run(
      TablesDrawn("abcdefgh\\nijklmnop\\nqrstuvwx\\nend", "box(1, 2, 3, 9), box(1, 5, 3, 5)") +
      "out('table', before, original)\n"
      "for _, at in ipairs({{1, 1, 'ZY'}, {0, 0, 'X'}, {2, 1, 'W'}, {0, 0, 'V'}}) do\n"
      "  if at[1] > 0 then cur.Row = at[1]; cur.Column = at[2] end\n"
      "  out('typed', at[3], ed:Insert(at[3]), cur.Row, text(), cells())\n"
      "end\n"
      "for _ = 1, 4 do doc:Undo() end\n"
      "out('undone', text() == before, cells() == original)\n");
  // X comes after ZY though the cell's first piece is full, W goes where it
  // was put and V after it.
  EXPECT_EQ(out,
            "drawn\t0\t0\n"
            "table\tab/ ij/mnop/ qr end\t0,0,0:abijqr 0,1,18: 1,1,4:mnop 1,2,10:\n"
            "typed\tZY\t0\t1\tZY ab/mnop/ ij/qr end\t0,0,0:ZYabij 0,1,18: 1,1,4:mnop 1,2,10:\n"
            "typed\tX\t0\t2\tZY Xamnop/ b/ij/qr end\t0,0,0:ZYXab 0,1,18: 1,1,4:mnop 1,2,10:\n"
            "typed\tW\t0\t2\tZY WXmnop/ ab/ij/qr end\t0,0,0:ZYWXab 0,1,18: 1,1,4:mnop 1,2,10:\n"
            "typed\tV\t0\t2\tZY WVmnop/ Xab/ij/qr end\t0,0,0:ZYWVXa 0,1,18: 1,1,4:mnop 1,2,10:\n"
            "undone\ttrue\ttrue\n");
}

// Typing more into a one-line cell than the row lets it show: the text runs
// on into what the cell keeps hidden, and the caret stays in that cell after
// what was typed, so the next letter follows it, not into the cell beside
// it, and the saved file keeps the whole text.
TEST_F(ScriptKeisenDraw, TheCaretStaysInACellWhoseTypedTextRunsOnIntoHiddenText) {
  const std::string path = home_.folder() + "/overflow.omd";
  const std::string out = Run(
      std::string(kCells) + kVertsAndBox + testing::kTextOf +
      "ed:Insert('\\n\\n\\n\\nend')\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "out('drawn', box(1, 2, 3, 9), box(1, 5, 3, 5))\n"
      "mk:Delete()\n"
      "for _, at in ipairs({{5, 'xy'}, {5, 'abcdefgh'}, {0, 'Z'}, {0, 'W'}}) do\n"
      "  if at[1] > 0 then cur.Row = 2; cur.Column = at[1] end\n"
      "  out('typed', at[2], ed:Insert(at[2]), cur.Row, cur.Column, cells(), text())\n"
      "end\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', rows(5), cells(), text())\n");
  // The cell between the box's edge and its inner line shows four letters;
  // the caret stands at the column after them while the rest is hidden.
  EXPECT_EQ(out,
            "drawn\t0\t0\n"
            "typed\txy\t0\t2\t7\t0,0,0: 0,1,18: 1,1,4:xy 1,2,10:\t xy  /end\n"
            "typed\tabcdefgh\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefghxy  /end\n"
            "typed\tZ\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefghZxy  /end\n"
            "typed\tW\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefghZWxy  /end\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0110 1100 1010 - -\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefghZWxy  /end\n");
}

// BackSpace and Delete from a script with the caret after letters a one-line
// cell keeps hidden: each takes the letters beside the caret's place, never
// the shown letter of its column, and Delete stops at the cell's end rather
// than going on into the text after the table. One undo brings back the last
// deletion; the saved file keeps what is left.
TEST_F(ScriptKeisenDraw, DeletingAtACaretInTheHiddenTextOfACellTakesTheLettersBesideIt) {
  const std::string path = home_.folder() + "/hidden.omd";
  const std::string out = Run(
      std::string(kCells) + kVertsAndBox + testing::kTextOf +
      "ed:Insert('\\n\\n\\n\\nend')\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "out('drawn', box(1, 2, 3, 9), box(1, 5, 3, 5))\n"
      "mk:Delete()\n"
      "cur.Row = 2; cur.Column = 5; ed:Insert('xy')\n"
      "cur.Row = 2; cur.Column = 5; ed:Insert('abcdefgh')\n"
      "for _, op in ipairs({{'BackSpace', 2}, {'Delete', 1}, {'Delete', 3}}) do\n"
      "  out(op[1], op[2], ed[op[1]](ed, op[2]), cur.Row, cur.Column, cells(), text())\n"
      "end\n"
      "doc:Undo()\n"
      "out('undone', cur.Row, cur.Column, cells(), text())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', cells(), text())\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\n"
            "BackSpace\t2\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefxy  /end\n"
            "Delete\t1\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefy  /end\n"
            "Delete\t3\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdef  /end\n"
            "undone\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefy  /end\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdefy  /end\n");
}

// The other deletions at such a caret work from its place too: what Delete
// or BackSpace took comes back there with Undelete, DeleteRight takes the
// hidden letters after the caret to the cell's end and DeleteLeft the cell's
// letters before it, shown and hidden; a letter typed after each goes where
// the caret stands.
TEST_F(ScriptKeisenDraw, UndeleteAndTheDeletionsToTheCellsEndsWorkFromTheCaretsPlaceInItsHiddenText) {
  const struct {
    const char* deletion;
    const char* expected;
  } cases[] = {
      {"ed:Delete(1), ed:Undelete(1)", "0\t0\t2\t9\t abcdefghxy  /end\t abcdefghZxy  /end"},
      {"ed:BackSpace(1), ed:Undelete(1)", "0\t0\t2\t9\t abcdefghxy  /end\t abcdefghZxy  /end"},
      {"ed:DeleteRight()", "0\t2\t9\t abcdefgh  /end\t abcdefghZ  /end"},
      {"ed:DeleteLeft()", "0\t2\t5\t xy  /end\t Zxy  /end"},
  };
  for (const auto& c : cases) {
    const std::string out = Run(
        std::string(kCells) + kVertsAndBox + testing::kTextOf +
        "ed:Insert('\\n\\n\\n\\nend')\n"
        "mk = ed:CreateKeisenMake(1)\n"
        "box(1, 2, 3, 9); box(1, 5, 3, 5)\n"
        "mk:Delete()\n"
        "cur.Row = 2; cur.Column = 5; ed:Insert('xy')\n"
        "cur.Row = 2; cur.Column = 5; ed:Insert('abcdefgh')\n"
        "local t = {" + std::string(c.deletion) + "}\n"
        "t[#t + 1] = cur.Row; t[#t + 1] = cur.Column; t[#t + 1] = text()\n"
        "ed:Insert('Z')\n"
        "t[#t + 1] = text()\n"
        "out(table.unpack(t))\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << c.deletion;
  }
}

// An element put in from a script at a caret in a cell's hidden text goes
// to the end of what the cell shows and stays hidden with the text after
// it; the caret keeps its place after "h", so the next letter goes there and
// not into the element, and the saved file gives back the same.
TEST_F(ScriptKeisenDraw, AnElementPutInAtACaretInHiddenTextLeavesTheCaretItsPlaceThroughTheFile) {
  const std::string path = home_.folder() + "/element.omd";
  const std::string out = Run(
      std::string(kCells) + kVertsAndBox + testing::kTextOf +
      "ed:Insert('\\n\\n\\n\\nend')\n"
      "mk = ed:CreateKeisenMake(1)\n"
      "box(1, 2, 3, 9); box(1, 5, 3, 5)\n"
      "mk:Delete()\n"
      "cur.Row = 2; cur.Column = 5; ed:Insert('xy')\n"
      "cur.Row = 2; cur.Column = 5; ed:Insert('abcdefgh')\n"
      "out('link', ed:InsertHyperlink('QQ', 'http://example.com/', ''), cur.Row, cur.Column, cells(), text())\n"
      "out('typed', ed:Insert('z'), cur.Row, cur.Column, cells(), text())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', cells(), text())\n");
  EXPECT_EQ(out,
            "link\ttrue\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdQQefghxy  /end\n"
            "typed\t0\t2\t9\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdQQefghzxy  /end\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t0,0,0: 0,1,18: 1,1,4:abcd 1,2,10:\t abcdQQefghzxy  /end\n");
}

// A narrowing takes its columns out of every row of the table with what
// stands in them: from column 3 to 2 the line at 2 stays, the columns after
// it go with the cell of "mnop" and its text, and the lines right of them
// move in; the cell before the box keeps its text on every row ("qr" stays
// in it) and each row keeps its verticals. One undo brings all back. The
// same over an empty cell takes the cell out and moves the right edge in.
TEST_F(ScriptKeisenDraw, ANarrowingTakesItsColumnsWithTheirCellAndEveryRowKeepsItsOwnCells) {
  const std::string out = Run(
      TablesDrawn("abcdefgh\\nijklmnop\\nqrstuvwx\\nend", "box(1, 2, 3, 9), box(1, 5, 3, 5)") +
      "out('table', verts(1), verts(2), verts(3), before, original)\n"
      + kNarrow +
      "out('cell with text', narrow(2, 3, 2), verts(1), verts(2), verts(3), text(), cells())\n"
      "doc:Undo()\n"
      "out('undone', verts(1), verts(2), verts(3), text() == before, cells() == original)\n"
      "out('empty cell', narrow(2, 6, 8), verts(1), verts(2), verts(3), cells(), text() == before)\n"
      "doc:Undo()\n"
      "out('undone', verts(1), verts(2), verts(3), cells() == original, text() == before)\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\n"
            "table\t2,5,9\t2,5,9\t2,5,9\tab/ ij/mnop/ qr end\t0,0,0:abijqr 0,1,18: 1,1,4:mnop 1,2,10:\n"
            // Columns 3 and 4 (all of "mnop"'s cell) go: the line at 5 to 3, the edge from 9 to 7.
            "cell with text\t0 0 0, width 2, state 1\t2,3,7\t2,3,7\t2,3,7\tab/ ij/ qr end\t"
            "0,0,0:abijqr 0,1,14: 1,1,6:\n"
            "undone\t2,5,9\t2,5,9\t2,5,9\ttrue\ttrue\n"
            // Columns 6 to 8 go: the right edge from 9 to 6, the empty cell with them.
            "empty cell\t0 0 0, width 3, state 1\t2,5,6\t2,5,6\t2,5,6\t0,0,0:abijqr 0,1,12: 1,1,4:mnop\ttrue\n"
            "undone\t2,5,9\t2,5,9\t2,5,9\ttrue\ttrue\n");
}

// A widening never takes the text of the cell it squeezes: the last cell of
// a row (column 5 to the row's end at 40) holding "klmn" keeps one column,
// so a widening from column 5 asked to reach 40 stops with the line at 39
// and the text flows on down the cell; the same table with that cell empty
// lets the line reach 40 and the empty cell goes. One undo each.
TEST_F(ScriptKeisenDraw, AWideningLeavesALastCellHoldingTextAColumnAndTakesAnEmptyOne) {
  const std::string out = Run(
      TablesDrawn("abcdefghijklmn\\nop\\nqr\\nend\\n\\nabcdefghij\\nop\\nqr\\nend",
                  "box(1, 2, 3, 5), box(6, 2, 8, 5)") +
      "out('tables', verts(2), verts(7), before, original)\n"
      "local md = ed:CreateKeisenModify(1, 1)\n"
      "md.Operation = 2\n"
      "md.ExecMode = 1\n"
      "for _, r in ipairs({2, 7}) do\n"
      "  cur.Row = r; cur.Column = 5\n"
      "  local a = md:SetStartPosition()\n"
      "  cur.Column = 40\n"
      "  local b = md:SetEndPosition()\n"
      "  out('widened', r, a, b, md:Modify(), verts(r - 1), verts(r), verts(r + 1), text(), cells())\n"
      "  doc:Undo()\n"
      "  out('undone', text() == before, cells() == original)\n"
      "end\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\n"
            "tables\t2,5\t2,5\tab/klmn/ op/ qr end//ab/ op/ qr end\t"
            "0,0,0:abopqr 0,1,10:klmn 1,1,4: 5,0,0:abopqr 5,1,10: 6,1,4:\n"
            // Room 80 - 10 - 2: the cell from x 78 to the row's end.
            "widened\t2\t0\t0\t0\t2,39\t2,39\t2,39\tab/kl op/mn/ qr end//ab/ op/ qr end\t"
            "0,0,0:abopqr 0,1,78:klmn 1,1,4: 5,0,0:abopqr 5,1,10: 6,1,4:\n"
            "undone\ttrue\ttrue\n"
            "widened\t7\t0\t0\t0\t2,40\t2,40\t2,40\tab/klmn/ op/ qr end//ab/ op/ qr end\t"
            "0,0,0:abopqr 0,1,10:klmn 1,1,4: 5,0,0:abopqr 6,1,4:\n"
            "undone\ttrue\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
