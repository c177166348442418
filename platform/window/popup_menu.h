#pragma once
// Shortcut menus on the headless window system. A menu tracked at a point
// takes the next queued choice (none: the user dismissed it); a chosen item
// that is enabled reaches the owner as WM_COMMAND with its id, as a click on
// a screen would. Every menu shown is logged with its items and the choice,
// so that a test reads which entries were greyed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {

struct PopupMenuItem {
  std::int32_t id = 0;  // 0 with separator set
  std::u16string text;
  bool separator = false;
  bool grayed = false;
};

struct PopupMenuRecord {
  std::vector<PopupMenuItem> items;
  WindowPoint at;          // screen coordinates
  std::int32_t chosen = 0;  // the command sent, 0 for none
};

// Shows the menu for owner at the screen point; answers the command sent
// (0 when the user chose nothing or a greyed entry).
std::int32_t TrackPopupMenu(const std::vector<PopupMenuItem>& items, WindowPoint screenPoint, HWND owner);
// The user's next choice in a menu: the entry of that id (0 dismisses it).
void QueuePopupMenuAnswer(std::int32_t id);
// The menus shown since the last call, oldest first.
[[nodiscard]] std::vector<PopupMenuRecord> TakePopupMenuLog();
// No queued choices, no log (a new screen).
void ResetPopupMenus();

}  // namespace mavo::platform
