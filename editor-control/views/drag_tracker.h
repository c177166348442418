#pragma once
// The line a drag tracker shows over its window while a ruler, split bar or
// separator is dragged: drawn exclusive-or, so drawing it again takes it away.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CDragTracker {
 public:
  explicit CDragTracker(platform::HWND window) : window_(window) {}
  void SetLine(platform::WindowPoint from, platform::WindowPoint to) {
    from_ = from;
    to_ = to;
  }
  // Draws the line while it is not shown; the caller keeps the shown flag.
  void ShowLine();
  // Draws it once more (so it goes) while it is shown.
  void HideLine();
  bool shown = false;

 private:
  void DrawLine();
  platform::HWND window_;
  platform::WindowPoint from_;
  platform::WindowPoint to_;
};

}  // namespace mavo::ovmavo
