// The cell fitter's edit batch: a line that cannot be laid out ends the
// batch its preparing began, so the control hears of the end. Its layout
// cell lookups and the deletion check it asks of the text.

#include "editor-control/rulelines/keisen_cell_fitter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

// One line over a store whose layout can be refused.
class OneLineText final : public KeisenFitText {
 public:
  // The store is borrowed: it belongs to the fixture's owner table and has to outlive this object.
  explicit OneLineText(CTextStore* store) : store_(store) {}
  std::int32_t SetLine(std::int32_t line) override { return line == 0 ? 0 : -1; }
  std::int32_t LineStart() override { return 0; }
  std::int32_t LineEnd() override { return store_->Count() - 1; }
  std::int32_t LineColumns(std::int32_t) override { return 10; }
  CTextStore* Store() override { return store_; }
  std::int32_t CellCount(std::int32_t) override { return 0; }
  std::int32_t CellTag(std::int32_t, std::int32_t) override { return -1; }
  std::int32_t CellStart(std::int32_t, std::int32_t) override { return -1; }
  std::int32_t CellEnd(std::int32_t, std::int32_t) override { return -1; }
  bool IsLastLineOfCell(std::int32_t, std::int32_t) override { return true; }
  bool CellEndsWithLineFeed(std::int32_t, std::int32_t) override { return false; }
  std::int32_t ParagraphStart(std::int32_t) override { return 0; }
  void AdjustPositions(std::int32_t, std::int32_t, std::int32_t) override {}
  // The measure is filled in before the answer is given, so a refused layout differs from a good
  // one only in the return value.
  bool MeasureLine(std::int32_t, KeisenLineMeasure& out) override {
    out = KeisenLineMeasure{};
    out.lineLength = store_->Count() - 1;
    out.positions = 20;
    out.cells = cells;
    return layable;
  }
  std::int32_t HalfColumnsToWidth(std::int32_t, std::int32_t halves) override { return 100 * halves; }
  // The counter rises and falls with the calls, so a batch left open shows as 1 and one ended too
  // often as -1.
  void BeginBatch() override { ++depth; }
  void EndBatch() override { --depth; }
  bool ReportChange(std::int32_t, std::int32_t, std::int32_t) override { return true; }
  std::int32_t DeleteUnits(std::int32_t position, std::int32_t count, bool& full) override {
    full = false;
    return store_->DeleteUnits(position, count);
  }
  // Both ends of the span are inclusive. It is recorded before the answer, so a refused request
  // can be inspected too.
  bool IsSpanFreeOfMarks(std::int32_t start, std::int32_t end) override {
    asked = {start, end};
    return spanFree;
  }
  // One counter only rises and shows that the lock was taken at all; the other returns to 0 when
  // each lock has been released.
  void LockLayout() override { ++locks, ++lockDepth; }
  void UnlockLayout() override { --lockDepth; }

  bool layable = true;
  int depth = 0;
  std::vector<KeisenLayoutCell> cells;
  bool spanFree = true;
  std::pair<std::int32_t, std::int32_t> asked{-1, -1};
  int locks = 0;
  int lockDepth = 0;

 private:
  CTextStore* store_;
};

class FitterBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window cache is set up before the stores are created and filled, and TearDown deletes it
    // again for the next test.
    InitTextWindowCache();
    ASSERT_TRUE(owner.table.CreateInitialStores());
    ASSERT_TRUE(owner.table.GetStore(0, main));
    ASSERT_EQ(main->InsertUnitsDefault(0, 3, u"ab\n"), 3);
  }
  void TearDown() override { DeleteTextWindowCache(); }

  testing::TestOwner owner;
  CTextStore* main = nullptr;
};

// Prepare begins a batch before it knows whether the line can be laid out. On failure the caller
// has no prepared fitter to end, so Prepare must end the batch itself; otherwise the depth would
// stay at 1.
TEST_F(FitterBatchTest, AFailedPrepareEndsTheBatchItBegan) {
  OneLineText text(main);
  text.layable = false;
  CKeisenCellFitter fitter(text);
  EXPECT_EQ(fitter.Prepare(0, false), 0);
  EXPECT_EQ(fitter.GetError(), CKeisenCellFitter::kNoLine);
  EXPECT_EQ(text.depth, 0);

  // The grid view's fit copies the error and leaves no batch open either.
  CKeisenGrid grid;
  // The grid accepts the same text that refuses its layout, so the refusal first shows in
  // FitCells.
  ASSERT_EQ(grid.PrepareLine(text, 0, true), 1);
  CKeisenCellArray cells;
  // The list needs a cell: an empty one would be refused as a bad argument, as the next test
  // shows, and would hide the layout error.
  cells.Add(0, 0);
  EXPECT_FALSE(grid.FitCells(text, cells));
  EXPECT_EQ(grid.GetError(), CKeisenCellFitter::kNoLine);
  EXPECT_EQ(text.depth, 0);
}

TEST_F(FitterBatchTest, APreparedFitterEndsItsBatchOnceAndAnEmptyCellListIsRefused) {
  OneLineText text(main);
  CKeisenCellFitter fitter(text);
  ASSERT_EQ(fitter.Prepare(0, false), 1);
  EXPECT_EQ(text.depth, 1);
  CKeisenCellArray none;
  // A refused Refit does not take the batch away from the caller, who still ends it. Ending is
  // repeatable: the second call also answers 1 but must not lower the depth below 0.
  EXPECT_EQ(fitter.Refit(none), 0);
  EXPECT_EQ(fitter.GetError(), CKeisenCellFitter::kBadArgument);
  EXPECT_EQ(fitter.EndBatch(), 1);
  EXPECT_EQ(fitter.EndBatch(), 1);
  EXPECT_EQ(text.depth, 0) << "a second end ends nothing";
}

// A line of four display cells: あ at 0, a two-unit element at 1-2, a
// filler the layout added at 3 and い at 4.
TEST_F(FitterBatchTest, TheLayoutCellOfAPositionIsTheOneCoveringItsXAndAFillerGivesTheNext) {
  OneLineText text(main);
  // Each entry gives the first unit, the number of units, and the left and right edges. The third
  // is marked as not being text, which makes it the filler.
  text.cells = {{0, 1, 0, 100}, {1, 2, 100, 300}, {3, 1, 300, 400}, {4, 1, 400, 500}};
  text.cells[2].text = false;
  CKeisenCellFitter fitter(text);
  EXPECT_EQ(fitter.GetLayoutCellAt(0), nullptr) << "no line prepared";
  ASSERT_EQ(fitter.Prepare(0, false), 1);
  struct Case {
    std::int32_t position;
    std::int32_t cellLeft;  // -1: none
    std::int32_t first;
    std::int32_t last;
  };
  // Position 2 lies inside the two-unit element, so it yields that cell with the span 1 to 2.
  // Position 3 is the filler: the cell returned is the next one, at 400, while the span still
  // starts at the filler and runs 3 to 4. Position 9 is past the line and yields nothing.
  const Case cases[] = {{0, 0, 0, 0}, {1, 100, 1, 2}, {2, 100, 1, 2}, {3, 400, 3, 4}, {4, 400, 4, 4}, {9, -1, 0, 0}};
  for (const Case& c : cases) {
    const KeisenLayoutCell* at = fitter.GetLayoutCellAt(c.position);
    // The values of -5 match no expected span, so an output the fitter failed to set would be
    // noticed.
    std::int32_t first = -5, last = -5;
    const KeisenLayoutCell* span = fitter.FindLayoutCellSpan(c.position, first, last);
    if (c.cellLeft < 0) {
      EXPECT_EQ(at, nullptr) << c.position;
      EXPECT_EQ(span, nullptr) << c.position;
      continue;
    }
    ASSERT_NE(at, nullptr) << c.position;
    EXPECT_EQ(at->left, c.cellLeft) << c.position;
    EXPECT_EQ(span, at) << c.position;
    EXPECT_EQ(first, c.first) << c.position;
    EXPECT_EQ(last, c.last) << c.position;
  }
  EXPECT_GT(text.locks, 0) << "the layout is read under the document lock";
  EXPECT_EQ(text.lockDepth, 0);
  EXPECT_EQ(fitter.EndBatch(), 1);
}

// A deletion the span check refuses is refused like a protected element,
// with error 6; the check is asked for the units first to last.
TEST_F(FitterBatchTest, ADeletionTheSpanCheckRefusesIsNotDeletable) {
  OneLineText text(main);
  CKeisenCellFitter fitter(text);
  // The arguments are a first unit and a count, while the text is asked for inclusive ends: units
  // 0 and 2 become 0 to 0 + 2 - 1 = 1. No line has been prepared, so the check does not depend on
  // Prepare.
  EXPECT_TRUE(fitter.CheckDeletable(0, 2));
  EXPECT_EQ(text.asked, (std::pair<std::int32_t, std::int32_t>{0, 1}));
  text.spanFree = false;
  EXPECT_FALSE(fitter.CheckDeletable(1, 1));
  EXPECT_EQ(text.asked, (std::pair<std::int32_t, std::int32_t>{1, 1}));
  EXPECT_EQ(fitter.GetError(), CKeisenCellFitter::kProtected);
}

}  // namespace
}  // namespace mavo::ovmavo
