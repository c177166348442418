// The ends of a range and the older macros' jumps as a script reaches them by
// name on the live control: columns counted in half-width cells, a character
// range that ends on its last character, the jump that wraps past a line's end.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptRangeEnds : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kHelpers + script, "=range ends"); }

 private:
  // fresh(unit, row, column, row, column): a range made in range mode from
  // one caret place to another, alone in the list; at(): the caret's row and
  // column; units(): the units of the listed ranges.
  static inline const std::string kHelpers =
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" +
      std::string(testing::kMakeRange) +
      // Each range alone: the ones made before are let go first.
      "local function fresh(...)\n"
      "  doc.Ranges:Release(2)\n"
      "  return range(...)\n"
      "end\n"
      "local function at() return cur.Row .. ':' .. cur.Column end\n"
      "local function units()\n"
      "  local t = {}\n"
      "  for i = 1, doc.Ranges.Count do t[#t + 1] = doc.Ranges:Item(i).Unit end\n"
      "  return table.concat(t, ' ')\n"
      "end\n";
};

// Two full-width characters take four half-width cells: the older column
// numbers count them so, and a character range's older end is its last
// character, not the place after it.
TEST_F(ScriptRangeEnds, OlderColumnsCountHalfWidthCellsAndACharacterRangeEndsOnItsLastCharacter) {
  const std::string out = Run(
      "ed:Insert('\u65e5\u672cabc\\n\u6f22de')\n"
      "local r = fresh(1, 1, 3, 1, 5)\n"  // "ab"
      "out('text', r:GetString())\n"
      "out('columns', r.StartColumn, r.EndColumn, r.xovStartColumn, r.xovEndColumn)\n"
      "r:EndOfRange()\n"
      "out('end', at())\n"
      "r:xovEndOfRange()\n"
      "out('older end', at())\n"
      "r:StartOfRange()\n"
      "out('start', at())\n"
      // Across lines: the older end steps back within the end's line.
      "local two = fresh(1, 1, 2, 2, 3)\n"
      "out('two lines', two.EndRow, two.EndColumn, two.xovStartColumn, two.xovEndColumn)\n"
      "two:xovEndOfRange()\n"
      "out('older end', at())\n"
      // A line range keeps its end: the older column is the end's own.
      "local line = fresh(2, 2, 1, 2, 1)\n"
      "out('line', line.EndColumn, line.xovEndColumn)\n");
  EXPECT_EQ(out,
            "text\tab\n"
            "columns\t3\t5\t5\t6\n"
            "end\t1:5\n"
            "older end\t1:4\n"
            "start\t1:3\n"
            "two lines\t2\t3\t3\t3\n"
            "older end\t2:2\n"
            "line\t5\t6\n");
}

// A character range over a whole line ends past its line break: its older
// end is the break itself, where a left step from the end goes.
TEST_F(ScriptRangeEnds, ARangeOverALineBreakEndsOnTheBreakWhereALeftStepGoes) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef')\n"
      "local r = fresh(1, 1, 1, 2, 1)\n"
      "out('ends', r.EndRow, r.EndColumn, r.xovStartColumn)\n"
      "r:EndOfRange()\n"
      "cur:Left()\n"
      "local left = at()\n"
      "r:xovEndOfRange()\n"
      "out('older end', at() == left, at(), r.xovEndColumn)\n");
  EXPECT_EQ(out,
            "ends\t1\t5\t1\n"
            "older end\ttrue\t1:4\t4\n");
}

// In the older macros' compatibility mode 3 the step back from the end is
// the wide step: four columns, to the line's start from the first three.
TEST_F(ScriptRangeEnds, InCompatibilityModeThreeTheOlderEndStepsBackFourColumns) {
  const std::string out = Run(
      "ed:Insert('abcdefghij')\n"
      "local r = fresh(1, 1, 1, 1, 8)\n"
      "out('normal', r.EndColumn, r.xovEndColumn)\n"
      "cur.xovV6Mode = 3\n"
      "out('wide', r.EndColumn, r.xovEndColumn)\n"
      "local s = fresh(1, 1, 2, 1, 4)\n"
      "s:xovEndOfRange()\n"
      "out('short', s.EndColumn, s.xovEndColumn, at())\n"
      "cur.xovV6Mode = 0\n"
      "out('back', s.xovEndColumn)\n");
  EXPECT_EQ(out,
            "normal\t8\t7\n"
            "wide\t8\t4\n"
            "short\t4\t1\t1:1\n"
            "back\t3\n");
}

// A block's start and end are its corners on its first and last lines; its
// older end is its own, no step back.
TEST_F(ScriptRangeEnds, ABlocksEndsAreItsCornersOnItsFirstAndLastLines) {
  const std::string out = Run(
      "ed:Insert('abcdef\\nghijkl\\nmnopqr')\n"
      "local b = fresh(5, 1, 2, 3, 4)\n"
      "out('columns', b.StartColumn, b.EndColumn, b.xovStartColumn, b.xovEndColumn)\n"
      "b:StartOfRange()\n"
      "out('start', at())\n"
      "b:EndOfRange()\n"
      "out('end', at())\n"
      "cur:JumpStart()\n"
      "b:xovEndOfRange()\n"
      "out('older end', at())\n");
  EXPECT_EQ(out,
            "columns\t2\t4\t2\t4\n"
            "start\t1:2\n"
            "end\t3:4\n"
            "older end\t3:4\n");
}

// A range added over listed ones merges with them and is what Add answers,
// also when it absorbs two of them and the list grows shorter.
TEST_F(ScriptRangeEnds, AnAddedRangeThatMergesListedOnesIsAnswered) {
  const std::string out = Run(
      "ed:Insert('abcdefgh')\n"
      "local function add(c1, c2)\n"
      "  local r = range(1, 1, c1, 1, c2)\n"
      "  return (r and table.concat(r:GetString(5)) or 'nil') .. ' ' .. doc.Ranges.Count\n"
      "end\n"
      "out('first', add(1, 4))\n"
      "out('overlapping', add(3, 6))\n"
      "out('apart', add(7, 8))\n"
      "out('over both', add(2, 8))\n");
  EXPECT_EQ(out,
            "first\tabc 1\n"
            "overlapping\tabcde 1\n"
            "apart\tg 2\n"
            "over both\tabcdefg 1\n");
}

// The older macros' jump goes to page, row and column and wraps a column
// past the line's end onto the next line; the plain jump does the same.
TEST_F(ScriptRangeEnds, TheOlderJumpGoesToRowAndColumnAndWrapsPastTheLineEnd) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi')\n"
      "cur:JumpStart()\n"
      "out('jump', cur:xovV6Jump(1, 2, 3), at())\n"
      "out('wrap', cur:xovV6Jump(1, 1, 9), at())\n"
      "cur:JumpStart()\n"
      "out('same as', cur:xovJump(1, 1, 9), at())\n");
  EXPECT_EQ(out,
            "jump\t0\t2:3\n"
            "wrap\t0\t2:1\n"
            "same as\t0\t2:1\n");
}

// A range of each unit made by the caret's moves is cut, and the undo of the
// cut brings the text back and the range with it: the same unit, the same
// ends, the same text. A word range comes back over its words only, not over
// the blank after its last one.
TEST_F(ScriptRangeEnds, ACutRangeComesBackFromTheUndoWithItsUnitEndsAndText) {
  const std::string out = Run(
      std::string(testing::kTextOf) +
      "ed:Insert('abc def ghi\\njkl mno pqr\\nstu vwx yz')\n"
      "local function listed()\n"
      "  local t = {}\n"
      "  for i = 1, doc.Ranges.Count do\n"
      "    local r = doc.Ranges:Item(i)\n"
      "    t[#t + 1] = r.Unit .. ' ' .. r.StartRow .. ':' .. r.StartColumn .. '-' .. r.EndRow .. ':' .. r.EndColumn\n"
      "      .. ' ' .. table.concat(r:GetString(5), '/')\n"
      "  end\n"
      "  return table.concat(t, ' | ')\n"
      "end\n"
      "local function cutAndUndo(name)\n"
      "  local made = listed()\n"
      "  cur.Row = 3; cur.Column = 1\n"
      "  local cut = doc.Ranges:Cut()\n"
      "  out(name, made, cut, text())\n"
      "  doc:Undo()\n"
      "  local back = listed()\n"
      "  doc.Ranges:Release(2)\n"
      "  out('undone', back == made or back, text())\n"
      "end\n"
      "for _, c in ipairs({{1, 1, 2, 2, 3}, {6, 1, 2, 2, 3}, {2, 1, 1, 2, 1}, {3, 2, 1, 2, 1}, {5, 1, 2, 2, 4}}) do\n"
      "  fresh(table.unpack(c))\n"
      "  cutAndUndo('unit ' .. c[1])\n"
      "end\n"
      "fresh(1, 1, 1, 1, 3)\n"
      "range(2, 3, 1, 3, 1)\n"
      "cutAndUndo('two')\n");
  EXPECT_EQ(out,
            "unit 1\t1 1:2-2:3 bc def ghi/jk\t0\tal mno pqr/stu vwx yz\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n"
            // The caret's steps go by words: the range ends after the word the caret stopped before.
            "unit 6\t6 1:1-2:8 abc def ghi/jkl mno\t0\t pqr/stu vwx yz\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n"
            "unit 2\t2 1:1-2:13 abc def ghi/jkl mno pqr\t0\tstu vwx yz\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n"
            "unit 3\t3 2:1-2:13 jkl mno pqr\t0\tabc def ghi/stu vwx yz\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n"
            // A block is cut to blanks as wide as it was.
            "unit 5\t5 1:2-2:4 bc/kl\t0\ta   def ghi/j   mno pqr/stu vwx yz\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n"
            "two\t1 1:1-1:3 ab | 2 3:1-3:11 stu vwx yz\t0\tc def ghi/jkl mno pqr\n"
            "undone\ttrue\tabc def ghi/jkl mno pqr/stu vwx yz\n");
}

// Choosing the block while a range is made remembers where the caret stood;
// leaving it puts the caret there again and the range ends there. A unit the
// enabled list leaves out is refused: the block and the caret stay.
TEST_F(ScriptRangeEnds, LeavingTheBlockReturnsTheCaretWhereItWasChosenAndADisabledUnitIsRefused) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx')\n"
      "local function block(enabled, other)\n"
      "  doc.Ranges:Release(2)\n"
      "  doc.EnableUnitRange = enabled\n"
      "  cur.Row = 1; cur.Column = 3\n"
      "  doc.RangeMode = 1\n"
      "  doc.UnitRange = 1\n"
      "  doc:StartRange()\n"
      "  cur:Right(2)\n"
      "  doc.UnitRange = 5\n"
      "  local chosen = doc.UnitRange .. ' ' .. at()\n"
      "  cur:Down(1); cur:Right(1)\n"
      "  local drawn = at()\n"
      "  doc.UnitRange = other\n"
      "  local left = doc.UnitRange .. ' ' .. at()\n"
      "  doc.UnitRange = 1\n"
      "  local back = doc.UnitRange .. ' ' .. at()\n"
      "  local r = doc.Ranges:Add()\n"
      "  doc.RangeMode = 0\n"
      "  return chosen, drawn, left, back, r and table.concat(r:GetString(5), '/')\n"
      "end\n"
      "out('disabled', block({1, 5}, 2))\n"
      "out('enabled', block({1, 2, 5}, 2))\n"
      // Kept, the block spans from where the range began to the caret.
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 3\n"
      "doc.RangeMode = 1\n"
      "doc.UnitRange = 1\n"
      "doc:StartRange()\n"
      "cur:Right(2)\n"
      "doc.UnitRange = 5\n"
      "cur:Down(1); cur:Right(1)\n"
      "local b = doc.Ranges:Add()\n"
      "doc.RangeMode = 0\n"
      "out('kept', b.Unit, b.StartRow .. ':' .. b.StartColumn .. '-' .. b.EndRow .. ':' .. b.EndColumn, table.concat(b:GetString(5), '/'))\n");
  EXPECT_EQ(out,
            "disabled\t5 1:5\t2:6\t5 2:6\t1 1:5\tcd\n"
            // Enabled, lines are taken instead of the block and the caret goes back all the same.
            "enabled\t5 1:5\t2:6\t2 1:5\t1 1:5\tcd\n"
            "kept\t5\t1:3-2:6\tcde/klm\n");
}

// With a block listed no other range starts outside range designation; a
// block cut and undone is listed again, so the whole text cannot be chosen
// until the ranges are let go. In range designation it can, beside the block.
TEST_F(ScriptRangeEnds, AListedBlockRefusesNewRangesOutsideRangeDesignationAlsoAfterTheUndoOfItsCut) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx')\n"
      "local function all()\n"
      "  ed:SelectAll(1)\n"
      "  local r = doc.Ranges:Add()\n"
      "  return (r and r.Unit or 'nil') .. ' [' .. units() .. ']'\n"
      "end\n"
      "range(5, 1, 2, 2, 4)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('cut', doc.Ranges:Cut(), '[' .. units() .. ']')\n"
      "doc:Undo()\n"
      "out('undone', '[' .. units() .. ']')\n"
      "out('all', all())\n"
      "doc.RangeMode = 1\n"
      "out('designating', all())\n"
      "doc.RangeMode = 0\n"
      "doc.Ranges:Release(2)\n"
      "out('let go', all())\n");
  EXPECT_EQ(out,
            "cut\t0\t[]\n"
            "undone\t[5]\n"
            "all\tnil [5]\n"
            "designating\t30 [5 30]\n"
            "let go\t30 [30]\n");
}

// xovModifyRange 1 revalidates the list: a block is always taken for stale
// and goes (it cannot be found again), the whole text never is.
TEST_F(ScriptRangeEnds, ModifyingTheListDropsTheBlockAndKeepsTheWholeText) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx')\n"
      "range(5, 1, 2, 2, 4)\n"
      "doc.RangeMode = 1\n"
      "ed:SelectAll(1)\n"
      "doc.Ranges:Add()\n"
      "doc.RangeMode = 0\n"
      "out('listed', units())\n"
      "out('answer', doc.Ranges:xovModifyRange(1))\n"
      "out('kept', units())\n");
  EXPECT_EQ(out,
            "listed\t5 30\n"
            "answer\t0\n"
            "kept\t30\n");
}

}  // namespace
}  // namespace mavo::host
