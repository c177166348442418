// The mouse tracker's button state: the modifiers of a button event and the
// release of the capture once no button is held.

#include "editor-control/editing/edit_children.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kShiftModifier = 0x1;
constexpr std::uint32_t kCtrlModifier = 0x2;
constexpr std::uint32_t kAltModifier = 0x4;

}  // namespace

std::uint32_t CEditMouse::GetModifierBits(std::uint32_t keyFlags) {
  std::uint32_t bits = 0;
  if (keyFlags & platform::MK_SHIFT) bits |= kShiftModifier;
  if (keyFlags & platform::MK_CONTROL) bits |= kCtrlModifier;
  if (platform::GetKeyState(platform::VK_MENU) < 0) bits |= kAltModifier;
  return bits;
}

void CEditMouse::ReleaseButtons(std::uint32_t buttons) {
  buttons_ &= ~buttons;
  if (buttons_ != 0 || !captureWindow_) return;
  if (platform::GetCapture() != captureWindow_) return;
  static_cast<void>(platform::ReleaseCapture());  // the capture is ours; a refusal leaves nothing to do
  captureWindow_ = {};
  capture_ = false;
}

}  // namespace mavo::ovmavo
