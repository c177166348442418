/*
 * Checks the fixed system metrics with their test overrides, and ScrollWindow's effect on pixels
 * and on the update area. The scrolling tests paint known colours, scroll, then compare the image
 * or GetUpdateRect with values worked out beforehand.
 */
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
  // An index the table does not know gives 0.
  EXPECT_EQ(GetSystemMetrics(99), 0);
  SetSystemMetricForTests(SM_CXVSCROLL, 20);
  SetIconTitleFontHeightForTests(-16);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
  EXPECT_EQ(GetIconTitleFontHeight(), -16);
  // The reset drops both overrides, so that the values set above do not reach later checks.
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
    // A new visible window is wholly invalid; without this the update area would cover everything
    // and hide the band the scroll adds.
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

TEST_F(WindowTest, ScrollingTakesEveryPixelOfTheAreaFromWhereItStood) {
  struct Case {
    std::int32_t dx, dy;
    bool clipped;  // to {1, 1, 11, 8}
  } cases[] = {{2, 1, false}, {-3, 2, false}, {1, -2, true}, {-1, -1, true}, {4, 0, true}, {0, 3, true}};
  // With x below 16 every pixel gets its own colour, so a wrong source shows up: (3, 2) gives
  // 0x10023.
  const auto colourAt = [](std::int32_t x, std::int32_t y) { return static_cast<COLORREF>(0x10000 + x + 16 * y); };
  for (const Case& c : cases) {
    HWND w = Make(HWND(), 0, {0, 0, 12, 9});
    for (std::int32_t y = 0; y < 9; ++y) {
      for (std::int32_t x = 0; x < 12; ++x) ASSERT_TRUE(FillWindowRect(w, {x, y, x + 1, y + 1}, colourAt(x, y)));
    }
    const WindowRect area = c.clipped ? WindowRect{1, 1, 11, 8} : WindowRect{0, 0, 12, 9};
    ASSERT_TRUE(ScrollWindow(w, c.dx, c.dy, c.clipped ? &area : nullptr));
    for (std::int32_t y = 0; y < 9; ++y) {
      for (std::int32_t x = 0; x < 12; ++x) {
        const WindowPoint from{x - c.dx, y - c.dy};
        // A pixel changes only if it and its source both lie in the area. Unclipped with dx 2 and
        // dy 1, (2, 1) takes the colour of (0, 0), while (0, 0) would draw from (-2, -1) and keeps
        // its own.
        const bool moved = area.Contains({x, y}) && area.Contains(from);
        COLORREF got = 0;
        ASSERT_TRUE(GetWindowPixel(w, {x, y}, got));
        EXPECT_EQ(got, moved ? colourAt(from.x, from.y) : colourAt(x, y)) << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    }
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, APendingUpdateAreaMovesWithTheScroll) {
  HWND w = Make(HWND(), 0, {0, 0, 20, 20});
  ValidateRect(w, nullptr);
  const WindowRect pending{5, 5, 8, 8};
  InvalidateRect(w, &pending, false);
  ASSERT_TRUE(ScrollWindow(w, 0, -4, nullptr));
  WindowRect update;
  ASSERT_TRUE(GetUpdateRect(w, update));
  // Moving up by 4 turns {5, 5, 8, 8} into {5, 1, 8, 4}; the uncovered band is {0, 16, 20, 20},
  // and the bounding box of the two is expected.
  EXPECT_EQ(update, (WindowRect{0, 1, 20, 20}));  // the moved area joined with the bottom band
}

}  // namespace
}  // namespace mavo::platform
