#pragma once
// The outline of the one text decoration drawn as line segments: eight points,
// x and y in percent of the decorated cell's width and height.

#include <array>

namespace mavo::ovmavo {

struct PercentPoint {
  int x;
  int y;
};

inline constexpr std::array<PercentPoint, 8> kDecorationOutline{{
    {10, -22}, {10, 8}, {30, 8}, {40, 8}, {60, 8}, {70, 8}, {90, 8}, {90, -22},
}};

}  // namespace mavo::ovmavo
