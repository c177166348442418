#pragma once
// What a drawing call leaves to be rasterised, in device pixels: outlines to
// stroke, polygons to fill, or characters to set in a face.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_types.h"

namespace mavo::platform {

struct ShapePoint {
  double x = 0;
  double y = 0;
};

// Dash patterns of a stroked outline.
inline constexpr int kDashSolid = 0;
inline constexpr int kDashDot = 1;
inline constexpr int kDashDash = 2;
inline constexpr int kDashDashDot = 3;
inline constexpr int kDashDashDotDot = 4;

struct Shape {
  enum class Kind { kStroke, kFill, kText };
  Kind kind = Kind::kFill;
  // Stroke and fill: contours in pixel-edge coordinates (pixel x covers x..x+1).
  std::vector<std::vector<ShapePoint>> contours;
  bool closed = false;
  double lineWidth = 1;
  int dash = kDashSolid;
  bool winding = false;  // fill rule: winding, else alternate
  // Text: the font file of the face (the one measurement reads; without it
  // the family is looked up by name), the cell height and, when not 0, the
  // half-width cell width in pixels; one origin per character (the cell's top
  // left, or its baseline when baseline is set).
  std::string family;
  std::string fontFile;
  int fontIndex = 0;
  double pixelHeight = 0;
  double pixelWidth = 0;
  bool bold = false;    // to be made bold from a face that has no bold form
  bool italic = false;  // to be slanted from an upright face
  bool baseline = false;
  double edgeWidth = 0;  // not 0: the glyph outlines are stroked this wide instead of filled
  // Vertical text: each origin is the top left of a cell of the line's
  // column; a face turned this way sets some glyphs across the column.
  bool vertical = false;
  // One character each, a surrogate pair as one.
  std::u32string codes;
  std::vector<ShapePoint> origins;

  // Pixels the shape may touch (generous).
  GciRect Extent() const;
};

// The characters of a text, a surrogate pair as one; a lone surrogate half
// stays as it is, and is drawn as no glyph.
std::u32string CharactersOf(std::u16string_view units);

// A one-pixel-wide outline through the centres of the given pixels.
Shape PixelStroke(const std::vector<GciPoint>& points, bool closed, int width, int dash);
// The pixels of a rectangle, right and bottom outside.
Shape RectFill(const GciRect& rect);

// Coverage of the shape inside limit.
class PixelRegion;
PixelRegion RasterizeShape(const Shape& shape, const GciRect& limit);
// The same coverage, its bounds cut to the pixels the shape inks (empty for
// none): what painting needs, a text shape's box being far larger than its ink.
PixelRegion RasterizeShapeInk(const Shape& shape, const GciRect& limit);

}  // namespace mavo::platform
