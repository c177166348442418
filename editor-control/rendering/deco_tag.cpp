/*
 * Turns the element characters of a line into tag marks and draws them. AddTagCharacter gets a
 * kind from the element code and payload and hands it, with its colour, to the run logic of the
 * base class. When the runs are drawn, kinds 1 to 5 become filled polygons and the box kinds go to
 * DrawTagBox. Polygons and box corners are worked out in line coordinates and mapped by the owner
 * afterwards, so they follow the writing direction.
 */
#include "editor-control/rendering/deco_tag.h"

#include <algorithm>

#include "editor-control/converters/sgml_tag_styles.h"

namespace mavo::ovmavo {

namespace {

GciRect Normalised(GciPoint a, GciPoint b) { return platform::NormalizeRect({a.x, a.y, b.x, b.y}); }

// These ranges are exactly the kinds GetTagKind gives for field marks; the numbers between them
// stand for nothing.
bool IsBoxKind(std::int32_t kind) {
  return (kind >= 16 && kind <= 19) || (kind >= 32 && kind <= 34) || (kind >= 40 && kind <= 42);
}

// A filled figure with its outline.
void FillFigure(CGciCanvas& canvas, const std::vector<GciPoint>& points, const CGciBrush& brush, const CGciPen& pen) {
  canvas.SelectBrush(&brush, 1);
  canvas.SelectPen(&pen, 1);
  canvas.BeginFill(0, 1, 1);
  canvas.DrawPolyline(points, 0, 1);
  canvas.EndFill(1);
  canvas.RestorePen(1);
  canvas.RestoreBrush(1);
}

// Reads four bytes, lowest first, and takes bytes past the end as 0: from a payload of five bytes
// ending in 2, reading at 4 gives 2.
std::int32_t ReadInt32(const std::vector<std::uint8_t>& p, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at + i < p.size() ? p[at + i] : 0) << (8 * i);
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t CDecoTag::GetTagKind(std::int32_t elementCode, std::int32_t textPosition) const {
  // A style tag is known by its code alone, so it is marked even without an element store.
  if (elementCode == kStyleTagElement) return 4;
  if (elementCode != kTagElement && elementCode != kFieldMarkElement) return 0;
  std::vector<std::uint8_t> payload;
  if (!elements_ || !elements_->ReadElementAt(textPosition, payload) || payload.empty()) return 0;
  if (payload.size() > 64) payload.resize(64);
  const std::uint8_t type = payload[0];
  if (elementCode == kTagElement) {
    switch (type) {
      case 0: return 1;
      case 1: return 2;
      case 2: return 3;
      case 4: return 5;
      default: return 0;
    }
  }
  // Any value but 0 and 1, negative ones too, takes the third kind. For type 1 the values 0, 1 and
  // 2 give 17, 18 and 19, and 18 is the box with the check.
  const auto pick = [](std::int32_t v, std::int32_t base) { return base + (v == 0 ? 0 : v == 1 ? 1 : 2); };
  switch (type) {
    case 0: return 16;
    case 1: return pick(ReadInt32(payload, 4), 17);
    case 3: return pick(payload.size() > 1 ? payload[1] : 0, 32);
    case 4: return pick(payload.size() > 1 ? payload[1] : 0, 40);
    default: return 0;
  }
}

COLORREF CDecoTag::GetTagColour(std::int32_t kind) {
  std::uint32_t colour = 0;
  // The style table has the first word; the colours below serve when it has none for the kind.
  if (kind >= 1 && kind <= 5 && sgml_tag_styles::GetTagFillColor(kind, colour)) return colour;
  switch (kind) {
    case 1: case 2: case 3: return 0x808000;
    case 4: case 16: return 0xC0C0C0;
    case 5: return 0x008000;
    case 19: return 0xA0A0A0;
    default: return 0xFFFFFF;
  }
}

void CDecoTag::AddTagCharacter(const CharInfo& ch, std::int32_t textPosition) {
  if (!enabled_) return;
  const std::int32_t kind = GetTagKind(ch.elementCode, textPosition);
  if (kind == 0) {
    // A character without a mark ends the open run, so tags on either side of it are not joined.
    if (kind_ != 0) AddCharacter(0, 0, nullptr);
    return;
  }
  // Without this, two neighbouring tags of the same kind and colour would be united into one
  // outline.
  if ((ch.layoutFlags & kLayoutBreakChar) != 0 && kind_ != 0) AddCharacter(0, 0, nullptr);
  AddCharacter(kind, GetTagColour(kind), &ch);
}

std::vector<GciPoint> CDecoTag::BuildTagPolygon(std::int32_t kind, const GciRect& rect) const {
  const std::int32_t w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return {};
  std::int32_t a = h / 6, k = h / 3;
  // In a run too narrow for both slants, a and k are made to add up to the width, so edges meet
  // and do not cross. With h = 60 they are 10 and 20; at w = 24 they become 8 and 16, and the top
  // edge of kind 1 shrinks to the point l + 8.
  if (w < h / 3 + h / 6) {
    a = w / 3;
    k = w - a;
  }
  const std::int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  std::vector<GciPoint> p;
  TagShapePoint shape[kTagStyleMaxPoints];
  // A shape from the style table replaces the built-in one; with no points from it, the switch
  // below decides.
  const int n = kind >= 1 && kind <= 5 ? sgml_tag_styles::GetTagShape(kind, {l, t, r, b}, shape) : 0;
  for (int i = 0; i < n; ++i) p.push_back({shape[i].x, shape[i].y});
  if (!p.empty()) {
    for (GciPoint& q : p) q = owner_.MapPoint(q);
    return p;
  }
  switch (kind) {
    case 1: p = {{l + a, t}, {r - k, t}, {r, b}, {l + a, b}}; break;
    case 2: p = {{l, t}, {r - a, t}, {r - a, b}, {l + k, b}}; break;
    case 3:
      p = {{l + a, t}, {r - a, t}, {r, t + h / 3}, {r, b - h / 3}, {r - a, b}, {l + a, b}, {l, b - h / 3}, {l, t + h / 3}};
      break;
    case 4: p = {{l + k, t}, {r, t}, {r - k, b}, {l, b}}; break;
    case 5: p = {{l + a, t}, {r - a, t}, {r - a, b}, {l + a, b}}; break;
    default: return {};
  }
  for (GciPoint& q : p) q = owner_.MapPoint(q);
  return p;
}

void CDecoTag::Draw(CGciCanvas& canvas, const GciRect& rect) {
  if (kind_ >= 1 && kind_ <= 5) DrawTagPolygon(kind_, canvas, rect);
  else if (IsBoxKind(kind_)) DrawTagBox(kind_, canvas, rect);
}

// The base class takes its brush number from kind_, which here is a tag kind, so the brush is
// fixed instead. Each call needs a RestoreFill after it, which takes back both brush and mode.
void CDecoTag::SelectFill(CGciCanvas& canvas) {
  const CGciBrush brush(16, colour_ != 0 ? colour_ : owner_.DefaultColour(), 0);
  canvas.SelectBrush(&brush, 1);
  canvas.SetMode(&kCopyMode, 1);
}

void CDecoTag::StoreRun() {
  // A flush without drawing drops the runs; their values go with them.
  if (runs_.empty()) storedValues_.clear();
  // The base stores the run and the values follow at the same index; LoadRun relies on the two
  // lists staying in step.
  CDecoRect::StoreRun();
  storedValues_.push_back({value_[0], value_[1]});
  value_[0] = value_[1] = 0;
}

void CDecoTag::LoadRun(std::size_t index) {
  CDecoRect::LoadRun(index);
  if (index < storedValues_.size()) {
    value_[0] = storedValues_[index][0];
    value_[1] = storedValues_[index][1];
  }
}

void CDecoTag::DrawTagPolygon(std::int32_t kind, CGciCanvas& canvas, const GciRect& rect) {
  const std::vector<GciPoint> points = BuildTagPolygon(kind, rect);
  if (points.empty()) return;
  SelectFill(canvas);
  canvas.BeginFill(0, 0, 1);
  canvas.DrawPolyline(points, 0, 1);
  canvas.EndFill(1);
  RestoreFill(canvas);
}

void CDecoTag::DrawTagBox(std::int32_t kind, CGciCanvas& canvas, const GciRect& rect) {
  GciRect box = rect;
  if (kind >= 17 && kind <= 19) {
    const std::int32_t h = rect.Height();
    const std::int32_t f = h / 6;
    // The size comes from the height alone: with h = 60 the box goes from left + 10 to left + 60
    // and is 40 high, however wide the run is. Kinds 17 to 19 take this branch and are therefore
    // drawn on printers too.
    box = {rect.left + f, rect.top + f, rect.left + 2 * (h / 3) + 2 * f, rect.bottom - f};
  } else if (canvas.IsPrinterCanvas() || canvas.IsRecordingCanvas() || owner_.ViewMode() == 2) {
    // Field boxes only help on the screen.
    return;
  }
  // Mapping can swap the corners, and the edges below count on left, top, right and bottom being
  // in order.
  box = Normalised(owner_.MapPoint({box.left, box.top}), owner_.MapPoint({box.right, box.bottom}));
  if (kind == 16) {
    const CGciPen pen(0, 1, 0x808080);
    canvas.SelectPen(&pen, 1);
    canvas.MoveTo(box.left, box.bottom, 1);
    canvas.LineTo(box.right, box.bottom, 1);
    canvas.RestorePen(1);
    return;
  }
  const CGciPen white(0, 1, kWhite);
  canvas.SelectPen(&white, 1);
  SelectFill(canvas);
  canvas.BeginFill(0, 0, 1);
  canvas.DrawRectangle(&box, 1);
  canvas.EndFill(1);
  RestoreFill(canvas);
  canvas.RestorePen(1);
  const CGciPen black(0, 1, 0);
  canvas.SelectPen(&black, 1);
  canvas.MoveTo(box.left, box.bottom, 1);
  canvas.LineTo(box.left, box.top, 1);
  canvas.LineTo(box.right, box.top, 1);
  canvas.RestorePen(1);
  const CGciPen grey(0, 1, 0xC0C0C0);
  canvas.SelectPen(&grey, 1);
  // This goes on from the top right corner, where the black lines ended; a move of the canvas
  // position in between would shift the grey edges.
  canvas.LineTo(box.right, box.bottom, 1);
  canvas.LineTo(box.left, box.bottom, 1);
  canvas.RestorePen(1);
  if (kind == 18) DrawCheckFigure(canvas, box);
  if (kind >= 32 && kind <= 34) DrawTriangleFigure(canvas, box, 0);
  if (kind >= 40 && kind <= 42) DrawTriangleFigure(canvas, box, 0x80);
}

void CDecoTag::DrawCheckFigure(CGciCanvas& canvas, const GciRect& box) {
  // Corner points in eighths of the box. The 9 lets the stroke stick out: in a box 80 wide it ends
  // 10 past the right edge.
  static constexpr std::int32_t kX[5] = {0, 3, 9, 4, 2};
  static constexpr std::int32_t kY[5] = {2, 8, 1, 5, 1};
  std::vector<GciPoint> points;
  for (int i = 0; i < 5; ++i) {
    points.push_back({box.left + box.Width() * kX[i] / 8, box.top + box.Height() * kY[i] / 8});
  }
  FillFigure(canvas, points, CGciBrush(16, 0x0000FF, 0), CGciPen(0, 1, 0x8080FF));
}

void CDecoTag::DrawTriangleFigure(CGciCanvas& canvas, const GciRect& box, COLORREF grey) {
  // The upper third is left free, and the figure is scaled by the height below it. For a box from
  // 0 to 60, top is 20 and k is 40, so the points are (20, 53), (33, 26) and (6, 26) from the left
  // edge: a triangle pointing down.
  const std::int32_t top = (box.bottom + 2 * box.top) / 3;
  const std::int32_t k = box.bottom - top;
  const std::vector<GciPoint> points = {
      {box.left + k * 3 / 6, top + k * 5 / 6}, {box.left + k * 5 / 6, top + k / 6}, {box.left + k / 6, top + k / 6}};
  // The multiplication copies the grey byte into all three channels: 0x80 becomes 0x808080.
  FillFigure(canvas, points, CGciBrush(16, grey * 0x010101, 0), CGciPen(0, 1, 0xC0C0C0));
}

}  // namespace mavo::ovmavo
