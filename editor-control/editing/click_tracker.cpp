/*
 * Feeds each event of a window, with the tick count, double-click time and double-click size read
 * at that moment, to the shared counting rule, and keeps the count, point and modifiers for the
 * owner to ask for afterwards.
 */
#include "editor-control/editing/click_tracker.h"

#include "editor-control/editing/edit_children.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {

std::uint32_t ClickTracker::GetModifiers(std::uint32_t messageFlags) { return CEditMouse::GetModifierBits(messageFlags); }

std::uint32_t ClickTracker::OnEvent(int event, Point point, std::uint32_t messageFlags) {
  last_ = point;
  const ClickClock clock{platform::GetTickCount(), platform::GetDoubleClickTime(),
                         {platform::GetSystemMetrics(platform::SM_CXDOUBLECLK),
                          platform::GetSystemMetrics(platform::SM_CYDOUBLECLK)}};
  CountClick(count_, event, point, clock);
  modifiers_ = GetModifiers(messageFlags);
  return modifiers_;
}

}  // namespace mavo::ovmavo
