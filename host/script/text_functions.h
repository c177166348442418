#pragma once
// The macro engine's text functions the library calls: "Exact" (two texts
// compared; mode 1 or none exactly, any other mode ignoring the case of
// Latin letters), "Find" (a 1-based character position from an optional
// start, 0 when absent), "FindC" (the same in display units, as "LenC"
// counts), "Code" (the first character's code), "Char" (the character of a
// code) and "String" (a value's text).

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction TextFunction(std::u16string_view name);

}  // namespace mavo::host
