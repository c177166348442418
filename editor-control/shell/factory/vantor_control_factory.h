#pragma once
// Registration of the control class and its type library, and the class
// object hosts create the control through.

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::ovmavo {

class CVantorControlFactory {
 public:
  // Registers (true) or removes (false) the control class in the class registry.
  [[nodiscard]] static bool UpdateRegistry(bool registering);
};

[[nodiscard]] platform::HRESULT RegisterControlModule();
[[nodiscard]] platform::HRESULT UnregisterControlModule();
[[nodiscard]] platform::HRESULT GetControlClassObject(const platform::GUID* clsid, const platform::GUID* iid, void** out);

}  // namespace mavo::ovmavo
