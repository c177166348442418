/*
 * Checks the backing image of a window through fills read back pixel by pixel, and the erase
 * handshake that BeginPaint runs with the window procedure. The second test drives painting with
 * InvalidateRect and UpdateWindow, so nothing waits for the queue.
 */
#include "platform/window/window_image.h"

#include "platform/window/window_messages.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

TEST_F(WindowTest, FillsAreClippedToTheClientAreaAndReadBack) {
  HWND w = Make(HWND(), 0, {0, 0, 10, 8});
  COLORREF c = 0;
  EXPECT_FALSE(GetWindowPixel(w, {0, 0}, c));  // nothing painted yet
  ASSERT_TRUE(FillWindowRect(w, {-5, -5, 3, 2}, 0x00112233));
  ASSERT_TRUE(FillWindowRect(w, {8, 6, 40, 40}, 0xFF445566));  // the top byte is no colour
  struct Case {
    WindowPoint p;
    bool painted;
    COLORREF color;
  } cases[] = {
      {{0, 0}, true, 0x00112233}, {{2, 1}, true, 0x00112233}, {{3, 1}, false, 0},  {{2, 2}, false, 0},
      {{9, 7}, true, 0x00445566}, {{10, 7}, false, 0},        {{-1, 0}, false, 0},
  };
  // Right and bottom edges are exclusive: the first fill, clipped, covers x 0 to 2 and y 0 to 1,
  // so (2, 1) is painted while (3, 1) and (2, 2) are not.
  for (const Case& k : cases) {
    COLORREF got = 0;
    EXPECT_EQ(GetWindowPixel(w, k.p, got), k.painted) << k.p.x << "," << k.p.y;
    if (k.painted) {
      EXPECT_EQ(got, k.color);
    }
  }
  // A window that is gone has no image.
  DestroyWindow(w);
  EXPECT_FALSE(GetWindowPixel(w, {0, 0}, c));
  EXPECT_FALSE(FillWindowRect(w, {0, 0, 1, 1}, 0));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00FFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
}

TEST_F(WindowTest, BeginPaintErasesFirstWhenTheAreaWasInvalidatedSo) {
  HWND w = Make();
  PumpUntilIdle();
  struct Case {
    bool erase;
    LRESULT erased;  // the procedure's answer to WM_ERASEBKGND
    bool sent;
    bool stillToErase;
  } cases[] = {{false, 1, false, false}, {true, 0, true, true}, {true, 1, true, false}};
  for (const Case& k : cases) {
    PaintInfo info;
    answer = [&](HWND h, std::uint32_t m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_ERASEBKGND) return k.erased;
      // WM_ERASEBKGND re-enters this lambda while BeginPaint is still running.
      if (m == WM_PAINT) BeginPaint(h, info);
      return std::nullopt;
    };
    seen.clear();
    InvalidateRect(w, nullptr, k.erase);
    UpdateWindow(w);
    EXPECT_EQ(Seen(WM_ERASEBKGND).size(), k.sent ? 1u : 0u);
    // An answer of 0 means the procedure did not erase, so the flag stays set for the painter.
    EXPECT_EQ(info.erase, k.stillToErase);
  }
}

}  // namespace
}  // namespace mavo::platform
