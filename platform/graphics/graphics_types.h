#pragma once
// Value types shared by the graphics library, the device contexts and the
// rasteriser: points, rectangles, colours and the pixel mixes.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::platform {

using GciColor = std::uint32_t;  // 0x00BBGGRR

// The window system's point and rectangle serve drawing too.
using GciPoint = WindowPoint;
using GciRect = WindowRect;

GciRect IntersectRects(const GciRect& a, const GciRect& b);
GciRect NormalizeRect(const GciRect& r);
// The smallest rectangle holding both; an empty one adds nothing.
GciRect UnionRects(const GciRect& a, const GciRect& b);

// How a drawn colour meets the pixel under it (the window system's mix codes).
inline constexpr int kMixBlack = 1;
inline constexpr int kMixXorPen = 7;
inline constexpr int kMixMaskPen = 9;
inline constexpr int kMixCopyPen = 13;
inline constexpr int kMixMergePen = 15;
inline constexpr int kMixWhite = 16;

// Library raster operations and the mix each draws with.
inline constexpr int kRopCopy = 204;
inline constexpr int kRopXor = 102;
inline constexpr int kRopAnd = 136;
inline constexpr int kRopOr = 238;
inline constexpr int kRopAndAlias = 255;
[[nodiscard]] int MixOfRasterOp(int rop);

// colour × percent/100 + other × (100 − percent)/100, channel by channel;
// percent is held to 0..100.
GciColor MixColors(GciColor colour, GciColor other, int percent);

// One pixel under a mix: the result of drawing colour over dst.
[[nodiscard]] std::uint32_t MixPixel(std::uint32_t dst, GciColor colour, int mix);

}  // namespace mavo::platform
