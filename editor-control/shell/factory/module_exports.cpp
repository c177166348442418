// The module's C exports and its load and unload hooks.

#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/shell/factory/vantor_control_factory.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"

using mavo::ovmavo::CVantorControlModule;
using mavo::platform::HRESULT;

namespace {

// A module whose start-up fails stays loaded but serves nothing: the process
// cannot refuse a library from inside its constructor.
__attribute__((constructor)) void AttachProcess() {
  auto& module = CVantorControlModule::Instance();
  if (module.InitInstance() == 0) module.ExitInstance();
}

__attribute__((destructor)) void DetachProcess() {
  auto& module = CVantorControlModule::Instance();
  if (module.IsLoaded()) module.ExitInstance();
}

}  // namespace

extern "C" {

HRESULT DllGetClassObject(const mavo::platform::GUID* clsid, const mavo::platform::GUID* iid, void** out) {
  return mavo::ovmavo::GetControlClassObject(clsid, iid, out);
}

HRESULT DllCanUnloadNow() { return CVantorControlModule::Lifetime().CanUnloadNow(); }

HRESULT DllRegisterServer() { return mavo::ovmavo::RegisterControlModule(); }

HRESULT DllUnregisterServer() { return mavo::ovmavo::UnregisterControlModule(); }

// The drawing-file library's functions, reached through the editor.
using Word = std::intptr_t;
MAVO_EXPORT Word DRFL_LoadFD3A(Word a, Word b, Word c, Word d, Word e, Word f, Word g) {
  return mavo::ovmavo::CallOutsideEntry("DRFL_LoadFD3A", {a, b, c, d, e, f, g});
}
MAVO_EXPORT Word DRFL_LoadFDM(Word a, Word b, Word c, Word d, Word e, Word f) {
  return mavo::ovmavo::CallOutsideEntry("DRFL_LoadFDM", {a, b, c, d, e, f});
}
MAVO_EXPORT Word DRFL_SaveFD3A(Word a, Word b, Word c, Word d, Word e, Word f) {
  return mavo::ovmavo::CallOutsideEntry("DRFL_SaveFD3A", {a, b, c, d, e, f});
}
MAVO_EXPORT Word DRFL_SaveFDM(Word a, Word b, Word c, Word d, Word e) {
  return mavo::ovmavo::CallOutsideEntry("DRFL_SaveFDM", {a, b, c, d, e});
}

}  // extern "C"
