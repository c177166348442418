#pragma once
// The headless icon table the tool bars draw their buttons from: the static
// icons of a file beside the program, the user's icons of a tool-box file,
// the colour depth and size the buttons are drawn in. What it is told is
// journalled as "IconTable.<member> <argument>".

#include <string>
#include <vector>

#include "host/script/host_object.h"

namespace mavo::host {

// A new icon table with one reference for the caller.
[[nodiscard]] Held<HostObject> MakeIconTable(std::vector<std::string>& journal);

}  // namespace mavo::host
