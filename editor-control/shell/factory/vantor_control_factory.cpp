#include "editor-control/shell/factory/vantor_control_factory.h"

#include "editor-control/converters/html_settings.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/makers/html_parser.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

#include <string>

namespace mavo::ovmavo {
namespace {

std::string OwnModulePath() { return platform::ModulePathOf(reinterpret_cast<const void*>(&RegisterControlModule)); }

// The HTML parser's rule file beside the maker libraries, and the setting
// that names it.
bool RegisterHtmlRuleFile() {
  std::string path = OutsideLibraryFolder();
  if (path.empty() || path.back() != '/') path += '/';
  path += platform::kHtmlRuleFileName;
  if (!platform::WriteHtmlRuleFile(path)) return false;
  platform::RegistryKey key;
  return platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key) ==
             platform::ERROR_SUCCESS &&
         key.SetString(kHtmlRuleValue, platform::UnicodeToAnsi(platform::Utf8ToUtf16(path))) == platform::ERROR_SUCCESS;
}

}  // namespace

bool CVantorControlFactory::UpdateRegistry(bool registering) {
  if (!registering) return platform::Succeeded(platform::UnregisterClass(kControlClsid, kControlProgId));
  platform::ControlClassRegistration reg;
  reg.modulePath = OwnModulePath();
  reg.clsid = kControlClsid;
  reg.progId = kControlProgId;
  reg.typeName = kControlTypeName;
  reg.miscStatus = kControlMiscStatus;
  reg.typeLibId = kControlTypeLibId;
  reg.versionMajor = kControlTypeLibMajor;
  reg.versionMinor = kControlTypeLibMinor;
  reg.flags = 0;  // not insertable, no threading-model entry
  reg.toolboxBitmapId = kControlToolboxBitmap;
  return platform::Succeeded(platform::RegisterControlClass(reg));
}

platform::HRESULT RegisterControlModule() {
  // Nothing is rolled back: a type library registered here stays when the
  // class registration fails.
  if (platform::Failed(platform::RegisterTypeLibrary(kControlTypeLibId, kControlTypeLibMajor, kControlTypeLibMinor,
                                                     kControlTypeName, OwnModulePath()))) {
    return platform::SELFREG_E_TYPELIB;
  }
  if (!CVantorControlFactory::UpdateRegistry(true)) return platform::SELFREG_E_CLASS;
  if (!RegisterHtmlRuleFile()) return platform::SELFREG_E_CLASS;
  return platform::S_OK;
}

platform::HRESULT UnregisterControlModule() {
  if (platform::Failed(platform::UnregisterTypeLibrary(kControlTypeLibId, kControlTypeLibMajor, kControlTypeLibMinor))) {
    return platform::SELFREG_E_TYPELIB;
  }
  if (!CVantorControlFactory::UpdateRegistry(false)) return platform::SELFREG_E_CLASS;
  return platform::S_OK;
}

platform::HRESULT GetControlClassObject(const platform::GUID* clsid, const platform::GUID* iid, void** out) {
  auto& module = CVantorControlModule::Instance();
  if (!module.IsLoaded() || !module.FactoriesRegistered()) {
    if (out) *out = nullptr;
    return platform::CLASS_E_CLASSNOTAVAILABLE;
  }
  return platform::ServeClassObject<CVantorControl>(kControlClsid, clsid, iid, out,
                                                    CVantorControlModule::Lifetime(), &NewVantorControl);
}

}  // namespace mavo::ovmavo
