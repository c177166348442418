#pragma once
// A set of device pixels with a coverage per pixel (0 none, 255 full): what a
// shape covers once rasterised, and the regions and clips of both drawing
// paths. Plain data; combine operations answer new regions.

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_types.h"

namespace mavo::platform {

// Coverage is kept only inside this box of device pixels: far larger than any
// window or page, and small enough that a rectangle from outside input never
// asks for more memory than that.
inline constexpr GciRect kRasterLimit{-2048, -2048, 6144, 6144};

class PixelRegion {
 public:
  PixelRegion() = default;
  // Every pixel of the rectangle, fully covered.
  static PixelRegion FromRect(const GciRect& rect);
  // An empty coverage over bounds (held to kRasterLimit), to be filled by the rasteriser.
  static PixelRegion Blank(const GciRect& bounds);

  const GciRect& Bounds() const { return bounds_; }
  // Every pixel inside Bounds() fully covered, kept as the rectangle alone.
  [[nodiscard]] bool IsRectangle() const { return cover_.empty() && !bounds_.IsEmpty(); }
  [[nodiscard]] bool IsEmpty() const;
  std::uint8_t Coverage(std::int32_t x, std::int32_t y) const;
  void SetCoverage(std::int32_t x, std::int32_t y, std::uint8_t value);
  [[nodiscard]] bool Contains(std::int32_t x, std::int32_t y) const { return Coverage(x, y) >= 128; }
  // The smallest rectangle around the covered pixels (empty for an empty region).
  GciRect Box() const;
  // The coverage of row y from Bounds().left, Bounds().Width() values; null
  // for a rectangle (every pixel full) or a row outside the bounds.
  [[nodiscard]] const std::uint8_t* Row(std::int32_t y) const;
  // The same row, writable; the region keeps coverage per pixel from then on.
  [[nodiscard]] std::uint8_t* MutableRow(std::int32_t y);
  void Offset(std::int32_t dx, std::int32_t dy);

  // The window system's combine codes.
  static constexpr int kAnd = 1;
  static constexpr int kOr = 2;
  static constexpr int kXor = 3;
  static constexpr int kDiff = 4;
  static constexpr int kCopy = 5;
  // b is ignored by kCopy. An unknown code answers an empty region.
  static PixelRegion Combine(const PixelRegion& a, const PixelRegion& b, int code);
  // Coverage limited to the pixels of clip.
  PixelRegion ClippedTo(const PixelRegion& clip) const;

 private:
  // A rectangle keeps no coverage (none over bounds that are not empty):
  // clips and rectangle regions, the common case, cost nothing per pixel
  // until a pixel is set.
  void Materialize();

  GciRect bounds_;
  std::vector<std::uint8_t> cover_;
};

}  // namespace mavo::platform
