// Which stretch of a line band a frame takes, which part of a band lies in
// its text shape, and whether a point hits it. A frame computes in its own
// space: origin at its top-left corner, bounds {0, 0, width, height}.

#include <algorithm>
#include <vector>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {
namespace {
using platform::GciHandle;
using platform::GciPoint;
using platform::WindowPoint;
using platform::WindowRect;

// Wrap kinds.
constexpr std::int16_t kSideWithMoreRoom = 0;
constexpr std::int16_t kOnlyBefore = 2;
constexpr std::int16_t kOnlyAfter = 3;
constexpr std::int16_t kRunsThrough = 4;
constexpr std::int16_t kNeitherSide = 5;
// Compared with attrs_.hAlign, not with the wrap kind.
constexpr std::int16_t kAlignedBefore = 1;
// Outline selectors and clip flags of the outline library.
constexpr int kTextAreaOutline = 0;
constexpr int kOuterOutline = 1;
constexpr int kSecondOuterOutline = 2;
constexpr std::uint32_t kClipHorizontalText = 0x10002;
constexpr std::uint32_t kClipVerticalText = 0x20002;
// Kinds of an outline described for drawing.
constexpr std::int16_t kOutlinePolygon = 1;
constexpr std::int16_t kOutlinePolyline = 2;
constexpr std::int16_t kOutlineEllipse = 3;

// Right and bottom edges are exclusive, so rectangles that only touch do not intersect: {0, 0, 10,
// 10} and {10, 0, 20, 10} give left 10 and right 10, hence false. The out rectangle is written
// even then.
bool Intersect(const WindowRect& a, const WindowRect& b, WindowRect& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

WindowRect Offset(const WindowRect& r, std::int32_t dx, std::int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Into the upright space of a frame of width w, for vertical lines.
WindowRect Rotate(const WindowRect& r, std::int32_t w) { return {w - r.bottom, r.left, w - r.top, r.right}; }
// Undoes Rotate for the same w. With w = 100, {10, 20, 30, 40} rotates to {60, 10, 80, 30}, and
// this turns it back into {10, 20, 30, 40}.
WindowRect RotateBack(const WindowRect& r, std::int32_t w) { return {r.top, w - r.right, r.bottom, w - r.left}; }
}  // namespace

FrameOutlineLibrary* CFrameBase::Outlines() const {
  return table_ && table_->Host() ? table_->Host()->Outlines() : nullptr;
}

// Builds an outline when it is first needed. A built slot is reused without a look at the bounds,
// so code that changes the bounds or the decoration must clear the slot to get a new outline.
bool CFrameBase::EnsureOutline(FrameDecoration::Outline& slot, int selector) const {
  if (FrameDecoration::IsBuilt(slot)) return true;
  FrameOutlineLibrary* outlines = Outlines();
  return outlines && decoration_ && outlines->CreateOutline(slot, *decoration_, GetBounds(), selector);
}

// A band that misses the bounds is refused before any outline is built. Otherwise the result is
// the rectangle around what the two outer outlines leave of the band: {10, 0, 40, 20} and {30, 0,
// 70, 20} give {10, 0, 70, 20}.
bool CFrameBase::IntersectWrapRect(WindowRect& out, const WindowRect& band) {
  WindowRect plain;
  if (!Intersect(GetBounds(), band, plain)) return false;
  if (decoration_ && attrs_.wrapAlongDecoration != 0 && EnsureOutline(decoration_->outer, kOuterOutline)) {
    FrameOutlineLibrary& outlines = *Outlines();
    WindowRect first, second;
    const bool a = outlines.ClipRect(decoration_->outer, band, 0, first);
    // When the second outline cannot be built, b is false and the outer outline alone decides.
    const bool b = EnsureOutline(decoration_->secondOuter, kSecondOuterOutline) &&
                   outlines.ClipRect(decoration_->secondOuter, band, 0, second);
    if (!a && !b) return false;
    if (a && b) {
      out = {std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
             std::max(first.bottom, second.bottom)};
    } else {
      out = a ? first : second;
    }
    return true;
  }
  // Without a decoration, with wrapping along it switched off, or when its outline cannot be
  // built, the frame counts as its plain rectangle.
  out = plain;
  return true;
}

bool CFrameBase::IntersectTextRect(WindowRect& out, const WindowRect& band, bool horizontal) {
  if (decoration_ && attrs_.wrapAlongDecoration != 0 && EnsureOutline(decoration_->textArea, kTextAreaOutline)) {
    return Outlines()->ClipRect(decoration_->textArea, band, horizontal ? kClipHorizontalText : kClipVerticalText, out);
  }
  return Intersect(GetBounds(), band, out);
}

// Finds the stretch of the line that text must leave free. Here b and a are the band's start and
// end along the line, s and e those of the frame's part. False means the line keeps its full
// length; start and end are then not set.
bool CFrameBase::GetWrapInterval(bool horizontal, const WindowRect& band, std::int32_t& start, std::int32_t& end) {
  WindowRect w;
  if (!IntersectWrapRect(w, band)) return false;
  const std::int32_t b = horizontal ? band.left : band.top;
  const std::int32_t a = horizontal ? band.right : band.bottom;
  // Held in 64 bits so that adding the margin cannot overflow; the values are narrowed again only
  // after the clamp to the band.
  std::int64_t s = horizontal ? w.left : w.top;
  std::int64_t e = horizontal ? w.right : w.bottom;
  if (attrs_.textMargin != 0) {
    s -= attrs_.textMargin;
    e += attrs_.textMargin;
  }
  switch (attrs_.wrapKind) {
    case kSideWithMoreRoom:
      // With a band of 0 to 100, a frame at 60 to 80 has 60 before it and 20 after, so it takes 60
      // to 100. One at 10 to 30 takes 0 to 30. Equal room keeps the text before the frame.
      if (attrs_.hAlign == kAlignedBefore || s - b >= a - e) {
        e = a;
      } else {
        s = b;
      }
      break;
    case kOnlyBefore: e = a; break;
    case kOnlyAfter: s = b; break;
    case kRunsThrough: return false;
    case kNeitherSide:
      s = b;
      e = a;
      break;
    // Other kinds take just the frame's own stretch, so text may stand on both sides.
    default: break;
  }
  // The margin can push the stretch out of the band: a frame at 2 to 30 with margin 5 gives -3 to
  // 35, cut to 0 to 35.
  start = static_cast<std::int32_t>(std::max<std::int64_t>(s, b));
  end = static_cast<std::int32_t>(std::min<std::int64_t>(e, a));
  return true;
}

bool CFrameBase::HitTest(const WindowPoint& p) {
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < attrs_.width && p.y < attrs_.height;
  if (attrs_.placementType == 0) return inside;
  // Asked before the inside test, so a border hit counts even for a point outside the rectangle.
  if (IsOnBorder(p)) return true;
  if (!inside) return false;
  if (decoration_ && attrs_.wrapAlongDecoration != 0 && EnsureOutline(decoration_->outer, kOuterOutline)) {
    WindowRect hit;
    // The point is tested as a rectangle one unit wide and high; anything left after clipping is a
    // hit.
    return Outlines()->ClipRect(decoration_->outer, {p.x, p.y, p.x + 1, p.y + 1}, 0, hit);
  }
  return true;
}

// ---- the table's questions -------------------------------------------------------------

bool CFrameTable::GetWrapInterval(std::int32_t index, bool horizontal, const WindowPoint& origin,
                                  const WindowRect& band, std::int32_t& start, std::int32_t& end) const {
  CFrameBase* frame = GetFrame(index);
  if (!frame) return false;
  const WindowRect local = Offset(band, -origin.x, -origin.y);
  const bool taken = horizontal ? frame->GetWrapInterval(true, local, start, end)
                                : frame->GetWrapInterval(false, Rotate(local, frame->GetWidth()), start, end);
  if (!taken) return false;
  // The interval runs along x for both directions: Rotate moves the band's left and right into top
  // and bottom, which the vertical case measures. So origin.x is right for both.
  start += origin.x;
  end += origin.x;
  return true;
}

// The band is given relative to the text area inside the margins, and the result comes back in the
// same space. With left margin 10, top margin 5 and a plain 80 by 50 frame, the band {0, 0, 100,
// 20} becomes {10, 5, 110, 25}, is clipped to {10, 5, 80, 25} and returns as {0, 0, 70, 20}.
bool CFrameTable::ClipLineToFrameText(std::int32_t index, bool horizontal, WindowRect& out,
                                      const WindowRect& band) const {
  CFrameBase* frame = GetFrame(index);
  if (!frame) return false;
  const FrameTextLayout* layout = frame->GetTextLayout();
  const std::int32_t top = layout ? layout->TopMargin : 0;
  const std::int32_t left = layout ? layout->LeftMargin : 0;
  const std::int32_t right = layout ? layout->RightMargin : 0;
  WindowRect clipped;
  if (horizontal) {
    if (!frame->IntersectTextRect(clipped, Offset(band, left, top), true)) return false;
    out = Offset(clipped, -left, -top);
    return true;
  }
  const std::int32_t w = frame->GetWidth();
  // Rotated space counts lines back from the frame's right edge, so the right margin is subtracted
  // from x. The way back undoes the shift before the rotation; the other order would move the
  // result along the wrong axes.
  if (!frame->IntersectTextRect(clipped, Offset(Rotate(band, w), -right, top), false)) return false;
  out = RotateBack(Offset(clipped, right, -top), w);
  return true;
}

// Returns 0 when the frame has no shape to clip to or a step fails. A region that is returned is
// not freed here.
GciHandle CFrameTable::MakeDecorationClipRegion(std::int32_t index, GciHandle context, const WindowRect& rect) const {
  CFrameBase* frame = GetFrame(index);
  FrameDecoration* decoration = frame ? frame->GetDecoration() : nullptr;
  FrameOutlineLibrary* outlines = Host() ? Host()->Outlines() : nullptr;
  if (!decoration || frame->GetWrapAlongDecoration() == 0 || !outlines || context == 0) return 0;
  OutlineDrawing drawing;
  if (!outlines->DescribeOutline(*decoration, rect, context, drawing)) return 0;
  std::vector<GciPoint> points;
  points.reserve(drawing.points.size());
  for (const WindowPoint& p : drawing.points) points.push_back({p.x, p.y});
  // The point count comes from the library, and the ellipse branch reads points[0] to points[2],
  // so fewer than three must stop here.
  const std::size_t needed = drawing.kind == kOutlinePolyline ? 2 : 3;
  if (drawing.kind < kOutlinePolygon || drawing.kind > kOutlineEllipse || points.size() < needed) return 0;
  if (!platform::GciBeginPath(context)) return 0;
  bool added = false;
  if (drawing.kind == kOutlinePolygon) {
    added = platform::GciDrawPolygon(context, points.data(), points.size(), 0);
  } else if (drawing.kind == kOutlinePolyline) {
    added = platform::GciDrawPolyline(context, points.data(), points.size(), 0);
  } else {
    // A sweep of 0 is the whole ellipse.
    const std::int32_t arc[11] = {points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y};
    added = platform::GciDrawArc(context, arc);
  }
  GciHandle region = 0;
  // Ends the path even when drawing into it failed, so the context is not left with an open path.
  const bool made = platform::GciEndPathToRegion(context, &region);
  if (made && added) return region;
  // a region the library will not free is lost either way
  if (region != 0) static_cast<void>(platform::GciDeleteRegion(context, region));
  return 0;
}

GciHandle CreateFrameShapeRegion(const CFrameTable* frames, std::int32_t index, GciHandle context,
                                 const WindowRect& rect) {
  return frames ? frames->MakeDecorationClipRegion(index, context, rect) : 0;
}

// Answers 1 for a hit, 0 for a miss and -1 when the index has no frame.
int CFrameTable::HitTestFrame(std::int32_t index, const WindowPoint& point, const WindowPoint& origin) const {
  CFrameBase* frame = GetFrame(index);
  if (!frame) return -1;
  return frame->HitTest({point.x - origin.x, point.y - origin.y}) ? 1 : 0;
}

}  // namespace mavo::ovmavo
