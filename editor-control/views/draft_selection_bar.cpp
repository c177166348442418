/*
 * Turns mouse messages on the strip into line, paragraph and whole-text selection in the sheet
 * beside it. A press or double click moves the caret through the host, opens a range or changes
 * its unit, and captures the mouse; captured moves then extend the selection until a button
 * message releases it. When the pointer leaves the inner part of the strip, the sheet's drag
 * scroll is started, and each scroll position passed back to the strip moves the caret along. The
 * click tracker is fed on every left-button and move message, even without a host, so its click
 * state stays current.
 */
#include "editor-control/views/draft_selection_bar.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/views/draft_position_map.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kSlowDistance = 7;
constexpr std::int32_t kMediumDistance = 15;
constexpr std::uint32_t kSlowInterval = 200;
constexpr std::uint32_t kMediumInterval = 100;
constexpr std::uint32_t kFastInterval = 50;
// xovRangeStatusChanged types and statuses.
constexpr std::int32_t kStatusText = 1;
constexpr std::int32_t kStatusRange = 2;
constexpr std::int32_t kClosedIntoList = 8;
constexpr std::int32_t kRangeOpened = 1;
// Equal in value to kRangeEnded; the type sent along tells them apart, since this one goes out
// with kStatusText and the other with kStatusRange.
constexpr std::int32_t kRangeChanged = 2;
constexpr std::int32_t kRangeEnded = 2;
constexpr std::int32_t kRangeEndedCtrl = 3;
constexpr std::int32_t kRangeCancelled = 0;
constexpr std::int32_t kRangeCancelledCaptured = 4;
constexpr std::uint32_t kModShift = 1;
constexpr std::uint32_t kModCtrl = 2;

// The 16-bit halves are read as signed, because a captured pointer can be above or left of the
// strip: 0xFFFB must become -5, not 65531.
platform::WindowPoint PointOf(platform::LPARAM lParam) {
  return {static_cast<std::int16_t>(platform::LOWORD(static_cast<platform::WPARAM>(lParam))),
          static_cast<std::int16_t>(platform::HIWORD(static_cast<platform::WPARAM>(lParam)))};
}

}  // namespace

CADSpaceWnd::~CADSpaceWnd() = default;

// Both limits are inclusive: 7 gives 200, 8 to 15 give 100, and 16 or more gives 50.
std::uint32_t CADSpaceWnd::IntervalFor(std::int32_t distance) {
  if (distance <= kSlowDistance) return kSlowInterval;
  return distance <= kMediumDistance ? kMediumInterval : kFastInterval;
}

// Null while there is no packet, so callers test it before each use.
DraftViewHost* CADSpaceWnd::Host() const {
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetDraftHost() : nullptr;
}

// The sheet is a sibling window, found by its id under the common parent at each call rather than
// kept.
platform::HWND CADSpaceWnd::Sheet() const { return platform::GetDlgItem(platform::GetParent(Window()), SheetId()); }

// Paint reads the back colour afresh, so repainting the whole client area is enough to show new
// settings.
void CADSpaceWnd::OnSettingsChanged(const CVantViewPacket&) { platform::InvalidateRect(Window(), nullptr, true); }

void CADSpaceWnd::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  if (auto dc = platform::DeviceContext::ForWindow(Window())) {
    // White stands in while there is no packet or no settings.
    const platform::GdiObject brush = platform::CreateSolidBrushObject(settings ? settings->Current().backColor : 0xFFFFFF);
    static_cast<void>(dc->FillRect(info.rcPaint, brush));  // a rectangle off the window draws nothing
    platform::DeleteGdiObject(brush);
  }
  platform::EndPaint(Window(), info);
}

// Goes through screen coordinates because strip and sheet each have their own client origin. False
// means that there is no sheet, that a conversion failed or that the host did not place the caret.
bool CADSpaceWnd::MoveCaret(DraftViewHost& host, platform::WindowPoint point) {
  platform::WindowPoint p = point;
  const platform::HWND sheet = Sheet();
  if (!sheet || !platform::ClientToScreen(Window(), p) || !platform::ScreenToClient(sheet, p)) return false;
  return host.MoveCaretToLine(sheet, p);
}

void CADSpaceWnd::Capture() {
  platform::SetCapture(Window());
  captured_ = true;
}

// Scrolling stops before the capture goes. ReleaseCapture is called only if this window still
// holds the capture, so that another window's capture is not ended by mistake.
void CADSpaceWnd::Release() {
  StopAutoScroll();
  if (platform::GetCapture() == Window()) platform::ReleaseCapture();
  captured_ = false;
}

void CADSpaceWnd::OnLeftDown(std::uint32_t keys, platform::WindowPoint point) {
  const std::uint32_t mods = tracker_.OnEvent(mouse_events::kPress, {point.x, point.y}, keys);
  DraftViewHost* host = Host();
  if (!host) return;
  const std::int32_t mode = host->EditMode();
  const bool triple = tracker_.State() == ClickCount::kTripleClick;
  if (mode == kEditModeText) {
    // Ctrl puts the open range into the list before the cancel below, so it is kept as a part of
    // the selection. A triple click skips both steps, leaving a range opened by the earlier clicks
    // to be widened.
    if ((mods & kModCtrl) && host->HasOpenRange() && !triple) {
      host->CloseRangeIntoList();
      host->FireRangeStatusChanged(kStatusText, kClosedIntoList);
    }
    // Only Shift with a range already open keeps that range, and the caret move below then works
    // on it; Shift alone starts afresh.
    if ((!(mods & kModShift) || !host->HasOpenRange()) && !triple) host->CancelSelection();
    if (!MoveCaret(*host, point)) return;
    // Under any scheme but 1 the strip opens no range itself; it captures the mouse and announces
    // range mode with the line unit.
    if (host->SelectionScheme() != 1) {
      Capture();
      host->FireEnterRangeMode(kBarUnitLine);
      return;
    }
    const std::int32_t unit = triple ? kBarUnitAll : kBarUnitLine;
    if (host->HasOpenRange()) {
      host->SetRangeUnit(unit);
    } else {
      host->StartRange(unit);
      if (triple) host->FireRangeUnitChanged(kBarUnitAll);
      else host->ShowRangeDrag();
    }
    Capture();
    return;
  }
  if (mode != kEditModeRange) return;
  if (!MoveCaret(*host, point)) return;
  if (host->HasOpenRange()) {
    // In range mode an open range just goes back to whole lines. A new one needs one of the
    // starting select-mode bits, but the mouse is captured either way, so a drag still moves the
    // caret.
    host->SetRangeUnit(kBarUnitLine);
  } else if (host->SelectMode() & kSelectModeStarts) {
    host->StartRange(kBarUnitLine);
    host->FireRangeStatusChanged(kStatusRange, kRangeOpened);
  }
  Capture();
}

void CADSpaceWnd::OnDoubleClick(std::uint32_t keys, platform::WindowPoint point) {
  tracker_.OnEvent(mouse_events::kDoubleClick, {point.x, point.y}, keys);
  DraftViewHost* host = Host();
  if (!host) return;
  const std::int32_t mode = host->EditMode();
  if (mode != kEditModeText && mode != kEditModeRange) return;
  if (!MoveCaret(*host, point)) return;
  // A range that is already open, such as one from the press before, is widened to paragraphs
  // instead of being started again.
  if (host->HasOpenRange()) {
    host->SetRangeUnit(kBarUnitParagraph);
  } else if (mode == kEditModeRange) {
    if (host->SelectMode() & kSelectModeStarts) {
      host->StartRange(kBarUnitParagraph);
      host->FireRangeStatusChanged(kStatusRange, kRangeOpened);
    }
  } else if (host->SelectionScheme() != 1) {
    host->StartRangeDrag(kBarUnitParagraph);
  } else {
    host->StartRange(kBarUnitParagraph);
    host->ShowRangeDrag();
  }
  Capture();
}

void CADSpaceWnd::OnMove(std::uint32_t keys, platform::WindowPoint point) {
  tracker_.OnEvent(mouse_events::kMove, {point.x, point.y}, keys);
  DraftViewHost* host = Host();
  if (!captured_ || !host) return;
  // A move taken by the scroll must not place the caret as well; FollowAutoScroll does that as the
  // sheet moves.
  if (AutoScroll(point)) return;
  const std::int32_t mode = host->EditMode();
  if (mode == kEditModeText) {
    const bool before = host->HasOpenRange();
    static_cast<void>(MoveCaret(*host, point));  // off every line the caret stays
    // Reported only when the move opened or closed the range, not on each move that extends it.
    if (host->HasOpenRange() != before) host->FireRangeStatusChanged(kStatusText, before ? kRangeChanged : kRangeOpened);
  } else if (mode == kEditModeRange) {
    static_cast<void>(MoveCaret(*host, point));  // off every line the caret stays
  }
}

void CADSpaceWnd::OnLeftUp(std::uint32_t keys, platform::WindowPoint point) {
  DraftViewHost* host = Host();
  // The state is tested before the release is fed to the tracker at the end, as the test is about
  // the press that came before.
  if (host && tracker_.State() != ClickCount::kUp) {
    const std::int32_t mode = host->EditMode();
    if (mode == kEditModeText) {
      static_cast<void>(host->EndRangeDrag(keys));  // the text mode ends the drag whatever it answers
      // Text mode releases the mouse in any case; range mode does so only when the host agrees to
      // end the drag, and otherwise stays captured.
      Release();
    } else if (mode == kEditModeRange && host->EndRangeDrag(keys)) {
      const bool ctrl = (ClickTracker::GetModifiers(keys) & kModCtrl) != 0;
      host->FireRangeStatusChanged(kStatusRange, ctrl ? kRangeEndedCtrl : kRangeEnded);
      Release();
    }
  }
  tracker_.OnEvent(mouse_events::kRelease, {point.x, point.y}, keys);
}

// In range mode the host hears of the cancel with or without a drag, but with a different status:
// 4 when the mouse was captured, 0 when not.
void CADSpaceWnd::OnRightDown() {
  DraftViewHost* host = Host();
  const bool range = host && host->EditMode() == kEditModeRange;
  if (!captured_) {
    if (range) host->FireRangeStatusChanged(kStatusRange, kRangeCancelled);
    return;
  }
  if (range) host->FireRangeStatusChanged(kStatusRange, kRangeCancelledCaptured);
  Release();
}

// With a client height of 100 the inner part is 5 to 94. A pointer at y 2 scrolls up with distance
// 3, one at y 110 scrolls down with distance 16 and so at the fastest interval.
bool CADSpaceWnd::AutoScroll(platform::WindowPoint point) {
  platform::WindowRect inner;
  static_cast<void>(platform::GetClientRect(Window(), inner));  // a strip that is gone has no inside
  inner.top += kSelectionBarInset;
  inner.bottom -= kSelectionBarInset;
  std::uintptr_t direction = 0;
  std::int32_t distance = 0;
  if (point.y < inner.top) {
    direction = kBarScrollUp;
    distance = inner.top - point.y;
  } else if (point.y >= inner.bottom) {
    direction = kBarScrollDown;
    // The bottom is exclusive, so the added 1 makes the first row outside count as distance 1; 0
    // is thus left to mean inside.
    distance = point.y - inner.bottom + 1;
  }
  if (distance == 0) {
    StopAutoScroll();
    return false;
  }
  auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(Sheet()));
  if (!sheet) return false;
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  // The last reachable position is max - page + 1: a range of 0 to 99 with page 20 ends at 80.
  const bool can = direction == kBarScrollUp ? pos > min : pos < max - page + 1;
  if (!can) {
    StopAutoScroll();
    // At the end of the text the move still counts as taken, so the caret is not moved by it.
    return true;
  }
  const std::uint32_t interval = IntervalFor(distance);
  // The running timer is kept while direction and speed are unchanged; restarting it on every
  // mouse move would keep putting off its next tick.
  if (direction == timer_ && interval == interval_) return true;
  sheet->RunDragScroll(direction, interval, 0);
  timer_ = direction;
  interval_ = interval;
  return true;
}

void CADSpaceWnd::SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) {
  // The base class takes the new position before the caret follows it.
  CTilePane::SetScrollPosition(x, y, source);
  FollowAutoScroll();
}

void CADSpaceWnd::FollowAutoScroll() {
  DraftViewHost* host = Host();
  // Acts only on scrolling that this strip's own drag started, and not on the scroll that its own
  // caret move may cause.
  if (!captured_ || timer_ == 0 || following_ || !host) return;
  const std::int32_t mode = host->EditMode();
  if (mode != kEditModeText && mode != kEditModeRange) return;
  auto* sheet = dynamic_cast<CADraftSheet*>(CTilePane::FromWindow(Sheet()));
  CDraftPositionMap* map = sheet ? sheet->PositionMap() : nullptr;
  platform::WindowRect view;
  if (!map || !platform::GetClientRect(sheet->Window(), view) || view.bottom <= view.top) return;
  // The line the scroll brought in at the edge, or the one within when it is
  // cut off there: a caret on it has no need to move the view again.
  const bool down = timer_ == kBarScrollDown;
  std::int32_t line = -1;
  if (!sheet->LineAtClientY(down ? view.bottom - 1 : view.top, line)) return;
  // A row runs from the line's top to the next line's top, or to the total extent after the last
  // line, in the sheet's device units.
  const auto rowOf = [&](std::int32_t l, std::int32_t& top, std::int32_t& bottom) {
    std::int32_t a = 0, b = 0;
    if (!map->Forward(l, a, 0)) return false;
    if (!map->Forward(ClampedAdd(l, 1), b, 0)) b = map->GetTotalExtent();
    top = sheet->ToDevicePoint({0, a}).y;
    bottom = sheet->ToDevicePoint({0, b}).y;
    return true;
  };
  std::int32_t top = 0, bottom = 0;
  if (!rowOf(line, top, bottom)) return;
  const bool cut = down ? bottom > view.bottom : top < view.top;
  if (cut && (!down || line > 0) && !rowOf(down ? line - 1 : line + 1, top, bottom)) return;
  following_ = true;
  const bool before = host->HasOpenRange();
  static_cast<void>(host->MoveCaretToLine(sheet->Window(), {0, (top + bottom) / 2}));  // off every line the caret stays
  if (mode == kEditModeText && host->HasOpenRange() != before) {
    host->FireRangeStatusChanged(kStatusText, before ? kRangeChanged : kRangeOpened);
  }
  following_ = false;
}

void CADSpaceWnd::StopAutoScroll() {
  // Without this test every release would end a drag scroll on the sheet, even one the strip did
  // not start.
  if (timer_ == 0) return;
  if (auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(Sheet()))) sheet->EndDragScroll();
  timer_ = 0;
  interval_ = 0;
}

bool CADSpaceWnd::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                            platform::LRESULT& result) {
  result = 0;
  const auto keys = static_cast<std::uint32_t>(wParam);
  switch (message) {
    case platform::WM_PAINT: Paint(); return true;
    case platform::WM_LBUTTONDOWN: OnLeftDown(keys, PointOf(lParam)); return true;
    case platform::WM_LBUTTONDBLCLK: OnDoubleClick(keys, PointOf(lParam)); return true;
    case platform::WM_MOUSEMOVE: OnMove(keys, PointOf(lParam)); return true;
    case platform::WM_LBUTTONUP: OnLeftUp(keys, PointOf(lParam)); return true;
    case platform::WM_RBUTTONDOWN: OnRightDown(); return true;
    case platform::WM_RBUTTONUP:
    case platform::WM_RBUTTONDBLCLK: return true;
    case platform::WM_SETCURSOR:
      platform::SetCursorShape(kSelectionBarCursor);
      // A nonzero result tells the system that the cursor is set, so no further handling replaces
      // it.
      result = 1;
      return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

}  // namespace mavo::ovmavo
