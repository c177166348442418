/*
 * Runs caret moves through RunMove and page-point placement against the fixture's host, and checks
 * both the result and what a refusal leaves behind. RunMove decides from the flags, the mode and
 * the move code whether the worker is called, so the tests pass small lambdas that count calls,
 * look at the caret or move it. The expectations within a test build on each other: status,
 * location and constraint carry over from one step to the next.
 */
#include <gtest/gtest.h>

#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

TEST_F(CaretFixture, ANewCaretStartsWithItsInitialWords) {
  EXPECT_EQ(caret->StateWord(), 0x00C000A0u);
  EXPECT_EQ(caret->GetShape(), 2);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kNoKindYet);
  EXPECT_EQ(caret->JumpBack(), nullptr);
}

TEST_F(CaretFixture, TheArrowOnlyFlagAdmitsOnlyMovesZeroToThree) {
  host.flags.insert(CEditCaret::kArrowMovesOnlyFlag);
  int ran = 0;
  const auto worker = [&] {
    ++ran;
    return 1;
  };
  EXPECT_EQ(caret->RunMove(23, 0, worker), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  EXPECT_EQ(ran, 0);
  // The refusal left its status behind; it is cleared so that the check after the loop shows that
  // admitted moves set none.
  caret->SetStatus(0);
  for (int code = 0; code <= 3; ++code) EXPECT_EQ(caret->RunMove(code, 0, worker), 1);
  EXPECT_EQ(ran, 4);
  EXPECT_EQ(caret->GetStatus(), 0);
  // Every operation opened on the host must be closed again, after the refused move as well as the
  // admitted ones.
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(CaretFixture, OnlyASuccessfulJumpReplacesTheJumpBackRecord) {
  caret->SetWindow(platform::HWND(5));
  ASSERT_EQ(caret->SetLocation(2, 3, 0), 1);
  // A jump that works keeps where the caret stood before it.
  EXPECT_EQ(caret->RunMove(19, 0, [&] { return caret->SetLocation(0, 12, 0); }), 1);
  ASSERT_NE(caret->JumpBack(), nullptr);
  EXPECT_EQ(caret->JumpBack()->location.line, 3);
  EXPECT_EQ(caret->JumpBack()->location.column, 2);
  EXPECT_EQ(caret->JumpBack()->window, platform::HWND(5));
  // A failed jump and a plain move leave it.
  EXPECT_EQ(caret->RunMove(20, 0, [] { return 0; }), 0);
  EXPECT_EQ(caret->RunMove(0, 0, [&] { return caret->SetLocation(1, 20, 0); }), 1);
  EXPECT_EQ(caret->JumpBack()->location.line, 3);
  // With saving disabled even a successful jump keeps the previous record.
  caret->SetStateBits(CEditCaret::kFlagJumpBackOff, true);
  EXPECT_EQ(caret->RunMove(21, 0, [&] { return caret->SetLocation(0, 25, 0); }), 1);
  EXPECT_EQ(caret->JumpBack()->location.line, 3);
  caret->SetStateBits(CEditCaret::kFlagJumpBackOff, false);
  EXPECT_EQ(caret->RunMove(22, 0, [&] { return caret->SetLocation(0, 5, 0); }), 1);
  EXPECT_EQ(caret->JumpBack()->location.line, 25);
}

TEST_F(CaretFixture, WordMovesRunOnATextCaretAndHandTheKindBack) {
  ASSERT_EQ(caret->SetMode(2), 1);
  ASSERT_EQ(caret->SetLocation(1, 2, 0), 1);
  int kindInside = -1;
  EXPECT_EQ(caret->RunMove(23, 0, [&] {
    kindInside = caret->GetCaretKind();
    // The worker fails on purpose: the grid caret and its column must come back even when the move
    // does not work.
    return 0;
  }), 0);
  EXPECT_EQ(kindInside, CEditCaret::kTextCaret);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kGridCaret);
  EXPECT_EQ(caret->GetColumn(), 1);
  // The same kind switches nothing.
  CEditCaret::TemporaryMode saved;
  caret->BeginTemporaryMode(CEditCaret::kGridCaret, saved);
  EXPECT_FALSE(saved.switched);
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPendingTemporaryMode, 0u);
  // Ending a mode that switched nothing must leave the kind alone, so the two calls can be paired
  // without a test between them.
  caret->EndTemporaryMode(saved, false);
  EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kGridCaret);
}

TEST_F(CaretFixture, FrameEditingMovesOnlyWhileTheFrameUnitMovesOrIsInKeyMode) {
  ASSERT_EQ(caret->SetMode(5), 1);
  // The worker would answer 1, so the 0 comes from RunMove itself.
  EXPECT_EQ(caret->RunMove(0, 0, [] { return 1; }), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  caret->GetFrameUnit()->SetOperation(2);
  EXPECT_EQ(caret->RunMove(0, 0, [] { return 1; }), 1);
}

TEST_F(CaretFixture, APlacedPointIsStoredWithItsScrollBoxAndARefusedOneChangesNothing) {
  PointCaretAt(1, {500, 500});
  ASSERT_EQ(caret->MoveToPagePoint({1000, 1200}, 0, 0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 1200}));
  // The box reaches 88 units from the point on each side: 1000 - 88 = 912 and 1200 + 88 = 1288.
  EXPECT_EQ(caret->LastScrollBox(), (PageRect{912, 1112, 1088, 1288}));
  caret->SetConstraint(CEditCaret::kKeepLine);
  EXPECT_EQ(caret->MoveToPagePoint({1000, 1300}, 0, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 1200}));
  // Only x changes here, which kKeepLine allows; the refused point before it changed y.
  EXPECT_EQ(caret->MoveToPagePoint({1300, 1200}, 0, 0), 1);
  // A step that would cross the page but is refused leaves the page too.
  caret->SetCachedGridMetricsForTests({7, 18, 0, 0});
  // At y 0 a step up would leave the top of page 3. The line constraint is still on, so the step
  // is refused and the page number must not have changed already.
  PointCaretAt(3, {700, 0});
  EXPECT_EQ(caret->MovePointUp(0), 0);
  EXPECT_EQ(caret->GetPage(), 3);
  // The rectangle unit decides for itself.
  caret->SetConstraint(0);
  // The constraint was lifted first, so the refusal below can be put down to the rectangle unit.
  caret->CreateRectUnitForTests();
  caret->GetRectUnit()->RefusePointsForTests(true);
  EXPECT_EQ(caret->MoveToPagePoint({10, 10}, 0, 0), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
