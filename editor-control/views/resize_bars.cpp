#include "editor-control/views/resize_bars.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor-control/views/pane_layout_snapshot.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/bar_painting.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

constexpr std::int32_t kEditModeNormal = 1;
constexpr std::int32_t kEditModeSplit = 15;
constexpr std::int32_t kMinWidth = 240;
constexpr std::int32_t kMinHeight = 140;
constexpr std::int32_t kTrackerPenWidth = 4;
constexpr std::uint32_t kBarFace = 0x808080;
constexpr std::uint32_t kBarLight = 0xC0C0C0;
constexpr std::uint32_t kBarDark = 0x000000;

int g_splitWindows = 0;

WindowPoint PointOf(platform::LPARAM lParam) {
  return {platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
}

WindowRect Union(const WindowRect& a, const WindowRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool Inside(const WindowRect& inner, const WindowRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void MoveTo(platform::HWND window, const WindowRect& r) {
  platform::MoveWindow(window, r.left, r.top, r.Width(), r.Height());
}

// The other bars of the same kind among the control's children, in window order.
template <class Bar>
std::vector<std::pair<const Bar*, WindowRect>> OtherBars(const CTileManager& manager, const CTileResizeBar* self) {
  std::vector<std::pair<const Bar*, WindowRect>> out;
  for (platform::HWND child : manager.ControlChildren()) {
    const auto* bar = dynamic_cast<const Bar*>(ResizeBarOf(child));
    if (bar && bar != self) out.emplace_back(bar, manager.RectInControl(child));
  }
  return out;
}

}  // namespace

CTileResizeBar* ResizeBarOf(platform::HWND window) { return dynamic_cast<CTileResizeBar*>(CTilePane::FromWindow(window)); }

// ---- The split-window base ----------------------------------------------------------

CTileSplitWnd::CTileSplitWnd(std::int32_t direction, CTileManager* manager)
    : CTilePane(0), direction_(direction), manager_(manager) {
  if (g_splitWindows++ == 0) {
    // a class registered before stays usable; registering again is refused harmlessly
    static_cast<void>(platform::RegisterWindowClass(kVerticalSplitWndClass, &TileWindowClass::Procedure));
    static_cast<void>(platform::RegisterWindowClass(kHorizontalSplitWndClass, &TileWindowClass::Procedure));  // registered already: still usable
  }
}

CTileSplitWnd::~CTileSplitWnd() {
  if (manager_ && manager_->DraggingWindow() == this) manager_->SetDraggingWindow(nullptr);
  if (--g_splitWindows == 0) {
    // the window of this object may still exist while it goes; the class then stays for the next
    static_cast<void>(platform::UnregisterWindowClass(kVerticalSplitWndClass));
    static_cast<void>(platform::UnregisterWindowClass(kHorizontalSplitWndClass));  // kept while a window of it lives
  }
}

int CTileSplitWnd::LiveCount() { return g_splitWindows; }

WindowPoint CTileSplitWnd::ToControl(WindowPoint client) const {
  WindowPoint p = client;
  if (!manager_) return p;
  static_cast<void>(platform::ClientToScreen(Window(), p));  // a window that is gone maps nothing
  static_cast<void>(platform::ScreenToClient(manager_->Window(), p));  // likewise
  return p;
}

void CTileSplitWnd::BeginDrag(WindowPoint controlPoint) {
  if (tracker_ || !manager_) return;
  TileManagerHost* host = manager_->Host();
  savedEditMode_ = host ? host->EditMode() : kEditModeNormal;
  if (savedEditMode_ != kEditModeNormal) return;
  for (platform::HWND child : manager_->ControlChildren()) {
    WindowRect pending;
    if (platform::GetUpdateRect(child, pending)) return;
  }
  try {
    platform::SetCapture(Window());
    tracker_ = CreateTracker();
    if (!tracker_) {
      EndDrag(0);
      return;
    }
    static_cast<void>(tracker_->Move(controlPoint.x, controlPoint.y));  // a tracker without a pen shows nothing
    tracker_->ShowLine();
    manager_->SetDraggingWindow(this);
    if (host) {
      host->SwitchEditMode(kEditModeSplit);
      host->FireLock(true, false);
    }
  } catch (const std::exception&) {
    tracker_.reset();
    EndDrag(0);
  }
}

void CTileSplitWnd::EndDrag(int apply, const WindowPoint* controlPoint) {
  if (platform::GetCapture() == Window()) platform::ReleaseCapture();
  // The drop may move or replace this window: everything of its own is done first.
  std::unique_ptr<CDragTracker> tracker = std::move(tracker_);
  CTileManager* manager = manager_;
  TileManagerHost* host = manager ? manager->Host() : nullptr;
  if (host && host->EditMode() == kEditModeSplit) {
    host->SwitchEditMode(savedEditMode_);
    host->FireLock(false, false);
  }
  if (manager && manager->DraggingWindow() == this) manager->SetDraggingWindow(nullptr);
  if (!tracker) return;
  tracker->HideLine();
  if (apply != 1) return;
  WindowPoint at = controlPoint ? *controlPoint : platform::GetCursorPos();
  if (!controlPoint && manager) static_cast<void>(platform::ScreenToClient(manager->Window(), at));  // a gone control applies nowhere
  static_cast<void>(tracker->End(at.x, at.y));  // a tracker without a pen applies nothing
}

void CTileSplitWnd::OnLeftButtonUp(WindowPoint point) {
  const WindowPoint at = ToControl(point);
  EndDrag(1, &at);
}

bool CTileSplitWnd::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                              platform::LRESULT& result) {
  result = 0;
  switch (message) {
    case platform::WM_PAINT: Paint(); return true;
    case platform::WM_ERASEBKGND: result = 1; return true;
    case platform::WM_LBUTTONDOWN: BeginDrag(ToControl(PointOf(lParam))); return true;
    case platform::WM_LBUTTONUP: OnLeftButtonUp(PointOf(lParam)); return true;
    case platform::WM_LBUTTONDBLCLK: OnLeftButtonDoubleClick(); return true;
    case platform::WM_MOUSEMOVE:
      if (!tracker_) {
        if (!manager_ || manager_->IsSplitAllowed()) {
          SetDragCursor();
        } else {
          platform::SetCursorShape(platform::IDC_ARROW);
        }
      } else if (wParam & platform::MK_LBUTTON) {
        const WindowPoint at = ToControl(PointOf(lParam));
        static_cast<void>(tracker_->Move(at.x, at.y));  // a move while drawing is dropped; the next one draws
      }
      return true;
    case platform::WM_SETCURSOR: result = 1; return true;
    case platform::WM_CANCELMODE: EndDrag(0); return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

// ---- Resize bars ----------------------------------------------------------------------

WindowRect CTileResizeBar::Rect() const { return manager_ ? manager_->RectInControl(Window()) : WindowRect{}; }

std::unique_ptr<CDragTracker> CTileResizeBar::CreateTracker() {
  if (!manager_) return nullptr;
  auto tracker = std::make_unique<CResizeBarTracker>(manager_->Window(), *this);
  if (!tracker->Start()) return nullptr;
  return tracker;
}

void CTileResizeBar::SetDragCursor() {
  platform::SetCursorShape(direction_ == 1 ? kCursorSplitLeftRight : kCursorSplitUpDown);
}

bool CTileResizeBar::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) {
  if (message == platform::WM_LBUTTONDOWN) downPoint_ = PointOf(lParam);
  return CTileSplitWnd::OnMessage(message, wParam, lParam, result);
}

void CTileResizeBar::OnLeftButtonUp(WindowPoint point) {
  // A click without movement moves nothing.
  if (point == downPoint_) EndDrag(0);
  CTileSplitWnd::OnLeftButtonUp(point);
}

void CTileResizeBar::OnLeftButtonDoubleClick() {
  if (manager_ && manager_->IsSplitAllowed()) static_cast<void>(manager_->CollapseBar(*this));  // always 1
}

void CTileResizeBar::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  WindowRect client;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc && platform::GetClientRect(Window(), client)) {
    FillBarRect(*dc, client, kBarFace);
    const std::int32_t right = client.right - 1, bottom = client.bottom - 1;
    DrawBarLine(*dc, kBarLight, {{client.left, bottom}, {client.left, client.top}, {right, client.top}});
    DrawBarLine(*dc, kBarDark, {{right, client.top}, {right, bottom}, {client.left, bottom}});
  }
  platform::EndPaint(Window(), info);
}

void CTileResizeBar::SetCollapsed(int state) {
  const std::int32_t now = state ? 1 : 0;
  if (now == collapsed_) return;
  collapsed_ = now;
  platform::ShowWindow(Window(), now ? platform::SW_HIDE : platform::SW_SHOW);
}

int CTileResizeBar::MoveTo(std::int32_t x, std::int32_t y) {
  if (!manager_) return 0;
  CPaneLayoutSnapshot::Capture(*manager_).Write(*manager_, 1);
  const WindowRect next = RectForPoint(x, y);
  const WindowRect old = Rect();
  const int can = CanMove(old, next);
  if (can != 1) return can;
  const platform::HWND control = manager_->Window();
  platform::SendMessage(control, platform::WM_SETREDRAW, 0, 0);
  DestroyWindowsInside(Union(old, next));
  ResizeNeighbours(old, next);
  if (next.IsEmpty()) {
    SetCollapsed(1);
  } else {
    ::mavo::ovmavo::MoveTo(Window(), next);
  }
  WindowRect client;
  if (platform::GetClientRect(control, client)) manager_->Resize(client.Width(), client.Height());
  platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
  manager_->InvalidateAll();
  return can;
}

void CTileResizeBar::DestroyWindowsInside(const WindowRect& rect) {
  std::vector<platform::HWND> doomed;
  for (platform::HWND child : manager_->ControlChildren()) {
    if (child != Window() && Inside(manager_->RectInControl(child), rect)) doomed.push_back(child);
  }
  const platform::HWND active = manager_->ActivePane() ? manager_->ActivePane()->Window() : platform::HWND();
  const bool activeGone = std::find(doomed.begin(), doomed.end(), active) != doomed.end();
  for (platform::HWND w : doomed) platform::DestroyWindow(w);
  manager_->RebuildPaneArray();
  if (activeGone && manager_->GetFirstPane()) {
    // the first pane takes over; it was not active, so this answers 1
    static_cast<void>(manager_->ActivatePaneOf(manager_->GetFirstPane()->Window()));
  }
}

// ---- Up-and-down bars -----------------------------------------------------------------

WindowRect CHorizontalResizeBar::GetMoveLimits(int includeChildren) const {
  WindowRect limits;
  static_cast<void>(platform::GetClientRect(manager_->Window(), limits));  // a control that is gone limits to nothing
  if (includeChildren == 1) {
    for (platform::HWND child : manager_->ControlChildren()) limits = Union(limits, manager_->RectInControl(child));
  }
  const WindowRect bar = Rect();
  limits.left = bar.left;
  limits.right = bar.right;
  for (const auto& [other, b] : OtherBars<CHorizontalResizeBar>(*manager_, this)) {
    if (b.left >= bar.right || bar.left >= b.right || (bar.left <= b.left && b.right <= bar.right)) continue;
    if (b.top < limits.top || b.bottom > limits.bottom) continue;
    if (b.top < bar.top) {
      limits.top = b.bottom;
    } else {
      limits.bottom = b.top;
    }
  }
  return limits;
}

WindowPoint CHorizontalResizeBar::GetFarPoint() const {
  WindowRect client;
  static_cast<void>(platform::GetClientRect(manager_->Window(), client));  // a control that is gone gives 0, 0
  WindowPoint far{client.right, client.bottom};
  const WindowRect bar = Rect();
  for (const auto& [other, b] : OtherBars<CHorizontalResizeBar>(*manager_, this)) {
    if (b.top > bar.top && b.left < bar.right && bar.left < b.right) far.y = std::min(far.y, b.bottom);
  }
  return far;
}

WindowRect CHorizontalResizeBar::RectForPoint(std::int32_t, std::int32_t y) const {
  WindowRect r = Rect();
  const std::int32_t height = r.Height();
  r.top = y - height / 2;
  r.bottom = r.top + height;
  const WindowRect limits = GetMoveLimits(1);
  if (limits.top + snap_ < r.top && r.bottom < limits.bottom - snap_) {
    for (const auto& [other, q] : OtherBars<CHorizontalResizeBar>(*manager_, this)) {
      if (q.bottom >= limits.top && q.top <= limits.bottom && limits.left < q.right && q.left < limits.right &&
          std::abs(r.top - q.top) < snap_) {
        r.top = q.top;
        r.bottom = q.bottom;
        break;
      }
    }
    return r;
  }
  r.top = r.bottom = r.top <= limits.top + snap_ ? limits.top : limits.bottom;
  return r;
}

void CHorizontalResizeBar::ResizeNeighbours(const WindowRect& old, const WindowRect& next) {
  const WindowRect u = Union(old, next);
  for (platform::HWND child : manager_->ControlChildren()) {
    if (dynamic_cast<CHorizontalResizeBar*>(ResizeBarOf(child))) continue;
    WindowRect r = manager_->RectInControl(child);
    if (!(r.left < u.right && u.left < r.right) || !(r.bottom >= u.top && r.top <= u.bottom)) continue;
    if (r.top < u.top) {
      r.bottom = next.top;
    } else {
      r.top = next.bottom;
    }
    ::mavo::ovmavo::MoveTo(child, r);
  }
}

int CHorizontalResizeBar::CanMove(const WindowRect& old, const WindowRect& next) const {
  const WindowRect u = Union(old, next);
  for (CTileChild* pane : manager_->ControlPanes()) {
    const WindowRect p = manager_->RectInControl(pane->Window());
    if (!(u.left < p.right && p.left < u.right) || Inside(p, u)) continue;
    const std::int32_t kept = p.top < u.top ? next.bottom - p.top : p.bottom - next.top;
    if (kept < kMinHeight) return 0;
  }
  return 1;
}

// ---- Left-and-right bars --------------------------------------------------------------

WindowRect CVerticalResizeBar::GetMoveLimits(int includeChildren) const {
  WindowRect limits;
  static_cast<void>(platform::GetClientRect(manager_->Window(), limits));  // a control that is gone limits to nothing
  if (includeChildren == 1) {
    for (platform::HWND child : manager_->ControlChildren()) limits = Union(limits, manager_->RectInControl(child));
  }
  const WindowRect bar = Rect();
  limits.top = bar.top;
  limits.bottom = bar.bottom;
  for (const auto& [other, b] : OtherBars<CVerticalResizeBar>(*manager_, this)) {
    if (b.top >= bar.bottom || bar.top >= b.bottom || (bar.top <= b.top && b.bottom <= bar.bottom)) continue;
    if (b.left < limits.left || b.right > limits.right) continue;
    if (b.left < bar.left) {
      limits.left = b.right;
    } else {
      limits.right = b.left;
    }
  }
  return limits;
}

WindowPoint CVerticalResizeBar::GetFarPoint() const {
  WindowRect client;
  static_cast<void>(platform::GetClientRect(manager_->Window(), client));  // a control that is gone gives 0, 0
  WindowPoint far{client.right, client.bottom};
  const WindowRect bar = Rect();
  for (const auto& [other, b] : OtherBars<CVerticalResizeBar>(*manager_, this)) {
    if (b.left > bar.left && b.top < bar.bottom && bar.top < b.bottom) far.x = std::min(far.x, b.right);
  }
  return far;
}

WindowRect CVerticalResizeBar::RectForPoint(std::int32_t x, std::int32_t) const {
  WindowRect r = Rect();
  const std::int32_t width = r.Width();
  r.left = x - width / 2;
  r.right = r.left + width;
  const WindowRect limits = GetMoveLimits(1);
  if (limits.left + snap_ < r.left && r.right < limits.right - snap_) {
    for (const auto& [other, q] : OtherBars<CVerticalResizeBar>(*manager_, this)) {
      if (q.right >= limits.left && q.left <= limits.right && limits.top < q.bottom && q.top < limits.bottom &&
          std::abs(r.left - q.left) < snap_) {
        r.left = q.left;
        r.right = q.right;
        break;
      }
    }
    return r;
  }
  r.left = r.right = r.left <= limits.left + snap_ ? limits.left : limits.right;
  return r;
}

void CVerticalResizeBar::ResizeNeighbours(const WindowRect& old, const WindowRect& next) {
  const WindowRect u = Union(old, next);
  for (platform::HWND child : manager_->ControlChildren()) {
    if (dynamic_cast<CVerticalResizeBar*>(ResizeBarOf(child))) continue;
    WindowRect r = manager_->RectInControl(child);
    if (!(r.top < u.bottom && u.top < r.bottom) || !(r.right >= u.left && r.left <= u.right)) continue;
    if (r.left < u.left) {
      r.right = next.left;
    } else {
      r.left = next.right;
    }
    ::mavo::ovmavo::MoveTo(child, r);
  }
}

int CVerticalResizeBar::CanMove(const WindowRect& old, const WindowRect& next) const {
  const WindowRect u = Union(old, next);
  for (CTileChild* pane : manager_->ControlPanes()) {
    const WindowRect p = manager_->RectInControl(pane->Window());
    if (!(u.top < p.bottom && p.top < u.bottom) || Inside(p, u)) continue;
    const std::int32_t kept = p.left < u.left ? next.right - p.left : p.right - next.left;
    if (kept < kMinWidth) return 0;
  }
  return 1;
}

// ---- The bar's tracker ------------------------------------------------------------------

CResizeBarTracker::CResizeBarTracker(platform::HWND control, CTileResizeBar& bar)
    : CDragTracker(control), axis_(bar.Direction() == 1 ? 1 : 0), bar_(bar) {}

int CResizeBarTracker::Start() {
  const WindowRect limit = bar_.GetMoveLimits(0);
  const WindowRect bar = bar_.Rect();
  if (axis_ == 1) return Begin(kTrackerPenWidth, kMoveX, 0, bar.top, 0, bar.bottom, limit);
  return Begin(kTrackerPenWidth, kMoveY, bar.left, 0, bar.right, 0, limit);
}

void CResizeBarTracker::Apply(std::int32_t x, std::int32_t y) {
  if (CTileManager* manager = bar_.Manager()) static_cast<void>(manager->MoveBar(bar_, x, y));  // a refused move leaves the layout
}

}  // namespace mavo::ovmavo
