#pragma once
// Creation of registered classes from their modules. A module is loaded only
// from the program folder (the folder holding the platform library, where
// every module and program is built), by absolute path, once per process;
// FreeUnusedLibraries unloads the modules that say they may go.

#include "platform/com/guid.h"
#include "platform/com/result.h"

#include <string>
#include <string_view>

namespace mavo::platform {

// Canonical absolute path of the folder holding the platform library.
std::string ProgramFolder();

// A file named without a folder is looked for in the program folder, then in
// the folders of the search path; a name with a folder is taken as it is.
// Empty when no such file exists.
std::string FindProgramFile(std::string_view name);

// Canonical path of the loaded file (program or library) holding address;
// empty when none does. A module records its own path with it.
std::string ModulePathOf(const void* address);

// The class's factory (or another interface of it) from its registered
// module. REGDB_E_CLASSNOTREG when the class is not registered; E_ACCESSDENIED
// when its module is not in the program folder; CO_E_DLLNOTFOUND when the file
// is missing or does not load; CO_E_ERRORINDLL when it lacks DllGetClassObject.
[[nodiscard]] HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out);
[[nodiscard]] HRESULT CreateInstance(const CLSID& clsid, const IID& iid, void** out);
// CO_E_CLASSSTRING for an unknown ProgID, else as CreateInstance.
[[nodiscard]] HRESULT CreateObject(std::string_view progId, const IID& iid, void** out);

void FreeUnusedLibraries();
[[nodiscard]] bool IsModuleLoaded(const std::string& modulePath);

// Loads the module (same checks as above) and runs its DllRegisterServer or
// DllUnregisterServer, returning its result.
[[nodiscard]] HRESULT RegisterServer(const std::string& modulePath);
[[nodiscard]] HRESULT UnregisterServer(const std::string& modulePath);

}  // namespace mavo::platform
