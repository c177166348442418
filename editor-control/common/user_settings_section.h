#pragma once
// The user-settings library's section read: one key of the product's per-user
// settings, below the maker's key of the current user, handed over as a
// runtime array in the library's shape: {path: values}.

#include <string_view>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::ovmavo {

// Where the user-settings paths are rooted in the current user's registry.
inline constexpr std::string_view kMakerUserKey = "Software\\Orvane";

// path begins with a backslash ("\Mavo\8.0\USER\System\Pane\Common"). On
// success (0) out, which must be empty, holds an owned array with one element
// keyed by path: the key's values, each named value by its name, and values
// named by a decimal number (1, 2, ...) at that position. A 32-bit value reads
// as a long, text as a string (converted from the code page), a multi-string
// as an array of strings from 1, binary data as a data block and a 64-bit
// value as a double. Nonzero when the key cannot be opened; out is untouched.
[[nodiscard]] int ReadUserSettingsSection(std::u16string_view path, platform::MacroValueRecord& out);

}  // namespace mavo::ovmavo
