#pragma once
// Modules of this process by handle, and their exported functions by name: what
// a host hands a component so that the component can call back into the host.
// A handle is an id into a process-wide table, never an address: a handle that
// names no module loaded in this process finds nothing.

#include <cstdint>
#include <string_view>

namespace mavo::platform {

using ModuleHandle = std::uint32_t;

// The handle of the loaded module (program or library) holding address; 0 when
// none does. The same module always answers the same handle.
ModuleHandle ModuleHandleOf(const void* address);

// The exported function name of the module; null when the handle is unknown,
// the module is no longer loaded or it exports no such name itself.
void* FindModuleExport(ModuleHandle module, std::string_view name);

}  // namespace mavo::platform
