#pragma once
// The drawing attribute objects callers build and hand to the canvas: mode,
// pen and brush. Plain values; the canvas copies what it needs.

#include <cstdint>

#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

inline constexpr COLORREF kWhite = 0xFFFFFF;

// Raster operations of a drawing mode.
inline constexpr std::int32_t kRopCopy = 204;
inline constexpr std::int32_t kRopXor = 102;
inline constexpr std::int32_t kRopAnd = 136;
inline constexpr std::int32_t kRopOr = 238;
inline constexpr std::int32_t kRopAndAlias = 255;

struct CGciMode {
  std::int32_t rasterOp = kRopCopy;
  std::int32_t transparent = 1;
  std::int32_t third = 0;
  COLORREF background = kWhite;
  friend bool operator==(const CGciMode&, const CGciMode&) = default;
};
// The plain copy mode drawing routines set before they draw.
inline constexpr CGciMode kCopyMode{kRopCopy, 1, 0, kWhite};

// Line types: 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot.
class CGciPen {
 public:
  CGciPen(std::int32_t lineType, std::int32_t width, COLORREF colour)
      : colour(colour), width(width), lineType(lineType) {}
  platform::GciPenRecord Record() const { return {colour, width, lineType, nullPen}; }

  COLORREF colour;
  std::int32_t width;
  std::int32_t lineType;
  std::int32_t nullPen = 0;
};

class CGciBrush {
 public:
  CGciBrush(std::int32_t kind, COLORREF colour, std::int32_t second) : colour(colour), second(second), kind(kind) {}
  // A solid brush.
  explicit CGciBrush(COLORREF colour) : colour(colour), style(1) {}
  platform::GciBrushRecord Record() const { return {colour, second, style, kind, nullBrush}; }

  COLORREF colour;
  std::int32_t second = 0;
  std::int32_t style = 0;
  std::int32_t kind = 0;
  std::int32_t nullBrush = 0;
};

}  // namespace mavo::ovmavo
