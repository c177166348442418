#pragma once
// The maker libraries a module binds at run time, by file name and function
// name. A library is our own code registered under its file name; loading
// takes an absolute path only, so no search path is ever consulted.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mavo::platform {

// Every argument and the result travel as machine words (integers, handles
// or pointers).
using MakerFunction = std::intptr_t (*)(const std::intptr_t* args, std::size_t count);

struct MakerExport {
  std::string_view name;
  MakerFunction function;
};

struct MakerLibraryImage {
  std::string_view fileName;  // compared without case
  std::span<const MakerExport> exports;
};

// 0 is no library; handles are never reused in a process.
using MakerLibraryHandle = std::uint32_t;

// The image must outlive its registration. False for an empty name or a name
// already registered.
[[nodiscard]] bool RegisterMakerLibrary(const MakerLibraryImage& image);
[[nodiscard]] bool UnregisterMakerLibrary(std::string_view fileName);

// 0 for a relative path or a file name nothing is registered under. Each load
// gives a handle of its own.
MakerLibraryHandle LoadMakerLibrary(std::string_view absolutePath);
[[nodiscard]] bool FreeMakerLibrary(MakerLibraryHandle library);
// Null for a handle that is gone or a name the library does not export
// (names compare exactly).
MakerFunction GetMakerFunction(MakerLibraryHandle library, std::string_view name);
// Null for a name the image does not export (names compare exactly).
MakerFunction ImageFunction(const MakerLibraryImage& image, std::string_view name);
// The path the library was loaded by; empty for a handle that is gone.
std::string MakerLibraryPath(MakerLibraryHandle library);
[[nodiscard]] std::size_t LoadedMakerLibraryCount();

// Library file names compare without case (ASCII letters).
[[nodiscard]] bool SameLibraryName(std::string_view a, std::string_view b);

}  // namespace mavo::platform

namespace mavo::platform {

// A library by its bare file name, from the program folder only (0 when it is not there).
MakerLibraryHandle LoadProgramFolderLibrary(std::string_view fileName);

}  // namespace mavo::platform
