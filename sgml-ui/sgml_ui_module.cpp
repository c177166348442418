// The module's exports: the factory of the user-interface object and of the
// fixed-form DSF tool, and their registration.

#include <string>

#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/module_classes.h"
#include "sgml-ui/fixedform/fixed_form_tool.h"
#include "sgml-ui/shell/sgml_ui.h"

namespace mavo::sgml {
namespace {

int gAnchor;

inline constexpr char kFixedFormToolProgId[] = "OV.FDDSFTOOL";
// {A4EDCB45-45E6-11D1-BEA2-00805F4AA7CE}
inline constexpr platform::CLSID kFixedFormToolClsid{0xA4EDCB45, 0x45E6, 0x11D1,
                                                     {0xBE, 0xA2, 0x00, 0x80, 0x5F, 0x4A, 0xA7, 0xCE}};

const ModuleClass kUiClasses[] = {
    {&kSGMLUIClsid, kSGMLUIProgId, "Mavo SGML User Interface", &CreateByDefault<CSGMLUI>},
    {&kFixedFormToolClsid, kFixedFormToolProgId, "Mavo Fixed Form DSF Tool", &CreateFixedFormTool},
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
