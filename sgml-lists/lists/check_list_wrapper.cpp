/*
 * Makes the check list through COM and keeps control and window only once both exist.
 */
#include "sgml-lists/lists/check_list_wrapper.h"

#include "platform/com/module_loader.h"
#include "platform/window/window_system.h"
#include "sgml-lists/lists/check_list_control.h"

namespace mavo::tagls {

CovChkLS::~CovChkLS() {
  // The parent may have destroyed the window already. This runs before control_ gives up its
  // reference.
  if (platform::IsWindow(window_)) static_cast<void>(platform::DestroyWindow(window_));
}

bool CovChkLS::Create(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id) {
  if (control_) return false;
  platform::ComPtr<platform::IHostedControl> control;
  if (platform::Failed(platform::CreateInstance(kCheckListClsid, platform::IHostedControl::kIid, control.PutVoid())) ||
      !control) {
    return false;
  }
  platform::HWND made;
  if (platform::Failed(control->CreateControlWindow(parent, rect, id, &made))) return false;
  // Stored last, so a failed attempt leaves the wrapper empty for another try.
  control_ = std::move(control);
  window_ = made;
  return true;
}

}  // namespace mavo::tagls
