// The module's exports: the factory of the user-interface object and of the
// fixed-form DSF tool (not built yet), and their registration.

#include <new>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/shell/sgml_ui.h"

namespace mavo::sgml {
namespace {

using platform::HRESULT;

int gAnchor;

inline constexpr char kFixedFormToolProgId[] = "OV.FDDSFTOOL";
// {32A0F14E-13E2-11D1-A162-00C04FDB64B2}
inline constexpr platform::CLSID kFixedFormToolClsid{0x32A0F14E, 0x13E2, 0x11D1,
                                                     {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

using Create = HRESULT (*)(const platform::IID& iid, void** out);

HRESULT CreateUserInterface(const platform::IID& iid, void** out) {
  auto* ui = new (std::nothrow) CSGMLUI;
  if (!ui) return platform::E_OUTOFMEMORY;
  const HRESULT hr = ui->QueryInterface(iid, out);
  ui->Release();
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
    {&kSGMLUIClsid, kSGMLUIProgId, "Mavo SGML User Interface", &CreateUserInterface},
    {&kFixedFormToolClsid, kFixedFormToolProgId, "Mavo Fixed Form DSF Tool", &NotBuiltYet},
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
      SgmlUiLifetime().Lock();
    } else {
      SgmlUiLifetime().Unlock();
    }
    return platform::S_OK;
  }

 private:
  const FactoryClass& cls_;
};

// The module's application object: its help path, set when the module starts.
const std::u16string& SgmlUiHelpPath() {
  static const std::u16string path = HelpPathOf(platform::ModulePathOf(&gAnchor));
  return path;
}

}  // namespace

}  // namespace mavo::sgml

extern "C" {

MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out) {
  using namespace mavo::sgml;
  if (!out) return mavo::platform::E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return mavo::platform::E_INVALIDARG;
  static_cast<void>(SgmlUiHelpPath());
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

MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::sgml::SgmlUiLifetime().CanUnloadNow(); }

// A registration that fails is answered, not covered by S_OK.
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
