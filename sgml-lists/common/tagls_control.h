#pragma once
// The base of the module's controls: the automation object a container
// hosts by class id, with its window, the site it fires its events into and
// its token in the module's lifetime. Each control destroys its window in
// its own destructor, while its procedures can still run.

#include <cstdint>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"
#include "platform/window/dialogs/hosted_control.h"

namespace mavo::tagls {

class CTagLSControl : public automation::CAutomationTarget, public platform::IHostedControl {
 public:
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override { return ExternalQueryInterface(iid, out); }
  std::uint32_t AddRef() override { return ExternalAddRef(); }
  std::uint32_t Release() override { return ExternalRelease(); }
  // The hosted-control interface, then the automation object's answers.
  platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;
  void SetControlSite(platform::IControlSite* site) override { site_ = site; }

  [[nodiscard]] platform::HWND Window() const { return window_; }

 protected:
  explicit CTagLSControl(const platform::UvraClassInfo* info);
  ~CTagLSControl() override = default;
  void DestroyControlWindow();
  // An event to the container; nothing without a site.
  void Fire(std::int32_t id, std::vector<platform::DispValue> args = {});

  platform::HWND window_;
  platform::IControlSite* site_ = nullptr;

 private:
  platform::ModuleObjectToken module_;
};

}  // namespace mavo::tagls
