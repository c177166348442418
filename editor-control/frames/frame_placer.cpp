/*
 * Turns a frame's stored attributes into a rectangle for the layout. Compute copies the frame's
 * values into members through Read, then chooses the placement by anchor kind; PlaceInLine and
 * PlaceOnPage work from those members, so a successful Read has to come first. Align finds the
 * start along one axis and KeepWithin shifts a result that sticks out. ComputeAlignedOffset goes
 * the other way, from a finished position back to an offset.
 */
#include "editor-control/frames/frame_placer.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int16_t kInLine = 0;
constexpr std::int16_t kAtLine = 1;
constexpr std::int16_t kOnPage = 2;
constexpr std::int16_t kAlignStart = 0;
constexpr std::int16_t kAlignCentre = 1;
constexpr std::int16_t kAlignEnd = 2;

// Where a frame of the given extent starts along one axis of a base of the
// given extent: the offset from the start, centred, or the offset from the end.
std::int32_t Align(std::int16_t alignment, std::int32_t extent, std::int32_t offset, std::int32_t size) {
  switch (alignment) {
    // Centring ignores the offset: an extent of 1000 and a size of 300 give 500 - 150 = 350.
    case kAlignCentre: return ClampedSub(extent >> 1, size >> 1);
    // The offset counts inward from the end: extent 1000, offset 100 and size 300 start the frame
    // at 600.
    case kAlignEnd: return ClampedSub(ClampedSub(extent, offset), size);
    default: return offset;
  }
}

// [start, end] moved back by what lies past limit, then forward by what lies
// before 0.
void KeepWithin(std::int32_t& start, std::int32_t& end, std::int32_t limit) {
  // The order decides what happens to a frame longer than the limit. With limit 100, [20, 150]
  // first becomes [-30, 100], then [0, 130]: the start wins, the length is kept and the end runs
  // over.
  if (end > limit) {
    start = ClampedSub(start, ClampedSub(end, limit));
    end = limit;
  }
  if (start < 0) {
    end = ClampedSub(end, start);
    start = 0;
  }
}

Rect Sized(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) {
  return {left, top, ClampedAdd(left, w), ClampedAdd(top, h)};
}

}  // namespace

std::int32_t ComputeAlignedOffset(std::int32_t alignment, std::int32_t baseStart, std::int32_t baseEnd,
                                  std::int32_t targetStart, std::int32_t targetEnd) {
  switch (alignment) {
    case kAlignStart: return ClampedSub(targetStart, baseStart);
    // Undoes the end case of Align: base [0, 1000] and target [600, 900] give 100, and Align(2,
    // 1000, 100, 300) leads back to 600.
    case kAlignEnd: return ClampedSub(baseEnd, targetEnd);
    default: return 0;
  }
}

bool FramePlacer::Read(std::int32_t index) {
  const CFrameBase* f = table_.GetFrame(index);
  // Leaves the members as they were, so Compute must stop here rather than place a frame from an
  // earlier read.
  if (!f) return false;
  index_ = index;
  anchorKind_ = f->GetPlacementType();
  hAlign_ = f->GetHAlign();
  vAlign_ = f->GetVAlign();
  hOffset_ = f->GetHOffset();
  vOffset_ = f->GetVOffset();
  width_ = f->GetWidth();
  height_ = f->GetHeight();
  pageBase_ = f->GetPageBasePosition();
  free_ = f->IsFreeDrawing();
  return true;
}

bool FramePlacer::Compute(const Rect& page, const Rect& base, std::int32_t x, std::int32_t y, std::int32_t index,
                          bool vertical, Rect& out) {
  if (!Read(index)) return false;
  switch (anchorKind_) {
    case kInLine:
      out = Sized(x, y, width_, height_);
      return true;
    case kAtLine:
      PlaceInLine(base, y, vertical, out);
      return true;
    case kOnPage: return PlaceOnPage(page, base, out);
    default: return false;
  }
}

void FramePlacer::PlaceInLine(const Rect& line, std::int32_t y, bool vertical, Rect& out) const {
  const std::int32_t across = ClampedSub(line.right, line.left);
  const std::int32_t along = ClampedSub(line.bottom, line.top);
  if (!vertical) {
    // line.left and line.top are not added, which keeps the result relative to the line.
    out = Sized(Align(hAlign_, across, hOffset_, width_), ClampedAdd(y, vOffset_), width_, height_);
    // A frame standing above its line keeps its place across the line.
    if (!free_ && out.top >= 0) KeepWithin(out.left, out.right, across);
    return;
  }
  // In vertical writing y and the vertical offset both count leftward from the right edge: across
  // 1000, offset 50, y 200 and width 300 give left 450. The horizontal alignment then runs down
  // the line, with the height as the size.
  const std::int32_t left = ClampedSub(ClampedSub(ClampedSub(across, vOffset_), y), width_);
  out = Sized(left, Align(hAlign_, along, hOffset_, height_), width_, height_);
  // The counterpart of the test for horizontal writing: a frame reaching past the line's right
  // edge is not shifted along it.
  if (!free_ && out.right <= across) KeepWithin(out.top, out.bottom, along);
}

bool FramePlacer::PlaceOnPage(const Rect& page, const Rect& base, Rect& out) const {
  if (pageBase_ != 0 && pageBase_ != 1) return false;
  const Rect& b = pageBase_ == 0 ? base : page;
  const std::int32_t left = ClampedAdd(b.left, Align(hAlign_, ClampedSub(b.right, b.left), hOffset_, width_));
  const std::int32_t top = ClampedAdd(b.top, Align(vAlign_, ClampedSub(b.bottom, b.top), vOffset_, height_));
  out = Sized(left, top, width_, height_);
  if (free_) return true;
  // Before 0, not before the page's own edge.
  KeepWithin(out.left, out.right, page.right);
  // The page limits the frame even when it was aligned on the other base rectangle.
  KeepWithin(out.top, out.bottom, page.bottom);
  return true;
}

}  // namespace mavo::ovmavo
