#pragma once
// CovChkLS: the host side of the check list, the usual wrapper with which a
// dialog hosts the control. Its one operation makes the control by its class
// id as a child window; the wrapper keeps the control while it lives.

#include <cstdint>

#include "platform/com/com_ptr.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/window_types.h"

namespace mavo::tagls {

class CovChkLS {
 public:
  CovChkLS() = default;
  ~CovChkLS();
  CovChkLS(const CovChkLS&) = delete;
  CovChkLS& operator=(const CovChkLS&) = delete;

  // The control as child id of parent over rect; false when it cannot be
  // made (no class, no window) or this wrapper already holds one.
  [[nodiscard]] bool Create(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id);

  [[nodiscard]] platform::HWND Window() const { return window_; }
  [[nodiscard]] platform::IHostedControl* Control() const { return control_.Get(); }

 private:
  platform::ComPtr<platform::IHostedControl> control_;
  platform::HWND window_;
};

}  // namespace mavo::tagls
