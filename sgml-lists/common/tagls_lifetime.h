#pragma once
// The module's lifetime, for its objects' tokens, and the module's own path.

#include <string>

#include "platform/com/module_lifetime.h"

namespace mavo::tagls {

platform::ModuleLifetime& TagLSLifetime();
// The module's file, as the loader found it.
[[nodiscard]] std::string TagLSModulePath();

}  // namespace mavo::tagls
