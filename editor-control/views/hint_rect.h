#pragma once
// A rectangle with the hint naming the paper it lies on, as the overlay
// feedback objects keep them.

#include <cstdint>

#include "editor-control/views/draw_hint.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

struct CHintRect {
  platform::WindowRect rect;
  DrawHint hint;

  // 1 when the hint is (a, b) and the point lies in the rectangle (edges
  // included) or the rectangle is empty; else 0.
  [[nodiscard]] int HitTest(std::int32_t x, std::int32_t y, std::int32_t a, std::int32_t b) const {
    if (!(hint == DrawHint{a, b})) return 0;
    if (rect.IsEmpty()) return 1;
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom ? 1 : 0;
  }
};

}  // namespace mavo::ovmavo
