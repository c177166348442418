#pragma once
// The macro engine's text functions the document-file commands call:
// "Exact" (two texts compared; mode 2 ignores the case of Latin letters),
// "Find" (a 1-based character position, 0 when absent), "FindC" (the same
// in display units, as "LenC" counts) and "Code" (the first character's
// code).

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction TextFunction(std::u16string_view name);

}  // namespace mavo::host
