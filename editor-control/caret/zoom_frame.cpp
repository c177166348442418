/*
 * Drives the choosing of a zoom rectangle as a small state machine over a pane it does not own.
 * Begin saves the pane's zoom and enters waiting or fixed; in waiting, the first End sets a corner
 * and starts dragging, and from dragging or fixed End zooms to the rectangle and returns to idle.
 * Track moves the corners and the overlay box after the caret, while Cancel puts the saved zoom
 * back.
 */
#include "editor-control/caret/zoom_frame.h"

#include <algorithm>
#include <cstdlib>

namespace mavo::ovmavo {
namespace {

// The special zoom that started the tool, per screen.
constexpr std::int32_t kDraftZoomFrame = 2;
constexpr std::int32_t kImageZoomFrame = 8;

std::int32_t Limit(std::int32_t v, std::int32_t low, std::int32_t high) {
  if (v < low) v = low;
  if (v > high) v = high;
  return v;
}

}  // namespace

// The pane must outlive this object while a box is up.
CZoomFrame::~CZoomFrame() {
  if (box_ && pane_) pane_->DropBox();
}

int CZoomFrame::SetState(int state) {
  if (state == state_) return 1;
  // Idle can be entered from every state; waiting and fixed only from idle, dragging only from
  // waiting.
  const bool allowed = state == kIdle || (state == kWaiting && state_ == kIdle) ||
                       (state == kDragging && state_ == kWaiting) || (state == kFixed && state_ == kIdle);
  if (!allowed) return 0;
  state_ = state;
  if (!pane_) return 1;
  switch (state) {
    case kIdle:
      if (box_) {
        pane_->FireGuidance(0);
        pane_->DropBox();
        box_ = false;
      }
      break;
    case kWaiting: pane_->FireGuidance(2); break;
    default:
      pane_->FireGuidance(state == kDragging ? 3 : 4);
      // When no box can be made the state still holds, and the corners are tracked without being
      // drawn.
      box_ = pane_->MakeBox();
      break;
  }
  return 1;
}

int CZoomFrame::Begin(ZoomFramePane* pane, int pointMode, const std::int32_t* paper, const PageRect* rect) {
  if (!pane) return 0;
  pane_ = pane;
  pane->SetStatusFlag(kFlagZoomFrame, true);
  draft_ = pane->IsDraft();
  const std::int32_t z = pane->Zoom();
  savedZoom_ = z;
  savedSpecial_ = pane->SpecialZoom();
  std::int32_t w = 0, h = 0;
  pane->ClientSize(w, h);
  // The product is taken in 64 bits before dividing. Zoom 100 and a client width of 800 give a
  // maximum of 3200, and below a minimum of 100.
  maxWidth_ = static_cast<std::int32_t>(std::int64_t{z} * w / 25);
  maxHeight_ = static_cast<std::int32_t>(std::int64_t{z} * h / 25);
  if (pointMode == 1) {
    static_cast<void>(SetState(kWaiting));  // from idle always allowed
    // Tracking divides by the minimum: a pane narrower than 800 / z pixels
    // would make it 0.
    minWidth_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::int64_t{z} * w / 800));
    minHeight_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::int64_t{z} * h / 800));
    pane->RedisplayCaret();
    return 1;
  }
  if (!paper || !rect || !SetState(kFixed)) {
    static_cast<void>(SetState(kIdle));  // always allowed
    return 0;
  }
  minWidth_ = rect->right - rect->left;
  minHeight_ = rect->bottom - rect->top;
  first_ = {rect->left, rect->top};
  second_ = {rect->right, rect->bottom};
  firstPaper_ = secondPaper_ = *paper;
  if (box_) {
    pane->SetBox(first_, firstPaper_, second_, secondPaper_);
    pane->ShowBox(true);
  }
  pane->PlaceCaret(*paper, {rect->left + minWidth_ / 2, rect->top + minHeight_ / 2});
  return 1;
}

bool CZoomFrame::PaneStillHeld() {
  if (!pane_) return false;
  if (pane_->HoldsCaret()) return true;
  Cancel();
  return false;
}

void CZoomFrame::Track() {
  if ((state_ != kDragging && state_ != kFixed) || !PaneStillHeld()) return;
  PagePoint caret;
  std::int32_t paper = 0;
  pane_->CaretPoint(caret, paper);
  TrackAt(caret, draft_ ? 0 : paper);
}

void CZoomFrame::TrackAt(PagePoint c, std::int32_t paper) {
  PagePoint a = first_;
  PagePoint b;
  std::int32_t aPaper = firstPaper_;
  if (state_ == kFixed) {
    a = {c.x - minWidth_ / 2, c.y - minHeight_ / 2};
    // Adds back what the halving rounds off: a height of 5 runs from c.y - 2 to c.y + 3.
    b = {a.x + minWidth_, c.y + minHeight_ - minHeight_ / 2};
    aPaper = paper;
  } else {
    std::int32_t width = Limit(std::abs(c.x - first_.x), minWidth_, maxWidth_);
    std::int32_t height = Limit(std::abs(c.y - first_.y), minHeight_, maxHeight_);
    // The rectangle takes the pane's proportions.
    if (static_cast<double>(height) / minHeight_ > static_cast<double>(width) / minWidth_) {
      // The side with the larger ratio to its minimum wins and the other grows to match: with a
      // minimum of 100 by 50, a drag of 200 by 150 has ratios 2 and 3, so the width becomes 300.
      width = static_cast<std::int32_t>(std::int64_t{height} * minWidth_ / minHeight_);
    } else {
      height = static_cast<std::int32_t>(std::int64_t{width} * minHeight_ / minWidth_);
    }
    // A caret still on the first corner gives a box of minimum size to its left and above.
    b.x = c.x - first_.x >= 1 ? first_.x + width : first_.x - width;
    b.y = c.y - first_.y >= 1 ? first_.y + height : first_.y - height;
  }
  const bool changed = !(a == first_ && b == second_ && aPaper == firstPaper_ && paper == secondPaper_);
  // A rectangle over two papers is not taken.
  if (!changed || aPaper != paper) return;
  if (box_) {
    pane_->ShowBox(false);
    pane_->SetBox(a, aPaper, b, paper);
    pane_->ShowBox(true);
  }
  first_ = a;
  second_ = b;
  firstPaper_ = aPaper;
  secondPaper_ = paper;
}

void CZoomFrame::End() {
  if (!PaneStillHeld()) return;
  if (state_ == kWaiting) {
    // Track does nothing while waiting, so the state changes first; Track then gives the new box
    // its corners.
    static_cast<void>(SetState(kDragging));  // from waiting always allowed
    std::int32_t paper = 0;
    pane_->CaretPoint(first_, paper);
    firstPaper_ = draft_ ? 0 : paper;
    second_ = first_;
    secondPaper_ = firstPaper_;
    Track();
    return;
  }
  if (state_ != kDragging && state_ != kFixed) return;
  Track();
  const int was = state_;
  // Going idle drops the box before the pane zooms; the corners stay in first_ and second_.
  static_cast<void>(SetState(kIdle));  // always allowed
  PageRect r{std::min(first_.x, second_.x), std::min(first_.y, second_.y), std::max(first_.x, second_.x),
             std::max(first_.y, second_.y)};
  const std::int32_t width = r.right - r.left;
  const std::int32_t height = r.bottom - r.top;
  // A dragged box still at its minimum size is halved toward its top left corner: 100 by 50
  // becomes 50 by 25.
  if (was == kDragging && (width == minWidth_ || height == minHeight_)) {
    r.right -= width / 2;
    r.bottom -= height / 2;
  }
  zoomed_ = r;
  static_cast<void>(pane_->ZoomToRect(firstPaper_, r));  // a sheet that cannot zoom keeps its view
  const std::int32_t special = pane_->SpecialZoom();
  if (special == (draft_ ? kDraftZoomFrame : kImageZoomFrame)) pane_->SetSpecialZoom(0);
  pane_->RedisplayCaret();
  pane_->SetStatusFlag(kFlagZoomFrame, false);
  pane_->FirePointStatusChanged(1);
}

void CZoomFrame::Cancel() {
  static_cast<void>(SetState(kIdle));  // always allowed
  if (!pane_) return;
  pane_->SetZoom(savedZoom_);
  pane_->SetSpecialZoom(savedSpecial_);
  pane_->RefreshZoomBar();
  pane_->SetStatusFlag(kFlagZoomFrame, false);
  pane_->FirePointStatusChanged(0);
}

}  // namespace mavo::ovmavo
