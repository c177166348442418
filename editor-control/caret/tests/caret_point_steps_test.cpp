#include <gtest/gtest.h>

#include "editor-control/caret/tests/caret_test_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

TEST_F(CaretFixture, StepSizeFollowsTheGridAndTheCompatibilityMode) {
  view.grid = {20, 18, 0, 0};
  caret->CacheGridMetrics();
  const struct {
    int compat;
    bool displayed;
    int snapMode;
    std::int32_t x, y;
  } cases[] = {
      {1, false, 1, 20, 5},  // (18 + 3) / 4
      {3, false, 1, 20, 5},
      {2, false, 1, 20, 18},
      {1, true, 1, 50, 25},  // the view grid's interval over its divide
      {1, true, 2, 100, 100},
      {2, true, 2, 50, 25},
  };
  view.settings.intervalX = 100;
  view.settings.intervalY = 50;
  view.settings.snapDivide = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.compat * 100 + c.displayed * 10 + c.snapMode);
    caret->SetCompatibilityMode(c.compat);
    view.settings.displayed = c.displayed;
    view.settings.snapMode = c.snapMode;
    std::int32_t x = 0, y = 0;
    ASSERT_TRUE(caret->GetStepSize(0, x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // A view grid finer than its divide still steps: the key must move the caret.
  view.settings.displayed = true;
  view.settings.snapMode = 1;
  view.settings.intervalX = 1;
  view.settings.intervalY = 3;
  view.settings.snapDivide = 4;
  {
    std::int32_t x = 0, y = 0;
    ASSERT_TRUE(caret->GetStepSize(0, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
  }
  // Vertical writing exchanges the page-grid step.
  host.verticalAreas = true;
  caret->SetCompatibilityMode(1);
  view.settings.displayed = false;
  std::int32_t x = 0, y = 0;
  ASSERT_TRUE(caret->GetStepSize(0, x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 20);
  // No grid at all: no step.
  view.grid = {};
  caret->SetCachedGridMetricsForTests({});
  EXPECT_FALSE(caret->GetStepSize(0, x, y));
}

TEST_F(CaretFixture, StepsCrossPagesOnlyFromTheEdgeAndLandUnsnapped) {
  caret->SetCachedGridMetricsForTests({7, 18, 0, 0});
  caret->SetCompatibilityMode(1);
  // Up from page 3's top edge: page 2 at its bottom edge minus 1, which the grid would have moved.
  PointCaretAt(3, {700, 0});
  EXPECT_EQ(caret->MovePointUp(0), 1);
  EXPECT_EQ(caret->GetPage(), 2);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{700, 2999}));
  // One unit below the top edge stops on the top edge of the same page.
  PointCaretAt(3, {700, 1});
  EXPECT_EQ(caret->MovePointUp(0), 1);
  EXPECT_EQ(caret->GetPage(), 3);
  EXPECT_EQ(caret->GetPagePoint().y, 0);
  // Page 0 never goes further up.
  PointCaretAt(0, {700, 0});
  EXPECT_EQ(caret->MovePointUp(0), 1);
  EXPECT_EQ(caret->GetPage(), 0);
  EXPECT_EQ(caret->GetPagePoint().y, 0);
  // Down: first onto the last row, then onto the next page's top.
  PointCaretAt(1, {700, 2997});
  EXPECT_EQ(caret->MovePointDown(0), 1);
  EXPECT_EQ(caret->GetPagePoint().y, 2999);
  EXPECT_EQ(caret->GetPage(), 1);
  EXPECT_EQ(caret->MovePointDown(0), 1);
  EXPECT_EQ(caret->GetPage(), 2);
  EXPECT_EQ(caret->GetPagePoint().y, 0);
  // An inner step snaps to the character grid: 700 - 7 = 693 is a multiple of 7, 10 - 5 = 5 snaps to 0 on an 5 raster.
  PointCaretAt(1, {701, 1000});
  EXPECT_EQ(caret->MovePointLeft(0), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{693, 1000}));
}

// A page grid with a cell but no line pitch (or a pitch but no cell) still
// steps one unit on that axis: a key that moves nothing leaves the caret stuck.
TEST_F(CaretFixture, AGridWithoutALinePitchOrCellStillStepsOneUnit) {
  caret->SetCompatibilityMode(1);
  struct Case {
    PageGridMetrics grid;
    std::int32_t x, y;
  };
  for (const Case& c : {Case{{30, 0, 0, 0}, 30, 1}, Case{{0, 2, 0, 0}, 1, 1}}) {
    SCOPED_TRACE(c.grid.charSize);
    caret->SetCachedGridMetricsForTests(c.grid);
    std::int32_t x = 0, y = 0;
    ASSERT_TRUE(caret->GetStepSize(0, x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    PointCaretAt(1, {700, 1000});
    EXPECT_EQ(caret->MovePointDown(0), 1);
    EXPECT_EQ(caret->GetPagePoint().y, 1000 + c.y);
  }
}

TEST_F(CaretFixture, VerticalPagesFollowFromRightToLeft) {
  host.verticalAreas = true;
  caret->SetCachedGridMetricsForTests({10, 20, 0, 0});
  caret->SetCompatibilityMode(1);
  PointCaretAt(1, {0, 500});
  EXPECT_EQ(caret->MovePointLeft(0), 1);
  EXPECT_EQ(caret->GetPage(), 2);
  EXPECT_EQ(caret->GetPagePoint().x, 1999);
  // Right from the last column of a later page goes back a page, to its left edge.
  EXPECT_EQ(caret->MovePointRight(0), 1);
  EXPECT_EQ(caret->GetPage(), 1);
  EXPECT_EQ(caret->GetPagePoint().x, 0);
  // In vertical writing up never leaves the page.
  PointCaretAt(2, {500, 0});
  EXPECT_EQ(caret->MovePointUp(0), 1);
  EXPECT_EQ(caret->GetPage(), 2);
}

TEST_F(CaretFixture, HundredRasterRoundsHalvesAwayFromZero) {
  view.settings.displayed = true;
  view.settings.snapMode = 2;
  caret->SetPage(0);
  ASSERT_EQ(caret->GetSnapMode(), 3);
  // The area starts 200 units in: page 51 is area -149.
  view.areaOrigin = {200, 200};
  const struct {
    std::int32_t in, out;
  } cases[] = {{149 + 200, 100 + 200}, {-149 + 200, -100 + 200}, {150 + 200, 200 + 200}, {249 + 200, 200 + 200},
               {-150 + 200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const PagePoint p = caret->SnapPoint({c.in, c.in}, 0, 0);
    EXPECT_EQ(p.x, c.out);
    EXPECT_EQ(p.y, c.out);
  }
  // The snap-off switch leaves any point alone and answers its old value.
  EXPECT_FALSE(caret->SetSnapOff(true));
  EXPECT_EQ(caret->SnapPoint({349, 349}, 0, 0), (PagePoint{349, 349}));
  EXPECT_TRUE(caret->SetSnapOff(false));
}

TEST_F(CaretFixture, SnapModesFollowTheGridAndAlt) {
  const struct {
    bool pane, displayed;
    int snapMode, expected;
  } cases[] = {{false, true, 1, 1}, {true, false, 1, 1}, {true, true, 1, 2}, {true, true, 2, 3}};
  for (const auto& c : cases) {
    view.hasPane = c.pane;
    view.settings.displayed = c.displayed;
    view.settings.snapMode = c.snapMode;
    EXPECT_EQ(caret->GetSnapMode(), c.expected);
  }
  // The view grid (mode 2) with Alt from the pointer becomes the 100 raster.
  view.settings.snapMode = 1;
  view.viewGridSnap = {1234, 567};
  EXPECT_EQ(caret->SnapPoint({1, 1}, 0, 0), (PagePoint{1234, 567}));
  view.alt = true;
  EXPECT_EQ(caret->SnapPoint({1249, 551}, 1, 0), (PagePoint{1200, 600}));
  EXPECT_EQ(caret->SnapPoint({1, 1}, 0, 0), (PagePoint{1234, 567}));  // keys ignore Alt
  // The character grid: down to the cell raster, stretched inside the line.
  view.alt = false;
  view.settings.displayed = false;
  caret->SetCompatibilityMode(2);
  caret->SetCachedGridMetricsForTests({100, 50, 1000, 100});
  EXPECT_EQ(caret->SnapPoint({450, 130}, 0, 0), (PagePoint{440, 100}));  // 400 + 400 * 100 / 1000
  EXPECT_EQ(caret->SnapPoint({1999, 75}, 0, 0), (PagePoint{1900, 50}));  // outside the line: no stretch
}

TEST_F(CaretFixture, ALockedAxisRefusesItsStepsAndKeepsItsValue) {
  caret->SetCachedGridMetricsForTests({7, 18, 0, 0});
  caret->SetCompatibilityMode(1);
  PointCaretAt(1, {701, 1001});
  caret->SetPointLock(CEditCaret::kLockX);
  EXPECT_EQ(caret->MovePointLeft(0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
  EXPECT_EQ(caret->MovePointRight(0), 0);
  EXPECT_EQ(caret->MovePointToLineStart(), 0);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{701, 1001}));
  // Vertical steps still work and keep x unsnapped.
  EXPECT_EQ(caret->MovePointDown(0), 1);
  EXPECT_EQ(caret->GetPagePoint().x, 701);
  EXPECT_EQ(caret->SnapPoint({333, 333}, 0, 0).x, 333);
  caret->SetPointLock(CEditCaret::kLockY);
  EXPECT_EQ(caret->MovePointUp(0), 0);
  EXPECT_EQ(caret->MovePointDown(0), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusMoveRefused);
}

TEST_F(CaretFixture, LineStartEndAndCentreUseTheAreaContent) {
  PointCaretAt(1, {700, 1000});
  EXPECT_EQ(caret->MovePointToLineStart(), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{100, 1000}));
  EXPECT_EQ(caret->MovePointToLineEnd(), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1899, 1000}));
  EXPECT_EQ(caret->MovePointToLineCentre(), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 1000}));
  host.verticalAreas = true;
  EXPECT_EQ(caret->MovePointToLineEnd(), 1);
  EXPECT_EQ(caret->GetPagePoint(), (PagePoint{1000, 2899}));
}

TEST_F(CaretFixture, RectangleModeFineStepsAreHundredUnitsOnTheRaster) {
  ASSERT_EQ(caret->SetMode(12), 1);
  PointCaretAt(1, {730, 1000});
  std::int32_t x = 0, y = 0;
  ASSERT_TRUE(caret->GetStepSize(4, x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  // A normal step there is the line's character pitch and height.
  ASSERT_TRUE(caret->GetStepSize(0, x, y));
  EXPECT_EQ(x, 370);
  EXPECT_EQ(y, 370);
  // Placement by keys skips snapping in this mode: the fine step lands exactly 100 further.
  EXPECT_EQ(caret->MovePointRight(4), 1);
  EXPECT_EQ(caret->GetPagePoint().x, 830);
}

}  // namespace
}  // namespace mavo::ovmavo
