/*
 * Pins the byte order, rounding, punctuation and geometry helpers with small worked values. Each
 * test stands alone, and buffers that must stay untouched start with a marker such as 9 or 7.
 */
#include "editor-control/common/byte_order.h"
#include "editor-control/common/geometry_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mavo::ovmavo {
namespace {

TEST(ByteOrder, ThirtyTwoBitValuesInBothOrders) {
  std::uint8_t b[4];
  PutUInt32BE(b, 0x01020304);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 4);
  std::uint32_t v = 0;
  EXPECT_EQ(GetUInt32BE(v, b), 0x01020304u);
  PutUInt32LE(b, 0x01020304);
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(GetUInt32LE(v, b), 0x01020304u);
}

// The answer is the place just past the last byte written or read, so two units give bytes + 4. A
// count of zero gives null, not the start of the buffer.
TEST(ByteOrder, UnitsGoHighByteFirstAndCountZeroTouchesNothing) {
  const char16_t units[] = {0x3042, 0x00FF};
  std::uint8_t bytes[4] = {9, 9, 9, 9};
  EXPECT_EQ(UnitsToBytesBE(bytes, units, 0), nullptr);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(UnitsToBytesBE(bytes, units, 2), bytes + 4);
  const std::uint8_t expected[4] = {0x30, 0x42, 0x00, 0xFF};
  EXPECT_TRUE(std::equal(bytes, bytes + 4, expected));

  char16_t back[2] = {7, 7};
  EXPECT_EQ(BytesToUnitsBE(back, bytes, 0), nullptr);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(BytesToUnitsBE(back, bytes, 2), bytes + 4);
  EXPECT_EQ(back[0], 0x3042);
  EXPECT_EQ(back[1], 0x00FF);
}

// A half goes up only when the remainder of the value times 720 by 1016 is above 511. So 3 leaves
// 128 and 7.5 becomes 7, while 7 leaves 976 and 17.5 becomes 18. Negative remainders never pass
// 511, so -3 gives -7.
TEST(SharedHelpers, ScaleByTwoAndHalfRoundsOddValuesByTheFraction) {
  struct Case {
    int in, out;
  } cases[] = {
      {0, 0}, {2, 5}, {3, 7},  // 2160 % 1016 = 128
      {7, 18},                 // 5040 % 1016 = 976
      {1, 3},                  // 2, plus 1: 720 > 511
      {-3, -7},                // -2160 % 1016 = -128, truncating
      {-7, -17},               // -5040 % 1016 = -976
  };
  for (auto c : cases) EXPECT_EQ(ScaleByTwoAndHalf(c.in), c.out) << c.in;
}

// The rows are neighbours across a range edge, such as 0x2017 and 0x2018, except 0x30FB, which is
// tried alone.
TEST(SharedHelpers, FullWidthPunctuationRanges) {
  struct Case {
    char16_t unit;
    int expected;
  } cases[] = {{0x2017, 0}, {0x2018, 1}, {0x3015, 1}, {0x3016, 0}, {0x30FB, 1},
               {0xFF07, 0}, {0xFF08, 1}, {0xFF5D, 1}, {0xFF5E, 0}};
  for (auto c : cases) EXPECT_EQ(IsFullWidthPunctuation(c.unit), c.expected) << std::hex << int(c.unit);
}

TEST(SharedHelpers, PolarToPointTruncates) {
  Point p;
  PolarToPoint(p, std::numbers::pi / 4, 10);  // 7.07 each
  EXPECT_EQ(p, (Point{7, 7}));
  PolarToPoint(p, std::numbers::pi, 10);  // -10, 1.2e-15
  EXPECT_EQ(p, (Point{-10, 0}));
}

TEST(SharedHelpers, ClipRectWithOffsetReportsOnlyTheClippedLead) {
  Rect r{10, 20, 110, 220};
  Rect out;
  Point off;
  ClipRectWithOffset(r, nullptr, out, off);
  EXPECT_EQ(out, r);
  EXPECT_EQ(off, (Point{0, 0}));

  // A clip without width counts as no clip, so the whole rectangle comes back.
  Rect empty{5, 5, 5, 50};
  ClipRectWithOffset(r, &empty, out, off);
  EXPECT_EQ(out, r);

  // The offset is the rectangle's lead minus the clipped one: 10 - 30 = -20 across. The clip's
  // top, 0, lies before 20 and cuts nothing, so down it stays 0.
  Rect clip{30, 0, 80, 400};  // starts 20 after the rectangle, top before it
  ClipRectWithOffset(r, &clip, out, off);
  EXPECT_EQ(out, (Rect{30, 20, 80, 220}));
  EXPECT_EQ(off, (Point{-20, 0}));

  Rect apart{500, 500, 600, 600};
  ClipRectWithOffset(r, &apart, out, off);
  EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
}  // namespace mavo::ovmavo
