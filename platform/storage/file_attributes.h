#pragma once
// What a file's directory entry says of it, without opening it.

#include <string_view>

namespace mavo::platform {

// True when a file (or folder) stands at the UTF-16 path and nobody may
// write it: the read-only attribute of the entry. False when nothing is there.
[[nodiscard]] bool IsReadOnlyEntry(std::u16string_view path);

}  // namespace mavo::platform
