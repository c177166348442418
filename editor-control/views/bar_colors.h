#pragma once
// The five colours the bars, split boxes and bar buttons paint with. The
// window system has no 3-D system colours, so the fixed grey scheme is the
// one in force.

#include <cstdint>

namespace mavo::ovmavo {

struct Bar3DColors {
  std::uint32_t face = 0xC0C0C0;
  std::uint32_t light = 0xC0C0C0;
  std::uint32_t highlight = 0xFFFFFF;
  std::uint32_t shadow = 0x808080;
  std::uint32_t darkShadow = 0x000000;
};

inline Bar3DColors Get3DColors() { return {}; }

}  // namespace mavo::ovmavo
