#include "host/commands.h"
#include "host/module_list.h"
#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"

#include <cstdio>
#include <string>

namespace mavo::host {

int RunInfo() {
  platform::CLSID clsid;
  if (platform::Failed(platform::CLSIDFromProgID(kEditorControlProgId, clsid))) {
    std::fprintf(stderr, "mavo: %s is not registered; run 'mavo register' first\n",
                 std::string(kEditorControlProgId).c_str());
    return 1;
  }
  std::string modulePath;
  platform::InprocServerPath(clsid, modulePath);
  std::printf("ProgID:  %s\nCLSID:   %s\nmodule:  %s\n", std::string(kEditorControlProgId).c_str(),
              platform::GuidToString(clsid).c_str(), modulePath.c_str());

  platform::IUnknown* control = nullptr;
  platform::HRESULT hr = platform::CreateObject(kEditorControlProgId, platform::IID_IUnknown,
                                                reinterpret_cast<void**>(&control));
  if (platform::Failed(hr) || control == nullptr) {
    std::fprintf(stderr, "mavo: creating the editor control failed: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("created: editor control (module loaded: %s)\n",
              platform::IsModuleLoaded(modulePath) ? "yes" : "no");
  control->Release();
  platform::FreeUnusedLibraries();
  std::printf("released: module unloaded: %s\n", platform::IsModuleLoaded(modulePath) ? "no" : "yes");
  return 0;
}

}  // namespace mavo::host
