#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/ruler_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {
namespace {

// A zoom at which one millimetre (100 layout units) is `pixelsPerMm` pixels.
RulerScale::DeviceLength Zoom(double pixelsPerMm) {
  return [pixelsPerMm](std::int32_t length) { return static_cast<std::int32_t>(length * pixelsPerMm / 100.0); };
}

struct StepCase {
  const char* what;
  std::int32_t unit;
  double pixelsPerMm;
  std::int32_t charUnit;
  bool vertical;
  std::int32_t minor, middle, label;
  std::int32_t subdivisions;
};

TEST(RulerScaleTest, StepsFollowTheUnitAndZoom) {
  const StepCase cases[] = {
      {"1 mm at 5 pixels", kRulerUnitMillimetre, 5.0, 0, false, 1, 5, 10, 1},
      {"1 mm at 4 pixels, 2 mm at 8", kRulerUnitMillimetre, 4.0, 0, false, 2, 10, 10, 1},
      {"1 mm at 0.5 pixels: 10 mm at 5", kRulerUnitMillimetre, 0.5, 0, false, 10, 50, 100, 1},
      {"points at 5 pixels a mm: 2 points are 3.5 pixels, 5 points 8.8", kRulerUnitPoint, 5.0, 0, false, 5, 50, 50, 1},
      {"a vertical character ruler at 1-character steps labels every 5", kRulerUnitCharacter, 5.0, 350, true, 1, 5, 5, 1},
      {"a horizontal one every 10", kRulerUnitCharacter, 5.0, 350, false, 1, 5, 10, 1},
      // 317.5 layout units an eighth: 5 pixels at 1.6 pixels a millimetre.
      {"an eighth inch at 5 pixels", kRulerUnitInch, 1.6, 0, false, 1, 4, 8, 8},
      {"a quarter inch at 5 pixels", kRulerUnitInch, 0.8, 0, false, 2, 8, 16, 8},
      // Past 16 eighths the minor step is 32 and the others are made whole multiples of it.
      {"sixteen eighths too short", kRulerUnitInch, 0.05, 0, false, 32, 160, 160, 8},
      {"even 500 mm too short", kRulerUnitMillimetre, 0.005, 0, false, 5000, 50000, 50000, 1},
  };
  for (const StepCase& c : cases) {
    RulerScale scale;
    EXPECT_TRUE(scale.Update(c.unit, Zoom(c.pixelsPerMm), c.charUnit, c.vertical)) << c.what;
    EXPECT_EQ(scale.MinorStep(), c.minor) << c.what;
    EXPECT_EQ(scale.MiddleStep(), c.middle) << c.what;
    EXPECT_EQ(scale.LabelStep(), c.label) << c.what;
    EXPECT_EQ(scale.Subdivisions(), c.subdivisions) << c.what;
    EXPECT_EQ(scale.MinorLength(), scale.UnitLength() * c.minor) << c.what;
    EXPECT_GT(scale.LabelLength(), 0) << c.what;
  }
}

TEST(RulerScaleTest, AnUnknownUnitKeepsTheStepsAndAnEmptyCharacterUnitDrawsNothing) {
  RulerScale scale;
  EXPECT_FALSE(scale.Update(7, Zoom(5.0), 0, false)) << "a new ruler keeps nothing";
  EXPECT_EQ(scale.MinorLength(), 0);
  ASSERT_TRUE(scale.Update(kRulerUnitMillimetre, Zoom(5.0), 0, false));
  EXPECT_FALSE(scale.Update(-1, Zoom(5.0), 0, false));
  EXPECT_EQ(scale.MinorLength(), 1000) << "the old steps stay";
  EXPECT_TRUE(scale.Update(kRulerUnitCharacter, Zoom(5.0), 0, false));
  EXPECT_EQ(scale.MinorLength(), 0);
  EXPECT_EQ(scale.LabelLength(), 0);
  // Zero lengths give no ticks, no numbers and no snapping.
  EXPECT_TRUE(RulerScale::TickPositions(0, 100000, 0, scale.MinorLength(), true).empty());
  EXPECT_EQ(scale.LabelNumber(5000), -1);
  EXPECT_EQ(scale.SnapToMinor(1234), 1234);
}

TEST(RulerScaleTest, TicksStartOneStepFromTheZeroOnEitherSide) {
  // Forwards from a zero at the region's start: no tick at the zero itself.
  EXPECT_EQ(RulerScale::TickPositions(1000, 5000, 0, 1000, true), (std::vector<std::int64_t>{2000, 3000, 4000}));
  // The zero 300 before a clipped start: ticks keep their places from the zero.
  EXPECT_EQ(RulerScale::TickPositions(1000, 3000, 300, 1000, true), (std::vector<std::int64_t>{1700, 2700}));
  // Backwards from a zero at the region's end.
  EXPECT_EQ(RulerScale::TickPositions(0, 3000, 0, 1000, false), (std::vector<std::int64_t>{2000, 1000, 0}));
  EXPECT_TRUE(RulerScale::TickPositions(0, 3000, 0, 0, true).empty());
}

TEST(RulerScaleTest, NumbersCountWholeUnitsAndStopAt999) {
  RulerScale scale;
  ASSERT_TRUE(scale.Update(kRulerUnitMillimetre, Zoom(5.0), 0, false));
  EXPECT_EQ(scale.LabelNumber(20 * 1000), 20);
  EXPECT_EQ(scale.LabelNumber(999 * 1000), 999);
  EXPECT_EQ(scale.LabelNumber(1000 * 1000), -1);
  ASSERT_TRUE(scale.Update(kRulerUnitInch, Zoom(1.6), 0, false));
  EXPECT_EQ(scale.LabelNumber(8 * 3175), 1) << "labels count inches";
  EXPECT_EQ(scale.LabelNumber(24 * 3175), 3);
}

TEST(RulerScaleTest, MillimetreSnappingTruncatesTowardZero) {
  RulerScale scale;
  ASSERT_TRUE(scale.Update(kRulerUnitMillimetre, Zoom(5.0), 0, false));
  ASSERT_EQ(scale.MinorStep(), 1);
  EXPECT_EQ(scale.SnapToMinor(1234), 1200);
  EXPECT_EQ(scale.SnapToMinor(-1234), -1200);
  EXPECT_EQ(scale.SnapToMinor(99), 0);
}

TEST(RulerScaleTest, ADraggedMarkerAndItsPartnerStayInTheRange) {
  struct Case {
    std::int32_t x, d, expected;
  } cases[] = {
      {8800, 500, 8500},   // the partner 500 to the right would pass 9000
      {5000, 500, 5000},
      {1200, -500, 1500},  // a partner to the left would pass 1000
      {500, 0, 1000},
      {9000, 0, 9000},     // at the end: end - 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CVantRulerGauge::ClampDragPosition(c.x, c.d, 1000, 9000), c.expected) << c.x << " " << c.d;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
