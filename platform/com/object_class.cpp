#include "platform/com/object_class.h"

#include <string>

#include "platform/settings/registry_key.h"

namespace mavo::platform {

HRESULT RegisterObjectClass(const ControlClassRegistration& reg) {
  if (Failed(RegisterControlClass(reg))) return SELFREG_E_CLASS;
  RegistryKey cls;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, std::string(kClsidKey) + "\\" + GuidToString(reg.clsid), cls) !=
          ERROR_SUCCESS ||
      cls.DeleteSubKey(kControlKey) != ERROR_SUCCESS) {
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

}  // namespace mavo::platform
