#pragma once
// The library stays loaded between the cases of a process: the tool-box
// state, the menu-bar table, the file-update flags and the registration
// check start afresh for a case that builds tool bars or menus.

#include <dlfcn.h>

#include <cstdlib>

#include "platform/com/module_loader.h"

namespace mavo::host::testing {

inline void ResetToolBoxLibraryState() {
  void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  for (const char* symbol : {"_ZN4mavo7mavolib23ReleaseToolBoxFunctionsEv",
                             "_ZN4mavo7mavolib29ResetStartupInterfaceForTestsEv"}) {
    // A symbol that is not there is a fault of this helper, not a reset to skip.
    auto* reset = reinterpret_cast<void (*)()>(::dlsym(library, symbol));
    if (!reset) std::abort();
    reset();
  }
  ::dlclose(library);
}

}  // namespace mavo::host::testing
