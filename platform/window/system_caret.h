#pragma once
// The system caret: one per process, owned by one window, with a size, a
// position in that window's client coordinates and a show count. Hosts and
// tests read it back to see where and how the caret stands.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::platform {

// Replaces any caret another window owns; the new caret starts hidden.
// False for a window that does not exist or a size below 1.
[[nodiscard]] bool CreateCaret(HWND owner, std::int32_t width, std::int32_t height);
// Destroys the caret; false when there is none.
bool DestroyCaret();
// In the owner's client coordinates; false without a caret.
bool SetCaretPos(std::int32_t x, std::int32_t y);
[[nodiscard]] bool GetCaretPos(WindowPoint& out);
// Shown once shows have caught up with hides; only the owner may show or
// hide it (an empty window names the owner).
bool ShowCaret(HWND window);
bool HideCaret(HWND window);

// The blink interval of the caret in milliseconds (530 on a headless
// system); tests may set it.
[[nodiscard]] std::uint32_t GetCaretBlinkTime();
void SetCaretBlinkTimeForTests(std::uint32_t ms);

struct SystemCaretInfo {
  HWND owner;
  WindowRect rect;  // client coordinates of the owner
  bool shown = false;
};
// False while no caret exists (or its owner is gone).
[[nodiscard]] bool GetSystemCaret(SystemCaretInfo& out);

}  // namespace mavo::platform
