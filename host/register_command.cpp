/*
 * Registers or unregisters the modules named in kServerModules, taking them from the program
 * folder, printing a line for each one tried and returning 0 when none failed or 1 otherwise.
 */
#include "host/commands.h"
#include "host/module_list.h"
#include "platform/com/module_loader.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace mavo::host {

int RunRegister(bool registering) {
  const std::string folder = platform::ProgramFolder();
  int failures = 0;
  for (std::string_view name : kServerModules) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    // A module that is absent is skipped and not counted, so an empty folder still returns 0.
    if (!std::filesystem::exists(path)) continue;
    platform::HRESULT hr =
        registering ? platform::RegisterServer(path.string()) : platform::UnregisterServer(path.string());
    // What was done to which module, and the module's own answer.
    if (platform::Succeeded(hr)) {
      std::printf("%s %s (result 0x%08X)\n", registering ? "registered" : "unregistered", std::string(name).c_str(),
                  static_cast<unsigned>(hr));
    } else {
      std::printf("could not %s %s (result 0x%08X)\n", registering ? "register" : "unregister",
                  std::string(name).c_str(), static_cast<unsigned>(hr));
    }
    // A failure is counted without ending the loop, so the modules after it still get their turn.
    if (platform::Failed(hr)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace mavo::host
