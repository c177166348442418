#pragma once
// The click count of a small window that takes its own clicks (ruler gauges,
// split and resize bars, separators): the same rule as the edit view's
// buttons, with the modifiers of each event. Owned by the window it counts for.

#include <cstdint>

#include "editor-control/editing/edit_mouse_tracking.h"

namespace mavo::ovmavo {

class ClickTracker {
 public:
  // Event 1 press, 2 double-click message, 4 move, any other the release;
  // answers the event's modifiers (Shift 1, Ctrl 2, Alt 4) and keeps them.
  std::uint32_t OnEvent(int event, Point point, std::uint32_t messageFlags);
  // Shift and Ctrl from a button message's flags, Alt from the keyboard now.
  [[nodiscard]] static std::uint32_t GetModifiers(std::uint32_t messageFlags);
  // The time its owner took over the last double click.
  void SetHandlingTime(std::uint32_t milliseconds) { count_.timeOffset = milliseconds; }

  [[nodiscard]] const ClickCount& Count() const { return count_; }
  [[nodiscard]] int State() const { return count_.state; }
  [[nodiscard]] std::uint32_t Modifiers() const { return modifiers_; }
  [[nodiscard]] Point LastPoint() const { return last_; }

 private:
  ClickCount count_;
  std::uint32_t modifiers_ = 0;
  Point last_;
};

}  // namespace mavo::ovmavo
