// The mouse tracker's button records and the drag move of the edit view:
// double clicks, drags, and auto-scrolling near the sheet's edge.

#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_children.h"

namespace mavo::ovmavo {
namespace {

// A drag this close to the sheet's edge scrolls.
constexpr std::int32_t kScrollMargin = 11;
constexpr int kFrameMoveMode = 10;
constexpr int kRuledLineMode = 2;
constexpr std::uint32_t kLeftButtonFlag = 0x1;

}  // namespace

bool CEditMouse::InClickRect(const MouseButtonRecord& record, Point point) const {
  const Point size = trackingHost_->DoubleClickSize();
  const std::int32_t halfW = size.x / 2;
  const std::int32_t halfH = size.y / 2;
  const std::int64_t dx = static_cast<std::int64_t>(point.x) - record.pointer.x;
  const std::int64_t dy = static_cast<std::int64_t>(point.y) - record.pointer.y;
  return dx >= -halfW && dx < size.x - halfW && dy >= -halfH && dy < size.y - halfH;
}

void CEditMouse::OnButtonEvent(int button, int event, platform::HWND window, Point point, std::uint32_t flags) {
  if (!trackingHost_ || button < 1 || button > 3) return;
  lastPointer_ = point;
  const std::uint32_t now = trackingHost_->TickCount();
  MouseButtonRecord& r = records_[ButtonIndex(button)];
  switch (event) {
    case mouse_events::kPress: {
      r.state = MouseButtonRecord::kPressed;
      // Unsigned ticks: the difference is right across a wrap of the counter.
      const std::uint32_t elapsed = now - r.time - r.timeOffset;
      if (r.previousState == MouseButtonRecord::kReleased && !r.dragging && InClickRect(r, point) &&
          elapsed <= trackingHost_->DoubleClickTime()) {
        r.state = MouseButtonRecord::kDoubleClick;
      }
      r.previousState = MouseButtonRecord::kUp;
      r.dragging = false;
      r.pointer = point;
      r.time = now;
      r.window = window;
      r.timeOffset = 0;
      break;
    }
    case mouse_events::kRelease:
      r.previousState = MouseButtonRecord::kUp;
      r.state = MouseButtonRecord::kReleased;
      r.pointer = point;
      r.time = now;
      r.window = window;
      break;
    case mouse_events::kMove:
      for (MouseButtonRecord& each : records_) {
        if (each.state == MouseButtonRecord::kUp) continue;
        if (!trackingHost_->WindowExists(each.window)) {
          each.previousState = each.state;
          each.state = MouseButtonRecord::kUp;
          each.dragging = false;
          each.window = {};
          continue;
        }
        if (!each.dragging && !InClickRect(each, point)) each.dragging = true;
      }
      return;
    default:
      r.previousState = r.state;
      r.state = MouseButtonRecord::kUp;
      r.dragging = false;
      r.window = {};
      break;
  }
  trackingHost_->DispatchClick(button, r, flags);
}

bool CEditMouse::IsDragging(int button) const {
  return button >= 1 && button <= 3 && records_[ButtonIndex(button)].dragging;
}

void CEditMouse::EndDrag(int button) {
  if (button < 1 || button > 3) return;
  MouseButtonRecord& r = records_[ButtonIndex(button)];
  if (r.state != MouseButtonRecord::kUp || r.dragging) {
    r.previousState = r.state;
    r.state = MouseButtonRecord::kUp;
    r.dragging = false;
    r.window = {};
  }
  if (IsButtonDown(button)) ReleaseButtons(1u << button);
}

void CEditMouse::ResetRecord(int button) {
  if (button < 1 || button > 3) return;
  MouseButtonRecord& r = records_[ButtonIndex(button)];
  r.previousState = r.dragging ? MouseButtonRecord::kUp : r.state;
  r.state = MouseButtonRecord::kUp;
  r.dragging = false;
  r.window = {};
}

int CEditMouse::OnMouseMove(platform::HWND window, Point point, std::uint32_t flags) {
  if (!trackingHost_) return 0;
  OnButtonEvent(1, mouse_events::kMove, window, point, flags);
  const int mode = trackingHost_->GetFunctionMode();
  const bool dragging = IsDragging(1) || (mode == kFrameMoveMode && (flags & kLeftButtonFlag) != 0);
  bool handled = false;
  Rect sheet;
  if (!trackingHost_->IsEngineBusy() && dragging && trackingHost_->GetSheetClientRect(sheet)) {
    const Rect inner{ClampedAdd(sheet.left, kScrollMargin), ClampedAdd(sheet.top, kScrollMargin),
                     ClampedSub(sheet.right, kScrollMargin), ClampedSub(sheet.bottom, kScrollMargin)};
    const bool inside = point.x >= inner.left && point.x < inner.right && point.y >= inner.top && point.y < inner.bottom;
    if (inside) {
      if (trackingHost_->CompletePendingAction()) {
        handled = true;
      } else if (trackingHost_->FeedDragHandler(point)) {
        handled = true;
      } else {
        handled = trackingHost_->FeedRangeDrag(point);
        if (mode == kRuledLineMode) handled = trackingHost_->FeedSheet(point) || handled;
      }
    } else if (trackingHost_->IsUnscrollableFrameMove()) {
      MouseButtonRecord& left = records_[0];
      left.previousState = left.state;
      left.state = MouseButtonRecord::kUp;
      left.dragging = false;
      left.window = {};
      trackingHost_->ReleaseCapture();
      trackingHost_->StopFrameMove();
      handled = true;
    } else {
      trackingHost_->StartAutoScroll(mode == kFrameMoveMode ? window : records_[0].window, point);
      handled = true;
    }
  }
  if (!trackingHost_->HasDragHandler()) handled = trackingHost_->FeedWindow(window, point, flags) || handled;
  return handled ? 1 : 0;
}

}  // namespace mavo::ovmavo
