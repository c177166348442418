// A drag of the caret engine that leaves the window scrolls the sheet a line
// step at a time on timers 2-5, faster the farther out the pointer is.

#include <algorithm>
#include <span>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The band inside the client edge where a drag already scrolls.
constexpr std::int32_t kDragBand = 8;
constexpr std::int32_t kSlowDistance = 7;
constexpr std::int32_t kMediumDistance = 16;
constexpr std::uint32_t kSlowInterval = 200;
constexpr std::uint32_t kMediumInterval = 100;
constexpr std::uint32_t kFastInterval = 50;
// Key flags of the drag's steps.
constexpr std::uint32_t kDragKeyShift = 4;
constexpr std::uint32_t kDragKeyCtrl = 8;

WindowRect ClientRectOf(platform::HWND window) {
  WindowRect client;
  static_cast<void>(platform::GetClientRect(window, client));  // a window that is gone has an empty client area
  return client;
}

// The drag feedback of the pane's rulers comes off before a step and is put
// back when the scrolling ends.
void RulerFeedback(platform::HWND pane, bool show) {
  const std::int32_t hidden[] = {kTileVerticalRuler, kTileHorizontalRuler, kTileFootnoteVerticalRuler};
  const std::int32_t shown[] = {kTileVerticalRuler, kTileHorizontalRuler};
  for (std::int32_t id : show ? std::span<const std::int32_t>(shown) : std::span<const std::int32_t>(hidden)) {
    auto* ruler = dynamic_cast<CVantRulerGauge*>(CTilePane::FromWindow(platform::GetDlgItem(pane, id)));
    if (!ruler) continue;
    if (show) static_cast<void>(ruler->ShowDragFeedback());  // 0 only tells that no drag runs
    else ruler->HideDragFeedback();
  }
}

bool Vertical(std::uintptr_t timer) {
  return timer == CTileSheet::kDragScrollUp || timer == CTileSheet::kDragScrollDown;
}

}  // namespace

void CTileSheet::OnDragPointer(WindowPoint point, std::uint32_t mode) {
  dragMode_ = mode;
  const WindowRect client = ClientRectOf(Window());
  const WindowRect inner{client.left + kDragBand, client.top + kDragBand, client.right - kDragBand,
                         client.bottom - kDragBand};
  if (inner.Contains(point)) return;
  std::uintptr_t timer = 0;
  std::int32_t distance = 0;
  if (point.x >= inner.right) {
    timer = kDragScrollRight;
    distance = point.x - inner.right;
  } else if (point.x < inner.left) {
    timer = kDragScrollLeft;
    distance = -point.x;
  } else if (point.y < inner.top) {
    timer = kDragScrollUp;
    distance = -point.y;
  } else {
    timer = kDragScrollDown;
    distance = point.y - inner.bottom;
  }
  if (!CanDragScroll(timer)) {
    EndDragScroll();
    return;
  }
  const std::uint32_t interval =
      distance <= kSlowDistance ? kSlowInterval : (distance < kMediumDistance ? kMediumInterval : kFastInterval);
  if (timer == dragTimer_ && interval == dragInterval_) return;
  if (dragTimer_ != 0 && dragTimer_ != timer) platform::KillTimer(Window(), dragTimer_);
  // A timer the system refuses leaves none: the next pointer report tries again.
  dragTimer_ = platform::SetTimer(Window(), timer, interval);
  dragInterval_ = dragTimer_ != 0 ? interval : 0;
}

void CTileSheet::RunDragScroll(std::uintptr_t timer, std::uint32_t interval, std::uint32_t mode) {
  dragMode_ = mode;
  if (timer == dragTimer_ && interval == dragInterval_) return;
  if (dragTimer_ != 0 && dragTimer_ != timer) platform::KillTimer(Window(), dragTimer_);
  dragTimer_ = platform::SetTimer(Window(), timer, interval);
  dragInterval_ = dragTimer_ != 0 ? interval : 0;
}

void CTileSheet::EndDragScroll() {
  if (dragTimer_ != 0) platform::KillTimer(Window(), dragTimer_);
  dragTimer_ = 0;
  dragInterval_ = 0;
}

bool CTileSheet::CanDragScroll(std::uintptr_t timer) {
  const CVantViewPacket* packet = Packet();
  const CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  CaretScrollSource* source = caret ? caret->Facts() : nullptr;
  const bool verticalText = source && source->GetCaretScrollFacts().vertical;
  // Up and down run across horizontal lines, left and right across vertical ones.
  const bool across = Vertical(timer) != verticalText;
  if ((dragMode_ & kDragNotAcross) && across) return false;
  if ((dragMode_ & kDragNotAlong) && !across) return false;
  if (!(dragMode_ & kDragKeepPaper)) return true;
  const DrawHint hint = GetCurrentPage();
  const WindowPoint extent = GetPageExtent(hint);
  const WindowPoint a = PageToClient(hint, 0, 0);
  const WindowPoint b = PageToClient(hint, extent.x, extent.y);
  const WindowRect paper{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const WindowRect client = ClientRectOf(Window());
  const WindowRect inner{client.left + kDragBand, client.top + kDragBand, client.right - kDragBand,
                         client.bottom - kDragBand};
  switch (timer) {
    case kDragScrollUp: return paper.top < inner.top;
    case kDragScrollDown: return paper.bottom >= inner.bottom;
    case kDragScrollLeft: return paper.left < inner.left;
    default: return paper.right >= inner.right;
  }
}

void CTileSheet::DragScrollStep(std::uintptr_t timer) {
  WindowPoint line, page;
  GetScrollSteps(line, page);
  const WindowPoint from = GetScrollPosition();
  WindowPoint to = from;
  switch (timer) {
    case kDragScrollUp: to.y = ClampedSub(from.y, line.y); break;
    case kDragScrollDown: to.y = ClampedAdd(from.y, line.y); break;
    case kDragScrollLeft: to.x = ClampedSub(from.x, line.x); break;
    default: to.x = ClampedAdd(from.x, line.x); break;
  }
  // The drag follows the pointer, held inside the window, before the view moves.
  const WindowRect client = ClientRectOf(Window());
  WindowPoint at = platform::GetCursorPos();
  static_cast<void>(platform::ScreenToClient(Window(), at));  // a window that is gone keeps the screen point
  at.x = std::clamp(at.x, client.left, std::max(client.left, client.right - 1));
  at.y = std::clamp(at.y, client.top, std::max(client.top, client.bottom - 1));
  std::uint32_t keys = 0;
  if (platform::GetKeyState(platform::VK_SHIFT) < 0) keys |= kDragKeyShift;
  if (platform::GetKeyState(platform::VK_CONTROL) < 0) keys |= kDragKeyCtrl;
  if (SheetMouseHost* host = MouseHost()) host->DragTo(*this, at, keys);
  const platform::HWND pane = platform::GetParent(Window());
  RulerFeedback(pane, false);
  SetScrollPosition(to.x, to.y, this);
  if (GetScrollPosition() != to || !CanDragScroll(timer)) {
    RulerFeedback(pane, true);
    EndDragScroll();
  }
}

}  // namespace mavo::ovmavo
