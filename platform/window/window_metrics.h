#pragma once
// Sizes the window system reports (scroll bar thickness, the icon-title font)
// and scrolling a window's image. Metrics are fixed on a headless system;
// tests may set them.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::platform {

// The primary screen's width and height in pixels.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
// The size of an icon and of a cursor image.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
// The height of a menu bar's row.
inline constexpr int SM_CYMENU = 15;
// The rectangle a second click must fall in to count as a double click.
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;

// 0 for an index the system does not know.
[[nodiscard]] std::int32_t GetSystemMetrics(int index);
void SetSystemMetricForTests(int index, std::int32_t value);
// The height of the icon-title font (a logical height, maybe negative).
[[nodiscard]] std::int32_t GetIconTitleFontHeight();
void SetIconTitleFontHeightForTests(std::int32_t height);
// The menu part of the non-client metrics: the menu font's logical height
// (maybe negative, 0 when the system gives none) and a menu row's height.
struct NonClientMenuMetrics {
  std::int32_t menuFontHeight = 0;
  std::int32_t menuHeight = 0;
};
[[nodiscard]] NonClientMenuMetrics GetNonClientMenuMetrics();
void SetNonClientMenuMetricsForTests(const NonClientMenuMetrics& metrics);
// Lines a notch of the mouse wheel scrolls (3 on a headless system); -1
// means a page a notch.
[[nodiscard]] std::int32_t GetWheelScrollLines();
void SetWheelScrollLinesForTests(std::int32_t lines);
// Milliseconds within which a second click counts as a double click.
[[nodiscard]] std::uint32_t GetDoubleClickTime();
// The average character width and height of the system font, the units in
// which dialog templates measure (a quarter and an eighth of them).
struct DialogBaseUnits {
  std::int32_t horizontal = 0;
  std::int32_t vertical = 0;
};
[[nodiscard]] DialogBaseUnits GetDialogBaseUnits();
// Back to the fixed values.
void ResetMetricsForTests();

// Moves the pixels of the client area (or of clip, client coordinates) by
// (dx, dy) and adds the uncovered band and the moved pending update area to
// the window's invalid area. False for a window that is gone.
[[nodiscard]] bool ScrollWindow(HWND hwnd, std::int32_t dx, std::int32_t dy, const WindowRect* clip);

}  // namespace mavo::platform
