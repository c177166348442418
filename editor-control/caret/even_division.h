#pragma once
// An even division of a stretch into whole steps, as the caret's margin
// zones and grid steps use it.

#include <cstdint>

namespace mavo::ovmavo {

// The part of [0, width) that holds x, of n = width / step parts (at least
// one) with bounds i * width / n.
struct EvenDivision {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t previousStart = 0;  // 0 for the first part
  std::int32_t index = 0;
  std::int32_t nextEnd = 0;  // width * (index + 2) / n
};

// 1 when x lies in [0, width), with its part in out; else 0.
[[nodiscard]] int DivideEvenly(std::int32_t x, std::int32_t width, std::int32_t step, EvenDivision& out);

}  // namespace mavo::ovmavo
