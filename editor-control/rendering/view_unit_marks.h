#pragma once
// The marks view units draw with the canvas helpers: a page's margin lines
// and crop marks, a line's between-line rule and a frame's border.

#include <cstdint>
#include <optional>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"

namespace mavo::ovmavo {

// bits: the margin-mark request (1-8 margin-line sides, 0x10-0x800 crop marks).
void DrawPageMarginMarks(CGciCanvas& canvas, const PaintSettings& settings, std::uint32_t bits, const GciRect& body,
                         const GciRect& paper, const GciRect& clip);
void DrawLineBaseRule(CGciCanvas& canvas, const PaintSettings& settings, bool vertical, const GciRect& rect);
void DrawFrameBorder(CGciCanvas& canvas, const std::optional<GciRect>& enclosing, const GciRect& rect,
                     const GciRect& inner, COLORREF borderColour, COLORREF paperColour);

}  // namespace mavo::ovmavo
