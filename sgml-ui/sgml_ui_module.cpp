// The module's exports: the factory of the user-interface object and of the
// fixed-form DSF tool (not built yet), and their registration.

#include <string>

#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/module_classes.h"
#include "sgml-ui/shell/sgml_ui.h"

namespace mavo::sgml {
namespace {

int gAnchor;

inline constexpr char kFixedFormToolProgId[] = "OV.FDDSFTOOL";
// {32A0F14E-13E2-11D1-A162-00C04FDB64B2}
inline constexpr platform::CLSID kFixedFormToolClsid{0x32A0F14E, 0x13E2, 0x11D1,
                                                     {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

const ModuleClass kUiClasses[] = {
    {&kSGMLUIClsid, kSGMLUIProgId, "Mavo SGML User Interface", &CreateByDefault<CSGMLUI>},
    {&kFixedFormToolClsid, kFixedFormToolProgId, "Mavo Fixed Form DSF Tool", &ClassNotBuiltYet},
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
  static_cast<void>(SgmlUiHelpPath());
  return ServeModuleClass(kUiClasses, SgmlUiLifetime(), clsid, iid, out);
}

MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::sgml::SgmlUiLifetime().CanUnloadNow(); }

MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer() {
  using namespace mavo::sgml;
  return RegisterModuleClasses(kUiClasses, mavo::platform::ModulePathOf(&gAnchor));
}

}  // extern "C"
