#pragma once
// The top-level frame window that a test puts its panes and controls in.

#include "platform/window/window_system.h"

namespace mavo::platform {

inline HWND CreateTestFrame(WindowRect rect, std::uint32_t style = WS_VISIBLE) {
  static_cast<void>(RegisterWindowClass("Frame", &DefWindowProc));  // already there after the first test
  CreateWindowParams p;
  p.className = "Frame";
  p.rect = rect;
  p.style = style;
  return CreateWindow(p);
}

}  // namespace mavo::platform
