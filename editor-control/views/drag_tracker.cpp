/*
 * Drags an inverted line over a window. Begin stores the geometry and makes the pen, Move shifts
 * the line, and End hides it, drops the pen and passes the drop to Apply. DrawLine toggles the
 * line and flips shown_, so ShowLine and HideLine test that flag first. A nonzero pen_ marks a
 * running drag.
 */
#include "editor-control/views/drag_tracker.h"

#include <algorithm>

#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {
// Exclusive-or with white inverts every colour bit: black turns white, white turns black.
constexpr platform::GciColor kWhite = 0xFFFFFF;
}  // namespace

CDragTracker::~CDragTracker() { DeletePen(); }

int CDragTracker::MakePen(int style, std::int32_t width) {
  DeletePen();
  pen_ = platform::CreatePenObject(style, width, kWhite);
  return pen_ != 0 ? 1 : 0;
}

void CDragTracker::DeletePen() {
  if (pen_ != 0) static_cast<void>(platform::DeleteGdiObject(pen_));  // a pen of our own is always deleted
  pen_ = 0;
}

int CDragTracker::Begin(std::int32_t penWidth, std::uint32_t mask, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                        std::int32_t y2, const platform::WindowRect& limit) {
  start1_ = {x1, y1};
  start2_ = {x2, y2};
  current_ = start1_;
  limit_ = limit;
  mask_ = mask;
  shown_ = 0;
  busy_ = 0;
  return MakePen(platform::kPenSolid, penWidth);
}

void CDragTracker::MoveBy(std::int32_t dx, std::int32_t dy) {
  static_cast<void>(Move(current_.x + dx, current_.y + dy));  // a refused move leaves the line where it was
}

int CDragTracker::Move(std::int32_t x, std::int32_t y) {
  if (pen_ == 0 || busy_ != 0) return 0;
  busy_ = 1;
  if (shown_) DrawLine();
  // current_ changes only once the old line is gone, because erasing redraws at current_.
  current_ = Clamp({x, y});
  DrawLine();
  busy_ = 0;
  return 1;
}

void CDragTracker::EndAtCurrent() { static_cast<void>(End(current_.x, current_.y)); }  // without a pen nothing ran

int CDragTracker::End(std::int32_t x, std::int32_t y) {
  if (pen_ == 0) return 0;
  // Hide before dropping the pen, as DrawLine does nothing without one. Apply then gets the
  // caller's point unclamped.
  HideLine();
  DeletePen();
  Apply(x, y);
  return 1;
}

void CDragTracker::ShowLine() {
  if (!shown_) DrawLine();
}

void CDragTracker::HideLine() {
  if (shown_) DrawLine();
}

void CDragTracker::PlaceAndShow(platform::WindowPoint point) {
  if (shown_) return;
  current_ = Clamp(point);
  ShowLine();
}

platform::WindowPoint CDragTracker::Clamp(platform::WindowPoint p) const {
  if (!limit_.IsEmpty()) {
    p.x = std::clamp(p.x, limit_.left, std::max(limit_.left, limit_.right));
    p.y = std::clamp(p.y, limit_.top, std::max(limit_.top, limit_.bottom));
  }
  // An axis missing from the mask returns to its start, even outside the limit: with kMoveY alone
  // and a start x of 40, x stays 40.
  if (!(mask_ & kMoveX)) p.x = start1_.x;
  if (!(mask_ & kMoveY)) p.y = start1_.y;
  return p;
}

void CDragTracker::DrawLine() {
  if (pen_ == 0) return;
  auto dc = platform::DeviceContext::ForWindow(window_);
  if (!dc) return;
  const platform::GdiObject old = dc->SelectObject(pen_);
  const int mix = dc->SetROP2(platform::kMixXorPen);
  dc->MoveTo(current_.x, current_.y);
  // The second end keeps its starting offset: ends (10,0) and (10,300) with current_ at (50,0)
  // draw to (50,300).
  dc->LineTo(current_.x + (start2_.x - start1_.x), current_.y + (start2_.y - start1_.y));
  dc->SetROP2(mix);
  dc->SelectObject(old);
  shown_ = shown_ ? 0 : 1;
}

int CRulerDragTracker::Begin(std::int32_t penWidth, std::uint32_t mask, std::int32_t x1, std::int32_t y1,
                             std::int32_t x2, std::int32_t y2, const platform::WindowRect& limit) {
  static_cast<void>(CDragTracker::Begin(penWidth, mask, x1, y1, x2, y2, limit));  // the dotted pen replaces it
  return MakePen(platform::kPenDot, penWidth);
}

int CRulerDragTracker::End(std::int32_t, std::int32_t) {
  // The point is ignored, and capture is released only if the line was showing.
  if (shown_) {
    DrawLine();
    platform::ReleaseCapture();
  }
  DeletePen();
  return 1;
}

}  // namespace mavo::ovmavo
