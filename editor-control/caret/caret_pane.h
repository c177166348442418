#pragma once
// What the caret needs of a pane to scroll it and carry itself along: the
// pane's scroll position, its scroll-bar messages, its client rectangle and
// the conversion between page points and the pane's window coordinates.

#include <cstdint>

#include "editor-control/caret/caret_view.h"

namespace mavo::ovmavo {

// Scroll-bar request codes of the scroll messages.
inline constexpr int kScrollLineUp = 0;
inline constexpr int kScrollLineDown = 1;
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;

class CaretPane {
 public:
  virtual ~CaretPane() = default;
  // True for the pane the caret stands in.
  [[nodiscard]] virtual bool HoldsCaret() = 0;
  [[nodiscard]] virtual PagePoint ScrollPosition() = 0;
  // One vertical or horizontal scroll-bar message.
  virtual void Scroll(bool vertical, int code) = 0;
  [[nodiscard]] virtual PageRect ClientRect() = 0;
  [[nodiscard]] virtual PagePoint PageToWindow(std::int32_t page, PagePoint point) = 0;
  // The page under a window point and the point on it; false when none.
  [[nodiscard]] virtual bool WindowToPage(PagePoint window, std::int32_t& page, PagePoint& point) = 0;
  // Pages flow horizontally (vertical writing in the page view).
  [[nodiscard]] virtual bool IsHorizontalPageFlow() = 0;
};

}  // namespace mavo::ovmavo
