#include "platform/com/module_symbols.h"

#include "platform/com/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

struct KnownModule {
  ModuleHandle handle;
  const void* base;
  std::string path;  // canonical
};

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

std::vector<KnownModule>& Table() {
  static std::vector<KnownModule> table;
  return table;
}

std::string ProgramPath() {
  char buf[PATH_MAX];
  return ::realpath("/proc/self/exe", buf) ? std::string(buf) : std::string();
}

// The loader names the program itself by an empty or relative name.
bool BaseAndPathOf(const void* address, const void*& base, std::string& path) {
  Dl_info info{};
  if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase) return false;
  base = info.dli_fbase;
  path = (info.dli_fname && *info.dli_fname) ? ModulePathOf(address) : ProgramPath();
  return !path.empty();
}

}  // namespace

ModuleHandle ModuleHandleOf(const void* address) {
  const void* base = nullptr;
  std::string path;
  if (!BaseAndPathOf(address, base, path)) return 0;
  std::lock_guard lock(TableMutex());
  for (const KnownModule& m : Table()) {
    if (m.base == base && m.path == path) return m.handle;
  }
  const ModuleHandle handle = static_cast<ModuleHandle>(Table().size() + 1);
  Table().push_back({handle, base, path});
  return handle;
}

void* FindModuleExport(ModuleHandle module, std::string_view name) {
  KnownModule known;
  {
    std::lock_guard lock(TableMutex());
    if (module == 0 || module > Table().size()) return nullptr;
    known = Table()[module - 1];
  }
  // The module must still be mapped where it was when the handle was made.
  const void* base = nullptr;
  std::string path;
  if (!BaseAndPathOf(known.base, base, path) || base != known.base || path != known.path) return nullptr;

  void* self = ::dlopen(nullptr, RTLD_LAZY);
  const bool isProgram = known.path == ProgramPath();
  void* handle = isProgram ? self : ::dlopen(known.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) {
    ::dlclose(self);
    return nullptr;
  }
  const std::string symbol(name);
  void* found = ::dlsym(handle, symbol.c_str());
  // A name the module only imports resolves elsewhere: it is not its export.
  Dl_info info{};
  if (found && (::dladdr(found, &info) == 0 || info.dli_fbase != known.base)) found = nullptr;
  if (handle != self) ::dlclose(handle);
  ::dlclose(self);
  return found;
}

}  // namespace mavo::platform
