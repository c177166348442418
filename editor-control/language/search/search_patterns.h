#pragma once
// What the editor adds around search expressions: the replacement template
// that inserts a match's captures.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// Expands a replacement template with count packed NUL-terminated captures:
// "\?" the next capture, "\n" a line break, "\t" a tab, "\\" a backslash; a
// final backslash stays; a backslash before anything else is dropped. 0 on
// success, 1 for "\*" or a "\?" past the captures (out holds what was done).
[[nodiscard]] int ExpandReplacement(std::uint16_t count, std::u16string_view captures, std::u16string_view pattern,
                                    std::u16string& out);

}  // namespace mavo::ovmavo
