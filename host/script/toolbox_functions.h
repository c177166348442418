#pragma once
// The macro engine's global functions the tool-box code calls: two texts
// compared ("Exact"), the engine's clock as a text ("ThisTime", which a test
// pins with the host's own "SetThisTime"), and a name's place in a list
// ("FindElement").

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction ToolBoxFunction(std::u16string_view name);

}  // namespace mavo::host
