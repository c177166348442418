#include "editor-control/views/split_trackers.h"

#include <algorithm>
#include <map>

#include "editor-control/views/bar_colors.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/bar_painting.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

constexpr char kWrapperClass[] = "OVSplitWrapper";
constexpr char kAbsorberClass[] = "OVSplitAbsorber";
constexpr std::int32_t kPenWidth = 4;
constexpr std::int32_t kMinWidth = 240;
constexpr std::int32_t kMinHeight = 140;
constexpr std::int32_t kReleaseZone = 32;
constexpr std::int32_t kBoxLength = 8;

// The windows over the control during a split, by window id: the tracker a
// wrapper redraws, the manager whose split takes an absorber's mouse.
std::map<std::uint32_t, CSplitTracker*>& Wrappers() {
  static std::map<std::uint32_t, CSplitTracker*> wrappers;
  return wrappers;
}
std::map<std::uint32_t, CTileManager*>& Absorbers() {
  static std::map<std::uint32_t, CTileManager*> absorbers;
  return absorbers;
}

WindowPoint PointOf(platform::LPARAM lParam) {
  return {platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
}

platform::LRESULT WrapperProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                              platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_ERASEBKGND: return 1;
    case platform::WM_PAINT: {
      platform::PaintInfo info;
      if (platform::BeginPaint(hwnd, info)) platform::EndPaint(hwnd, info);
      return 0;
    }
    case platform::WM_NCDESTROY: Wrappers().erase(hwnd.id()); break;
    default: break;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

platform::LRESULT AbsorberProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                               platform::LPARAM lParam) {
  if (message == platform::WM_NCDESTROY) {
    Absorbers().erase(hwnd.id());
    return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
  const auto it = Absorbers().find(hwnd.id());
  SplitMouseSink* sink = it == Absorbers().end() ? nullptr : it->second->SplitSink();
  if (!sink) return platform::DefWindowProc(hwnd, message, wParam, lParam);
  // The absorber covers the control's client area: its points are the control's.
  switch (message) {
    case platform::WM_LBUTTONDOWN: sink->OnSplitLeftDown(PointOf(lParam)); return 0;
    case platform::WM_MOUSEMOVE: sink->OnSplitMouseMove(PointOf(lParam)); return 0;
    case platform::WM_LBUTTONUP: sink->OnSplitLeftUp(PointOf(lParam)); return 0;
    case platform::WM_RBUTTONDOWN: sink->OnSplitRightDown(PointOf(lParam)); return 0;
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_RBUTTONUP:
    case platform::WM_RBUTTONDBLCLK: return 0;
    default: break;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

platform::HWND MakeOverlay(const char* className, const platform::WindowProc& proc, platform::HWND control) {
  // registered once per process; a second registration is refused and harmless
  static_cast<void>(platform::RegisterWindowClass(className, proc));
  WindowRect client;
  if (!platform::GetClientRect(control, client)) return {};
  platform::CreateWindowParams params;
  params.className = className;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE;
  params.rect = client;
  params.parent = control;
  params.id = kSplitOverlayId;
  return platform::CreateWindow(params);
}

}  // namespace

// ---- The split tracker ------------------------------------------------------------------

CSplitTracker::CSplitTracker(std::int32_t axis, CTileManager& manager, CTileChild* target)
    : CDragTracker(manager.Window()), axis_(axis), manager_(manager), target_(target),
      controlWindow_(manager.Window()) {}

CSplitTracker::~CSplitTracker() {
  // The manager may be gone before the tracker: only its window is asked for.
  const platform::HWND control = controlWindow_;
  platform::SendMessage(control, platform::WM_SETREDRAW, 0, 0);
  DestroyOverlays();
  platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
}

void CSplitTracker::DestroyOverlays() {
  if (absorber_) Absorbers().erase(absorber_.id());
  for (platform::HWND* w : {&wrapper_, &absorber_}) {
    if (platform::IsWindow(*w)) platform::DestroyWindow(*w);
    *w = {};
  }
}

WindowRect CSplitTracker::GetLimitRect() const {
  if (!target_ || !manager_.FindPane(target_->Window())) return {};
  WindowRect client;
  if (!platform::GetClientRect(target_->Window(), client)) return {};
  WindowPoint a{client.left, client.top}, b{client.right, client.bottom};
  platform::ClientToScreen(target_->Window(), a);
  platform::ClientToScreen(target_->Window(), b);
  platform::ScreenToClient(manager_.Window(), a);
  platform::ScreenToClient(manager_.Window(), b);
  return {a.x, a.y, b.x, b.y};
}

void CSplitTracker::GetLineEnds(WindowPoint& p1, WindowPoint& p2) const {
  const WindowRect r = GetLimitRect();
  if (axis_ == 1) {
    p1 = {0, r.top};
    p2 = {0, r.bottom};
  } else {
    p1 = {r.left, 0};
    p2 = {r.right, 0};
  }
}

int CSplitTracker::BeginOverTarget() {
  WindowPoint p1, p2;
  GetLineEnds(p1, p2);
  return Begin(kPenWidth, axis_ == 1 ? kMoveX : kMoveY, p1.x, p1.y, p2.x, p2.y, GetLimitRect());
}

int CSplitTracker::Start() {
  const platform::HWND control = manager_.Window();
  platform::SendMessage(control, platform::WM_SETREDRAW, 0, 0);
  wrapper_ = MakeOverlay(kWrapperClass, &WrapperProc, control);
  absorber_ = MakeOverlay(kAbsorberClass, &AbsorberProc, control);
  if (wrapper_) {
    Wrappers()[wrapper_.id()] = this;
    window_ = wrapper_;
  }
  if (absorber_) {
    Absorbers()[absorber_.id()] = &manager_;
    static_cast<void>(platform::SetWindowPos(absorber_, 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE));  // already made last, so on top
  }
  platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
  return BeginOverTarget();
}

int CSplitTracker::Move(std::int32_t x, std::int32_t y) {
  if (!IsRunning() || busy_) return 0;
  const WindowPoint to = Clamp({x, y});
  if (shown_ && to == current_) return 1;
  return CDragTracker::Move(x, y);
}

void CSplitTracker::ShowLine() {
  platform::UpdateWindow(manager_.Window());
  CDragTracker::ShowLine();
}

void CSplitTracker::HideLine() {
  platform::UpdateWindow(manager_.Window());
  CDragTracker::HideLine();
}

bool CSplitTracker::HitTestLine(std::int32_t x, std::int32_t y) const {
  if (axis_ == 1) return x >= current_.x - 2 && x <= current_.x + 2 && y >= start1_.y && y <= start2_.y;
  return y >= current_.y - 2 && y <= current_.y + 2 && x >= start1_.x && x <= start2_.x;
}

bool CSplitTracker::Retarget(CTileChild* pane, std::int32_t x, std::int32_t y) {
  if (pane == target_) {
    static_cast<void>(Move(x, y));  // a move while drawing is dropped; the next one draws
    retargeted_ = 0;
    return false;
  }
  HideLine();
  target_ = pane;
  const std::int32_t wasShown = shown_;
  static_cast<void>(wasShown);  // the line is hidden here; it is drawn again below
  if (!BeginOverTarget()) return true;
  static_cast<void>(Move(x, y));  // the pen was just made
  ShowLine();
  retargeted_ = 1;
  return true;
}

void CSplitTracker::Apply(std::int32_t x, std::int32_t y) {
  const platform::HWND control = manager_.Window();
  platform::SendMessage(control, platform::WM_SETREDRAW, 0, 0);
  DestroyOverlays();
  window_ = control;
  if (!target_ || !manager_.FindPane(target_->Window())) {
    platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
    return;
  }
  const WindowRect r = manager_.RectInControl(target_->Window());
  const std::int32_t minimum = axis_ == 1 ? kMinWidth : kMinHeight;
  const std::int32_t low = axis_ == 1 ? r.left : r.top;
  const std::int32_t high = axis_ == 1 ? r.right : r.bottom;
  std::int32_t at = axis_ == 1 ? x : y;
  bool cancel = false;
  if (snapMode_ == kSnapClamp) {
    at = std::max(low + minimum, std::min(at, high - minimum));
  } else {
    // The inner edge of the bar holding the box: the right bar's left, the bottom bar's top.
    std::int32_t inner = high;
    const platform::HWND bar = platform::GetDlgItem(target_->Window(), axis_ == 1 ? kTileSideBar : kTileBottomBar);
    if (platform::IsWindow(bar)) {
      const WindowRect b = manager_.RectInControl(bar);
      inner = axis_ == 1 ? b.left : b.top;
    }
    const std::int32_t released = at;
    if (at < low - kReleaseZone) {
      at = low;
    } else if (at < low + kReleaseZone) {
      cancel = true;
    } else if (at < low + minimum) {
      at = low + minimum;
    } else if (at >= high - minimum) {
      if (at < inner - kReleaseZone) {
        at = high - minimum;
      } else {
        at = high;
        cancel = released < inner + kReleaseZone;
      }
    }
  }
  if (cancel) {
    platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
    return;
  }
  result_ = axis_ == 1 ? manager_.SplitAtX(target_, at) : manager_.SplitAtY(target_, at);
  platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
  if (result_) {
    manager_.InvalidateAll();
  } else if (TileManagerHost* host = manager_.Host()) {
    static_cast<void>(host->InquireInstruction(kMessageSplitRefused, kButtonSetOk));  // only told; the layout stays
  }
  platform::UpdateWindow(control);
}

// ---- The split box ------------------------------------------------------------------------

CTileSplitBox* CTileSplitBox::Create(std::int32_t direction, CTileManager* manager, platform::HWND hostBar,
                                     WindowPoint topLeft, std::int32_t id) {
  CTileChild* pane = CTileChild::FromWindow(platform::GetParent(hostBar));
  WindowRect r{topLeft.x, topLeft.y, topLeft.x, topLeft.y};
  if (direction == 0) {
    r.right += kBoxLength;
    r.bottom += platform::GetSystemMetrics(platform::SM_CYHSCROLL);
  } else {
    r.right += platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    r.bottom += kBoxLength;
  }
  try {
    return TileWindowClass::Create(std::make_unique<CTileSplitBox>(direction, manager, pane),
                                   direction == 0 ? kHorizontalSplitWndClass : kVerticalSplitWndClass, hostBar, id, r,
                                   platform::WS_CHILD | platform::WS_VISIBLE);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<CDragTracker> CTileSplitBox::CreateTracker() {
  if (!manager_ || !pane_) return nullptr;
  auto tracker = std::make_unique<CSplitTracker>(direction_ == 0 ? 1 : 0, *manager_, pane_);
  if (!tracker->Start()) return nullptr;
  return tracker;
}

void CTileSplitBox::SetDragCursor() {
  platform::SetCursorShape(direction_ == 1 ? kCursorSplitUpDown : kCursorSplitLeftRight);
}

void CTileSplitBox::OnLeftButtonDoubleClick() {
  if (!manager_ || !pane_ || !manager_->IsSplitAllowed()) return;
  const WindowRect r = manager_->RectInControl(pane_->Window());
  CTileChild* made = direction_ == 1 ? manager_->SplitAtY(pane_, (r.top + r.bottom) / 2)
                                     : manager_->SplitAtX(pane_, (r.left + r.right) / 2);
  if (made) return;
  if (TileManagerHost* host = manager_->Host()) {
    static_cast<void>(host->InquireInstruction(kMessageSplitRefused, kButtonSetOk));  // only told; the layout stays
  }
}

void CTileSplitBox::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  WindowRect c;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc && platform::GetClientRect(Window(), c)) {
    const Bar3DColors colors = Get3DColors();
    const std::uint32_t kFace = colors.face, kHighlight = colors.highlight, kShadow = colors.shadow,
                        kDarkShadow = colors.darkShadow;
    FillBarRect(*dc, c, kFace);
    DrawBarLine(*dc, kDarkShadow, {{c.left, c.top}, {c.right - 1, c.top}, {c.right - 1, c.bottom - 1}, {c.left, c.bottom - 1},
                            {c.left, c.top}});
    DrawBarLine(*dc, kShadow, {{c.left + 1, c.bottom - 2}, {c.right - 2, c.bottom - 2}, {c.right - 2, c.top}});
    DrawBarLine(*dc, kHighlight, {{c.left + 1, c.bottom - 3}, {c.left + 1, c.top + 1}, {c.right - 2, c.top + 1}});
    const std::int32_t w = c.Width(), h = c.Height();
    if (direction_ == 1) {
      const std::int32_t x = (w - 10) / 2, y = (h - 2) / 2;
      DrawBarLine(*dc, kDarkShadow, {{x, y}, {x + 9, y}});
      DrawBarLine(*dc, kHighlight, {{x + 1, y + 1}, {x + 10, y + 1}});
    } else {
      const std::int32_t x = (w - 2) / 2, y = (h - 10) / 2;
      DrawBarLine(*dc, kDarkShadow, {{x, y}, {x, y + 9}});
      DrawBarLine(*dc, kHighlight, {{x + 1, y + 1}, {x + 1, y + 10}});
    }
  }
  platform::EndPaint(Window(), info);
}

}  // namespace mavo::ovmavo
