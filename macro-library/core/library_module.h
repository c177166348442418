#pragma once
// The library module's process-wide life: what DllCanUnloadNow counts (the
// application lock every factory class takes), the binding of the by-name
// table's slots to the rooms' functions, and the steps the library object's
// construction and destruction run in the rooms that keep module state.

#include <cstdint>

namespace mavo::platform {
class ModuleLifetime;
}

namespace mavo::mavolib {

platform::ModuleLifetime& LibraryLifetime();

// Binds every built function of the by-name table (the module's start).
void BindLibraryFunctions();

// Construction steps 4-6 of the library object: the prefetch binding with
// its first stage, the tool-box bindings, the reset of other rooms' state.
void RunLibraryStartSteps();
// The release steps of its destruction, in their fixed order.
void RunLibraryReleaseSteps();

}  // namespace mavo::mavolib
