/*
 * Checks how composed lines of text turn into placed cells, and how line positions follow a change
 * of the text. Most tests insert text, compose it to a width, then have LoadLine fill the
 * composer's line box and read the cells back. The box holds one line at a time, so what is read
 * belongs to the latest load, and counters on the composer tell whether a call did new work or
 * reused the old. The later tests shift line starts and ruled cells by hand, follow that shift
 * through the undo log, and walk a loaded line the way painting does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/auto_field_source.h"
#include "editor-control/layout/tests/line_composer_fixture.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::kS;
using testing::kWidth;
using testing::LineComposerTest;
using testing::Repeat;

class LineLoadingTest : public LineComposerTest {
 protected:
  // Large characters apply to each test of this fixture: a kana cell is kS wide and a Latin letter
  // half of that.
  void SetUp() override {
    LineComposerTest::SetUp();
    UseLargeCharacters();
  }
  // The reference leads to the box the composer holds, not to a copy, so the next LoadLine changes
  // what it shows.
  CLineBox& Box() { return *composer->GetLineBox(); }
  // Takes a half-open range: Xs(0, 3) reads cells 0, 1 and 2. The cells are dereferenced
  // unchecked, so the range has to stay within the loaded line.
  std::vector<std::int32_t> Xs(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = from; i < to; ++i) out.push_back(Box().GetCell(i)->x);
    return out;
  }
};

// LinesLoaded counts real layouts, not calls. A repeated call that is answered from the box still
// returns 1, so only the counter tells the two apart.
TEST_F(LineLoadingTest, LoadingTheSameLineWithTheSameFlagsLaysItOutOnce) {
  Insert(u"あいう\nえお");
  Compose(kWidth);
  ASSERT_EQ(Box().LoadLine(0, 0, 0), 1);
  EXPECT_EQ(composer->LinesLoaded(), 1);
  EXPECT_EQ(Box().LoadedLine(), 0);
  ASSERT_EQ(Box().LoadLine(0, 0, 0), 1);
  EXPECT_EQ(composer->LinesLoaded(), 1) << "same line, same flags";
  ASSERT_EQ(Box().LoadLine(0, 0, CLineBox::kLoadGridFiller), 1);
  EXPECT_EQ(composer->LinesLoaded(), 2) << "other flags lay it out again";
  // Mode 1 compares the flags without the grid filler bit.
  ASSERT_EQ(Box().LoadLine(0, 1, CLineBox::kLoadRefreshFields), 1);
  EXPECT_EQ(composer->LinesLoaded(), 3);
  ASSERT_EQ(Box().LoadLine(0, 1, CLineBox::kLoadGridFiller), 1);
  EXPECT_EQ(composer->LinesLoaded(), 3);
  ASSERT_EQ(Box().LoadLine(1, 0, 0), 1);
  EXPECT_EQ(composer->LinesLoaded(), 4);
  // Composing a line uses the work line: the loaded line is gone.
  ASSERT_GE(composer->FormatLine(1), 0);
  // These are the same arguments as in the load before FormatLine, yet the count rises from 4 to
  // 5, because the box no longer holds the line.
  ASSERT_EQ(Box().LoadLine(1, 0, 0), 1);
  EXPECT_EQ(composer->LinesLoaded(), 5);
}

TEST_F(LineLoadingTest, CellsGetTheirPlaceAndVerticalPosition) {
  doc().Alignment = 1;
  Insert(u"あいうえ");
  Compose(kWidth);
  ASSERT_EQ(Box().LoadLine(0, 0, 0), 1);
  EXPECT_EQ(Box().CellCount(), 5) << "four characters and the final end unit";
  EXPECT_EQ(Box().TextCellCount(), 4);
  // With this alignment the text does not start at 0: four cells of 1000 follow one another from
  // 3000.
  EXPECT_EQ(Xs(0, 4), (std::vector<std::int32_t>{3000, 4000, 5000, 6000}));
  // The base line stands 900/1024 of the character below the line's top,
  // where the glyphs start.
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Box().GetCell(i)->baseLine, kS * 900 / 1024) << i;
    EXPECT_EQ(Box().GetCell(i)->glyphTop, 0) << i;
  }
  EXPECT_EQ(Box().SmallestTop(), 0);
  EXPECT_EQ(Box().LargestBottom(), kS);
}
}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using testing::kS;
using testing::kWidth;

// A filler is a cell without text that continues the column grid to the right of the text. The
// first one is cut so that those after it stand on whole columns again.
TEST_F(LineLoadingTest, GridFillerFillsSegmentsAndCoversTheFreeIntervalsBeyondTheText) {
  Insert(u"あa\nい");
  Compose(kWidth);
  ASSERT_EQ(Box().LoadLine(0, 0, CLineBox::kLoadGridFiller), 1);
  // The grid's columns are the paragraph's pitch; the text ends at 1500,
  // inside a column, so the first filler takes only the rest of it.
  const std::int32_t column = composer->GetLine(0)->columnWidth;
  ASSERT_GT(column, 0);
  // If the text ended on a column's edge there would be no partial filler, and the expectations
  // below would not hold.
  ASSERT_NE(1500 % column, 0);
  const std::int32_t text = Box().TextCellCount();
  // The paragraph end counts as a cell but takes no room here: one whole and one half character
  // give 1500, and the first filler starts right there.
  ASSERT_EQ(text, 3) << "the paragraph end is a text cell";
  std::vector<std::int32_t> expected = {1500};
  // With a column of 400, 1500 % 400 is 300: the first filler is 100 wide and the next stands at
  // 1600. A column that would reach past kWidth is left out.
  for (std::int32_t x = 1500 + column - 1500 % column; x + column <= kWidth; x += column) expected.push_back(x);
  EXPECT_EQ(Xs(text, Box().CellCount()), expected);
  EXPECT_EQ(Box().GetCell(text)->width, column - 1500 % column);
  EXPECT_EQ(Box().GetCell(text + 1)->width, column);
  // A position of -1 marks a cell that stands for no unit of the text.
  EXPECT_EQ(Box().GetCell(text)->position, -1);
  // The last line holds only the final end unit; beyond it a row of columns.
  const std::int32_t beyond = composer->GetLastLineIndex() + 1;
  // Loading a line index past the text still succeeds; it merely gives no cells unless the filler
  // is asked for.
  ASSERT_EQ(Box().LoadLine(beyond, 0, 0), 1);
  EXPECT_EQ(Box().CellCount(), 0) << "no line beyond the text without grid filler";
  ASSERT_EQ(Box().LoadLine(beyond, 0, CLineBox::kLoadGridFiller), 1);
  expected.clear();
  // There is no text to start behind, so the columns run from 0 and none is cut.
  for (std::int32_t x = 0; x + column <= kWidth; x += column) expected.push_back(x);
  EXPECT_EQ(Xs(0, Box().CellCount()), expected);
}

// kLoadGrid gives two cells per column, unlike the filler with its one. A column of 400 would give
// cells at 0, 200, 400 and 600.
TEST_F(LineLoadingTest, GridLineHoldsHalfColumnsOfTheParagraph) {
  Insert(u"あ");
  Compose(kWidth);
  ASSERT_EQ(Box().LoadLine(0, 0, CLineBox::kLoadGrid), 1);
  const std::int32_t n = Box().CellCount();
  // Four cells must be there before Xs reads them.
  ASSERT_GE(n, 4);
  const std::int32_t column = composer->GetLine(0)->columnWidth;
  EXPECT_EQ(Xs(0, 4), (std::vector<std::int32_t>{0, column / 2, column, column + column / 2}));
  EXPECT_EQ(Box().GetCell(1)->width, column / 2);
  EXPECT_EQ(Box().GetCell(n - 1)->position, -1);
}

// A stale line may hold outdated segments, so LoadLine has to compose it first. The test spoils
// the record by hand and expects the load to restore it, with no work on the lines after it.
TEST_F(LineLoadingTest, AStaleLineIsComposedBeforeItLoads) {
  Insert(u"あいう\nえお");
  Compose(kWidth);
  const std::vector<std::int32_t> starts = Starts();
  composer->MakeStaleLines(0);
  // Saved marks keep where lines start, not their segments.
  CLayoutLine& line = *composer->GetLine(0);
  line.segments.assign(1, CLineSegment{});
  line.SetStartPosition(0);
  line.endPosition = -1;
  // Taken after the lines were marked, so the difference below counts only what LoadLine composes.
  const std::int64_t composed = composer->LinesComposed();
  ASSERT_EQ(Box().LoadLine(0, 0, 0), 1);
  EXPECT_EQ(composer->LinesComposed(), composed + 1);
  EXPECT_FALSE(composer->GetLine(0)->Has(CLayoutLine::kStale));
  // Three characters and the paragraph end.
  EXPECT_EQ(Box().TextCellCount(), 4);
  EXPECT_EQ(Xs(0, 3), (std::vector<std::int32_t>{0, kS, 2 * kS}));
  EXPECT_EQ(Starts(), starts);
  EXPECT_TRUE(composer->GetLine(1)->Has(CLayoutLine::kStale)) << "line 1 waits until it is asked for";
}

// Refreshing fields writes their new text; the source says where and by how much.
class GrowingFields : public CAutoFieldSource {
 public:
  // The store is borrowed and has to outlive this object; the list of insertions is owned.
  GrowingFields(CTextStore* store, std::vector<std::pair<std::int32_t, std::u16string>> grow)
      : store_(store), grow_(std::move(grow)) {}
  // Each call inserts the next text of grow_ and reports where and by how many units; a call with
  // first set starts again from the beginning. It returns 0 when nothing is left or the store did
  // not take the whole text, and position and delta are then left untouched.
  int RefreshAutoFields(std::int32_t from, std::int32_t to, std::int32_t, bool first, std::int32_t& position,
                        std::int32_t& delta) override {
    if (first) next_ = 0;
    ranges.push_back({from, to});
    if (next_ >= grow_.size()) return 0;
    const auto& [at, text] = grow_[next_++];
    const auto n = static_cast<std::int32_t>(text.size());
    if (store_->InsertUnitsDefault(at, n, text.data()) != n) return 0;
    position = at;
    delta = n;
    return 1;
  }
  // The ranges asked for, in order of the calls, including those that were answered with 0.
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;

 private:
  CTextStore* store_;
  std::vector<std::pair<std::int32_t, std::u16string>> grow_;
  // Index of the insertion that the next call makes.
  std::size_t next_ = 0;
};

TEST_F(LineLoadingTest, FieldsThatGrowWhileLoadingShiftTheLineAndTheNextLineStart) {
  Insert(u"あいう\nえお");
  Compose(kWidth);
  GrowingFields fields(mainText(), {{1, u"12"}});
  composer->SetAutoFieldSource(&fields);
  ASSERT_EQ(Box().LoadLine(0, 1, 0), 1);
  EXPECT_TRUE(fields.ranges.empty()) << "a line without fields is not refreshed";
  // The text holds no real field. The flag alone makes the load ask the source.
  composer->GetLine(0)->flags |= CLayoutLine::kPresenceFlags[6];
  ASSERT_EQ(Box().LoadLine(0, 1, 0), 1);
  ASSERT_FALSE(fields.ranges.empty());
  // The range is the line before it grew: three characters and the paragraph end, 0 to 4.
  EXPECT_EQ(fields.ranges.front(), (std::pair<std::int32_t, std::int32_t>{0, 4}));
  EXPECT_TRUE(Box().IsRelaid());
  EXPECT_EQ(composer->GetLine(0)->endPosition, 6);
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), 6);
  EXPECT_EQ(Box().TextCellCount(), 6);
  EXPECT_EQ(Box().GetCell(1)->code, u'1');
  // The cells now read あ, 1, 2, い, う and the paragraph end, so cell 4 is う at position 4.
  EXPECT_EQ(Box().GetCell(4)->position, 4);
}

// The line's text holds just one kana, so the widths are worked out from the code and the line's
// character size, without a cell for the code.
TEST_F(LineLoadingTest, CodeWidthsAtALine) {
  Insert(u"あ");
  Compose(kWidth);
  const struct {
    std::uint16_t code;
    std::int32_t width;
  } cases[] = {{2, kS}, {3, kS}, {5, 0}, {9, 0}, {30, 0}, {10, kS}, {0xFFFF, kS / 2},
               {u' ', kS / 2}, {u'a', kS / 2}, {u'あ', kS}};
  for (const auto& c : cases) EXPECT_EQ(composer->GetCodeWidth(0, c.code), c.width) << c.code;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using testing::kTall;
using testing::kWidth;
using testing::LineComposerTest;

class PositionShiftTest : public LineComposerTest {
 protected:
  // The step is closed at the end, so a later Undo takes back what the test itself did and not
  // this first text.
  void ComposeManaged(const std::u16string& text) {
    UseLargeCharacters();
    Insert(text);
    // Qualified because this method hides the base's method of the same name.
    LineComposerTest::ComposeManaged(kWidth);
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  // The newest record of the undo stream: its type and its 16 data bytes as words.
  std::vector<std::uint32_t> NewestShiftRecord() {
    const UndoStream& s = owner.log.UndoStreamData();
    std::vector<std::uint32_t> out;
    // An empty answer makes the caller's check of the size fail, before it reads any word.
    if (s.Size() < 32) return out;
    const std::uint32_t end = static_cast<std::uint32_t>(s.Size());
    // The type is the last word of the record and the data stands before it. In a stream of 32
    // bytes the words are read at 28, 4, 8, 12 and 16.
    for (std::uint32_t at : {end - 4, end - 28, end - 24, end - 20, end - 16}) {
      std::uint32_t w = 0;
      if (!s.ReadWord(at, w)) return {};
      out.push_back(w);
    }
    return out;
  }
};

TEST_F(PositionShiftTest, AnInsertionInARuledCellMovesOnlyThatCellsEndAndTheCellsAfterIt) {
  ComposeManaged(u"あいうえおかきくけこ\nさしす\nせそ");
  // The lines take 11, 4 and 3 units, the last with the final end unit, so the list closes with
  // 18, the count of the store.
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 11, 15, 18}));
  CLayoutLine& line = *composer->GetLine(0);
  line.keisenCells = {{2, 2, 5, 3, 0, 3, 255, 0, 0, 0}, {1, 6, 9, 3, 4, 7, 255, 0, 0, 1}, {1, 10, 12, 2, 8, 9, 255, 0, 0, 2}};
  // Position 7 lies in the cell that runs from 6 to 9, so that cell grows to 11 and the one from
  // 10 to 12 moves to 12 to 14. The store is not touched; only the records move.
  composer->ShiftPositions(0, 7, 2);
  // A reference to the line's own list, so the checks after the second shift see its result.
  const auto& c = composer->GetLine(0)->keisenCells;
  EXPECT_EQ((std::vector<std::int32_t>{c[0].textStart, c[0].textEnd, c[0].usedLength}), (std::vector<std::int32_t>{2, 5, 3}));
  EXPECT_EQ((std::vector<std::int32_t>{c[1].textStart, c[1].textEnd, c[1].usedLength}), (std::vector<std::int32_t>{6, 11, 5}));
  EXPECT_EQ((std::vector<std::int32_t>{c[2].textStart, c[2].textEnd, c[2].usedLength}), (std::vector<std::int32_t>{12, 14, 2}));
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 13, 17, 20}));
  // A deletion that ends exactly at a cell's end leaves the cell as it is.
  composer->ShiftPositions(0, 9, -2);
  EXPECT_EQ(c[1].textEnd, 11);
  EXPECT_EQ(c[2].textStart, 10);
}

// Text and line starts are changed by two separate calls. Both fall into one undo step, so a
// single Undo or Redo has to move them together.
TEST_F(PositionShiftTest, TheShiftRecordIsReplayedThroughTheLogWithTheText) {
  ComposeManaged(u"あいうえおかきくけこ\nさしす\nせそ");
  const std::vector<std::int32_t> before = Starts();
  const std::u16string two = u"xy";
  ASSERT_EQ(mainText()->InsertUnitsDefault(3, 2, two.data()), 2);
  composer->ShiftPositions(0, 3, 2);
  // Read straight after the shift, since the helper counts back from the end of the stream and a
  // later record would move that end.
  const std::vector<std::uint32_t> record = NewestShiftRecord();
  ASSERT_EQ(record.size(), 5u);
  EXPECT_EQ(record[0], undo::kFlowShift);
  EXPECT_EQ(record[1], 0u) << "line";
  EXPECT_EQ(record[2], 3u) << "position";
  EXPECT_EQ(record[3], 2u) << "delta";
  EXPECT_EQ(record[4], composer->GetStoreNumber()) << "store number, high half 0";
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::vector<std::int32_t> after = Starts();
  EXPECT_EQ(after, (std::vector<std::int32_t>{0, 13, 17, 20}));

  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(mainText()->Count(), 18);
  EXPECT_EQ(Starts(), before);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(mainText()->Count(), 20);
  EXPECT_EQ(Starts(), after);
  // A second Undo shows that the record can be replayed again after a Redo.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Starts(), before);
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/layout/line_cell_iterator.h"

namespace mavo::ovmavo {
namespace {

using testing::kWidth;

// First and Next visit each cell of the loaded line. FirstPainted and NextPainted leave out half
// terminators and cells without a position, unless such a cell is flagged as grid filler.
TEST_F(LineLoadingTest, PaintersPassOverCellsThatShowNothing) {
  Insert(u"あい");
  Compose(kWidth);
  ASSERT_EQ(Box().LoadLine(0, 0, CLineBox::kLoadGridFiller), 1);
  // Mark the grid as the painters see it: a filler, a bare cell and a terminator.
  const std::int32_t text = Box().TextCellCount();
  // Fillers without the flag must follow the flagged one, or the test could not show that they are
  // passed over.
  ASSERT_GE(Box().CellCount(), text + 4);
  Box().GetCell(text + 1)->flags |= LayoutCell::kGridFiller;
  Box().GetCell(1)->flags |= LayoutCell::kHalfTerminator;
  Box().GetCell(0)->placement = 1;
  CLineCellIterator cells(*composer);
  std::vector<std::int32_t> all, painted;
  for (LayoutCell* c = cells.First(); c; c = cells.Next()) all.push_back(cells.Index());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(Box().CellCount()));
  for (LayoutCell* c = cells.FirstPainted(); c; c = cells.NextPainted()) painted.push_back(cells.Index());
  EXPECT_EQ(painted, (std::vector<std::int32_t>{0, 2, text + 1})) << "the final end unit has its position";
  // Starts the walk again, because the loop above ran off the end and PaintX answers for the
  // current cell.
  ASSERT_NE(cells.FirstPainted(), nullptr);
  // With placement 1 the answer is the middle of the cell, not its left edge.
  EXPECT_EQ(cells.PaintX(), Box().GetCell(0)->x + Box().GetCell(0)->width / 2);
  EXPECT_FALSE(cells.LineHasRuledCells());
  EXPECT_EQ(cells.RuledCell(), -1);
}

}  // namespace
}  // namespace mavo::ovmavo
