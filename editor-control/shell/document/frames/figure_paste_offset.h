#pragma once
// The paste offset of a figure along one axis, in hundreds of page units.

#include <cstdint>

namespace mavo::ovmavo {

// A figure wholly outside its area answers its distance (-800 when it lies before the
// area); one whose near edge is outside the area, or nearer than 2000 units to
// its start, counts as 2000; the answer is rounded up to hundreds.
[[nodiscard]] constexpr std::int32_t FigurePasteOffset(std::int32_t figureNear, std::int32_t figureFar, std::int32_t areaNear,
                                         std::int32_t areaFar) {
  constexpr std::int32_t kOutsideBefore = -800;
  constexpr std::int32_t kMinimum = 2000;
  std::int32_t d = figureNear - areaNear;
  if (areaFar < figureNear || figureFar < areaNear) return d < 0 ? kOutsideBefore : d;
  if (figureNear < areaNear || figureNear >= areaFar) d = kMinimum;
  if (d >= 0 && d < kMinimum) d = kMinimum;
  return (d + 99) / 100;
}

}  // namespace mavo::ovmavo
