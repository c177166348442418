#pragma once
// The five colours the bars, split boxes and bar buttons paint with: the
// system's 3-D colours, asked each time an element paints.

#include <cstdint>

#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {

struct Bar3DColors {
  std::uint32_t face = 0xC0C0C0;
  std::uint32_t light = 0xC0C0C0;
  std::uint32_t highlight = 0xFFFFFF;
  std::uint32_t shadow = 0x808080;
  std::uint32_t darkShadow = 0x000000;
};

inline Bar3DColors Get3DColors() {
  return {platform::GetSysColor(platform::COLOR_3DFACE), platform::GetSysColor(platform::COLOR_3DLIGHT),
          platform::GetSysColor(platform::COLOR_3DHIGHLIGHT), platform::GetSysColor(platform::COLOR_3DSHADOW),
          platform::GetSysColor(platform::COLOR_3DDKSHADOW)};
}

}  // namespace mavo::ovmavo
