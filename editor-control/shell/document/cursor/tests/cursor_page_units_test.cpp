// ICursor.JumpPosition's millimetres as page units: (x × 1000 + 5) × 0.1
// truncated toward zero, so a positive value rounds half up and a negative
// one moves toward zero.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "editor-control/shell/document/cursor/cursor_properties.h"

namespace mavo::ovmavo {
namespace {

TEST(CursorPageUnitsTest, MillimetresBecomeHundredthsHalfUpForPositiveValues) {
  const struct {
    double millimetres;
    std::int32_t units;
  } cases[] = {
      {0.125, 13}, {-0.125, -12}, {0.124, 12}, {1.0, 100}, {0.0, 0}, {-0.004, 0}, {-0.006, 0}, {-0.016, -1},
      {1e12, std::numeric_limits<std::int32_t>::max()}, {-1e12, std::numeric_limits<std::int32_t>::min()},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CCursorObject::PageUnits(c.millimetres), c.units) << c.millimetres;
}

}  // namespace
}  // namespace mavo::ovmavo
