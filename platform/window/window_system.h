#pragma once
// The headless window system: window classes and windows with procedures,
// ids, parents and children, rectangles and visibility; sending and posting;
// one message queue per thread; timers; focus, capture and key state; the
// redraw flag and the invalid area. Nothing is painted.
//
// A window belongs to the thread that created it and its messages are queued
// there. PostMessage may be called from any thread (the print worker posts to
// the user-interface thread); every other call is made on the window's thread.
// Procedures are called with no lock held, so they may create, destroy and
// send freely.

#include "platform/window/window_types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mavo::platform {

using WindowProc = std::function<LRESULT(HWND, std::uint32_t message, WPARAM, LPARAM)>;

// Window styles the system's code sets or tests.
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;

// ShowWindow commands: every command but SW_HIDE shows.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// PeekMessage flags.
constexpr std::uint32_t PM_NOREMOVE = 0;
constexpr std::uint32_t PM_REMOVE = 1;

// SetWindowPos flags.
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
constexpr std::uint32_t SWP_NOMOVE = 0x0002;
constexpr std::uint32_t SWP_NOZORDER = 0x0004;
constexpr std::uint32_t SWP_NOREDRAW = 0x0008;
constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;

// ChildWindowFromPoint flags.
constexpr std::uint32_t CWP_ALL = 0;
constexpr std::uint32_t CWP_SKIPINVISIBLE = 1;

// Shortest timer period; shorter ones are raised to it.
constexpr std::uint32_t kMinimumTimerElapse = 10;

// ---- Classes and windows -------------------------------------------------

// False for an empty name or a name already registered (compared without case).
bool RegisterWindowClass(std::string_view className, WindowProc proc);
// False while windows of the class exist or when it is not registered.
bool UnregisterWindowClass(std::string_view className);

struct CreateWindowParams {
  std::string_view className;
  std::u16string_view title;
  std::uint32_t style = 0;
  WindowRect rect;  // in the parent's client coordinates; screen ones for a top-level window
  HWND parent;
  std::int32_t id = 0;
  void* createParam = nullptr;  // handed to the procedure through WM_NCCREATE and WM_CREATE
};
// WM_NCCREATE and WM_CREATE carry a pointer to the parameters in lParam.
const CreateWindowParams* CreateParamsOf(LPARAM lParam);

// Sends WM_NCCREATE, WM_CREATE (a null window when the first answers 0 or the
// second -1), then WM_SIZE and WM_MOVE, and WM_PARENTNOTIFY to the ancestors
// of a child. Null for an unknown class or a parent that is gone.
HWND CreateWindow(const CreateWindowParams& params);
// WM_PARENTNOTIFY to the ancestors, WM_DESTROY to the window and then its
// children, WM_NCDESTROY children first. Its timers and queued messages go
// with it; focus and capture inside it are dropped.
bool DestroyWindow(HWND hwnd);
[[nodiscard]] bool IsWindow(HWND hwnd);

// The procedure calls go through; SetWindowProc answers the previous one.
WindowProc GetWindowProc(HWND hwnd);
WindowProc SetWindowProc(HWND hwnd, WindowProc proc);
// The processing a procedure falls back on: WM_NCCREATE answers 1, WM_SETREDRAW
// sets the redraw flag, WM_PAINT validates, WM_CLOSE destroys.
LRESULT DefWindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);

// ---- Relations, names, geometry ------------------------------------------

HWND GetParent(HWND hwnd);
// True when child lies anywhere below parent.
[[nodiscard]] bool IsChild(HWND parent, HWND child);
[[nodiscard]] std::int32_t GetDlgCtrlID(HWND hwnd);
// The first child (topmost) with the id.
HWND GetDlgItem(HWND parent, std::int32_t id);
std::string GetClassName(HWND hwnd);
std::u16string GetWindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, std::u16string_view text);
[[nodiscard]] std::uint32_t GetWindowStyle(HWND hwnd);

// Every window below parent, depth first, topmost sibling first; stops when
// visit answers false. Windows made or destroyed during the walk are not seen
// or skipped.
void EnumChildWindows(HWND parent, const std::function<bool(HWND)>& visit);
// Every top-level window of the process, topmost first.
void EnumWindows(const std::function<bool(HWND)>& visit);

bool GetClientRect(HWND hwnd, WindowRect& out);
// In screen coordinates.
bool GetWindowRect(HWND hwnd, WindowRect& out);
bool ClientToScreen(HWND hwnd, WindowPoint& point);
bool ScreenToClient(HWND hwnd, WindowPoint& point);

// Sends WM_WINDOWPOSCHANGING (lParam: the WindowPos, which the procedure may
// change), applies it, then WM_MOVE and WM_SIZE for what changed. Without
// SWP_NOZORDER the window becomes the topmost of its siblings.
struct WindowPos {
  HWND hwnd;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  std::uint32_t flags = 0;
};
bool SetWindowPos(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::uint32_t flags);
bool MoveWindow(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy);

// WM_GETMINMAXINFO's record (lParam): the sizes a user's drag of the
// window's frame keeps within, which the procedure may change.
struct MinMaxInfo {
  WindowPoint reserved;
  WindowPoint maxSize;
  WindowPoint maxPosition;
  WindowPoint minTrackSize;
  WindowPoint maxTrackSize;
};
// The user drags the window's sizing frame until it is width x height: the
// window is asked for its tracking limits and takes the nearest size within
// them, its top left corner kept. False for a window that is gone.
bool DragWindowSize(HWND hwnd, std::int32_t width, std::int32_t height);

// Answers whether the window was visible before; sends WM_SHOWWINDOW on change.
bool ShowWindow(HWND hwnd, int command);
// Sets or clears WS_DISABLED and sends WM_ENABLE on a change; answers whether
// the window was disabled before (false for a window that is gone).
bool EnableWindow(HWND hwnd, bool enable);
[[nodiscard]] bool IsWindowEnabled(HWND hwnd);
// Visible itself and every ancestor.
[[nodiscard]] bool IsWindowVisible(HWND hwnd);

// The topmost child whose rectangle holds the point (parent client
// coordinates); parent itself when none does; null when the point is outside
// the parent's client area.
HWND ChildWindowFromPoint(HWND parent, WindowPoint point, std::uint32_t flags = CWP_ALL);
// The deepest visible window under a screen point.
HWND WindowFromPoint(WindowPoint screenPoint);

// ---- Messages and queues -------------------------------------------------

// Calls the procedure at once on the calling thread; 0 for a window that is gone.
LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread (the calling thread's own queue
// for a null window). False for a window that is gone.
bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Posted messages first, then the quit request, then WM_PAINT for an invalid
// visible window, then WM_TIMER for a due timer. A filter window admits it
// and its descendants; min and max 0 admit every message.
[[nodiscard]] bool PeekMessage(MSG& out, HWND filter, std::uint32_t min, std::uint32_t max, std::uint32_t flags);
// Waits for a message; answers 0 for WM_QUIT. Waiting on the manual clock
// lasts until another thread posts or advances the clock.
[[nodiscard]] int GetMessage(MSG& out, HWND filter, std::uint32_t min, std::uint32_t max);
// Queues WM_CHAR (WM_SYSCHAR) after WM_KEYDOWN (WM_SYSKEYDOWN) of a key that
// types a character: letters, digits, space, Enter, Tab, Backspace, Esc;
// Ctrl with a letter types its control character. True when one was queued.
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);

// For tests and the reference host: takes and dispatches every message of
// this thread's queue until it is empty, offering each to preTranslate first
// (true: consumed). Stops at WM_QUIT, which stays pending, or after
// kPumpLimit messages. Answers how many messages were taken.
constexpr std::size_t kPumpLimit = 100000;
std::size_t PumpUntilIdle(const std::function<bool(const MSG&)>& preTranslate = {});

// ---- Timers --------------------------------------------------------------

// Starts or restarts timer id of the window; answers id, or 0 for a window
// that is gone or id 0.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t elapseMs);
bool KillTimer(HWND hwnd, std::uintptr_t id);

// ---- Focus, capture, keys, cursor ----------------------------------------

HWND GetFocus();
// WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one; answers the old
// one. A window that is gone changes nothing and answers null.
HWND SetFocus(HWND hwnd);
HWND GetCapture();
// WM_CAPTURECHANGED to the window that loses the capture.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();

// Bit 15 set while the key is down, bit 0 toggled by each press.
[[nodiscard]] std::int16_t GetKeyState(int virtualKey);
[[nodiscard]] std::int16_t GetAsyncKeyState(int virtualKey);
void SetKeyStateForTests(int virtualKey, bool down);
void ResetKeyStateForTests();
// The keyboard: sets the key's state and posts WM_KEYDOWN/WM_KEYUP (the SYS
// forms with Alt down or for F10 and Alt itself) to the focus window. False
// without a focus window.
bool InjectKeyEvent(int virtualKey, bool down);

WindowPoint GetCursorPos();
void SetCursorPos(WindowPoint screenPoint);

// ---- Redraw and the invalid area -----------------------------------------

bool InvalidateRect(HWND hwnd, const WindowRect* rect, bool erase);
bool ValidateRect(HWND hwnd, const WindowRect* rect);
// False when nothing is invalid.
bool GetUpdateRect(HWND hwnd, WindowRect& out);
// Sends WM_PAINT at once when something is invalid.
bool UpdateWindow(HWND hwnd);
struct PaintInfo {
  WindowRect rcPaint;
  bool erase = false;
};
// Validates the window and tells what was invalid; sends WM_ERASEBKGND first
// when the area was invalidated with erasing.
bool BeginPaint(HWND hwnd, PaintInfo& out);
void EndPaint(HWND hwnd, const PaintInfo& info);
// The flag WM_SETREDRAW sets; while it is clear nothing is invalidated.
[[nodiscard]] bool IsRedrawEnabled(HWND hwnd);

// Destroys every window, class, timer and queue and resets focus, capture,
// key state and cursor, for tests that need a clean process.
void ResetWindowSystemForTests();

}  // namespace mavo::platform
