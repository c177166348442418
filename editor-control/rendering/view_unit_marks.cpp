/*
 * Turns page, line and frame values into calls on the shared canvas drawing helpers. The page
 * routine decodes one request word: its low four bits select margin-line sides, the next eight
 * select crop-mark strokes, and each group sets and restores its own canvas mode. The other two
 * routines just fill a parameter struct and pass it on.
 */
#include "editor-control/rendering/view_unit_marks.h"

#include "editor-control/rendering/painting_helpers.h"

namespace mavo::ovmavo {

namespace {
constexpr std::int32_t kCropMarkLength = 500;
}  // namespace

void DrawPageMarginMarks(CGciCanvas& canvas, const PaintSettings& settings, std::uint32_t bits, const GciRect& b,
                         const GciRect& paper, const GciRect& clip) {
  // Bits above the low twelve ask for nothing here, so a request such as 0x1000 leaves the canvas
  // untouched.
  if ((bits & 0xFFF) == 0) return;
  if ((bits & 0xF) != 0) {
    std::uint32_t sides = 0;
    if (bits & 1) sides |= kSideTop;
    if (bits & 2) sides |= kSideLeft;
    if (bits & 4) sides |= kSideBottom;
    if (bits & 8) sides |= kSideRight;
    const CGciPen pen(settings.marginLinePattern, 0, settings.marginLineColour);
    canvas.SetMode(&kCopyMode, 1);
    DrawTextAreaSides(canvas, b, paper, clip, sides, pen);
    canvas.RestoreMode(1);
  }
  if ((bits & 0xFF0) == 0) return;
  // Crop marks: two strokes pointing out of each body corner the request names.
  const CGciPen pen(settings.tomboPattern, 0, settings.tomboColour);
  canvas.SetMode(&kCopyMode, 1);
  canvas.SelectPen(&pen, 1);
  const std::int32_t n = kCropMarkLength;
  // Each corner owns two bits, one per stroke. For a body corner at left 1000, top 2000, bit 0x20
  // draws from (1000, 2000) to (1000, 1500) and bit 0x10 to (500, 2000), so the strokes stay
  // outside the body.
  if (bits & 0x20) canvas.DrawLine(b.left, b.top, b.left, b.top - n, 1);
  if (bits & 0x10) canvas.DrawLine(b.left, b.top, b.left - n, b.top, 1);
  if (bits & 0x80) canvas.DrawLine(b.right, b.top, b.right, b.top - n, 1);
  if (bits & 0x40) canvas.DrawLine(b.right, b.top, b.right + n, b.top, 1);
  if (bits & 0x400) canvas.DrawLine(b.right, b.bottom, b.right + n, b.bottom, 1);
  if (bits & 0x800) canvas.DrawLine(b.right, b.bottom, b.right, b.bottom + n, 1);
  if (bits & 0x100) canvas.DrawLine(b.left, b.bottom, b.left - n, b.bottom, 1);
  if (bits & 0x200) canvas.DrawLine(b.left, b.bottom, b.left, b.bottom + n, 1);
  canvas.RestorePen(1);
  canvas.RestoreMode(1);
}

void DrawLineBaseRule(CGciCanvas& canvas, const PaintSettings& settings, bool vertical, const GciRect& rect) {
  BaseRuleArea rule;
  rule.displayBetweenLine = settings.DisplayBetweenLine();
  rule.vertical = vertical;
  rule.rect = rect;
  rule.colour = settings.betweenLineColour;
  DrawAreaBaseRule(canvas, rule);
}

void DrawFrameBorder(CGciCanvas& canvas, const std::optional<GciRect>& enclosing, const GciRect& rect,
                     const GciRect& inner, COLORREF borderColour, COLORREF paperColour) {
  FrameUnitDrawing frame;
  frame.enclosing = enclosing;
  frame.rect = rect;
  frame.inner = inner;
  frame.borderColour = borderColour;
  frame.paperColour = paperColour;
  DrawFrameUnit(canvas, frame);
}

}  // namespace mavo::ovmavo
