// Auto-scrolling against a scripted clock.

#include "editor-control/caret/caret_auto_scroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

TEST(CaretAutoScroll, StartsNearTheEdgeAndStepsOncePerInterval) {
  std::vector<Point> steps;
  CCaretAutoScroll scroll([&](platform::HWND, int dx, int dy) { steps.push_back({dx, dy}); });
  const Rect sheet{0, 0, 400, 300};
  // The centre of the sheet starts nothing; the next start is 5 units from the right and top
  // edges, hence the step {1, -1}.
  EXPECT_FALSE(scroll.Start({}, sheet, {200, 150}, 0)) << "inside the margin";
  EXPECT_FALSE(scroll.IsRunning());
  ASSERT_TRUE(scroll.Start({}, sheet, {395, 5}, 1000));
  EXPECT_EQ(steps, (std::vector<Point>{{1, -1}}));
  EXPECT_EQ(scroll.Tick(1000 + CCaretAutoScroll::kInterval - 1), 0);
  EXPECT_EQ(scroll.Tick(1000 + CCaretAutoScroll::kInterval), 1);
  EXPECT_EQ(scroll.Tick(1000 + 10 * CCaretAutoScroll::kInterval), 1) << "a late timer takes one step";
  ASSERT_TRUE(scroll.Start({}, sheet, {5, 150}, 2000));
  EXPECT_EQ(steps.size(), 3u) << "re-aiming a running scroll takes no extra step";
  // The next step is due one interval after the last one taken, and re-aiming only changes its
  // direction.
  EXPECT_EQ(scroll.Tick(1000 + 11 * CCaretAutoScroll::kInterval), 1);
  EXPECT_EQ(steps.back(), (Point{-1, 0}));
  scroll.Stop();
  EXPECT_EQ(scroll.Tick(100000), 0);
}

// From 0xFFFFFFF0 to 0x40 is 0x50, or 80, in unsigned 32-bit arithmetic, though the second value
// is the smaller. A plain comparison of the two times would see no time passed. The two steps are
// the one from Start and the one from Tick.
TEST(CaretAutoScroll, TheClockMayWrap) {
  int steps = 0;
  CCaretAutoScroll scroll([&](platform::HWND, int, int) { ++steps; });
  ASSERT_TRUE(scroll.Start({}, {0, 0, 400, 300}, {200, 299}, 0xFFFFFFF0u));
  EXPECT_EQ(scroll.Tick(0x40), 1);
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace mavo::ovmavo
