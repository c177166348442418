#include <gtest/gtest.h>

#include <cstdint>

#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

TEST_F(CaretFixture, AnUndoWithoutARecordOnlyRefreshesTheDisplay) {
  ASSERT_EQ(caret->SetLocation(2, 4, 0), 1);
  const int before = caret->Redisplays();
  caret->RestoreCaretAfterUndo();
  EXPECT_EQ(caret->Redisplays(), before + 1);
  EXPECT_EQ(caret->GetLine(), 4);
  EXPECT_EQ(caret->GetColumn(), 2);
}

TEST_F(CaretFixture, UndoRecordsPutTheCaretBackByTheirKind) {
  // A page point comes back exactly, even where the grid would snap it.
  view.settings.displayed = true;
  view.settings.snapMode = 2;
  PointCaretAt(0, {10, 10});
  UndoCaretRecord point;
  point.kind = 3;
  point.location.page = 2;
  point.location.line = 11;
  point.x = 1234;
  point.y = 567;
  caret->SaveUndoCaret(point);
  ASSERT_TRUE(caret->HasUndoCaret());
  caret->RestoreCaretAfterUndo();
  EXPECT_FALSE(caret->HasUndoCaret());
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1234, 567}));
  EXPECT_EQ(caret->GetPage(), 2);
  EXPECT_NE(caret->PlacementFlags() & CEditCaret::kPendingRestoredByUndo, 0u);

  // A text caret takes a text column as it is and a half-cell grid column through the line.
  ASSERT_EQ(caret->SetMode(1), 1);
  const struct {
    int kind;
    std::int32_t column, half, expect;
  } cases[] = {{0, 3, 0, 3}, {2, 2, 1, 2}, {1, 7, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    UndoCaretRecord r;
    r.kind = c.kind;
    r.location.page = 2;
    r.location.line = 12;
    r.location.column = c.column;
    r.location.halfCell = c.half;
    caret->SaveUndoCaret(r);
    caret->RestoreCaretAfterUndo();
    EXPECT_EQ(caret->GetLine(), 12);
    EXPECT_EQ(caret->GetColumn(), c.expect);
  }
}

TEST_F(CaretFixture, TheOldFileColumnCountsCharacterPitches) {
  ASSERT_EQ(caret->SetLocation(3, 12, 0), 1);
  std::int32_t column = -1;
  std::int16_t line = -1;
  caret->GetOldFileCaret(column, line);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(line, 12);
  view.pitch = 0;
  caret->GetOldFileCaret(column, line);
  EXPECT_EQ(column, 0);
}

TEST_F(CaretFixture, TheLoadedDocumentsRecordPutsTheCaretBack) {
  caret->KeepReturnPosition({2, 0, 2, 11, 0});
  ASSERT_TRUE(caret->HasStoredRecord());
  caret->RestoreAfterLoad();
  EXPECT_FALSE(caret->HasStoredRecord());
  EXPECT_EQ(caret->GetLine(), 11);
  EXPECT_EQ(caret->GetColumn(), 2);
  // A record of an older document counts its column in characters of the area's line.
  caret->NoteOldFileCaret(4, 8);
  caret->RestoreAfterLoad();
  EXPECT_EQ(caret->GetLine(), 8);
  EXPECT_EQ(caret->GetColumn(), 4);
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPendingOldFileCaret, 0u);
  // No characters per line: column 0.
  view.pitch = 0;
  caret->NoteOldFileCaret(4, 9);
  caret->RestoreAfterLoad();
  EXPECT_EQ(caret->GetLine(), 9);
  EXPECT_EQ(caret->GetColumn(), 0);
  // A part that does not exist sets status 103 and leaves the caret.
  caret->KeepReturnPosition({0, 0, 1, 2, 77});
  caret->RestoreAfterLoad();
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoModeObject);
  EXPECT_EQ(caret->GetLine(), 9);
}

TEST_F(CaretFixture, LineIndicatorsShowGridColumnsAsCharacters) {
  CEditLocation at;
  at.line = 6;
  at.column = 2;  // grid column 2 x 2 + 1 = 5
  caret->SetLineIndicators(at, true);
  EXPECT_EQ(host.indicators[22], 7);
  EXPECT_EQ(host.indicators[24], 3);
  caret->SetLineIndicators(at, false);
  EXPECT_EQ(host.indicators[24], 3);
  at.column = 7;
  caret->SetLineIndicators(at, false);
  EXPECT_EQ(host.indicators[24], 8);
}

TEST_F(CaretFixture, AStoredColumnFarPastTheTextCountsEachColumnInTheIndicator) {
  // Columns past a line's characters show nothing marked: each counts once,
  // however far a damaged document's caret record puts the caret.
  ASSERT_EQ(caret->SetLocation(40, 3, 0), 1);
  const std::int32_t near = host.indicators[24];
  const std::int32_t lineShown = host.indicators[22];
  const std::int32_t page = caret->GetPage();
  const std::int32_t far = 0x796C6500;
  caret->KeepReturnPosition({page, 0, far, 3, 0});
  caret->RestoreAfterLoad();
  ASSERT_EQ(caret->GetColumn(), far);
  EXPECT_EQ(host.indicators[24], near + (far - 40));
  EXPECT_EQ(host.indicators[22], lineShown);
  // The largest column does not wrap the indicator.
  caret->KeepReturnPosition({page, 0, INT32_MAX, 3, 0});
  caret->RestoreAfterLoad();
  EXPECT_EQ(host.indicators[24], INT32_MAX);
}

TEST_F(CaretFixture, ARepeatedMoveReportsOnlyAFailingFirstPass) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(0, 8, 0), 1);
  caret->SetStatus(5);
  std::int32_t moved = -1;
  // Down from page 1's fourth line: the page's last line is one step away, then the moves stop silently.
  EXPECT_EQ(caret->RepeatMove(1, 5, moved), 0);
  EXPECT_EQ(moved, 1);
  EXPECT_GT(caret->GetLine(), 8);
  // A first step that fails answers its status as an automation result.
  ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
  EXPECT_EQ(caret->RepeatMove(0, 3, moved), 502);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(caret->GetLine(), 0);
  host.flags.insert(CEditCaret::kArrowMovesOnlyFlag);
  EXPECT_EQ(caret->RepeatMove(4, 1, moved), 500);
}

TEST_F(CaretFixture, MoveStatusesBecomeAutomationResults) {
  const struct {
    std::int32_t status, result;
  } cases[] = {{100, 502}, {101, 500}, {102, 501}, {103, 0x0101000A}, {104, 0x010101F6}, {250, 0x010101F6},
               // text errors a worker leaves in the caret's edit text
               {1, 0x0101000A}, {3, 500},       {4, 501},       {0, 502},          {5, 502}, {99, 502}};
  for (const auto& c : cases) EXPECT_EQ(CEditCaret::MoveStatusToResult(c.status), c.result) << c.status;
}


TEST_F(CaretFixture, AResetForAnotherDocumentLeavesNothingOfTheOldOne) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(3, 12, 0), 1);
  ASSERT_EQ(caret->GetPage(), 2);
  caret->SetJumpBack(caret->MakeJumpBack());
  ASSERT_TRUE(caret->StorePaneRecord(platform::HWND(7), kRecordTextColumn, 1, 2, 3));
  caret->KeepReturnPosition({2, 0, 2, 11, 0});
  caret->SaveUndoCaret(UndoCaretRecord{});
  caret->CreateFrameUnitForTests();
  caret->CreateRectUnitForTests();
  caret->SetShape(5);
  caret->SetPagePointForTests({100, 200});
  EXPECT_EQ(caret->ExecuteMove(3, 2), 1);
  ASSERT_NE(caret->GetOpenRange(), nullptr);
  caret->ReadCaretAttributes();
  ASSERT_EQ(caret->Input().caretAttrState, CaretInputState::kRead);
  host.flags.insert({4, 5, 6, 7});

  ASSERT_EQ(engine->ResetForDocument(), 1);
  EXPECT_EQ(caret->JumpBack(), nullptr);
  EXPECT_EQ(caret->PaneRecordCount(), 0u);
  EXPECT_FALSE(caret->HasStoredRecord());
  CaretLocationRecord kept;
  EXPECT_FALSE(caret->ReturnPosition(kept));
  EXPECT_FALSE(caret->HasUndoCaret());
  EXPECT_EQ(caret->GetFrameUnit(), nullptr);
  EXPECT_EQ(caret->GetRectUnit(), nullptr);
  EXPECT_EQ(caret->GetOpenRange(), nullptr);
  EXPECT_EQ(caret->GetShape(), CEditCaret::kInitialShape);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{}));
  EXPECT_EQ(caret->Input().caretAttrState, CaretInputState::kNone);
  EXPECT_EQ(caret->Input().refLine, -1);
  EXPECT_EQ(host.flags.count(4) + host.flags.count(5) + host.flags.count(6), 0u);
  EXPECT_EQ(host.flags.count(7), 1u) << "only the caret area's flags";
  // The caret starts again on the main text's first line, in its area.
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->GetPage(), 0);
  EXPECT_EQ(caret->GetArea().kind, AreaRef::kBodyColumn);
}

TEST_F(CaretFixture, APageLayoutThatStartedOverMakesTheCaretReadItsAreaAgain) {
  ASSERT_EQ(caret->SetLocation(1, 7, 0), 1);
  const AreaRef area = caret->GetArea();
  ASSERT_EQ(area.kind, AreaRef::kBodyColumn);
  engine->AddDirtyRect({1, 1, 1, 2, 2});
  engine->OnLayoutReset();
  EXPECT_TRUE(engine->LayoutWasReset());
  EXPECT_TRUE(engine->DirtyRects().empty()) << "the pending repaints were of the old pages";
  EXPECT_NE(caret->PlacementFlags() & CEditCaret::kStale, 0u);
  EXPECT_EQ(caret->GetArea(), area) << "read again from the layout";
  EXPECT_EQ(caret->GetLine(), 7);
}

}  // namespace
}  // namespace mavo::ovmavo
