#pragma once
// Value types shared by the graphics library, the device contexts and the
// rasteriser: points, rectangles, colours and the pixel mixes.

#include <cstdint>

namespace mavo::platform {

using GciColor = std::uint32_t;  // 0x00BBGGRR

struct GciPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const GciPoint&, const GciPoint&) = default;
};

// Left, top, right, bottom; right and bottom lie outside.
struct GciRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const GciRect&, const GciRect&) = default;
};

GciRect IntersectRects(const GciRect& a, const GciRect& b);
GciRect NormalizeRect(const GciRect& r);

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
int MixOfRasterOp(int rop);

// colour × percent/100 + other × (100 − percent)/100, channel by channel;
// percent is held to 0..100.
GciColor MixColors(GciColor colour, GciColor other, int percent);

// One pixel under a mix: the result of drawing colour over dst.
std::uint32_t MixPixel(std::uint32_t dst, GciColor colour, int mix);

}  // namespace mavo::platform
