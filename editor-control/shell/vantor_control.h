#pragma once
// The editor control: one document and the whole engine behind it. Created by
// the control's class factory, owned by the host through its references.

#include "platform/com/com_object.h"
#include "platform/com/module_lifetime.h"

namespace mavo::ovmavo {

class CVantorControl final : public platform::ComObject<platform::IUnknown> {
 public:
  CVantorControl();

 private:
  ~CVantorControl() override = default;

  platform::ModuleObjectToken moduleToken_;
};

}  // namespace mavo::ovmavo
