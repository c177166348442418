/*
 * Implements the shapes that draw themselves on a canvas: lines, polygons, rectangles and regions
 * made of rectangles. Begin selects the attributes from the base class outwards, Draw issues the
 * canvas call, and End undoes the attributes in reverse. Draw does not call Begin or End itself,
 * so the caller must bracket it. A nonzero libraryOff_ becomes useLibrary 0 in the canvas calls.
 */
#include "editor-control/rendering/gci_primitives.h"

#include <algorithm>

namespace mavo::ovmavo {

// An empty binding is skipped here and in RestoreBinding alike, which keeps the canvas stacks
// balanced. A binding must therefore not be set, cleared or switched to the other route between
// Begin and End.
void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciMode>& b) {
  if (b.Get()) canvas.SetMode(b.Get(), b.UseLibrary());
}
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciMode>& b) {
  if (b.Get()) canvas.RestoreMode(b.UseLibrary());
}
void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciPen>& b) {
  if (b.Get()) canvas.SelectPen(b.Get(), b.UseLibrary());
}
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciPen>& b) {
  if (b.Get()) canvas.RestorePen(b.UseLibrary());
}
void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciBrush>& b) {
  if (b.Get()) canvas.SelectBrush(b.Get(), b.UseLibrary());
}
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciBrush>& b) {
  if (b.Get()) canvas.RestoreBrush(b.UseLibrary());
}

// Places the top left corner of the bounds at x, y. With bounds starting at 10, 20, MoveTo(15, 18)
// calls Offset(5, -2).
void CGciPrimitive::MoveTo(std::int32_t x, std::int32_t y) {
  GciRect bounds;
  GetBounds(&bounds);
  Offset(x - bounds.left, y - bounds.top);
}

void CGciPath::Begin(CGciCanvas& canvas) {
  CGciPrimitive::Begin(canvas);
  SelectBinding(canvas, pen_);
}

void CGciPath::End(CGciCanvas& canvas) {
  RestoreBinding(canvas, pen_);
  CGciPrimitive::End(canvas);
}

void CGciLine::SetPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

// The end points may be stored in any order, so they are normalised before serving as a rectangle;
// Draw still uses them as given.
void CGciLine::GetBounds(GciRect* out) const { *out = platform::NormalizeRect({x1_, y1_, x2_, y2_}); }

void CGciLine::Offset(std::int32_t dx, std::int32_t dy) {
  x1_ += dx;
  x2_ += dx;
  y1_ += dy;
  y2_ += dy;
}

void CGciLine::Draw(const CanvasWindow& window) {
  if (CGciCanvas* canvas = window.GetCanvas()) canvas->DrawLine(x1_, y1_, x2_, y2_, libraryOff_ != 0 ? 0 : 1);
}

void CGciPolygon::Begin(CGciCanvas& canvas) {
  CGciPath::Begin(canvas);
  SelectBinding(canvas, brush_);
  // Only the value 1 turns filling on. End repeats the test, so fill_ must stay unchanged in
  // between or BeginFill and EndFill no longer pair up.
  if (fill_ == 1) canvas.BeginFill(0, outline_ == 1 ? 1 : 0, libraryOff_ != 0 ? 0 : 1);
}

void CGciPolygon::End(CGciCanvas& canvas) {
  if (fill_ == 1) canvas.EndFill(libraryOff_ != 0 ? 0 : 1);
  RestoreBinding(canvas, brush_);
  CGciPath::End(canvas);
}

void CGciRectangle::Offset(std::int32_t dx, std::int32_t dy) {
  rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
}

void CGciRectangle::Draw(const CanvasWindow& window) {
  CGciCanvas* canvas = window.GetCanvas();
  if (!canvas || rect_.IsEmpty()) return;
  canvas->DrawRectangle(&rect_, libraryOff_ != 0 ? 0 : 1);
}

CGciRectsRgn::~CGciRectsRgn() = default;

// Regions are painted with the brush alone: no fill state around them.
void CGciRectsRgn::Begin(CGciCanvas& canvas) { CGciPath::Begin(canvas), SelectBinding(canvas, brush_); }

void CGciRectsRgn::End(CGciCanvas& canvas) {
  RestoreBinding(canvas, brush_);
  CGciPath::End(canvas);
}

void CGciRectsRgn::Draw(const CanvasWindow& window) {
  CGciCanvas* canvas = window.GetCanvas();
  if (!canvas) return;
  // Chosen once so that the region is created, painted and deleted on the same route.
  const int isLibrary = libraryOff_ != 0 ? 0 : 1;
  // A region already held is painted as it is and stays for the next Draw; the rectangles are then
  // ignored.
  if (region_ != 0) {
    canvas->PaintRegion(&region_, isLibrary);
    return;
  }
  GciRect client = window.GetClientRect();
  // The client rectangle is turned into layout units before it serves as the clip for the
  // rectangles.
  canvas->DPtoLPRect(&client);
  GciHandle region = 0;
  if (!canvas->CreateRectsRegion(rects_, &region, &client, isLibrary)) return;
  canvas->PaintRegion(&region, isLibrary);
  static_cast<void>(canvas->DeleteRegion(&region, isLibrary));  // the region was ours alone
}

}  // namespace mavo::ovmavo
