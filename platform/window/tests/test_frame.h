#pragma once
// The top-level windows a test puts its panes and controls in, or listens with.

#include "platform/window/window_system.h"

#include <string_view>

namespace mavo::platform {

// A window of its own class, answered by the default procedure.
inline HWND CreateTestWindow(std::string_view className, WindowRect rect, std::uint32_t style) {
  static_cast<void>(RegisterWindowClass(className, &DefWindowProc));  // already there after the first test
  CreateWindowParams p;
  p.className = className;
  p.rect = rect;
  p.style = style;
  return CreateWindow(p);
}

inline HWND CreateTestFrame(WindowRect rect, std::uint32_t style = WS_VISIBLE) {
  return CreateTestWindow("Frame", rect, style);
}

}  // namespace mavo::platform
