/*
 * Drains the message queue while offering each message to the object found under a macro global,
 * and plays a key press by injecting both key events before draining.
 */
#include "host/script/host_message_loop.h"

#include "platform/com/com_ptr.h"
#include "platform/macro/macro_application.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

constexpr char16_t kControlGlobal[] = u"Control";

}  // namespace

std::size_t PumpHostMessages() {
  platform::ComPtr<platform::IHostedControl> control;
  platform::IUnknown* made = nullptr;
  // Without a usable global, control stays null and the filter below answers false for each
  // message.
  if (platform::MacroApp().HasGlobal(kControlGlobal) &&
      platform::Succeeded(platform::MacroApp().GetGlobal(kControlGlobal, &made)) && made) {
    static_cast<void>(made->QueryInterface(platform::IHostedControl::kIid, control.PutVoid()));
    // The interface in control has its own reference by now.
    made->Release();
  }
  return platform::PumpUntilIdle([&control](const platform::MSG& msg) { return control && control->PreTranslateMessage(msg); });
}

bool PressHostKey(std::uint16_t virtualKey) {
  if (!platform::InjectKeyEvent(virtualKey, true)) return false;
  static_cast<void>(platform::InjectKeyEvent(virtualKey, false));
  static_cast<void>(PumpHostMessages());
  return true;
}

}  // namespace mavo::host
