#pragma once
// The caret engine's auto-scroll during a drag: started when the pointer
// comes near the sheet's edge, it scrolls the sheet towards the pointer once
// per interval of the clock it is given until the drag ends or comes back.

#include <cstdint>
#include <functional>

#include "editor-control/common/geometry_helpers.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CCaretAutoScroll {
 public:
  static constexpr std::uint32_t kInterval = 50;  // ticks between two steps
  static constexpr std::int32_t kMargin = 11;

  // Scrolls the window by one step in a direction (-1, 0, 1 each way).
  using ScrollStep = std::function<void(platform::HWND window, int dx, int dy)>;

  explicit CCaretAutoScroll(ScrollStep step) : step_(std::move(step)) {}

  // Starts (or re-aims) towards a point of a sheet's client rectangle; the
  // first step is taken at once. False when the point lies inside the margin.
  [[nodiscard]] bool Start(platform::HWND window, Rect sheet, Point point, std::uint32_t now);
  // One step once an interval has passed since the last; the steps taken (0 or 1).
  [[nodiscard]] int Tick(std::uint32_t now);
  void Stop() { running_ = false; }
  [[nodiscard]] bool IsRunning() const { return running_; }
  [[nodiscard]] int DirectionX() const { return dx_; }
  [[nodiscard]] int DirectionY() const { return dy_; }

 private:
  ScrollStep step_;
  platform::HWND window_{};
  bool running_ = false;
  int dx_ = 0;
  int dy_ = 0;
  std::uint32_t last_ = 0;
};

}  // namespace mavo::ovmavo
