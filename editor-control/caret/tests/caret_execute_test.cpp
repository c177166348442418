#include <gtest/gtest.h>

#include <stdexcept>

#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit_code.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;
using Event = testing::EngineHost::Event;

class ExecuteTest : public CaretFixture {
 protected:
  void SetUp() override {
    CaretFixture::SetUp();
    ASSERT_EQ(caret->SetMode(1), 1);
  }
  void At(std::int32_t column, std::int32_t line) { ASSERT_EQ(caret->SetLocation(column, line, 0), 1); }
  static constexpr Event kOpened{9, 1, 1};
  static constexpr Event kDropped{9, 1, 6};
};

TEST_F(ExecuteTest, TheArrowOnlyFlagLetsUpMoveAndRefusesStartOfLine) {
  At(3, 2);
  host.flags.insert(CEditCaret::kArrowMovesOnlyFlag);
  EXPECT_EQ(caret->ExecuteMove(0, 0), 1);
  EXPECT_EQ(caret->GetLine(), 1);
  EXPECT_EQ(caret->ExecuteMove(11, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  EXPECT_EQ(caret->GetColumn(), 3);
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(ExecuteTest, ACodePastTheTableAnswersZeroAndKeepsTheStatus) {
  At(1, 1);
  caret->SetStatus(7);
  for (int code : {42, 99, -1}) {
    EXPECT_EQ(caret->ExecuteMove(code, 0), 0) << code;
    EXPECT_EQ(caret->GetStatus(), 7) << code;
  }
  EXPECT_EQ(caret->GetLine(), 1);
}

TEST_F(ExecuteTest, AnExceptionClearsTheConstraintClosesTheBracketAndPassesOn) {
  At(1, 1);
  caret->SetConstraint(CEditCaret::kKeepColumn);
  EXPECT_THROW(static_cast<void>(caret->RunMove(3, 2, []() -> int { throw std::runtime_error("worker"); })),
               std::runtime_error);
  EXPECT_EQ(caret->Constraint(), 0);
  EXPECT_EQ(host.operationDepth, 0);
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPendingTemporaryMode, 0u);
}

TEST_F(ExecuteTest, ExtendingOpensACharacterRangeAndReportsItAfterTheMove) {
  At(0, 2);
  caret->SetRangeStartUnit(kUnitWord);
  host.events.clear();
  EXPECT_EQ(caret->ExecuteMove(3, 2), 1);
  ASSERT_NE(caret->GetOpenRange(), nullptr);
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitCharacter);
  EXPECT_TRUE(caret->HasOpenRange());
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back(), kOpened);
  // Extending further keeps the range and reports nothing new.
  const std::size_t events = host.events.size();
  EXPECT_EQ(caret->ExecuteMove(3, 2), 1);
  EXPECT_EQ(host.events.size(), events);
  // A plain move drops it first.
  EXPECT_EQ(caret->ExecuteMove(3, 0), 1);
  EXPECT_FALSE(caret->HasRange());
  EXPECT_EQ(host.events.back(), kDropped);
}

TEST_F(ExecuteTest, APlainMoveKeepsTheRangeInRangeModeAndWithThePickFlag) {
  At(0, 2);
  ASSERT_EQ(caret->ExecuteMove(3, 2), 1);
  host.functionMode = 4;
  host.events.clear();
  EXPECT_EQ(caret->ExecuteMove(3, 0), 1);
  EXPECT_TRUE(caret->HasRange());
  EXPECT_TRUE(host.events.empty());
  host.functionMode = 1;
  caret->CancelRanges(false, 0x4);
  ASSERT_FALSE(caret->HasRange());
  // The pick flag opens a range with the caret's unit and reports it before the move.
  caret->SetRangePick(true);
  caret->SetRangeStartUnit(kUnitWord);
  host.events.clear();
  EXPECT_EQ(caret->ExecuteMove(2, 0), 1);
  ASSERT_NE(caret->GetOpenRange(), nullptr);
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitWord);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0], kOpened);
}

TEST_F(ExecuteTest, TheRangeUnitRedirectsTheDirectionMoves) {
  // Words: right goes past the whole run of kana, not one column.
  At(0, 7);
  ASSERT_EQ(caret->SetUnitDisplay(kUnitWord), 1);
  EXPECT_EQ(caret->ExecuteMove(3, 0), 1);
  EXPECT_EQ(caret->GetLine(), 7);
  EXPECT_EQ(caret->GetColumn(), 5);
  EXPECT_EQ(caret->ExecuteMove(2, 0), 1);
  EXPECT_EQ(caret->GetColumn(), 0);
  // Pages: down goes to the page's last line (page 1 shows lines 5-9).
  ASSERT_EQ(caret->SetUnitDisplay(kUnitPage), 1);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 9);
  EXPECT_EQ(caret->ExecuteMove(0, 0), 1);
  EXPECT_EQ(caret->GetLine(), 5);
  // Paragraphs of one line each: one line at a time.
  ASSERT_EQ(caret->SetUnitDisplay(kUnitParagraph), 1);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 6);
  // A block switches to the half-cell grid caret.
  ASSERT_EQ(caret->SetUnitDisplay(kUnitBlock), 1);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kGridCaret);
  EXPECT_EQ(caret->ClearRangeMarks(), 1);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kTextCaret);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 7);
}

TEST_F(ExecuteTest, WordMovesOfTheGridCaretEndOnAGridPoint) {
  At(0, 3);
  caret->SetCaretKindForTests(CEditCaret::kGridCaret);
  EXPECT_EQ(caret->ExecuteMove(23, 0), 1);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kGridCaret);
  EXPECT_EQ(caret->GetLine(), 3);
  EXPECT_GT(caret->GetColumn(), 0);
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPendingTemporaryMode, 0u);
  // Through the range unit the word move is not wrapped: the grid caret stays.
  caret->SetStateBits(3u << 8, true);
  const std::int32_t column = caret->GetColumn();
  EXPECT_EQ(caret->ExecuteMove(3, 0), 0);
  EXPECT_EQ(caret->GetColumn(), column);
}

TEST_F(ExecuteTest, JumpBackTwiceReturnsAndADisabledRecordStays) {
  At(2, 3);
  ASSERT_EQ(caret->ExecuteMove(5, 0), 1);  // JumpEnd
  const std::int32_t endLine = caret->GetLine();
  EXPECT_GT(endLine, 20);
  ASSERT_EQ(caret->ExecuteMove(17, 0), 1);
  EXPECT_EQ(caret->GetLine(), 3);
  EXPECT_EQ(caret->GetColumn(), 2);
  ASSERT_EQ(caret->ExecuteMove(17, 0), 1);
  EXPECT_EQ(caret->GetLine(), endLine);
  // With saving disabled a successful jump keeps the old point.
  caret->SetStateBits(CEditCaret::kFlagJumpBackOff, true);
  ASSERT_EQ(caret->ExecuteMove(4, 0), 1);  // JumpStart
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetColumn(), 0);
  ASSERT_NE(caret->JumpBack(), nullptr);
  EXPECT_EQ(caret->JumpBack()->location.line, 3);
  caret->SetStateBits(CEditCaret::kFlagJumpBackOff, false);
  // A failed jump keeps it too.
  EXPECT_EQ(caret->ExecuteMove(22, 0), 0);  // no paragraph before the first
  EXPECT_EQ(caret->JumpBack()->location.line, 3);
}

TEST_F(ExecuteTest, WorkersRefuseWithTheirStatuses) {
  At(0, 4);
  ASSERT_EQ(caret->ExecuteMove(10, 0), 1);
  const std::int32_t end = caret->GetColumn();
  EXPECT_EQ(caret->ExecuteMove(10, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetColumn(), end);
  // Start of line, then again from column 0.
  EXPECT_EQ(caret->ExecuteMove(11, 0), 1);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->ExecuteMove(11, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  // Left cell on a line without ruled lines.
  EXPECT_EQ(caret->ExecuteMove(7, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  // Field moves need a unit inside the caret's column.
  EXPECT_EQ(caret->ExecuteMove(25, 0), 0);
  EXPECT_EQ(caret->ExecuteMove(26, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  // Up from line 0 stops at the limit.
  At(1, 0);
  EXPECT_EQ(caret->ExecuteMove(0, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  // The field below needs a field at the caret.
  caret->SetStatus(0);
  EXPECT_EQ(caret->ExecuteMove(33, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  // Not built here: sentences and ruled-line stops.
  for (int code : {15, 16, 29, 30}) {
    caret->SetStatus(0);
    EXPECT_EQ(caret->ExecuteMove(code, 0), 0) << code;
    EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoFurther) << code;
  }
}

TEST_F(ExecuteTest, DownKeepsTheGoalColumnAndStopsQuietlyOnTheLastLine) {
  At(4, 1);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 2);
  EXPECT_EQ(caret->GetColumn(), 4);
  ASSERT_EQ(caret->ExecuteMove(5, 0), 1);
  const std::int32_t last = caret->GetLine();
  caret->SetStatus(9);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 0);
  EXPECT_EQ(caret->GetStatus(), 9);
  EXPECT_EQ(caret->GetLine(), last);
  // A kept line refuses.
  At(0, 3);
  caret->SetConstraint(CEditCaret::kKeepLine);
  EXPECT_EQ(caret->ExecuteMove(1, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetLine(), 3);
}

TEST_F(ExecuteTest, LargeObjectStepsRunInEveryStateAndTheConstraintKeepsTheirAxis) {
  view.grid = {20, 18, 0, 0};
  caret->SetCachedGridMetricsForTests(view.grid);
  PointCaretAt(1, {1000, 1000});
  ASSERT_EQ(caret->ExecuteMove(35, 0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 1005}));
  ASSERT_EQ(caret->ExecuteMove(3, 0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1020, 1005}));
  // The large step holds in the range movement modes too.
  caret->SetStateBits(1u << 8, true);
  ASSERT_EQ(caret->ExecuteMove(36, 0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 1005}));
  caret->SetConstraint(CEditCaret::kKeepColumn);
  EXPECT_EQ(caret->ExecuteMove(37, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  EXPECT_EQ(caret->ExecuteMove(34, 0), 1);
}

TEST_F(ExecuteTest, AnArrowInFrameSelectionLeavesTheFrameAtItsSide) {
  host.onModeSwitch = [this](int mode) { ASSERT_EQ(caret->SetMode(mode), 1); };
  ASSERT_EQ(caret->SetMode(5), 1);
  host.functionMode = 6;
  ASSERT_NE(caret->GetFrameUnit(), nullptr);
  // No frame selected: nothing happens.
  EXPECT_EQ(caret->ExecuteDirectionMove(3, 0), 0);
  EXPECT_EQ(host.functionMode, 6);
  // The frame's right side's middle lies on the page's third line (advance 400).
  caret->GetFrameUnit()->SelectFrame(1, PageRect{400, 600, 1100, 1400});
  EXPECT_EQ(caret->ExecuteDirectionMove(3, 0), 1);
  EXPECT_EQ(host.functionMode, 1);
  EXPECT_EQ(caret->GetCaretMode(), 1);
  EXPECT_EQ(caret->GetPage(), 1);
  EXPECT_EQ(caret->GetLine(), 7);
  EXPECT_EQ(caret->GetColumn(), 1100 / view.pitch + 1);
}

TEST_F(ExecuteTest, FrameSelectionArrowsMoveThePointInKeyModeAndRefuseAModeSwitch) {
  ASSERT_EQ(caret->SetMode(5), 1);
  host.functionMode = 6;
  caret->GetFrameUnit()->SelectFrame(1, PageRect{400, 600, 1100, 1400});
  host.refuseModeSwitch = true;
  EXPECT_EQ(caret->ExecuteDirectionMove(2, 0), 0);
  EXPECT_EQ(caret->GetCaretMode(), 5);
  view.grid = {20, 18, 0, 0};
  caret->SetCachedGridMetricsForTests(view.grid);
  ASSERT_NE(caret->StartFrameKeyMode(), 0);
  caret->SetPagePointForTests({1000, 1000});
  EXPECT_EQ(caret->ExecuteDirectionMove(2, 0), 1);
  EXPECT_LT(caret->GetPagePoint().x, 1000);
}

TEST_F(ExecuteTest, MovingToAPartNeedsNoRangeInAnotherPartAndALaidOutLine) {
  At(2, 3);
  ASSERT_EQ(caret->ExecuteMove(3, 2), 1);
  ASSERT_TRUE(caret->HasRange());
  // Its own part is allowed with the range open.
  EXPECT_EQ(caret->MoveToPart(0), 1);
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->MoveToPart(7), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  caret->CancelRanges(false, 0x4);
  // A part with no line laid out on a page.
  EXPECT_EQ(caret->MoveToPart(7), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoPage);
  EXPECT_EQ(caret->GetPartNumber(), 0);
}

TEST_F(ExecuteTest, JumpingToAPointNeedsAPage) {
  At(2, 3);
  EXPECT_EQ(caret->JumpToPoint({500, 500}, 0, -1), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoPage);
  EXPECT_EQ(caret->GetLine(), 3);
  // Outside every page of the paper.
  EXPECT_EQ(caret->JumpToPoint({5000, 500}, 0, 2), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoPage);
  // The point's line on page 2 (lines 10-14) and its column.
  EXPECT_EQ(caret->JumpToPoint({2 * 370 + 10, 2 * 400 + 10}, 0, 2), 1);
  EXPECT_EQ(caret->GetPage(), 2);
  EXPECT_EQ(caret->GetLine(), 12);
  EXPECT_EQ(caret->GetColumn(), 2);
}

TEST_F(ExecuteTest, OutOfDocumentAndTheRangeColumnLimit) {
  At(0, 3);
  EXPECT_FALSE(caret->OutOfDocument());
  const std::int32_t max = caret->GetMaxColumn();
  EXPECT_EQ(caret->ClampColumn(max + 10), max);
  EXPECT_EQ(caret->ClampColumn(-3), 0);
  ASSERT_EQ(caret->ExecuteMove(3, 2), 1);
  EXPECT_EQ(caret->GetMaxColumn(), max + 1);
}

}  // namespace
}  // namespace mavo::ovmavo
