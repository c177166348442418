/*
 * Gives the controls their shared plumbing: interface lookup, event delivery to the site and
 * window teardown, with a module lifetime token held as long as the object lives.
 */
#include "sgml-lists/common/tagls_control.h"

#include "platform/window/window_system.h"
#include "sgml-lists/common/tagls_lifetime.h"

namespace mavo::tagls {

CTagLSControl::CTagLSControl(const platform::UvraClassInfo* info) : CAutomationTarget(info), module_(TagLSLifetime()) {}

void CTagLSControl::DestroyControlWindow() {
  // The window may already be gone, destroyed along with its parent.
  if (platform::IsWindow(window_)) static_cast<void>(platform::DestroyWindow(window_));
}

platform::HRESULT CTagLSControl::ExternalQueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == platform::IHostedControl::kIid) {
    *out = static_cast<platform::IHostedControl*>(this);
    // The caller owns the pointer it gets, so its reference is counted here.
    ExternalAddRef();
    return platform::S_OK;
  }
  return CAutomationTarget::ExternalQueryInterface(iid, out);
}

void CTagLSControl::Fire(std::int32_t id, std::vector<platform::DispValue> args) {
  if (site_) site_->FireControlEvent(id, args);
}

}  // namespace mavo::tagls
