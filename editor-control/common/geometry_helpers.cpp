/*
 * Stateless helpers for integer scaling, polar conversion, a character range test and clipping.
 */
#include "editor-control/common/geometry_helpers.h"

#include <algorithm>
#include <cmath>

namespace mavo::ovmavo {

std::int32_t ScaleByTwoAndHalf(std::int32_t a) {
  std::int32_t r = a * 5 / 2;
  // For 1, 5 / 2 gives 2 and remainder 720 lifts it to 3; 3 stays 7, its remainder being 128.
  if (a % 2 != 0 && (a * 720) % 1016 > 511) ++r;
  return r;
}

void PolarToPoint(Point& out, double angle, double length) {
  // Angle in radians; the casts drop fractions toward zero.
  out.x = static_cast<std::int32_t>(length * std::cos(angle));
  out.y = static_cast<std::int32_t>(length * std::sin(angle));
}

int IsFullWidthPunctuation(char16_t unit) {
  return (unit >= 0x2018 && unit <= 0x3015) || (unit >= 0xFF08 && unit <= 0xFF5D) || unit == 0x30FB;
}

void ClipRectWithOffset(const Rect& rect, const Rect* clip, Rect& out, Point& offset) {
  // Stays (0, 0) without a usable clip, so offsets then count from zero.
  Point origin;
  if (clip == nullptr || clip->IsEmpty()) {
    out = rect;
  } else {
    out = {std::max(rect.left, clip->left), std::max(rect.top, clip->top),
           std::min(rect.right, clip->right), std::min(rect.bottom, clip->bottom)};
    if (out.IsEmpty()) out = {};
    origin = {clip->left, clip->top};
  }
  // How far the rectangle starts before the origin; nothing when it starts inside.
  offset.x = rect.left - origin.x;
  offset.y = rect.top - origin.y;
  // Left 5 against a clip at 20 keeps -15; left 30 gives 10, held to 0.
  if (offset.x >= 1) offset.x = 0;
  if (offset.y >= 1) offset.y = 0;
}

}  // namespace mavo::ovmavo
