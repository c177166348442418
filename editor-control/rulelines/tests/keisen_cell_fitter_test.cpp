// The cell fitter's edit batch: a line that cannot be laid out ends the
// batch its preparing began, so the control hears of the end.

#include "editor-control/rulelines/keisen_cell_fitter.h"

#include <gtest/gtest.h>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

// One line over a store whose layout can be refused.
class OneLineText final : public KeisenFitText {
 public:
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
  bool MeasureLine(std::int32_t, KeisenLineMeasure& out) override {
    out = KeisenLineMeasure{};
    out.lineLength = store_->Count() - 1;
    out.positions = 20;
    return layable;
  }
  std::int32_t HalfColumnsToWidth(std::int32_t, std::int32_t halves) override { return 100 * halves; }
  void BeginBatch() override { ++depth; }
  void EndBatch() override { --depth; }
  bool ReportChange(std::int32_t, std::int32_t, std::int32_t) override { return true; }
  std::int32_t DeleteUnits(std::int32_t position, std::int32_t count, bool& full) override {
    full = false;
    return store_->DeleteUnits(position, count);
  }

  bool layable = true;
  int depth = 0;

 private:
  CTextStore* store_;
};

class FitterBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_TRUE(owner.table.CreateInitialStores());
    ASSERT_TRUE(owner.table.GetStore(0, main));
    ASSERT_EQ(main->InsertUnitsDefault(0, 3, u"ab\n"), 3);
  }
  void TearDown() override { DeleteTextWindowCache(); }

  testing::TestOwner owner;
  CTextStore* main = nullptr;
};

TEST_F(FitterBatchTest, AFailedPrepareEndsTheBatchItBegan) {
  OneLineText text(main);
  text.layable = false;
  CKeisenCellFitter fitter(text);
  EXPECT_EQ(fitter.Prepare(0, false), 0);
  EXPECT_EQ(fitter.GetError(), CKeisenCellFitter::kNoLine);
  EXPECT_EQ(text.depth, 0);

  // The grid view's fit copies the error and leaves no batch open either.
  CKeisenGrid grid;
  ASSERT_EQ(grid.PrepareLine(text, 0, true), 1);
  CKeisenCellArray cells;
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
  EXPECT_EQ(fitter.Refit(none), 0);
  EXPECT_EQ(fitter.GetError(), CKeisenCellFitter::kBadArgument);
  EXPECT_EQ(fitter.EndBatch(), 1);
  EXPECT_EQ(fitter.EndBatch(), 1);
  EXPECT_EQ(text.depth, 0) << "a second end ends nothing";
}

}  // namespace
}  // namespace mavo::ovmavo
