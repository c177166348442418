#pragma once
// Small numeric and geometric helpers shared by the painters, the line
// composer and the conversion of older document records.

#include <cstdint>

namespace mavo::ovmavo {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// a * 5 / 2, rounded up for odd a when the 720-per-1016 fraction is past half;
// held to the 32-bit range.
[[nodiscard]] std::int32_t ScaleByTwoAndHalf(std::int32_t a);

void PolarToPoint(Point& out, double angle, double length);

[[nodiscard]] int IsFullWidthPunctuation(char16_t unit);

// out = rect clipped to clip (or rect itself without a usable clip); offset =
// how far rect's top-left lies before the clip origin, never positive.
void ClipRectWithOffset(const Rect& rect, const Rect* clip, Rect& out, Point& offset);

}  // namespace mavo::ovmavo
