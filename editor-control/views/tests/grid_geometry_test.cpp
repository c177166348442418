#include "editor-control/views/grid_geometry.h"

#include <gtest/gtest.h>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

// A plain grid from 0: cells of 2000 cut into four steps of 500.
GridGeometry PlainGrid() {
  GridGeometry g;
  g.pattern = 1;
  g.intervalX = g.intervalY = 2000;
  g.stepX = g.stepY = 500;
  return g;
}

TEST(GridGeometryTest, APlainGridSnapsByTheModeOfEachAxis) {
  const struct {
    std::int32_t value;
    int mode;
    std::int32_t expected;
  } cases[] = {
      {3260, 1, 3500}, {3260, 2, 3000}, {3260, 3, 3500}, {3260, 0, 2000},
      // On a grid position: stays, one step back, one step on.
      {3500, 1, 3500}, {3500, 2, 3000}, {3500, 3, 4000},
      // On a cell start mode 2 goes back into the cell before.
      {4000, 2, 3500}, {4000, 0, 4000},
      // Before the origin the cells before it take the value.
      {-700, 1, -500}, {-700, 0, -2000}, {-700, 2, -1000}, {-4001, 1, -4000},
  };
  const GridGeometry g = PlainGrid();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " mode " << c.mode);
    EXPECT_EQ(g.Snap(c.value, 0, c.mode, 0).x, c.expected);
    EXPECT_EQ(g.Snap(0, c.value, 0, c.mode).y, c.expected) << "the vertical axis alike";
  }
}

TEST(GridGeometryTest, TheOriginShiftsEveryCell) {
  GridGeometry g = PlainGrid();
  g.originX = 3000;
  g.originY = -250;
  const platform::WindowPoint p = g.Snap(3260, 1000, 1, 1);
  EXPECT_EQ(p.x, 3500);
  EXPECT_EQ(p.y, 1250);
}

// Pattern 3: a character box of 1000 at the start of each cell of 2000, then a gap.
TEST(GridGeometryTest, BoxesSnapToTheirEdgesAndTheNextCellByTheHalfWayPoints) {
  GridGeometry g;
  g.pattern = GridGeometry::kBoxPattern;
  g.intervalX = g.intervalY = 2000;
  g.boxX = g.boxY = 1000;
  const struct {
    std::int32_t value;
    int mode;
    std::int32_t expected;
  } cases[] = {
      {400, 1, 0},     {700, 1, 1000},  {1400, 1, 1000}, {1600, 1, 2000}, {2400, 1, 2000},
      {2000, 2, 1000}, {2700, 2, 2000}, {3200, 2, 3000}, {1000, 2, 0},
      {400, 3, 1000},  {1000, 3, 2000}, {1500, 3, 2000}, {2000, 3, 3000},
      {2700, 0, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " mode " << c.mode);
    EXPECT_EQ(g.Snap(c.value, c.value, c.mode, c.mode).x, c.expected);
  }
}

TEST(GridGeometryTest, WithoutAPaneThePointStaysAndWithoutALayoutTheDefaultsServe) {
  const platform::WindowPoint unchanged = SnapToGrid(nullptr, nullptr, 3260, -17, 0, 1, 1);
  EXPECT_EQ(unchanged.x, 3260);
  EXPECT_EQ(unchanged.y, -17);
  CGridSettings block;
  block.pattern = 2;
  block.hInterval = block.vInterval = 1000;
  block.hSnapDivide = block.vSnapDivide = 10;
  GridGeometry g;
  g.Setup(nullptr, block, 0);
  EXPECT_EQ(g.pattern, 2);
  EXPECT_EQ(g.intervalX, 2000);
  EXPECT_EQ(g.stepY, 500);
  EXPECT_EQ(g.Snap(3260, 3260, 1, 1).x, 3500);
}

}  // namespace
}  // namespace mavo::ovmavo
