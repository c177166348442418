// The cell tags of a ruled row as the grid view changes them: searches,
// the tags of a table's new line, the tags following a moved column line,
// and the blanks around cell texts; each change taken back whole by undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/cell_text_trims.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/tests/keisen_row_fixture.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

using testing::KeisenRowFixture;
using testing::CellSpec;
using testing::Tag;

using KeisenCellTagsTest = KeisenRowFixture;

TEST_F(KeisenCellTagsTest, SearchesFindTheCellAtOrFromAPositionAndTheGapsUnderLines) {
  BuildRow({{2, 6, u"ab"}, {8, 12, u"cd"}, {14, -1, u"ef"}});
  const KeisenCellRecord noneAt{static_cast<std::int32_t>(0x80000000u), -1, 255, 0, 0};
  const KeisenCellRecord noneFrom{grid_.Count(), 0x7FFFFFFF, 255, 0, 0};
  const KeisenCellRecord c0{2, 6, 255, 0, 0};
  const KeisenCellRecord c1{8, 12, 255, 0, 0};
  const KeisenCellRecord c2{14, RowCount(), 255, 0, 0};
  struct Case {
    int x;
    KeisenCellRecord at;
    KeisenCellRecord from;
  };
  const Case cases[] = {
      {0, noneAt, c0},    // before the first cell
      {2, c0, c0},        // its first position
      {6, c0, c0},        // its end
      {7, c0, c1},        // the gap under the line between two cells
      {13, c1, c2},       //
      {grid_.Count() - 1, c2, c2},
      {-1, noneAt, noneFrom},  // outside the row
      {grid_.Count(), noneAt, noneFrom},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid_.FindCellAt(*lines_, c.x), c.at) << "x " << c.x;
    EXPECT_EQ(grid_.FindCellFrom(*lines_, c.x), c.from) << "x " << c.x;
  }
}

TEST_F(KeisenCellTagsTest, ASearchAnswersTheTagsAlignmentFlagsAndTextLength) {
  BuildRow({{2, -1, u"ab", u"=A1", 2, 0}});
  EXPECT_EQ(grid_.FindCellAt(*lines_, 4), (KeisenCellRecord{2, RowCount(), 2, CKeisenTags::kHasText, 3}));
}

// A column move on a row "ab" | "cd" | "ef" (or as given); W is the room of
// the line at a + b, from its flag word.
struct MoveCase {
  const char* name;
  std::vector<CellSpec> cells;
  int a;
  int b;
  int room;  // 0, 1 or 2
  int kind;  // 0 widen block, 1 with span, 2 widen segment, 3 with option, 4 with span,
             // 5 narrow block, 6 narrow segment, 7 with option, 8 with span
  int spanFirst;
  int spanEnd;
  std::vector<Tag> expected;  // an end < 0 counts from the row's count
  bool deletes;
};

class ColumnMoveTest : public KeisenCellTagsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColumnMoveTest, TheTagsFollowTheMovedLineAndUndoTakesThemBack) {
  const MoveCase& m = GetParam();
  BuildRow(m.cells);
  const std::u16string before = Text();
  const std::uint16_t room = m.room == 1 ? CKeisenGrid::kRoomOne : m.room == 2 ? CKeisenGrid::kRoomTwo : 0;
  grid_.SetFlagsForTests(m.a + m.b, static_cast<std::uint16_t>(CKeisenGrid::kSide0 | CKeisenGrid::kSide1 | room));
  int result = 0;
  switch (m.kind) {
    case 0: result = grid_.WidenBlock(*lines_, m.a, m.b); break;
    case 1: result = grid_.WidenBlockWithSpan(*lines_, m.a, m.b, m.spanFirst, m.spanEnd); break;
    case 2: result = grid_.WidenSegment(*lines_, m.a, m.b, false); break;
    case 3: result = grid_.WidenSegment(*lines_, m.a, m.b, true); break;
    case 4: result = grid_.WidenSegmentWithSpan(*lines_, m.a, m.b, m.spanFirst, m.spanEnd); break;
    case 5: result = grid_.NarrowBlock(*lines_, m.a, m.b); break;
    case 6: result = grid_.NarrowSegment(*lines_, m.a, m.b, false); break;
    case 7: result = grid_.NarrowSegment(*lines_, m.a, m.b, true); break;
    default: result = grid_.NarrowSegmentWithSpan(*lines_, m.a, m.b, m.spanFirst, m.spanEnd); break;
  }
  EXPECT_EQ(result, 1);
  std::vector<Tag> expected = m.expected;
  for (Tag& t : expected) {
    if (t.end < 0) t.end = RowCount() + t.end + 1;
    if (t.first < 0) t.first = RowCount() + t.first + 1;
  }
  EXPECT_EQ(Tags(), expected);
  EXPECT_EQ(grid_.Changed(), m.deletes);
  UndoAndRedo(before);
}

const std::vector<CellSpec> kThree = {{0, 6, u"ab"}, {8, 14, u"cd"}, {16, -1, u"ef"}};

INSTANTIATE_TEST_SUITE_P(
    Variants, ColumnMoveTest,
    ::testing::Values(
        // Widening a block moves the cells right of the line, the last keeping its end.
        MoveCase{"widen_block", kThree, 7, 2, 0, 0, 0, 0, {{0, 6, u"ab"}, {10, 16, u"cd"}, {18, -1, u"ef"}}, false},
        // A last cell narrower than two positions goes with its text.
        MoveCase{"widen_block_drops_last", {{0, 6, u"ab"}, {8, -1, u"cd"}}, 7, 11, 0, 0, 0, 0, {{0, 6, u"ab"}}, true},
        // A line whose only cell would vanish keeps the empty cell tag.
        MoveCase{"widen_block_keeps_empty", {{4, -1, u"ab"}}, 3, 15, 0, 0, 0, 0, {{0, 0, u"ab"}}, false},
        MoveCase{"widen_block_span", kThree, 7, 2, 0, 1, 8, 10,
                 {{0, 6, u"ab"}, {8, 10, u""}, {10, 16, u"cd"}, {18, -1, u"ef"}}, false},
        // The cell left of the line ends at a - W, the one right of it starts at a + W.
        MoveCase{"widen_segment", kThree, 7, 2, 1, 2, 0, 0, {{0, 8, u"ab"}, {10, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"widen_segment_option_apart", {{0, 6, u"ab"}, {9, 14, u"cd"}, {16, -1, u"ef"}}, 7, 2, 1, 3, 0, 0,
                 {{0, 6, u"ab"}, {9, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"widen_segment_option_meeting", kThree, 7, 2, 1, 3, 0, 0,
                 {{0, 8, u"ab"}, {10, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"widen_segment_span", kThree, 7, 2, 1, 4, 8, 10,
                 {{0, 6, u"ab"}, {8, 10, u""}, {10, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"narrow_block", kThree, 7, 2, 0, 5, 0, 0, {{0, 6, u"ab"}, {7, 12, u"cd"}, {14, -1, u"ef"}}, false},
        // The room given up at the row's end becomes a cell of its own.
        MoveCase{"narrow_block_filler", {{0, 6, u"ab"}, {8, -1, u"cd"}}, 10, 2, 0, 5, 0, 0,
                 {{0, 6, u"ab"}, {8, -3, u"cd"}, {-3, -1, u""}}, false},
        MoveCase{"narrow_segment", kThree, 7, -1, 1, 6, 0, 0, {{0, 5, u"ab"}, {7, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"narrow_segment_option", kThree, 7, -1, 1, 7, 0, 0,
                 {{0, 5, u"ab"}, {8, 14, u"cd"}, {16, -1, u"ef"}}, false},
        MoveCase{"narrow_segment_deletes", {{4, 6, u"ab"}, {8, -1, u"cd"}}, 7, -2, 1, 6, 0, 0, {{6, -1, u"cd"}}, true},
        MoveCase{"narrow_segment_span", kThree, 7, -1, 1, 8, 4, 6,
                 {{4, 6, u""}, {0, 5, u"ab"}, {8, 14, u"cd"}, {16, -1, u"ef"}}, false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(KeisenCellTagsTest, ANewLineBelowARowGetsTagsCopiedWithoutTextOrFreshAndTheRowEnd) {
  // The first cell's tag carries a text and an alignment: the copy keeps the alignment only.
  BuildRow({{0, 8, u"ab", u"=A1", 3, 0}, {8, 20, u"cd", u"", 4, 0}}, u"xy");
  const std::u16string before = Text();
  CKeisenTags tags(mainText());

  // The first line of the text has no line above.
  CKeisenCellArray cells;
  cells.Add(2, 6);
  cells.Add(10, 12);
  cells.Add(30, 32);
  EXPECT_EQ(grid_.WriteNewLineTags(*lines_, cells, 1), 0);
  EXPECT_EQ(Text(), before);

  ASSERT_EQ(grid_.PrepareLine(*lines_, 1, true), 1);
  const std::int32_t lineStart = text_->Lines().LineStart(1);
  const std::int32_t inserted = grid_.WriteNewLineTags(*lines_, cells, 1);
  const std::u16string after = Text();
  ASSERT_EQ(after.size(), before.size() + static_cast<std::size_t>(inserted));
  EXPECT_EQ(after.substr(0, static_cast<std::size_t>(lineStart)), before.substr(0, static_cast<std::size_t>(lineStart)));
  // The paragraph block of the line above comes first: the new line is a paragraph of its own.
  const std::int32_t block = inserted - (3 * 12 + 1);
  ASSERT_GT(block, 0);
  EXPECT_EQ(SameParagraphRecords(*mainText(), 0, lineStart), 1);
  const std::int32_t first = lineStart + block;
  struct Expected {
    std::uint16_t value1, value2, value3;
  };
  const Expected expected[] = {{2, 6, 3}, {10, 12, 4}, {30, 32, 255}};  // the last one lies in no cell above
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t at = first + 12 * static_cast<std::int32_t>(i);
    KeisenTagInfo info;
    ASSERT_TRUE(tags.ReadTag(at, info)) << i;
    EXPECT_EQ(tags.GetTagLength(at), 12) << i;
    EXPECT_EQ(info.value1, expected[i].value1) << i;
    EXPECT_EQ(info.value2, expected[i].value2) << i;
    EXPECT_EQ(info.value3, expected[i].value3) << i;
    EXPECT_EQ(info.flags, 0) << i;
  }
  EXPECT_EQ(after.substr(static_cast<std::size_t>(first + 36)), u"\x0Exy");
  UndoAndRedo(before);
}

TEST_F(KeisenCellTagsTest, ANewTagUnderAContinuedCellClosedByALineFeedKeepsTheMarkAndIsFollowedByOne) {
  // A cell over two row lines: its first piece carries the continuation
  // mark and ends in a line feed. The new line below them (mode 2) looks at
  // the line two above.
  BuildRows({{{0, 8, u"ab\n", u"", 255, CKeisenTags::kContinuationMark}, {8, -1, u"cd"}},
             {{0, 8, u"ef"}, {8, -1, u""}}},
            u"xy");
  ASSERT_FALSE(lines_->IsLastLineOfCell(0, 0));
  ASSERT_TRUE(lines_->CellEndsWithLineFeed(0, 0));
  ASSERT_FALSE(lines_->CellEndsWithLineFeed(0, 1));
  ASSERT_EQ(grid_.PrepareLine(*lines_, 2, true), 1);
  const std::u16string before = Text();
  const std::int32_t lineStart = text_->Lines().LineStart(2);
  CKeisenCellArray cells;
  cells.Add(0, 8);
  cells.Add(9, 12);
  const std::int32_t inserted = grid_.WriteNewLineTags(*lines_, cells, 2);
  const std::int32_t first = lineStart + inserted - (12 + 1 + 12 + 1);
  const std::u16string after = Text();
  CKeisenTags tags(mainText());
  EXPECT_EQ(tags.GetValue1(first), 0);
  EXPECT_EQ(tags.GetFlags(first), CKeisenTags::kContinuationMark) << "the cell goes on: the mark goes on";
  EXPECT_EQ(after[static_cast<std::size_t>(first + 12)], u'\n') << "the line feed follows the first tag";
  EXPECT_EQ(tags.GetValue1(first + 13), 9);
  EXPECT_EQ(tags.GetFlags(first + 13), 0) << "the second cell above has no mark";
  EXPECT_EQ(after.substr(static_cast<std::size_t>(first + 25)), u"\x0Exy");
  UndoAndRedo(before);
}

// ---- blanks around cell texts -----------------------------------------------------------------

TEST_F(KeisenCellTagsTest, TrimmingACellTextTakesBothEndsAndClosesAnOpenText) {
  struct Case {
    std::u16string text;
    bool endsHere;
    std::u16string expected;
    std::int32_t result;
  };
  const Case cases[] = {
      {u"  ab  ", false, u"ab\n", 3},     // a line feed inserted counts -1
      {u"  ab \n", false, u"ab\n", 3},    // the line feed stays, the blanks before it go
      {u"\x3000" u"ab\t", true, u"ab", 2},  // ideographic space and tab are blanks
      {u"ab", true, u"ab", 0},
      {u"   ", true, u"", 3},             // all blank: nothing left, nothing closing it
      {u"a b", false, u"a b\n", -1},
  };
  for (const Case& c : cases) {
    DropEngine();
    Build(u"[" + c.text + u"]");
    CEditText text(engine);
    EXPECT_EQ(TrimCellText(text, 1, static_cast<std::int32_t>(c.text.size()), c.endsHere), c.result)
        << ::testing::PrintToString(c.text);
    EXPECT_EQ(Text(), u"[" + c.expected + u"]") << ::testing::PrintToString(c.text);
  }
}

TEST_F(KeisenCellTagsTest, ABlankWithItsOwnFormattingStays) {
  Build(u"[ab]");
  CharAttr bold;
  bold.flags = 0x4 | kCharAttrMayDiffer;
  const char16_t space = u' ';
  ASSERT_EQ(mainText()->InsertUnits(3, 1, &space, &bold), 1);
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(TrimCellText(text, 1, 3, true), 0);
  EXPECT_EQ(Text(), u"[ab ]");
}

TEST_F(KeisenCellTagsTest, TrimmingTheCellsOfALineWorksFromTheLastCellAndUndoesWhole) {
  BuildRow({{0, 8, u" ab "}, {8, 16, u"cd  "}, {16, -1, u""}});
  const std::u16string before = Text();
  // No line below continues the cells: their texts end here and get no line feed.
  EXPECT_EQ(TrimCellsOfLine(*text_, 0), 4);
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 8, u"ab"}, {8, 16, u"cd"}, {16, RowCount(), u""}}));
  UndoAndRedo(before);
}

TEST_F(KeisenCellTagsTest, TrimmingBetweenTwoCellsLeavesTheOthers) {
  BuildRow({{0, 8, u" ab "}, {8, 16, u" cd "}, {16, -1, u" ef "}});
  const LineKeisenCell& first = flow->GetLine(0)->keisenCells[1];
  const LineKeisenCell& last = flow->GetLine(0)->keisenCells[2];
  const std::int32_t removed = TrimCellsBetween(*text_, *flow, 0, first.rowId, first.cellNumber, last.rowId,
                                                       last.cellNumber);
  EXPECT_EQ(removed, 4);
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 8, u" ab "}, {8, 16, u"cd"}, {16, RowCount(), u"ef"}}));
  // A cell of another row is not on the line.
  EXPECT_EQ(TrimCellsBetween(*text_, *flow, 0, 0, 0, 5, 0), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
