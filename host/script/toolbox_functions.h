#pragma once
// The macro engine's global functions the tool-box code calls: the engine's
// clock as a text ("ThisTime", which a test pins with the host's own
// "SetThisTime") and a name's place in a list ("FindElement"). Its texts
// compared ("Exact") are the engine's text functions'.

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction ToolBoxFunction(std::u16string_view name);

}  // namespace mavo::host
