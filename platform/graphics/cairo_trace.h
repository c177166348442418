#pragma once
// Shapes replayed onto a cairo context (masks, vector pages).

#include <cairo.h>

#include <string>

#include "platform/graphics/shape.h"

namespace mavo::platform {

// The font a context was last given for text and its extents, so that a page
// of runs in one face is not handed the same font again before every run.
// Valid only while nothing restores the context's state past the setting.
struct TracedFont {
  bool set = false;
  std::string family;
  std::string fontFile;
  int fontIndex = 0;
  bool bold = false;
  bool italic = false;
  double pixelHeight = 0;
  double pixelWidth = 0;
  cairo_font_extents_t extents{};
};

// Replays the shape; with kept, the font is set only when it differs from it.
void TraceShape(cairo_t* cr, const Shape& shape, TracedFont* kept = nullptr);

}  // namespace mavo::platform
