/*
 * Pins the edges of the 32-bit arithmetic helpers: checked forms that refuse and leave their
 * output alone, clamped forms that stop at the ends, and conversions from double that cut toward
 * zero. Tables of cases drive the first and last tests, where the output starts at 7, a value no
 * row expects, so that an unwanted write shows.
 */
#include "editor-control/common/checked_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The rows sit on both sides of a limit. 46340 squared is 2147395600 and fits, while 46341 squared
// is 2147488281, past 2147483647. The negative end reaches one further than the positive, so
// -65536 times 32768 fits exactly but the lowest value times -1 does not.
TEST(CheckedMathTest, AnswersOverflowAndLeavesTheResultAlone) {
  struct Case {
    char op;
    std::int32_t a, b;
    bool fits;
    std::int32_t result;
  } cases[] = {
      {'+', kMax - 1, 1, true, kMax},  {'+', kMax - 1, 2, false, 0}, {'+', kMin, -1, false, 0},
      {'+', kMin, kMax, true, -1},     {'-', kMin + 1, 1, true, kMin}, {'-', kMin, 1, false, 0},
      {'-', 0, kMin, false, 0},        {'-', -1, kMin, true, kMax},  {'*', 46340, 46340, true, 2147395600},
      {'*', 46341, 46341, false, 0},   {'*', kMin, -1, false, 0},    {'*', -65536, 32768, true, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ' ' << c.op << ' ' << c.b);
    std::int32_t out = 7;
    const bool fits = c.op == '+' ? CheckedAdd(c.a, c.b, out) : c.op == '-' ? CheckedSub(c.a, c.b, out)
                                                                             : CheckedMul(c.a, c.b, out);
    EXPECT_EQ(fits, c.fits);
    EXPECT_EQ(out, c.fits ? c.result : 7);
  }
  std::uint32_t u = 0;
  EXPECT_FALSE(CheckedAdd(0xFFFFFFFFu, 1u, u));
  EXPECT_FALSE(CheckedSub(0u, 1u, u));
  // The product 0xFFFF0000 is past the signed limit but fits in 32 unsigned bits, so the unsigned
  // form must not borrow the signed range.
  EXPECT_TRUE(CheckedMul(0x10000u, 0xFFFFu, u));
  EXPECT_EQ(u, 0xFFFF0000u);
}

// 0x7FFFFFFE is one below the top, so adding 5 would pass it by 4 and stops there instead.
TEST(CheckedMathTest, ClampedMovesStopAtTheEnds) {
  EXPECT_EQ(ClampedAdd(0x7FFFFFFE, 5), kMax);
  EXPECT_EQ(ClampedAdd(kMin + 1, -5), kMin);
  EXPECT_EQ(ClampedAdd(10, -3), 7);
  EXPECT_EQ(ClampedSub(kMin + 2, 5), kMin);
  EXPECT_EQ(ClampedSub(kMax, -1), kMax);
  EXPECT_EQ(ClampedSub(10, 3), 7);
}

// The range applies to the value after its fraction is cut: 2147483647.9 becomes the maximum and
// fits, 2147483648.0 does not. Not-a-number has no nearer end, and the clamp answers 0 for it.
TEST(CheckedMathTest, DoublesOutsideTheRangeOrNotNumbersAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    bool fits;
    std::int32_t result;   // what the check answers when it fits
    std::int32_t clamped;  // what the clamp answers
  } cases[] = {
      {2147483647.0, true, kMax, kMax},    {2147483647.9, true, kMax, kMax},
      {2147483648.0, false, 0, kMax},      {-2147483648.0, true, kMin, kMin},
      {-2147483648.9, true, kMin, kMin},   {-2147483649.0, false, 0, kMin},
      {1e308, false, 0, kMax},             {-1e308, false, 0, kMin},
      {inf, false, 0, kMax},               {-inf, false, 0, kMin},
      {nan, false, 0, 0},                  {-0.5, true, 0, 0},
      {12.75, true, 12, 12},               {-12.75, true, -12, -12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    std::int32_t out = 7;
    EXPECT_EQ(CheckedDoubleToInt32(c.value, out), c.fits);
    EXPECT_EQ(out, c.fits ? c.result : 7);
    EXPECT_EQ(ClampDoubleToInt32(c.value), c.clamped);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
