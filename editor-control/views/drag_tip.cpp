#include "editor-control/views/drag_tip.h"

#include <algorithm>
#include <string>

#include "editor-control/views/bar_painting.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr char kDragTipClass[] = "OVDragTip";
constexpr std::int32_t kTipTextHeight = 12;
constexpr std::int32_t kTipMargin = 3;
// Below and right of the pointer, clear of the cursor's picture.
constexpr std::int32_t kTipOffset = 20;
constexpr std::uint32_t kTipInk = 0x000000;
constexpr std::uint32_t kTipBack = 0xE1FFFF;

std::u16string Number(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

}  // namespace

std::u16string CDragTip::TextFor(std::int32_t kind, std::uint32_t value, std::uint32_t value2) {
  std::u16string text;
  switch (kind) {
    case 1:
      if (value != 0) text = Number(value) + u"行";
      break;
    case 2:
      if (value != 0) text = Number(value) + u"列";
      break;
    case 3:
      if (value != 0) text = Number(value) + u"行";
      if (value2 != 0) text += Number(value2) + u"列";
      break;
    default: break;
  }
  return text;
}

CDragTip::~CDragTip() {
  if (platform::IsWindow(window_)) static_cast<void>(platform::DestroyWindow(window_));  // going either way
}

platform::LRESULT CDragTip::Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
  if (message != platform::WM_PAINT) return platform::DefWindowProc(hwnd, message, wParam, lParam);
  platform::PaintInfo info;
  if (!platform::BeginPaint(hwnd, info)) return 0;
  const std::u16string text = platform::GetWindowText(hwnd);
  // An empty text draws nothing.
  static_cast<void>(DrawBarText(hwnd, kTipMargin, kTipMargin, text, BarFaceFont(kTipTextHeight), kTipInk,
                                kTipBack));
  platform::EndPaint(hwnd, info);
  return 0;
}

void CDragTip::SetText(std::u16string_view text) {
  if (text == text_ && platform::IsWindow(window_)) return;
  text_ = text;
  if (!platform::IsWindow(window_)) {
    // registered once per process; a second registration is refused and harmless
    static_cast<void>(platform::RegisterWindowClass(kDragTipClass, &CDragTip::Procedure));
    platform::CreateWindowParams params;
    params.className = kDragTipClass;
    params.title = text_;
    params.style = platform::WS_VISIBLE;
    window_ = platform::CreateWindow(params);
  } else {
    static_cast<void>(platform::SetWindowText(window_, text_));  // a live window takes any text
  }
  Place();
}

void CDragTip::Place() {
  if (!platform::IsWindow(window_)) return;
  // Beside the pointer, kept inside the pane it tells about.
  platform::WindowPoint at = platform::GetCursorPos();
  platform::WindowRect pane;
  if (platform::GetClientRect(pane_, pane)) {
    platform::WindowPoint low{pane.left, pane.top}, high{pane.right, pane.bottom};
    static_cast<void>(platform::ClientToScreen(pane_, low));  // a live pane maps its corners
    static_cast<void>(platform::ClientToScreen(pane_, high));  // a live pane maps its corners
    at.x = std::clamp(at.x, low.x, std::max(low.x, high.x));
    at.y = std::clamp(at.y, low.y, std::max(low.y, high.y));
  }
  const std::int32_t width = MeasureBarText(text_, kTipTextHeight) + 2 * kTipMargin;
  const std::int32_t height = kTipTextHeight + 2 * kTipMargin;
  static_cast<void>(platform::MoveWindow(window_, at.x, at.y + kTipOffset, width, height));  // a live window moves
  static_cast<void>(platform::InvalidateRect(window_, nullptr, true));  // the window was found live above
}

}  // namespace mavo::ovmavo
