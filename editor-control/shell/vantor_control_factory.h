#pragma once
// Registration of the control class and its type library, and the class
// object hosts create the control through.

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::ovmavo {

class CVantorControlFactory {
 public:
  // Registers (true) or removes (false) the control class in the class registry.
  static bool UpdateRegistry(bool registering);
};

platform::HRESULT RegisterControlModule();
platform::HRESULT UnregisterControlModule();
platform::HRESULT GetControlClassObject(const platform::GUID* clsid, const platform::GUID* iid, void** out);

}  // namespace mavo::ovmavo
