#pragma once
// Plain libraries of the program folder (no class factory): loaded by file
// name from that folder alone, by absolute path, never through a search path;
// exports found by name or by ordinal. Export N by ordinal is the C symbol
// "OrdinalN". Loads are counted: a library goes when its last load is freed.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {

struct ProgramLibrary;

// The library of that file name in the program folder, or null when the name
// holds a folder, the file is not there or does not load.
[[nodiscard]] ProgramLibrary* LoadProgramLibrary(std::string_view fileName);
// Frees one load; null is ignored.
void FreeProgramLibrary(ProgramLibrary* library);
// The export, or null.
[[nodiscard]] void* FindLibraryExport(ProgramLibrary* library, std::string_view name);
[[nodiscard]] void* FindLibraryOrdinal(ProgramLibrary* library, std::uint32_t ordinal);
// The symbol export N by ordinal is.
[[nodiscard]] std::string OrdinalExportName(std::uint32_t ordinal);
// True while a load of the program folder's file is open.
[[nodiscard]] bool IsProgramLibraryLoaded(std::string_view fileName);

}  // namespace mavo::platform
