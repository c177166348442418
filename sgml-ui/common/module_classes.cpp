#include "sgml-ui/common/module_classes.h"

#include <new>

#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/object_class.h"

namespace mavo::sgml {

namespace {

using platform::HRESULT;

class ModuleFactory final : public platform::ComObject<platform::IClassFactory> {
 public:
  ModuleFactory(const ModuleClass& cls, platform::ModuleLifetime& lifetime) : cls_(cls), lifetime_(lifetime) {}
  [[nodiscard]] HRESULT CreateInstance(platform::IUnknown* outer, const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (outer) return platform::CLASS_E_NOAGGREGATION;
    return cls_.create(iid, out);
  }
  [[nodiscard]] HRESULT LockServer(bool lock) override {
    if (lock) {
      lifetime_.Lock();
    } else {
      lifetime_.Unlock();
    }
    return platform::S_OK;
  }

 private:
  const ModuleClass& cls_;
  platform::ModuleLifetime& lifetime_;
};

}  // namespace

HRESULT ServeModuleClass(std::span<const ModuleClass> classes, platform::ModuleLifetime& lifetime,
                         const platform::GUID* clsid, const platform::GUID* iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return platform::E_INVALIDARG;
  for (const ModuleClass& cls : classes) {
    if (!(*clsid == *cls.clsid)) continue;
    auto* factory = new (std::nothrow) ModuleFactory(cls, lifetime);
    if (!factory) return platform::E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(*iid, out);
    factory->Release();
    return hr;
  }
  return platform::CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT RegisterModuleClasses(std::span<const ModuleClass> classes, const std::string& modulePath) {
  for (const ModuleClass& cls : classes) {
    platform::ControlClassRegistration reg;
    reg.modulePath = modulePath;
    reg.clsid = *cls.clsid;
    reg.progId = cls.progId;
    reg.typeName = cls.typeName;
    // A class that cannot be created must not be taken as installed.
    if (const HRESULT hr = platform::RegisterObjectClass(reg); platform::Failed(hr)) return hr;
  }
  return platform::S_OK;
}

HRESULT ClassNotBuiltYet(const platform::IID&, void** out) {
  if (out) *out = nullptr;
  return platform::E_NOTIMPL;
}

}  // namespace mavo::sgml
