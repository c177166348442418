// A minimal in-process module for the loader tests: one counter class,
// registered and created as every module's classes are.
// (Named .cc so the per-folder source globs leave it to its own target.)

#include "platform/com/tests/test_module.h"

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"

using namespace mavo::platform;
using namespace mavo::platform::testmodule;

namespace {

ModuleLifetime gModule;

class Counter final : public ComObject<ICounter> {
 public:
  std::int32_t Increment() override { return ++value_; }
  HRESULT ModuleCanUnloadNow() override { return gModule.CanUnloadNow(); }

 private:
  ModuleObjectToken token_{gModule};
  std::int32_t value_ = 0;
};

std::string OwnPath() { return ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<Counter>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  const std::string path = OwnPath();
  if (Failed(RegisterTypeLibrary(kLibId, 1, 0, "Mavo Test Library", path))) return SELFREG_E_TYPELIB;
  ControlClassRegistration reg;
  reg.modulePath = path;
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  reg.miscStatus = kMiscStatus;
  reg.typeLibId = kLibId;
  if (Failed(RegisterControlClass(reg))) return SELFREG_E_CLASS;
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
  if (Failed(UnregisterTypeLibrary(kLibId, 1, 0))) return SELFREG_E_TYPELIB;
  if (Failed(UnregisterClass(kClsid, kProgId))) return SELFREG_E_CLASS;
  return S_OK;
}
