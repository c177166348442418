#pragma once
// Names in the system's ANSI code page (Shift-JIS bytes): case folding,
// comparison and splitting that never look at the second byte of a
// double-byte character, whose value may equal '\\', ']' or an ASCII letter.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

[[nodiscard]] bool IsShiftJisLeadByte(unsigned char c);

// ASCII letters upper-cased, double-byte characters kept as they are: the key
// under which registry and profile names compare case-insensitively.
std::string FoldAnsiName(std::string_view name);
[[nodiscard]] bool AnsiNameEquals(std::string_view a, std::string_view b);

// Position of the single-byte character c at or after from, or npos.
[[nodiscard]] std::size_t FindAnsiChar(std::string_view text, char c, std::size_t from = 0);

// A key path split at its '\\' separators; empty parts are dropped so that
// "A\\B", "\\A\\B\\" and "A\\\\B" name the same key.
std::vector<std::string_view> SplitKeyPath(std::string_view path);

}  // namespace mavo::platform
