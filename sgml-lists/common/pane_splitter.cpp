/*
 * Runs a draggable bar between two panes through one window procedure. A button press saves the
 * cursor and takes the mouse capture, the moves that follow lay out both panes and the bar anew,
 * and the release gives both back. The saved cursor doubles as the mark of a drag under way. Until
 * SetOwner has named the owner and both panes, a move under capture ends the drag instead.
 */
#include "sgml-lists/common/pane_splitter.h"

#include <algorithm>

#include "platform/window/cursor_shape.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::tagls {
namespace {

using namespace platform;

constexpr char kSplitterClass[] = "MavoTagLSSplitter";
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;

}  // namespace

HWND CPaneSplitter::Create(HWND owner, std::int32_t id, const WindowRect& rect) {
  static_cast<void>(RegisterWindowClass(kSplitterClass, &DefWindowProc));
  CreateWindowParams params;
  params.className = kSplitterClass;
  params.title = u"div";
  params.style = WS_CHILD | WS_VISIBLE;
  params.rect = rect;
  params.parent = owner;
  params.id = id;
  window_ = CreateWindow(params);
  if (!window_) return window_;
  // The handler holds this, so the object must outlive the window.
  static_cast<void>(SetWindowProc(window_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(hwnd, m, w, l); }));
  return window_;
}

void CPaneSplitter::SetOwner(HWND owner, HWND left, HWND right) {
  owner_ = owner;
  left_ = left;
  right_ = right;
}

void CPaneSplitter::RestoreCursor() {
  if (!savedCursor_) return;
  static_cast<void>(SetCursorShape(*savedCursor_));
  savedCursor_.reset();
}

// The bar follows the pointer within the owner: the left pane ends at it,
// the right one starts after it, and neither goes below zero width.
void CPaneSplitter::Drag(HWND hwnd, LPARAM point) {
  // The point is relative to the bar, which itself moves, so it goes through the screen into the
  // owner's coordinates. It is signed: under capture the pointer may be left of the bar.
  WindowPoint p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  static_cast<void>(ClientToScreen(hwnd, p));
  static_cast<void>(ScreenToClient(owner_, p));
  WindowRect owner;
  static_cast<void>(GetClientRect(owner_, owner));
  const std::int32_t width = owner.Width();
  // The inner max keeps the upper bound from falling below 0 in an owner narrower than the bar, as
  // std::clamp requires. In an owner 200 wide, a pointer at 120 gives a left pane of 120 and a
  // right pane of 74 starting at 126; a pointer at 300 stops at 194 and leaves the right pane no
  // width.
  const std::int32_t x = std::clamp(p.x, 0, std::max(0, width - kSplitterBarWidth));
  WindowRect left;
  static_cast<void>(GetClientRect(left_, left));
  const std::int32_t h = left.Height();
  static_cast<void>(MoveWindow(left_, 0, 0, x, h));
  static_cast<void>(InvalidateRect(left_, nullptr, true));
  // Moved without redrawing; the invalidation and UpdateWindow below paint the bar at once in its
  // new place.
  static_cast<void>(SetWindowPos(hwnd, x, 0, kSplitterBarWidth, h, SWP_NOZORDER | SWP_NOREDRAW));
  static_cast<void>(MoveWindow(right_, x + kSplitterBarWidth, 0, std::max(0, width - (x + kSplitterBarWidth)), h));
  static_cast<void>(InvalidateRect(right_, nullptr, true));
  static_cast<void>(InvalidateRect(hwnd, nullptr, true));
  static_cast<void>(UpdateWindow(hwnd));
}

void CPaneSplitter::Paint(HWND hwnd) {
  PaintInfo paint;
  if (!BeginPaint(hwnd, paint)) return;
  WindowRect client;
  static_cast<void>(GetClientRect(hwnd, client));
  WindowRect r{paint.rcPaint.left, client.top, paint.rcPaint.right, client.bottom};
  if (r.right <= r.left) r = client;
  static_cast<void>(FillWindowRect(hwnd, r, GetSysColor(COLOR_3DFACE)));
  static_cast<void>(FillWindowRect(hwnd, {r.left, r.top, r.right, r.top + 1}, kWhite));
  static_cast<void>(FillWindowRect(hwnd, {r.left, r.top, r.left + 1, r.bottom}, kWhite));
  // Black goes last and so takes the two corners it shares with white.
  static_cast<void>(FillWindowRect(hwnd, {r.left, r.bottom - 1, r.right, r.bottom}, kBlack));
  static_cast<void>(FillWindowRect(hwnd, {r.right - 1, r.top, r.right, r.bottom}, kBlack));
  EndPaint(hwnd, paint);
}

LRESULT CPaneSplitter::Procedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // A second press during a drag must not overwrite the saved cursor with the split bar.
      if (!savedCursor_) {
        savedCursor_ = SetCursorShape(kSplitBarCursor);
        static_cast<void>(SetCapture(hwnd));
      }
      break;
    case WM_MOUSEMOVE: {
      const HWND captured = GetCapture();
      if (!captured) {
        static_cast<void>(SetCursorShape(kSplitBarCursor));
      } else if (captured == hwnd && (w & MK_LBUTTON) && owner_ && left_ && right_) {
        Drag(hwnd, l);
      } else if (captured == hwnd) {
        // the button came up where the bar did not see it
        RestoreCursor();
        static_cast<void>(ReleaseCapture());
      }
      break;
    }
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) static_cast<void>(ReleaseCapture());
      RestoreCursor();
      break;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_NCDESTROY: {
      const LRESULT r = DefWindowProc(hwnd, message, w, l);
      window_ = HWND{};
      return r;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, w, l);
}

}  // namespace mavo::tagls
