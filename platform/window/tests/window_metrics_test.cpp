#include "platform/window/window_metrics.h"

#include "platform/window/window_image.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

TEST_F(WindowTest, MetricsAreFixedUntilATestSetsThem) {
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(99), 0);
  SetSystemMetricForTests(SM_CXVSCROLL, 20);
  SetIconTitleFontHeightForTests(-16);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
  EXPECT_EQ(GetIconTitleFontHeight(), -16);
  ResetMetricsForTests();
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetIconTitleFontHeight(), -12);
}

TEST_F(WindowTest, ScrollingMovesThePixelsAndInvalidatesTheUncoveredBand) {
  struct Case {
    std::int32_t dx, dy;
    WindowPoint moved;       // where the marked pixel at (4, 4) lands
    WindowRect invalid;      // the update area afterwards
  } cases[] = {
      {0, 3, {4, 7}, {0, 0, 10, 3}},
      {0, -2, {4, 2}, {0, 8, 10, 10}},
      {2, 0, {6, 4}, {0, 0, 2, 10}},
      {-3, 0, {1, 4}, {7, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    HWND w = Make(HWND(), 0, {0, 0, 10, 10});
    ASSERT_TRUE(FillWindowRect(w, {0, 0, 10, 10}, 0x111111));
    ASSERT_TRUE(FillWindowRect(w, {4, 4, 5, 5}, 0x222222));
    ValidateRect(w, nullptr);
    ASSERT_TRUE(ScrollWindow(w, c.dx, c.dy, nullptr));
    COLORREF got = 0;
    ASSERT_TRUE(GetWindowPixel(w, c.moved, got));
    EXPECT_EQ(got, 0x222222u) << c.dx << "," << c.dy;
    WindowRect update;
    ASSERT_TRUE(GetUpdateRect(w, update));
    EXPECT_EQ(update, c.invalid) << c.dx << "," << c.dy;
    DestroyWindow(w);
  }
  EXPECT_FALSE(ScrollWindow(HWND(), 1, 1, nullptr));
}

TEST_F(WindowTest, APendingUpdateAreaMovesWithTheScroll) {
  HWND w = Make(HWND(), 0, {0, 0, 20, 20});
  ValidateRect(w, nullptr);
  const WindowRect pending{5, 5, 8, 8};
  InvalidateRect(w, &pending, false);
  ASSERT_TRUE(ScrollWindow(w, 0, -4, nullptr));
  WindowRect update;
  ASSERT_TRUE(GetUpdateRect(w, update));
  EXPECT_EQ(update, (WindowRect{0, 1, 20, 20}));  // the moved area joined with the bottom band
}

}  // namespace
}  // namespace mavo::platform
