#pragma once
// The host's system project as the settings' repairs use it: Projects'
// SystemCurrent, whose LoadLibrary and UnLoadLibrary load and unload one of
// the reference project's Lua libraries (the program folder's "system"
// folder). While a library is loaded, its global functions are the script's.

#include "host/script/host_object.h"
#include "host/script/host_registry.h"

namespace mavo::host {

// Gives projects its SystemCurrent property; answers that project (borrowed,
// kept by projects) so that other parts of the host add their members to it.
HostObject& AddSystemProjectMembers(HostObject& projects, HostNote note);

}  // namespace mavo::host
