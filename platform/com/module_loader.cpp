#include "platform/com/module_loader.h"

#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/unknown.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace mavo::platform {

namespace {

struct LoadedModule {
  std::string path;  // canonical
  void* handle = nullptr;
  DllGetClassObjectFn getClassObject = nullptr;
  DllCanUnloadNowFn canUnloadNow = nullptr;
};

// Recursive: a module's DllGetClassObject or constructor may create objects
// of other modules.
std::recursive_mutex& TableMutex() {
  static std::recursive_mutex m;
  return m;
}

std::vector<LoadedModule>& Table() {
  static std::vector<LoadedModule> table;
  return table;
}

std::string Canonical(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Only a module whose real file sits in the program folder may load; the
// folder is compared after resolving "..", symbolic links and the like.
HRESULT CheckModulePath(const std::string& path, std::string& canonical) {
  if (path.empty() || path.front() != '/') return E_ACCESSDENIED;
  const std::string program = ProgramFolder();
  if (program.empty() || Canonical(FolderOf(path)) != program) return E_ACCESSDENIED;
  canonical = Canonical(path);
  if (canonical.empty()) return CO_E_DLLNOTFOUND;
  if (FolderOf(canonical) != program) return E_ACCESSDENIED;
  return S_OK;
}

template <typename Fn>
Fn Symbol(void* handle, const char* name) {
  return reinterpret_cast<Fn>(::dlsym(handle, name));
}

// The loaded module at path, loading it on first use. Caller holds the lock.
HRESULT LoadModule(const std::string& path, LoadedModule*& out) {
  std::string canonical;
  if (HRESULT hr = CheckModulePath(path, canonical); Failed(hr)) return hr;
  for (LoadedModule& m : Table()) {
    if (m.path == canonical) {
      out = &m;
      return S_OK;
    }
  }
  void* handle = ::dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "mavo: cannot load %s: %s\n", canonical.c_str(), ::dlerror());
    return CO_E_DLLNOTFOUND;
  }
  LoadedModule m;
  m.path = canonical;
  m.handle = handle;
  m.getClassObject = Symbol<DllGetClassObjectFn>(handle, kDllGetClassObjectName);
  m.canUnloadNow = Symbol<DllCanUnloadNowFn>(handle, kDllCanUnloadNowName);
  if (!m.getClassObject) {
    ::dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  Table().push_back(std::move(m));
  out = &Table().back();
  return S_OK;
}

HRESULT CallServerEntry(const std::string& modulePath, const char* name) {
  std::lock_guard lock(TableMutex());
  LoadedModule* m = nullptr;
  if (HRESULT hr = LoadModule(modulePath, m); Failed(hr)) return hr;
  auto entry = Symbol<DllRegisterServerFn>(m->handle, name);
  return entry ? entry() : CO_E_ERRORINDLL;
}

}  // namespace

std::string ProgramFolder() {
  static const std::string folder = FolderOf(ModulePathOf(reinterpret_cast<const void*>(&ProgramFolder)));
  return folder;
}

std::string FindProgramFile(std::string_view name) {
  if (name.empty()) return {};
  std::error_code error;
  if (name.find('/') != std::string_view::npos) {
    return std::filesystem::is_regular_file(std::filesystem::path(name), error) ? std::string(name) : std::string();
  }
  std::string folders = ProgramFolder();
  if (const char* path = std::getenv("PATH")) folders += ":" + std::string(path);
  std::size_t at = 0;
  while (at <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    if (end > at) {
      const std::filesystem::path candidate = std::filesystem::path(folders.substr(at, end - at)) / name;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    at = end + 1;
  }
  return {};
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (!address || ::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
  return Canonical(info.dli_fname);
}

HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::string path;
  if (HRESULT hr = InprocServerPath(clsid, path); Failed(hr)) return hr;
  std::lock_guard lock(TableMutex());
  LoadedModule* m = nullptr;
  if (HRESULT hr = LoadModule(path, m); Failed(hr)) return hr;
  return m->getClassObject(&clsid, &iid, out);
}

HRESULT CreateInstance(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  void* raw = nullptr;
  if (HRESULT hr = GetClassObject(clsid, IClassFactory::kIid, &raw); Failed(hr)) return hr;
  auto* factory = static_cast<IClassFactory*>(raw);
  const HRESULT hr = factory->CreateInstance(nullptr, iid, out);
  factory->Release();
  return hr;
}

HRESULT CreateObject(std::string_view progId, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CLSID clsid;
  if (HRESULT hr = CLSIDFromProgID(progId, clsid); Failed(hr)) return hr;
  return CreateInstance(clsid, iid, out);
}

void FreeUnusedLibraries() {
  std::lock_guard lock(TableMutex());
  auto& table = Table();
  for (auto it = table.begin(); it != table.end();) {
    if (it->canUnloadNow && it->canUnloadNow() == S_OK) {
      ::dlclose(it->handle);
      it = table.erase(it);
    } else {
      ++it;
    }
  }
}

bool IsModuleLoaded(const std::string& modulePath) {
  const std::string canonical = Canonical(modulePath);
  std::lock_guard lock(TableMutex());
  for (const LoadedModule& m : Table()) {
    if (m.path == canonical) return true;
  }
  return false;
}

HRESULT RegisterServer(const std::string& modulePath) { return CallServerEntry(modulePath, kDllRegisterServerName); }

HRESULT UnregisterServer(const std::string& modulePath) {
  return CallServerEntry(modulePath, kDllUnregisterServerName);
}

}  // namespace mavo::platform
