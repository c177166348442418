#pragma once
// The macro engine's global functions the file commands call: a part of a
// text replaced, a path split into its parts, and texts measured and cut by
// display width (half-width 1, full-width 2).

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction FileFunction(std::u16string_view name);

}  // namespace mavo::host
