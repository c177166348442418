#pragma once
// The module's lifetime, for its objects' tokens, the module's own path and
// the new-shell flag its start-up reads.

#include <string>

#include "platform/com/module_lifetime.h"

namespace mavo::tagls {

platform::ModuleLifetime& TagLSLifetime();
// The module's file, as the loader found it.
[[nodiscard]] std::string TagLSModulePath();
// TRUE when the operating system's major version is above 3 (read once).
[[nodiscard]] bool TagLSNewShell();

}  // namespace mavo::tagls
