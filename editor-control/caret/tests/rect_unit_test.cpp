// The width manager's arithmetic: a relative width in tenths of a
// character becomes page units by the line's pitch, rounding a remainder of
// 6 or more away from zero; the width stays between the least width and
// the line's end, and the box's edge follows the caret along the line.

#include <gtest/gtest.h>

#include "editor-control/caret/rect_unit.h"

namespace mavo::ovmavo {
namespace {

TEST(RectUnitTest, ARelativeWidthIsRoundedByThePitchOfTheLine) {
  const struct {
    std::int32_t twicePitch;
    std::int32_t tenths;
    std::int32_t width;
  } cases[] = {
      {2000, 12, 1200},  // 1.25 characters are stored as 12 tenths
      {2100, 5, 525},    // 5250: remainder 0
      {2110, 3, 316},    // 3165: remainder 5 truncates
      {2110, 4, 422},    // 4220
      {2114, 3, 317},    // 1057 x 3 = 3171: remainder 1 truncates
      {2104, 3, 316},    // 1052 x 3 = 3156: remainder 6 rounds up
  };
  for (const auto& c : cases) {
    CRectUnit unit;
    unit.ShowOnLineForTests(CRectUnit::kVariableSpace, c.twicePitch, 100000, 10);
    EXPECT_EQ(unit.SetRelativeWidth(c.tenths), c.width) << c.twicePitch << " " << c.tenths;
    EXPECT_EQ(unit.Width(), c.width);
    EXPECT_EQ(unit.RelativeWidth(), c.tenths);
    EXPECT_EQ(unit.AbsoluteWidth(), CRectUnit::kUnset);
  }
}

TEST(RectUnitTest, TheWidthStaysOnTheLineAndOneOfTheTwoWidthsIsSet) {
  CRectUnit unit;
  unit.ShowOnLineForTests(CRectUnit::kEvenlySpacing, 2000, 20000, 1000);
  EXPECT_EQ(unit.SetWidth(0), 1000) << "the least width";
  EXPECT_EQ(unit.SetWidth(50000), 20000) << "the line's end";
  EXPECT_EQ(unit.SetAbsoluteWidth(500), 500) << "the value asked";
  EXPECT_EQ(unit.Width(), 1000) << "held to the least width";
  EXPECT_EQ(unit.RelativeWidth(), CRectUnit::kUnset);
  EXPECT_NE(unit.AbsoluteWidth(), CRectUnit::kUnset);
  unit.SetRelativeWidth(30);
  EXPECT_EQ(unit.AbsoluteWidth(), CRectUnit::kUnset);
  EXPECT_EQ(unit.Width(), 3000);
  // The edge follows the caret: back under the least width stops there, on past the line's end too.
  unit.FollowAlong(-2500);
  EXPECT_EQ(unit.Width(), 1000);
  unit.FollowAlong(1000);
  EXPECT_EQ(unit.Width(), 2000);
  EXPECT_EQ(unit.RelativeWidth(), 20);
  unit.FollowAlong(100000);
  EXPECT_EQ(unit.Width(), 20000);
}

}  // namespace
}  // namespace mavo::ovmavo
