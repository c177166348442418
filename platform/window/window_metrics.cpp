/*
 * Answers metric queries from atomics that start at fixed values, and scrolls a window's backing
 * image. The setters overwrite the atomics and ResetMetricsForTests restores the starting
 * constants. ScrollWindow works in three steps: it shifts pixels through DrawOnWindowImage, moves
 * the pending update area along with them, then invalidates the strips the move uncovered. It
 * sends no message itself; repainting follows from the invalid area.
 */
#include "platform/window/window_metrics.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/graphics_types.h"
#include "platform/window/window_image.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

// The screen's width and height indexes, as the system numbers them; 1024 by
// 768 on a headless system.
constexpr int kScreenWidthIndex = 0;
constexpr int kScreenHeightIndex = 1;
constexpr std::int32_t kScreenWidth = 1024;
constexpr std::int32_t kScreenHeight = 768;
constexpr std::int32_t kScrollBar = 16;
constexpr std::int32_t kIconTitleFont = -12;
constexpr std::int32_t kWheelScrollLines = 3;
constexpr std::int32_t kCursorSize = 32;
constexpr std::int32_t kIconSize = 32;
constexpr std::int32_t kDoubleClickSize = 4;
constexpr std::uint32_t kDoubleClickTime = 500;
// A menu row of the headless system: a 12-pixel font in a 19-pixel row.
constexpr std::int32_t kMenuFont = -12;
constexpr std::int32_t kMenuRow = 19;
// The system font of a headless system: 8 by 16 pixels.
constexpr DialogBaseUnits kDialogBaseUnits{8, 16};

// Each value is atomic by itself and is read without a lock.
std::atomic<std::int32_t> g_screenWidth{kScreenWidth};
std::atomic<std::int32_t> g_screenHeight{kScreenHeight};
std::atomic<std::int32_t> g_vScroll{kScrollBar};
std::atomic<std::int32_t> g_hScroll{kScrollBar};
std::atomic<std::int32_t> g_iconTitle{kIconTitleFont};
std::atomic<std::int32_t> g_wheelLines{kWheelScrollLines};
std::atomic<std::int32_t> g_menuFont{kMenuFont};
std::atomic<std::int32_t> g_menuRow{kMenuRow};

}  // namespace

std::int32_t GetWheelScrollLines() { return g_wheelLines.load(); }
void SetWheelScrollLinesForTests(std::int32_t lines) { g_wheelLines.store(lines); }

std::uint32_t GetDoubleClickTime() { return kDoubleClickTime; }

DialogBaseUnits GetDialogBaseUnits() { return kDialogBaseUnits; }

std::int32_t GetSystemMetrics(int index) {
  switch (index) {
    case kScreenWidthIndex: return g_screenWidth.load();
    case kScreenHeightIndex: return g_screenHeight.load();
    case SM_CXVSCROLL: return g_vScroll.load();
    case SM_CYHSCROLL: return g_hScroll.load();
    case SM_CXICON:
    case SM_CYICON: return kIconSize;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursorSize;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickSize;
    // The same value GetNonClientMenuMetrics reports as menuHeight, so setting it through either
    // setter shows in both.
    case SM_CYMENU: return g_menuRow.load();
    default: return 0;
  }
}

// The icon, cursor and double-click sizes are constants; setting them, or an unknown index, does
// nothing.
void SetSystemMetricForTests(int index, std::int32_t value) {
  if (index == kScreenWidthIndex) g_screenWidth = value;
  if (index == kScreenHeightIndex) g_screenHeight = value;
  if (index == SM_CXVSCROLL) g_vScroll = value;
  if (index == SM_CYHSCROLL) g_hScroll = value;
  if (index == SM_CYMENU) g_menuRow = value;
}

NonClientMenuMetrics GetNonClientMenuMetrics() { return {g_menuFont.load(), g_menuRow.load()}; }

void SetNonClientMenuMetricsForTests(const NonClientMenuMetrics& metrics) {
  g_menuFont = metrics.menuFontHeight;
  g_menuRow = metrics.menuHeight;
}

std::int32_t GetIconTitleFontHeight() { return g_iconTitle.load(); }
void SetIconTitleFontHeightForTests(std::int32_t height) { g_iconTitle = height; }

void ResetMetricsForTests() {
  g_screenWidth = kScreenWidth;
  g_screenHeight = kScreenHeight;
  g_vScroll = kScrollBar;
  g_hScroll = kScrollBar;
  g_iconTitle = kIconTitleFont;
  g_wheelLines = kWheelScrollLines;
  g_menuFont = kMenuFont;
  g_menuRow = kMenuRow;
}

bool ScrollWindow(HWND hwnd, std::int32_t dx, std::int32_t dy, const WindowRect* clip) {
  WindowRect client;
  if (!GetClientRect(hwnd, client)) return false;
  // From here on the move is confined to this area: pixels neither enter it from outside nor leave
  // it.
  const WindowRect area = clip ? IntersectRects(*clip, client) : client;
  if (area.IsEmpty() || (dx == 0 && dy == 0)) return true;
  // The callback runs under the image lock, so the update-area calls wait until it has returned.
  static_cast<void>(DrawOnWindowImage(hwnd, [&](WindowPixels& image) {
    const std::int32_t w = area.Width();
    const std::int32_t h = area.Height();
    // A shift as large as the area leaves no pixel to keep. The strips computed below then cover
    // the whole area: with width 100 and dx 100 the band runs from 0 to 100.
    if (std::abs(dx) >= w || std::abs(dy) >= h) return;
    // Rows and columns are walked away from the direction of the move so a
    // pixel is read before it is overwritten.
    // Within a row, the pixels whose source and target both lie in the area and the image.
    const std::int32_t left = std::max({area.left, area.left + dx, 0, dx});
    // For columns 0 to 100 and dx 10, left is 10 and right 100, fed from source columns 0 to 89.
    // For dx -10 the targets are 0 to 89, fed from 10 to 99.
    const std::int32_t right = std::min({area.right, area.right + dx, image.width, image.width + dx});
    if (left >= right) return;
    for (std::int32_t j = 0; j < h; ++j) {
      // With dy 3 and ten rows, row 9 takes row 6 first; row 6 is overwritten by row 3 only
      // afterwards. Walking downwards would smear the top rows over the rest.
      const std::int32_t y = dy > 0 ? area.bottom - 1 - j : area.top + j;
      const std::int32_t sy = y - dy;
      // Rows whose source lies outside the area or the image keep their pixels; the uncovered ones
      // are invalidated below.
      if (sy < area.top || sy >= area.bottom || y >= image.height || sy >= image.height || y < 0 || sy < 0) continue;
      std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride;
      const std::uint32_t* source = image.pixels + static_cast<std::ptrdiff_t>(sy) * image.stride;
      // With dy 0 source and target share a row and overlap, which memcpy does not allow.
      std::memmove(row + left, source + left - dx, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }
  }));
  WindowRect pending;
  if (GetUpdateRect(hwnd, pending)) {
    const WindowRect moved{pending.left + dx, pending.top + dy, pending.right + dx, pending.bottom + dy};
    const WindowRect kept = IntersectRects(moved, area);
    const bool inside = IntersectRects(pending, area) == pending;
    // The pending area is one rectangle: it moves with the pixels when it lies
    // inside the scrolled area, else it stays where it was.
    if (inside) {
      // InvalidateRect only grows the pending rectangle, so the old one must be cleared first or
      // its former place would stay invalid too.
      static_cast<void>(ValidateRect(hwnd, nullptr));
      if (!kept.IsEmpty()) static_cast<void>(InvalidateRect(hwnd, &kept, true));
    }
  }
  // For rows 0 to 100, dy 20 uncovers 0 to 20 and dy -20 uncovers 80 to 100.
  WindowRect band = area;
  if (dy > 0) band.bottom = std::min(area.bottom, area.top + dy);
  if (dy < 0) band.top = std::max(area.top, area.bottom + dy);
  if (dy != 0) static_cast<void>(InvalidateRect(hwnd, &band, true));
  // On a diagonal move both strips are added. As the window keeps a single bounding rectangle, the
  // full-width and full-height strips together make the whole area invalid.
  band = area;
  if (dx > 0) band.right = std::min(area.right, area.left + dx);
  if (dx < 0) band.left = std::max(area.left, area.right + dx);
  if (dx != 0) static_cast<void>(InvalidateRect(hwnd, &band, true));
  return true;
}

}  // namespace mavo::platform
