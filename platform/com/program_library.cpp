#include "platform/com/program_library.h"

#include "platform/com/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace mavo::platform {

struct ProgramLibrary {
  void* handle;
};

namespace {

// The file's real path when it is a file of the program folder itself.
std::string PathInProgramFolder(std::string_view fileName) {
  if (fileName.empty() || fileName.find('/') != std::string_view::npos || fileName == "." || fileName == "..") {
    return {};
  }
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  const std::string path = folder + "/" + std::string(fileName);
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return {};
  const std::string real(buf);
  if (std::filesystem::path(real).parent_path().string() != folder) return {};
  return real;
}

}  // namespace

ProgramLibrary* LoadProgramLibrary(std::string_view fileName) {
  const std::string path = PathInProgramFolder(fileName);
  if (path.empty()) return nullptr;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return new ProgramLibrary{handle};
}

void FreeProgramLibrary(ProgramLibrary* library) {
  if (!library) return;
  ::dlclose(library->handle);
  delete library;
}

void* FindLibraryExport(ProgramLibrary* library, std::string_view name) {
  if (!library || name.empty()) return nullptr;
  return ::dlsym(library->handle, std::string(name).c_str());
}

std::string OrdinalExportName(std::uint32_t ordinal) { return "Ordinal" + std::to_string(ordinal); }

void* FindLibraryOrdinal(ProgramLibrary* library, std::uint32_t ordinal) {
  return FindLibraryExport(library, OrdinalExportName(ordinal));
}

bool IsProgramLibraryLoaded(std::string_view fileName) {
  const std::string path = PathInProgramFolder(fileName);
  if (path.empty()) return false;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  ::dlclose(handle);
  return true;
}

}  // namespace mavo::platform
