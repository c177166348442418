#pragma once
// A scroll-bar control window: a range, a position and a page size, arrows
// at both ends and a thumb. Presses on it send WM_HSCROLL (WM_VSCROLL for a
// vertical one) to its parent with the code, the position's low 16 bits and
// the bar's window; the 32-bit position of a dragged thumb is read with
// ScrollBarTrackPosition.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::platform {

inline constexpr char kScrollBarClassName[] = "OVScrollBar";
// Style bits: the bar runs up and down; a style the owners set on some bars,
// kept with the bar (it draws and answers alike with it).
inline constexpr std::uint32_t SBS_VERT = 0x1;
inline constexpr std::uint32_t kScrollBarOwnerStyle = 0x8000;

struct ScrollBarState {
  std::int32_t min = 0;
  std::int32_t max = 0;
  std::int32_t pos = 0;
  std::int32_t page = 0;
};

// Null when the window cannot be made.
HWND CreateScrollBarControl(std::uint32_t style, const WindowRect& rect, HWND parent, std::int32_t id);
[[nodiscard]] bool IsScrollBarControl(HWND bar);
// False for a window that is no scroll bar.
[[nodiscard]] bool GetScrollBarState(HWND bar, ScrollBarState& out);
// smooth asks for the change to be shown as a glide; the count of smooth
// changes is kept for the owner.
bool SetScrollBarRange(HWND bar, std::int32_t min, std::int32_t max, bool smooth);
bool SetScrollBarPosition(HWND bar, std::int32_t pos, bool smooth);
bool SetScrollBarPage(HWND bar, std::int32_t page);
[[nodiscard]] int ScrollBarSmoothChanges(HWND bar);
// The thumb's position while it is dragged, else the position.
[[nodiscard]] std::int32_t ScrollBarTrackPosition(HWND bar);
[[nodiscard]] std::uint32_t ScrollBarStyle(HWND bar);

}  // namespace mavo::platform
