// The module's exports: the class factories of its three classes and their
// registration. Only the library object is built; the database and the
// fixed-form classes answer that they are not available.

#include <new>
#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/sgml_library_app.h"
#include "sgml-library/core/sgml_library_ids.h"

namespace mavo::sgml {
namespace {

using platform::HRESULT;

int gAnchor;

using Create = HRESULT (*)(const platform::IID& iid, void** out);

HRESULT CreateLibrary(const platform::IID& iid, void** out) {
  auto* core = new (std::nothrow) CSGMLCore;
  if (!core) return platform::E_OUTOFMEMORY;
  const HRESULT hr = core->QueryInterface(iid, out);
  core->Release();
  return hr;
}

HRESULT NotBuiltYet(const platform::IID&, void** out) {
  *out = nullptr;
  return platform::E_NOTIMPL;
}

struct FactoryClass {
  const platform::CLSID* clsid;
  const char* progId;
  const char* typeName;
  Create create;
};

const FactoryClass kFactoryClasses[] = {
    {&kLibraryClsid, kLibraryProgId, "Mavo SGML Library", &CreateLibrary},
    {&kDatabaseClsid, kDatabaseProgId, "Mavo SGML Database", &NotBuiltYet},
    {&kFixedFormClsid, kFixedFormProgId, "Mavo SGML Fixed Form", &NotBuiltYet},
};

class Factory final : public platform::ComObject<platform::IClassFactory> {
 public:
  explicit Factory(const FactoryClass& cls) : cls_(cls) {}
  [[nodiscard]] HRESULT CreateInstance(platform::IUnknown* outer, const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (outer) return platform::CLASS_E_NOAGGREGATION;
    return cls_.create(iid, out);
  }
  [[nodiscard]] HRESULT LockServer(bool lock) override {
    if (lock) {
      SgmlLibraryLifetime().Lock();
    } else {
      SgmlLibraryLifetime().Unlock();
    }
    return platform::S_OK;
  }

 private:
  const FactoryClass& cls_;
};

}  // namespace
}  // namespace mavo::sgml

extern "C" {

MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out) {
  using namespace mavo::sgml;
  if (!out) return mavo::platform::E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return mavo::platform::E_INVALIDARG;
  static_cast<void>(TheSGMLLibraryApp());  // the help path is set when the module starts
  for (const FactoryClass& cls : kFactoryClasses) {
    if (!(*clsid == *cls.clsid)) continue;
    auto* factory = new (std::nothrow) Factory(cls);
    if (!factory) return mavo::platform::E_OUTOFMEMORY;
    const mavo::platform::HRESULT hr = factory->QueryInterface(*iid, out);
    factory->Release();
    return hr;
  }
  return mavo::platform::CLASS_E_CLASSNOTAVAILABLE;
}

MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::sgml::SgmlLibraryLifetime().CanUnloadNow(); }

// Registers the three classes; a registration that fails is answered, so
// that an installer does not take a class that cannot be created as installed.
MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer() {
  using namespace mavo::sgml;
  const std::string path = mavo::platform::ModulePathOf(&gAnchor);
  for (const FactoryClass& cls : kFactoryClasses) {
    mavo::platform::ControlClassRegistration reg;
    reg.modulePath = path;
    reg.clsid = *cls.clsid;
    reg.progId = cls.progId;
    reg.typeName = cls.typeName;
    const mavo::platform::HRESULT hr = mavo::platform::RegisterObjectClass(reg);
    if (mavo::platform::Failed(hr)) return hr;
  }
  return mavo::platform::S_OK;
}

}  // extern "C"
