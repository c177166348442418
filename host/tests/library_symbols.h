#pragma once
// The function library the scripts load, held loaded while a test reaches
// its internals by their symbols (not by linking it a second time).

#include <dlfcn.h>

#include <string>

#include "platform/com/module_loader.h"

namespace mavo::host::testing {

class LoadedLibrary {
 public:
  [[nodiscard]] bool Open() {
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
  }
  void Close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
  }
  // The symbol as a pointer of f's type; false when the library lacks it.
  template <typename F>
  [[nodiscard]] bool Find(F& f, const char* symbol) {
    f = handle_ ? reinterpret_cast<F>(::dlsym(handle_, symbol)) : nullptr;
    return f != nullptr;
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace mavo::host::testing
