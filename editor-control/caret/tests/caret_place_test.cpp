#include <gtest/gtest.h>

#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

AreaRef BodyOfPage(std::int32_t page) {
  AreaRef area;
  area.kind = AreaRef::kBodyColumn;
  area.id1 = page;
  return area;
}

TEST_F(CaretFixture, PermissionNeedsAPageAndOnTheDraftScreenPartZeroOrOne) {
  LayoutAreaFacts hit;
  hit.area = BodyOfPage(1);
  EXPECT_EQ(caret->CanPlaceAt({10, 10}, &hit, -1, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoPage);
  EXPECT_EQ(caret->CanPlaceAt({10, 10}, &hit, 1, 0), 1);
  EXPECT_EQ(caret->GetPage(), 1);
  // A page the layout does not have.
  hit.area = BodyOfPage(9);
  EXPECT_EQ(caret->CanPlaceAt({10, 10}, &hit, 9, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  host.screenType = EditEngineHost::kDraftScreen;
  engine->RefreshScreenFlags();
  caret->SetStatus(0);
  EXPECT_EQ(caret->CanPlaceAt({10, 10}, nullptr, 0, 2), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->CanPlaceAt({10, 10}, nullptr, 0, 0), 1);
}

TEST_F(CaretFixture, AStageBitKeepsTheCaretOutOfItsAreaKind) {
  caret->SetConstraint(CEditCaret::kNoStage3);
  AreaRef frame;
  frame.kind = AreaRef::kFrameText;
  EXPECT_EQ(caret->JumpToLocation(frame, 0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
}

TEST_F(CaretFixture, TheGridCaretTakesTheHalfOfTheLineUnderThePoint) {
  ASSERT_EQ(caret->SetMode(2), 1);
  ASSERT_EQ(caret->JumpToLocation(BodyOfPage(1), 1), 1);
  // Page 1 shows lines 5-9, 400 high each: line 7 runs from 800 to 1200.
  const struct {
    std::int32_t x, y;
    std::int32_t line, lower, column, half;
  } cases[] = {
      {740, 850, 6, 1, 2, 0},   // top quarter: the line above's lower half
      {740, 1000, 7, 0, 2, 0},  // middle: upper half
      {950, 1150, 7, 1, 2, 1},  // past three quarters: lower half; x on a right half cell
      {0, 1, 4, 1, 0, 0},       // line 5's own top quarter belongs to line 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    ASSERT_EQ(caret->PlaceAtPointEx({c.x, c.y}, 1, 0), 1);
    EXPECT_EQ(caret->GetLine(), c.line);
    EXPECT_EQ(caret->GetLocation().columnOffset, c.lower);
    EXPECT_EQ(caret->GetColumn(), c.column);
    EXPECT_EQ(caret->GetHalf(), c.half);
  }
  // Line 0 has no boundary above: its top quarter stays on its upper half.
  ASSERT_EQ(caret->JumpToLocation(BodyOfPage(0), 0), 1);
  ASSERT_EQ(caret->PlaceAtPointEx({0, 10}, 1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetLocation().columnOffset, 0);
}

TEST_F(CaretFixture, ALockedColumnChangesOnlyTheLine) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->JumpToLocation(BodyOfPage(1), 1), 1);
  ASSERT_EQ(caret->SetLocation(3, 6, 0), 1);
  caret->SetConstraint(CEditCaret::kKeepColumn);
  ASSERT_EQ(caret->PlaceAtPointEx({0, 1000}, 1, 0), 1);
  EXPECT_EQ(caret->GetLine(), 7);
  EXPECT_EQ(caret->GetColumn(), 3);
  // Without the lock the column follows x, rounded to the nearer column.
  caret->SetConstraint(0);
  ASSERT_EQ(caret->PlaceAtPointEx({600, 1000}, 1, 0), 1);
  EXPECT_EQ(caret->GetColumn(), 2);
  // An explicit column mode rounds down.
  ASSERT_EQ(caret->PlaceAtPoint({600, 1000}), 1);
  EXPECT_EQ(caret->GetColumn(), 1);
}

TEST_F(CaretFixture, BelowTheLastLineInTableModeTheCaretTakesTheEndLine) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->JumpToLocation(BodyOfPage(5), 5), 1);
  ASSERT_EQ(caret->PlaceAtPointEx({0, 2500}, 1, 0), 1);
  const std::int32_t nearest = caret->GetLine();
  EXPECT_EQ(nearest, 29);
  caret->SetTableMode(true);
  ASSERT_EQ(caret->PlaceAtPointEx({5000, 2500}, 1, 0), 1);
  EXPECT_GT(caret->GetLine(), 29);
  EXPECT_EQ(caret->GetColumn(), 0);  // an empty end line has no column beyond 0
}

TEST_F(CaretFixture, AFreePointCaretKeepsItsLockedCoordinates) {
  PointCaretAt(1, {300, 400});
  caret->SetConstraint(CEditCaret::kKeepLine);
  ASSERT_EQ(caret->PlaceAtPointEx({900, 1700}, 0, 0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{900, 400}));
}

}  // namespace
}  // namespace mavo::ovmavo
