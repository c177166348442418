#pragma once
// The collection of files a drop on the application hands the library: its
// default member with an index 1..Count gives a path.

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

// DroppedFiles(path, ...): the collection of those paths, as a drop makes it.
[[nodiscard]] platform::MacroGlobalFunction DropFunction(std::u16string_view name);

}  // namespace mavo::host
