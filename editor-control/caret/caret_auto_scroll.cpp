// Auto-scrolling of the sheet while a drag stays near its edge.

#include "editor-control/caret/caret_auto_scroll.h"

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {

bool CCaretAutoScroll::Start(platform::HWND window, Rect sheet, Point point, std::uint32_t now) {
  int dx = 0;
  int dy = 0;
  if (point.x < ClampedAdd(sheet.left, kMargin)) dx = -1;
  if (point.x >= ClampedSub(sheet.right, kMargin)) dx = 1;
  if (point.y < ClampedAdd(sheet.top, kMargin)) dy = -1;
  if (point.y >= ClampedSub(sheet.bottom, kMargin)) dy = 1;
  if (dx == 0 && dy == 0) {
    running_ = false;
    return false;
  }
  const bool fresh = !running_;
  window_ = window;
  dx_ = dx;
  dy_ = dy;
  running_ = true;
  if (fresh) {
    last_ = now;
    if (step_) step_(window_, dx_, dy_);
  }
  return true;
}

int CCaretAutoScroll::Tick(std::uint32_t now) {
  if (!running_) return 0;
  // Unsigned ticks: the difference is right across a wrap of the counter.
  // A late timer takes one step, not a burst.
  if (now - last_ < kInterval) return 0;
  last_ = now;
  if (step_) step_(window_, dx_, dy_);
  return 1;
}

}  // namespace mavo::ovmavo
