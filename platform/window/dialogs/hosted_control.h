#pragma once
// A control that a dialog hosts by class id: the dialog asks the object for
// its window as a child control and gives it a site, through which the
// control fires its events into the dialog. The dialog keeps the object
// while its window lives.

#include <cstdint>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

// The container's side: a fired event by its dispatch id with its arguments.
class IControlSite {
 public:
  virtual void FireControlEvent(std::int32_t dispatchId, const std::vector<DispValue>& args) = 0;

 protected:
  ~IControlSite() = default;
};

class IHostedControl : public IUnknown {
 public:
  // {5B0C7E21-6A4D-4F83-9E15-2C7A9D30B6E1}
  static constexpr IID kIid{0x5B0C7E21, 0x6A4D, 0x4F83, {0x9E, 0x15, 0x2C, 0x7A, 0x9D, 0x30, 0xB6, 0xE1}};
  // Makes the control's window as child id of parent over rect (parent
  // client coordinates); E_FAIL when it cannot be made.
  [[nodiscard]] virtual HRESULT CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id,
                                                    HWND* out) = 0;
  // The site the control fires into; null stops the events. Not counted:
  // the container clears it before it goes.
  virtual void SetControlSite(IControlSite* site) = 0;
  // A key message for the focused window, before the dialog's own key
  // handling; true when the control took it.
  virtual bool PreTranslateMessage(const MSG& msg) {
    static_cast<void>(msg);
    return false;
  }

 protected:
  ~IHostedControl() = default;
};

}  // namespace mavo::platform
