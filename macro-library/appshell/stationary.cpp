/*
 * Answers the resident icon's mouse messages, signals closed documents to other processes and runs
 * the small start-up message window. ShowSystemWindow stores the text and the font's measurements
 * in one shared state, creates the window and has it painted at once; the window procedure reads
 * that state back when it draws. The state also remembers whether the window class is registered
 * and which menu function the icon uses. Unloading must go through ForgetSystemWindowClass, so
 * that no class is left pointing at a procedure that is gone.
 */
#include "macro-library/appshell/stationary.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/system/named_events.h"
#include "platform/text/codepage.h"
#include "platform/window/module_window_classes.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::HWND;

namespace {

constexpr char16_t kRestartCommand[] = u"Mavo.exe /Exist";
constexpr char16_t kSystemFaceName[] = u"ＭＳ ゴシック";
constexpr std::int32_t kSystemFontHeight = -12;
constexpr std::int32_t kSystemFontWeight = 400;
constexpr std::uint8_t kShiftJisCharSet = 128;
constexpr std::uint8_t kFixedPitchModern = 17;
// The window's styles: pop-up, visible, clip-siblings, thin border.
constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsClipSiblings = 0x04000000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr platform::COLORREF kWhite = 0x00FFFFFF;
constexpr platform::COLORREF kBlack = 0x00000000;

// The text and both measurements have to be set before a window exists, because painting reads
// them from here. The text stays stored while the window is shown, since a repaint can come at any
// time.
struct SystemWindowState {
  std::optional<std::string> text;  // the system code page's bytes
  HWND window;
  bool classRegistered = false;
  std::int32_t textHeight = 0;
  std::int32_t charWidth = 0;
  StationaryMenuTracker menu = nullptr;
};

SystemWindowState& State() {
  static SystemWindowState state;
  return state;
}

// Used for measuring in ShowSystemWindow as well as for drawing, so the window's size and the text
// in it agree.
platform::TexFontBlock SystemFont() {
  platform::TexFontBlock font;
  font.height = kSystemFontHeight;
  font.weight = kSystemFontWeight;
  font.charSet = kShiftJisCharSet;
  font.pitchAndFamily = kFixedPitchModern;
  std::copy_n(kSystemFaceName, std::char_traits<char16_t>::length(kSystemFaceName), font.faceName);
  return font;
}

// The text centred across the inset client area, black and without its
// background on the window's white.
void PaintSystemWindow(HWND hwnd) {
  SystemWindowState& s = State();
  platform::WindowRect update;
  // With nothing to redraw, the paint is left before BeginPaint.
  if (!platform::GetUpdateRect(hwnd, update)) return;
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(hwnd, client));
  // Leaves one character's width at the sides and one text height above and below, each less a
  // pixel: with characters 6 wide and 12 high the inset starts at 5, 11 of the client area.
  const platform::WindowRect inset{client.left + s.charWidth - 1, client.top + s.textHeight - 1,
                                   client.right - s.charWidth + 1, client.bottom - s.textHeight + 1};
  platform::PaintInfo paint;
  if (!platform::BeginPaint(hwnd, paint)) return;
  // The class's white brush is the background erasing leaves.
  static_cast<void>(platform::FillWindowRect(hwnd, client, kWhite));
  if (auto dc = platform::DeviceContext::ForWindow(hwnd)) {
    const platform::TexFontBlock font = SystemFont();
    // The stored bytes are converted at each paint. A window without text draws an empty line
    // instead of failing.
    const std::u16string text = platform::AnsiToUnicode(s.text.value_or(std::string()));
    const std::int32_t width = platform::TextLineWidth(font, text);
    // A text 60 wide in an inset of 100 starts 20 from its left edge. A text wider than the inset
    // gives a negative offset and so starts to the left of it.
    const std::int32_t x = inset.left + (inset.Width() - width) / 2;
    dc->SetBkMode(platform::kBkTransparent);
    static_cast<void>(platform::DrawTextLine(*dc, font, x, inset.top, text, kBlack, inset));
  }
  platform::EndPaint(hwnd, paint);
}

platform::LRESULT SystemWindowProc(HWND hwnd, std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == platform::WM_PAINT) {
    PaintSystemWindow(hwnd);
    return 0;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

// Registers the class once and answers from the flag afterwards. A failure leaves the flag false,
// so the next call tries again.
bool EnsureWindowClass() {
  SystemWindowState& s = State();
  if (s.classRegistered) return true;
  if (platform::GetStockGdiObject(platform::kStockWhiteBrush) == 0) return false;
  s.classRegistered = platform::RegisterWindowClass(kSystemWindowClass, &SystemWindowProc);
  return s.classRegistered;
}

// Can be called with no window, or with one the system has already destroyed. Clearing the handle
// keeps a dead one from being taken for a window later.
void DestroySystemWindow() {
  SystemWindowState& s = State();
  if (platform::IsWindow(s.window)) platform::DestroyWindow(s.window);
  s.window = HWND();
}

// ---- By name ------------------------------------------------------------------------

void StationaryMessageFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t code = args.GetArg(0)->ToLong();
  if (code == kStationaryLeftButtonDown) {
    const StationaryMenuTracker menu = State().menu;
    // The menu function is bound from outside, so a click may come before there is one. It is then
    // reported as a service not done, and the null pointer is not called.
    if (!menu) RaiseShellServiceNotDone();
    menu(args.GetArg(1)->ToLong(), args.GetArg(2)->ToLong());
    return;
  }
  // Messages other than these two are ignored without an error.
  if (code == kStationaryDoubleClick) CallGlobalFunction(u"System", nullptr, {MacroCallArg::Text(kRestartCommand)});
}

// The event's name is the path with slashes for its backslashes, in the
// system code page; the characters are turned, never the bytes, so the
// second byte of a double-byte character stays as it is.
void InformCloseDocumentFunction(MacroArgList& args, MacroValue&) {
  std::u16string path = ValueText(*args.GetArg(0));
  std::replace(path.begin(), path.end(), u'\\', u'/');
  const std::string name = platform::UnicodeToAnsi(path);
  // The limit counts converted bytes, not characters: 300 double-byte characters make 600 bytes,
  // and no event is signalled.
  if (name.size() > kLongestClosedDocumentPath) return;
  static_cast<void>(platform::SignalNamedEvent(name));
}

}  // namespace

// Passing null unbinds the menu, after which a click raises the not-done error again.
void SetStationaryMenuTracker(StationaryMenuTracker tracker) { State().menu = tracker; }

void ShowSystemWindow(std::string_view text) {
  SystemWindowState& s = State();
  // Stored before anything can fail, and in any case before UpdateWindow below, which paints from
  // it.
  s.text = std::string(text);
  if (!EnsureWindowClass()) return;
  // The application's window would own it; the headless system keeps no
  // owners, so the window stands on the screen by itself.
  {
    MacroObjectRef app;
    app.Attach(GetApplicationObject(), false);
    if (app.Get()) static_cast<void>(GetLongProperty(app.Get(), u"hwnd"));
  }
  const std::int32_t screenRight = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const std::int32_t screenBottom = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  platform::TexTextMetricsRecord metrics;
  static_cast<void>(platform::TexTextMetrics(SystemFont(), &metrics));
  // Kept in the shared state because the window procedure computes its inset from the same two
  // numbers.
  s.textHeight = metrics.height;
  s.charWidth = metrics.aveCharWidth;
  // Bytes stand for columns, so a double-byte character is given the room of two average
  // characters.
  const std::int64_t bytes = static_cast<std::int64_t>(text.size());
  const std::int64_t lineHeight = static_cast<std::int64_t>(s.textHeight) * 5 / 4;
  // For 20 bytes with characters 6 wide and 12 high, the width is 120 + 12 = 132 and the height is
  // 15 + 24 = 39.
  const std::int64_t width = bytes * s.charWidth + 2 * static_cast<std::int64_t>(s.charWidth);
  const std::int64_t height = lineHeight + 2 * static_cast<std::int64_t>(s.textHeight);
  // The screen less the window's own size, halved. On a 1024 by 768 screen the example above gives
  // x = 446 and y = 364.
  const std::int64_t x = (screenRight - 2 * static_cast<std::int64_t>(s.charWidth) - bytes * s.charWidth) / 2;
  const std::int64_t y = (screenBottom - 2 * static_cast<std::int64_t>(s.textHeight) - lineHeight) / 2;
  // Half the 32-bit range on either side keeps the difference of two clamped edges within 32 bits,
  // so the window's width and height cannot overflow.
  const auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  // One window at a time: creating the new one first would overwrite the old handle and leave that
  // window on the screen.
  DestroySystemWindow();
  platform::CreateWindowParams params;
  params.className = kSystemWindowClass;
  params.style = kWsPopup | platform::WS_VISIBLE | kWsClipSiblings | kWsBorder;
  params.rect = {clamp(x), clamp(y), clamp(x + width), clamp(y + height)};
  s.window = platform::CreateWindow(params);
  if (!s.window) {
    // A window system started afresh has forgotten the class: it is
    // registered once more.
    s.classRegistered = false;
    if (!EnsureWindowClass()) return;
    s.window = platform::CreateWindow(params);
  }
  if (!s.window) return;
  // Painted right away instead of by the message loop, which may not run while the start-up work
  // that shows this window goes on.
  static_cast<void>(platform::InvalidateRect(s.window, nullptr, true));
  static_cast<void>(platform::UpdateWindow(s.window));
}

void CloseSystemWindow() {
  DestroySystemWindow();
  State().text.reset();
  MacroObjectRef app, workPlace;
  app.Attach(GetApplicationObject(), false);
  // Without an application object or a work place there is nothing to dispel, and closing is still
  // complete.
  if (IUvraObject* w = app.Get() ? GetObjectProperty(app.Get(), u"WorkPlace", workPlace) : nullptr) {
    static_cast<void>(CallMethodByName(w, u"Dispel", nullptr));
  }
}

std::uint32_t SystemWindowHandle() { return platform::IsWindow(State().window) ? State().window.id() : 0; }

// The window goes first, because a class cannot be unregistered while a window of it exists. The
// flag is cleared at the end, so a later ShowSystemWindow registers the class afresh.
void ForgetSystemWindowClass() {
  DestroySystemWindow();
  SystemWindowState& s = State();
  s.text.reset();
  if (!s.classRegistered) return;
  static_cast<void>(platform::UnregisterWindowClass(kSystemWindowClass));
  s.classRegistered = false;
}

void BindStationaryFunctions() {
  static_cast<void>(BindLibraryFunction(u"EVENT_STATIONARYMSG", &StationaryMessageFunction));
  static_cast<void>(BindLibraryFunction(u"APLIB_KEBINFORMCLOSEDOCUMENT", &InformCloseDocumentFunction));
}

}  // namespace mavo::mavolib
