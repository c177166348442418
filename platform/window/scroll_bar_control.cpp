/*
 * Keeps one record per bar window, made at WM_NCCREATE and erased at WM_NCDESTROY, and one window
 * procedure that paints the bar and turns mouse input into scroll messages for the parent.
 * Painting, pressing and dragging share one measurement, so the thumb is hit where it is drawn. A
 * drag moves a separate tracking position; the stored position changes through the setters, which
 * the owner calls once it has scrolled.
 */
#include "platform/window/scroll_bar_control.h"

#include <algorithm>
#include <map>

#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

// Colours of the drawn bar: the groove, the arrows and the thumb.
constexpr COLORREF kGroove = 0xE0E0E0;
constexpr COLORREF kArrow = 0xC0C0C0;
constexpr COLORREF kThumb = 0xA0A0A0;
constexpr std::int32_t kMinimumThumb = 8;

struct Bar {
  std::uint32_t style = 0;
  ScrollBarState state;
  int smoothChanges = 0;
  bool tracking = false;
  // Has meaning while tracking is set; it then replaces state.pos in measuring and in
  // ScrollBarTrackPosition.
  std::int32_t trackPos = 0;
  std::int32_t grab = 0;  // from the thumb's start to the press, along the bar
};

// Bars by window id; the user-interface thread only.
std::map<std::uint32_t, Bar>& Bars() {
  static std::map<std::uint32_t, Bar> bars;
  return bars;
}

// Map nodes stay in place when other bars are added, so the pointer holds until this bar's own
// entry is erased.
Bar* Find(HWND hwnd) {
  auto it = Bars().find(hwnd.id());
  return it == Bars().end() ? nullptr : &it->second;
}

bool Vertical(const Bar& bar) { return (bar.style & SBS_VERT) != 0; }

// The bar's parts along its length: arrows of the bar's breadth (half the
// length at most), the track between them and the thumb in it.
struct Geometry {
  std::int32_t length = 0;
  std::int32_t arrow = 0;
  std::int32_t thumbStart = 0;
  std::int32_t thumbLength = 0;  // 0: no thumb, the range fits the page
};

Geometry Measure(HWND hwnd, const Bar& bar) {
  Geometry g;
  WindowRect c;
  // A failed call leaves a geometry of zeros, which has no thumb.
  if (!GetClientRect(hwnd, c)) return g;
  g.length = Vertical(bar) ? c.Height() : c.Width();
  const std::int32_t breadth = Vertical(bar) ? c.Width() : c.Height();
  // Capping at half the length keeps the arrows from overlapping: a bar 16 broad and 20 long gets
  // arrows of 10 and no track.
  g.arrow = std::min(breadth, g.length / 2);
  const std::int32_t track = g.length - 2 * g.arrow;
  // Counts both ends, so 0 to 999 spans 1000. The sum is 64-bit because max - min may not fit in
  // 32 bits.
  const std::int64_t span = std::int64_t{bar.state.max} - bar.state.min + 1;
  const std::int32_t page = std::max(bar.state.page, 0);
  if (track <= 0 || span <= page || span <= 0) return g;
  // The thumb takes the page's share of the track: a track of 184, a page of 250 and a span of
  // 1000 give 46.
  g.thumbLength = page > 0 ? static_cast<std::int32_t>(std::int64_t{track} * page / span) : kMinimumThumb;
  // On a track shorter than the minimum thumb the lower bound shrinks with it, since std::clamp
  // needs its bounds in order.
  g.thumbLength = std::clamp(g.thumbLength, std::min(kMinimumThumb, track), track);
  const std::int64_t room = span - std::max(page, 1) + (page > 0 ? 0 : 1);
  const std::int32_t pos = bar.tracking ? bar.trackPos : bar.state.pos;
  const std::int64_t along = std::clamp<std::int64_t>(std::int64_t{pos} - bar.state.min, 0, room);
  // Scales the position to the pixels the thumb can move. With a room of 750, position 375 gives
  // 16 + (184 - 46) * 375 / 750 = 85 behind an arrow of 16.
  g.thumbStart = g.arrow + static_cast<std::int32_t>(room > 0 ? (track - g.thumbLength) * along / room : 0);
  return g;
}

// The inverse of the thumb placement in Measure, so both must compute the room alike. In that
// example a thumb start of 85 is 69 pixels along 138 free ones, and 69 * 750 / 138 gives 375. The
// division rounds down, so a long range is reached in steps of several positions per pixel.
std::int32_t PositionAt(const Bar& bar, const Geometry& g, std::int32_t thumbStart) {
  const std::int32_t track = g.length - 2 * g.arrow;
  const std::int64_t span = std::int64_t{bar.state.max} - bar.state.min + 1;
  const std::int64_t room = span - std::max(bar.state.page, 1) + (bar.state.page > 0 ? 0 : 1);
  const std::int32_t free = track - g.thumbLength;
  // A thumb that fills the track cannot move, and the division below would be by zero.
  if (free <= 0) return bar.state.min;
  const std::int64_t along = std::clamp<std::int64_t>(thumbStart - g.arrow, 0, free);
  return static_cast<std::int32_t>(bar.state.min + along * room / free);
}

// The parent may destroy the bar while it handles the message: nothing of the bar is read after it.
void Notify(HWND hwnd, bool vertical, std::uint16_t code, std::int32_t pos) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<std::uint16_t>(pos)),
              hwnd.ToParam());
}

void Paint(HWND hwnd, const Bar& bar) {
  PaintInfo info;
  if (!BeginPaint(hwnd, info)) return;
  WindowRect c;
  if (GetClientRect(hwnd, c)) {
    FillWindowRect(hwnd, c, kGroove);
    const Geometry g = Measure(hwnd, bar);
    // Makes a rectangle from two distances along the bar that covers its full breadth, so the
    // fills below serve both directions.
    const auto along = [&](std::int32_t from, std::int32_t to) {
      return Vertical(bar) ? WindowRect{c.left, from, c.right, to} : WindowRect{from, c.top, to, c.bottom};
    };
    FillWindowRect(hwnd, along(0, g.arrow), kArrow);
    FillWindowRect(hwnd, along(g.length - g.arrow, g.length), kArrow);
    if (g.thumbLength > 0) FillWindowRect(hwnd, along(g.thumbStart, g.thumbStart + g.thumbLength), kThumb);
  }
  EndPaint(hwnd, info);
}

void OnPress(HWND hwnd, Bar& bar, WindowPoint point) {
  const Geometry g = Measure(hwnd, bar);
  const std::int32_t at = Vertical(bar) ? point.y : point.x;
  // A starting value; each branch that goes on to the notifications replaces it.
  std::uint16_t code = SB_ENDSCROLL;
  if (at < g.arrow) {
    code = SB_LINEUP;
  } else if (at >= g.length - g.arrow) {
    code = SB_LINEDOWN;
  } else if (g.thumbLength > 0 && at < g.thumbStart) {
    code = SB_PAGEUP;
  } else if (g.thumbLength > 0 && at >= g.thumbStart + g.thumbLength) {
    code = SB_PAGEDOWN;
  } else if (g.thumbLength > 0) {
    bar.tracking = true;
    bar.trackPos = bar.state.pos;
    // Keeps the thumb from jumping to the pointer: a press at 20 on a thumb that starts at 16
    // stores 4, which OnDrag subtracts again.
    bar.grab = at - g.thumbStart;
    SetCapture(hwnd);
    return;
  } else {
    // A track without a thumb has no pages to turn, so the parent hears nothing.
    return;
  }
  // Both values are copied first, because the handler of the first message may destroy the bar.
  // The closing SB_ENDSCROLL therefore carries the position from before the scroll.
  const bool vertical = Vertical(bar);
  const std::int32_t pos = bar.state.pos;
  Notify(hwnd, vertical, code, pos);
  Notify(hwnd, vertical, SB_ENDSCROLL, pos);
}

void OnDrag(HWND hwnd, Bar& bar, WindowPoint point, bool release) {
  const Geometry g = Measure(hwnd, bar);
  const std::int32_t at = Vertical(bar) ? point.y : point.x;
  // The result goes to trackPos and not to state.pos, so the owner decides whether the scroll
  // takes effect.
  bar.trackPos = PositionAt(bar, g, at - bar.grab);
  const bool vertical = Vertical(bar);
  const std::int32_t pos = bar.trackPos;
  if (!release) {
    InvalidateRect(hwnd, nullptr, false);
    Notify(hwnd, vertical, SB_THUMBTRACK, pos);
    return;
  }
  ReleaseCapture();
  Notify(hwnd, vertical, SB_THUMBPOSITION, pos);
  // Tracking lasts through SB_THUMBPOSITION so that the parent can still read the full 32-bit drag
  // position while handling it. The bar is looked up again because that handler may have destroyed
  // it.
  if (Bar* still = Find(hwnd)) still->tracking = false;
  Notify(hwnd, vertical, SB_ENDSCROLL, pos);
}

LRESULT Procedure(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const CreateWindowParams* params = CreateParamsOf(lParam);
    // Indexing creates the record. Messages that come before this one find no bar and get the
    // default handling.
    Bars()[hwnd.id()].style = params ? params->style : 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  Bar* bar = Find(hwnd);
  if (message == WM_NCDESTROY) {
    // The pointer found above dangles from here on.
    Bars().erase(hwnd.id());
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  if (!bar) return DefWindowProc(hwnd, message, wParam, lParam);
  const WindowPoint point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: Paint(hwnd, *bar); return 0;
    case WM_LBUTTONDOWN: OnPress(hwnd, *bar, point); return 0;
    case WM_MOUSEMOVE:
      if (bar->tracking && (wParam & MK_LBUTTON)) OnDrag(hwnd, *bar, point, false);
      return 0;
    case WM_LBUTTONUP:
      if (bar->tracking) OnDrag(hwnd, *bar, point, true);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, false); }

}  // namespace

HWND CreateScrollBarControl(std::uint32_t style, const WindowRect& rect, HWND parent, std::int32_t id) {
  // Registering on each call spares callers a separate set-up step.
  static_cast<void>(RegisterWindowClass(kScrollBarClassName, Procedure));  // a second registration finds the class there
  CreateWindowParams params;
  params.className = kScrollBarClassName;
  params.style = style | WS_CHILD;
  params.rect = rect;
  params.parent = parent;
  params.id = id;
  return CreateWindow(params);
}

bool IsScrollBarControl(HWND bar) { return Find(bar) != nullptr; }

bool GetScrollBarState(HWND bar, ScrollBarState& out) {
  const Bar* b = Find(bar);
  if (!b) return false;
  out = b->state;
  return true;
}

bool SetScrollBarRange(HWND bar, std::int32_t min, std::int32_t max, bool smooth) {
  Bar* b = Find(bar);
  if (!b) return false;
  b->state.min = min;
  b->state.max = max;
  // The inner max keeps the clamp bounds in order when max is below min; the position then becomes
  // min.
  b->state.pos = std::clamp(b->state.pos, min, std::max(min, max));
  if (smooth) ++b->smoothChanges;
  Repaint(bar);
  return true;
}

bool SetScrollBarPosition(HWND bar, std::int32_t pos, bool smooth) {
  Bar* b = Find(bar);
  if (!b) return false;
  // The page is not taken off: with 0 to 999 and a page of 250, position 999 is stored although
  // the thumb stops moving at 750.
  b->state.pos = std::clamp(pos, b->state.min, std::max(b->state.min, b->state.max));
  if (smooth) ++b->smoothChanges;
  Repaint(bar);
  return true;
}

bool SetScrollBarPage(HWND bar, std::int32_t page) {
  Bar* b = Find(bar);
  if (!b) return false;
  // Stored as given; a negative page is measured like 0.
  b->state.page = page;
  Repaint(bar);
  return true;
}

int ScrollBarSmoothChanges(HWND bar) {
  const Bar* b = Find(bar);
  return b ? b->smoothChanges : 0;
}

std::int32_t ScrollBarTrackPosition(HWND bar) {
  const Bar* b = Find(bar);
  if (!b) return 0;
  return b->tracking ? b->trackPos : b->state.pos;
}

std::uint32_t ScrollBarStyle(HWND bar) {
  const Bar* b = Find(bar);
  return b ? b->style : 0;
}

}  // namespace mavo::platform
