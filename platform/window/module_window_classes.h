#pragma once
// A module that is unloaded takes its window procedures with it: before it
// goes it removes the classes it registered, so a later load of the module
// registers them afresh instead of finding procedures in unmapped code.

#include <cstddef>

namespace mavo::platform {

// Removes every class registered from the module holding addressInModule and
// having no window left; answers how many went.
std::size_t UnregisterModuleWindowClasses(const void* addressInModule);

}  // namespace mavo::platform
