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

// The rectangle is centred on the recorded pointer and half open: with a width of 4, dx from -2 to
// 1 is inside, and a size of 0 holds no point. The 64-bit differences cannot overflow, however far
// apart the points are.
bool InClickRect(const ClickCount& count, Point point, Point size) {
  const std::int32_t halfW = size.x / 2;
  const std::int32_t halfH = size.y / 2;
  const std::int64_t dx = static_cast<std::int64_t>(point.x) - count.pointer.x;
  const std::int64_t dy = static_cast<std::int64_t>(point.y) - count.pointer.y;
  return dx >= -halfW && dx < static_cast<std::int64_t>(size.x) - halfW && dy >= -halfH &&
         dy < static_cast<std::int64_t>(size.y) - halfH;
}

// Advances one button's record. A triple click needs a double click, its release and a press in
// that order: the release saves the state in previousState, where the next press looks for it.
void CountClick(ClickCount& c, int event, Point point, const ClickClock& clock) {
  switch (event) {
    case mouse_events::kPress: {
      // Unsigned ticks: the difference is right across a wrap of the counter.
      const std::uint32_t elapsed = clock.now - c.time - c.timeOffset;
      // With a double click at 1000, a timeOffset of 200 and this press at 1600, elapsed is 400,
      // which passes a limit of 500.
      const bool third = c.previousState == ClickCount::kDoubleClicked && !c.dragging &&
                         InClickRect(c, point, clock.size) && elapsed <= clock.doubleClickTime;
      c.state = third ? ClickCount::kTripleClick : ClickCount::kPressed;
      c.previousState = ClickCount::kUp;
      c.dragging = false;
      c.pointer = point;
      c.time = clock.now;
      c.timeOffset = 0;
      return;
    }
    case mouse_events::kDoubleClick:
      c.previousState = ClickCount::kUp;
      c.state = ClickCount::kDoubleClicked;
      c.pointer = point;
      c.time = clock.now;
      return;
    case mouse_events::kMove:
      // The pointer stays at the press, so the distance counts from there, and dragging stays set
      // even when the mouse comes back.
      if (c.state != ClickCount::kUp && !c.dragging && !InClickRect(c, point, clock.size)) c.dragging = true;
      return;
    default:
      // A press after a drag is never counted on from.
      c.previousState = c.dragging ? ClickCount::kUp : c.state;
      c.state = ClickCount::kUp;
      c.dragging = false;
      return;
  }
}

ClickClock CEditMouse::Clock() const {
  return {trackingHost_->TickCount(), trackingHost_->DoubleClickTime(), trackingHost_->DoubleClickSize()};
}

// A move updates the record of each held button, whichever button is passed; other events change
// one record and dispatch it.
void CEditMouse::OnButtonEvent(int button, int event, platform::HWND window, Point point, std::uint32_t flags) {
  if (!trackingHost_ || button < 1 || button > 3) return;
  lastPointer_ = point;
  const ClickClock clock = Clock();
  if (event == mouse_events::kMove) {
    for (MouseButtonRecord& each : records_) {
      if (each.state == MouseButtonRecord::kUp) continue;
      if (!trackingHost_->WindowExists(each.window)) {
        ReleaseRecord(each);
        continue;
      }
      CountClick(each, event, point, clock);
    }
    return;
  }
  MouseButtonRecord& r = records_[ButtonIndex(button)];
  CountClick(r, event, point, clock);
  // On a release the record is dispatched with its window already empty.
  r.window = r.state == MouseButtonRecord::kUp ? platform::HWND{} : window;
  trackingHost_->DispatchClick(button, r, flags);
}

// The release branch reads neither point nor clock, so empty ones do. Releasing a record that is
// already up clears previousState, so the next press cannot be a triple click.
void CEditMouse::ReleaseRecord(MouseButtonRecord& record) {
  CountClick(record, mouse_events::kRelease, {}, {});
  record.window = {};
}

// A press sets the offset back to 0, so the time has to be given after the press it belongs to.
void CEditMouse::SetHandlingTime(int button, std::uint32_t milliseconds) {
  if (button >= 1 && button <= 3) records_[ButtonIndex(button)].timeOffset = milliseconds;
}

bool CEditMouse::IsDragging(int button) const {
  return button >= 1 && button <= 3 && records_[ButtonIndex(button)].dragging;
}

// The capture stays while another button is held, because ReleaseButtons gives it up only when no
// bit is left.
void CEditMouse::EndDrag(int button) {
  if (button < 1 || button > 3) return;
  ResetRecord(button);
  if (IsButtonDown(button)) ReleaseButtons(ButtonBit(button));
}

void CEditMouse::ResetRecord(int button) {
  if (button >= 1 && button <= 3) ReleaseRecord(records_[ButtonIndex(button)]);
}

int CEditMouse::OnMouseMove(platform::HWND window, Point point, std::uint32_t flags) {
  if (!trackingHost_) return 0;
  OnButtonEvent(1, mouse_events::kMove, window, point, flags);
  const int mode = trackingHost_->GetFunctionMode();
  // In mode 10 a held left button counts as a drag even before the pointer leaves the click
  // rectangle.
  const bool dragging = IsDragging(1) || (mode == kFrameMoveMode && (flags & kLeftButtonFlag) != 0);
  bool handled = false;
  Rect sheet;
  if (!trackingHost_->IsEngineBusy() && dragging && trackingHost_->GetSheetClientRect(sheet)) {
    const Rect inner{ClampedAdd(sheet.left, kScrollMargin), ClampedAdd(sheet.top, kScrollMargin),
                     ClampedSub(sheet.right, kScrollMargin), ClampedSub(sheet.bottom, kScrollMargin)};
    // For a sheet from 0 to 800, x from 11 to 788 is inside, while 10 and 789 take the edge
    // branches.
    const bool inside = point.x >= inner.left && point.x < inner.right && point.y >= inner.top && point.y < inner.bottom;
    if (inside) {
      if (trackingHost_->CompletePendingAction()) {
        handled = true;
      } else if (trackingHost_->FeedDragHandler(point)) {
        handled = true;
      } else {
        handled = trackingHost_->FeedRangeDrag(point);
        // FeedSheet comes first in the expression so that it runs even when the range drag took
        // the point.
        if (mode == kRuledLineMode) handled = trackingHost_->FeedSheet(point) || handled;
      }
    } else if (trackingHost_->IsUnscrollableFrameMove()) {
      ReleaseRecord(records_[0]);
      trackingHost_->ReleaseCapture();
      trackingHost_->StopFrameMove();
      handled = true;
    } else {
      // A drag in mode 10 can start without a recorded press, whose window would be empty, so the
      // move's own window is used.
      trackingHost_->StartAutoScroll(mode == kFrameMoveMode ? window : records_[0].window, point);
      handled = true;
    }
  }
  if (!trackingHost_->HasDragHandler()) handled = trackingHost_->FeedWindow(window, point, flags) || handled;
  return handled ? 1 : 0;
}

}  // namespace mavo::ovmavo
