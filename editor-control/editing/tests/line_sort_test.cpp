/*
 * Runs the line sorter on laid-out text and checks the resulting text, the answer code and the
 * undo log. A test opens a text, drags a block over some lines and runs the sorter on that range;
 * the columns of the block decide which characters of a line form its key. Host settings such as
 * the area kind go in before Open, while line flags are set on the laid-out lines after the
 * selection. Refused sorts must leave the text as it was, and a successful one must come back with
 * a single undo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/line_sort.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Fixture for sorting a selected range. Open comes first, since it builds the engine and fetches
// the caret that Place and Select use.
class LineSortTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text) {
    // The previous engine goes first, so one test can open several texts. A caret or range
    // obtained before this call must not be used after it.
    DropEngine();
    host.linesPerPage = 40;
    Build(text);
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
  }
  void Place(std::int32_t line, std::int32_t column) {
    // SetLocation takes the column before the line, the reverse of this helper's own parameters.
    ASSERT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    // Lets a range already open follow the caret, which is how the second Place in Select
    // stretches the block.
    caret->FollowOpenRange();
  }
  // A range of a unit from one corner to the other, left open at the caret.
  CRangeUnit* Select(int unit, std::int32_t line0, std::int32_t column0, std::int32_t line1, std::int32_t column1) {
    Place(line0, column0);
    // The range is anchored where the caret stands, so it has to start between the two moves. This
    // is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(caret->StartRange(unit), 1);
    Place(line1, column1);
    return caret->GetOpenRange();
  }
  std::int32_t Sort(CRangeUnit* range, std::int32_t kind, std::int32_t order = 0) {
    CLineSortEngine sorter(*engine, *range);
    return sorter.Run(kind, order);
  }

  CEditCaret* caret = nullptr;
};

TEST_F(LineSortTest, NumericSortKeepsLettersInPlaceAndEmptyKeysLastThenUndoesInOneStep) {
  const std::u16string before = u"10\n-3\nab\n2\n10.5\n\n1,000\n";
  Open(before);
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 6, 5);
  ASSERT_NE(range, nullptr);
  // Kind 2 sorts by number. "ab" has text but no number, so it holds its place as the third line,
  // while the line with an empty key goes to the end.
  ASSERT_EQ(Sort(range, 2), 0);
  EXPECT_EQ(Text(), u"-3\n2\nab\n10\n10.5\n1,000\n\n");
  // One Undo must bring back the whole text, so all moves of a sort belong to a single step.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before);
}

TEST_F(LineSortTest, DescendingReversesKeyedLinesOnlyAndKeepsEqualKeysInOrder) {
  Open(u"b1\n\na2\nb3\nc4\n");
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 4, 1);
  ASSERT_NE(range, nullptr);
  // The block covers just the letter, so b1 and b3 have equal keys and keep their order; were the
  // digit part of the key, b3 would come first here. The empty line stays last in descending order
  // too.
  ASSERT_EQ(Sort(range, 1, CLineSortEngine::kDescending), 0);
  EXPECT_EQ(Text(), u"c4\nb1\nb3\na2\n\n");
}

TEST_F(LineSortTest, ReadingOrderOverKanaAndKanji) {
  Open(u"\u9662\n\u30AB\u30FC\n\u3042\nA\n\u30AB\u30A2\n");
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 4, 3);
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(Sort(range, 0), 0);
  // Latin comes before kana and kana before kanji. The long sound after KA counts as its vowel a,
  // placed just after the written A, so the line with U+30A2 precedes the one with U+30FC.
  EXPECT_EQ(Text(), u"A\n\u3042\n\u30AB\u30A2\n\u30AB\u30FC\n\u9662\n");
}

TEST_F(LineSortTest, LinesOfOneParagraphBecomeParagraphsWithItsAttributes) {
  // Fifteen characters wrap after ten: one paragraph on two lines.
  const std::u16string i10(10, u'\u3044');
  const std::u16string a5(5, u'\u3042');
  Open(i10 + a5 + u"\n");
  SetRecord(80, {3});
  std::int32_t next = 0;
  // Lays the text out again with the record in place, before the lines are counted and selected.
  ASSERT_EQ(flow->GetComposer()->FormatLines(0, -1, next), 1);
  const std::u16string original = Text();
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 1, 2);
  ASSERT_NE(range, nullptr);
  {
    CLineSortEngine query(*engine, *range);
    // Sorting single lines of a paragraph would split it, and the query announces that with a code
    // of its own instead of 0.
    EXPECT_EQ(query.Query(CLineSortEngine::kSortByCodeCommand), CLineSortEngine::kLinesBecomeParagraphs);
  }
  EXPECT_EQ(Text(), original) << "a query changes nothing";
  ASSERT_EQ(Sort(range, 0), 0);
  // Each line is now a paragraph carrying rank 3.
  CEditText text(engine);
  ASSERT_EQ(text.SelectPart(0), 1);
  std::vector<std::int32_t> paragraphStarts = {0};
  const std::u16string after = Text();
  // The bound leaves out the newline that ends the text, since no paragraph starts after it. One
  // inner newline therefore gives two starts.
  for (std::size_t i = 0; i + 1 < after.size(); ++i) {
    if (after[i] == u'\n') paragraphStarts.push_back(static_cast<std::int32_t>(i + 1));
  }
  ASSERT_EQ(paragraphStarts.size(), 2u);
  for (std::int32_t start : paragraphStarts) {
    char16_t rank = 0;
    std::int32_t count = 0;
    // Both starts must answer: the second paragraph came into being through the sort, and its
    // record can only be a copy of the first one's.
    EXPECT_EQ(text.GetAccess()->ReadParagraphRecord(start, 80, &rank, 1, count), 1) << start;
    EXPECT_EQ(rank, 3) << start;
  }
  EXPECT_NE(after.find(a5 + u"\n"), std::u16string::npos);
  EXPECT_LT(after.find(a5), after.find(i10)) << "the a-line reads first";
  // The single Undo has to reverse the split into paragraphs as well as the new order.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), original);
}

TEST_F(LineSortTest, UnchangedOrderWritesOnlyTheEmptyRecordAndOneKeyedLineSucceeds) {
  const std::u16string before = u"a\nb\nc\n";
  Open(before);
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 2, 1);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(owner.log.EndStep(), 1);  // the log records from its first step on
  // Taken after the step is closed, so the difference below counts only what the sort itself
  // writes.
  const std::size_t size = owner.log.UndoStreamData().Size();
  ASSERT_EQ(Sort(range, 1), 0);
  // The text looks the same whether or not the lines were rewritten, so the log is what shows that
  // nothing was moved.
  EXPECT_EQ(NewestUndoType(), undo::kEcho124);
  EXPECT_EQ(owner.log.UndoStreamData().Size(), size + 4) << "one record and nothing else";
  EXPECT_EQ(Text(), before);

  Open(u"\n\nz\n");
  range = Select(kUnitBlock, 0, 0, 2, 1);
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(Sort(range, 1), 0);
  // One keyed line among empty ones is still a sort with an effect: z rises to the top, because
  // empty keys go last.
  EXPECT_EQ(Text(), u"z\n\n\n");
}

TEST_F(LineSortTest, RefusalsAnswerTheirCodesAndChangeNothing) {
  const std::u16string before = u"b\na\nc\n";
  // One refusal each. flags and depth are put on the middle line; column0 is the left edge of a
  // block one column wide, and 3 lies past the end of these one-letter lines, so no line gives a
  // key.
  struct Case {
    const char* name;
    int unit;
    std::int32_t kind;
    std::uint32_t flags;
    std::int32_t depth;
    std::int32_t column0;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"not a block", kUnitCharacter, 1, 0, 0, 0, CLineSortEngine::kNotBlock},
      {"a special line", kUnitBlock, 1, CLayoutLine::kPageControl, 0, 0, CLineSortEngine::kSpecialLine},
      {"a hidden line", kUnitBlock, 1, CLayoutLine::kDraftHidden, 0, 0, CLineSortEngine::kHiddenLine},
      {"a carry-over offset", kUnitBlock, 1, 0, 1, 0, CLineSortEngine::kCarryOver},
      {"no key", kUnitBlock, 0, 0, 0, 3, CLineSortEngine::kNoKey},
      {"no numeric key", kUnitBlock, 2, 0, 0, 0, CLineSortEngine::kNoNumericKey},
      {"an unknown kind", kUnitBlock, 3, 0, 0, 0, CLineSortEngine::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(before);
    CRangeUnit* range = Select(c.unit, 0, c.column0, 2, c.column0 + 1);
    ASSERT_NE(range, nullptr);
    flow->GetLine(1)->flags |= c.flags;
    flow->GetLine(1)->SetStartDepth(c.depth);
    EXPECT_EQ(Sort(range, c.kind), c.expected);
    EXPECT_EQ(Text(), before);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// IRange.SortLine reaches the sorter as range operation 210 and answers its code.
TEST_F(LineSortTest, RangeOperationSortLineAnswersTheSortersCode) {
  Open(u"b1\na2\n");
  CRangeUnit* range = Select(kUnitBlock, 0, 0, 1, 1);
  ASSERT_NE(range, nullptr);
  // The result starts at -1, so a 0 read back must have been written by the operation.
  RangeSortRecord record{1, 0, -1};
  EXPECT_EQ(range->RunOperation(range_op::kSortLine, &record), 0);
  EXPECT_EQ(record.result, 0);
  EXPECT_EQ(Text(), u"a2\nb1\n");
  CRangeUnit* characters = Select(kUnitCharacter, 0, 0, 1, 1);
  ASSERT_NE(characters, nullptr);
  // Filled afresh, so the first run's answer cannot pass for the second's.
  record = RangeSortRecord{1, 0, -1};
  EXPECT_EQ(characters->RunOperation(range_op::kSortLine, &record), CLineSortEngine::kNotBlock);
  EXPECT_EQ(record.result, CLineSortEngine::kNotBlock);
  EXPECT_EQ(Text(), u"a2\nb1\n");
}

// The caret must stand in a body column, a frame's text or a ruled area.
TEST_F(LineSortTest, TheCaretsAreaDecidesWhetherLinesMayBeSorted) {
  struct Case {
    std::int32_t areaKind;
    std::int32_t expected;
    std::u16string after;
  } cases[] = {
      {AreaRef::kPageDecoration, CLineSortEngine::kWrongArea, u"b\na\nc\n"},
      {AreaRef::kFrameText, 0, u"a\nb\nc\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaKind);
    // The host outlives the engine, so each row sets its own area kind before building.
    host.areaKind = c.areaKind;
    Open(u"b\na\nc\n");
    CRangeUnit* range = Select(kUnitBlock, 0, 0, 2, 1);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(Sort(range, 1), c.expected);
    EXPECT_EQ(Text(), c.after);
  }
}

// Comment lines and draft-hidden lines stop a sort only while the view hides them.
TEST_F(LineSortTest, LinesTheViewShowsAreSortedAndLinesItHidesRefuse) {
  // In each row the two view switches have opposite values, so a sorter that asks the wrong switch
  // fails. Rows one and four share the same switches and differ only in the flag, yet one refuses
  // and the other sorts.
  struct Case {
    const char* name;
    std::uint32_t flag;
    bool showsComments;
    bool showsHidden;
    bool sorts;
  } cases[] = {
      {"a comment line, comments hidden", CLayoutLine::kComment, false, true, false},
      {"a comment line, comments shown", CLayoutLine::kComment, true, false, true},
      {"a draft-hidden line on the draft screen", CLayoutLine::kDraftHidden, true, false, false},
      {"a draft-hidden line on a page screen", CLayoutLine::kDraftHidden, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.showsCommentLines = c.showsComments;
    host.showsHiddenLines = c.showsHidden;
    Open(u"b\na\nc\n");
    CRangeUnit* range = Select(kUnitBlock, 0, 0, 2, 1);
    ASSERT_NE(range, nullptr);
    flow->GetLine(1)->flags |= c.flag;
    // Hidden comment lines and draft-hidden lines share one refusal code.
    EXPECT_EQ(Sort(range, 1), c.sorts ? 0 : CLineSortEngine::kHiddenLine);
    EXPECT_EQ(Text(), c.sorts ? u"a\nb\nc\n" : u"b\na\nc\n");
  }
}

}  // namespace
}  // namespace mavo::ovmavo
