#pragma once
// The projects the host holds open: each project that Projects.Open gave
// stays listed until its Close, found by its Name and enumerated by the
// Projects collection.

#include <cstdint>
#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

void RememberOpenProject(HostObject* project);
void ForgetOpenProject(HostObject* project);
// The first open project of the name (exact), borrowed; null when none.
[[nodiscard]] HostObject* FindOpenProject(std::u16string_view name);
// Whether a project of the name was closed and not opened again: the
// collection does not answer it by name then.
[[nodiscard]] bool WasProjectClosed(std::u16string_view name);
// The open project at the index from 1, borrowed; null past the list.
[[nodiscard]] HostObject* OpenProjectAt(std::int32_t index);
// Count and _NewEnum of the Projects collection over the open projects.
void AddOpenProjectMembers(HostObject& projects);
// Lets every open project go (the host's end).
void ForgetAllOpenProjects();

}  // namespace mavo::host
