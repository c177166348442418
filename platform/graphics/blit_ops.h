#pragma once
// The blit raster operations that put a masked picture down: the mask is
// anded with what lies there, then the picture ored in (DeviceContext::BitBlt).

#include <cstdint>

namespace mavo::platform {

inline constexpr std::uint32_t kBlitSourceAnd = 0x008800C6;
inline constexpr std::uint32_t kBlitSourcePaint = 0x00EE0086;

}  // namespace mavo::platform
