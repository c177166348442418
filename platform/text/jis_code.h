#pragma once
// Character codes in the JIS X 0208 order, through the ANSI code page, and
// the wide-string comparison the sort keys of digit strings go through.

#include <cstdint>
#include <optional>
#include <string_view>

namespace mavo::platform {

// The JIS code of a double-byte Shift-JIS code; nullopt when the lead or
// trail byte lies outside the rows the JIS table covers.
std::optional<std::uint16_t> ShiftJisToJis(std::uint8_t lead, std::uint8_t trail);

// A unit's code in JIS order: a double-byte ANSI form gives its JIS code
// (trail x 256 + lead when it has none), a single-byte form its byte value,
// and a unit the code page cannot hold stays as it is.
std::uint16_t UnitToJisOrder(char16_t unit);

// Ordinal comparison of two wide strings: negative, 0 or positive.
int CompareWide(std::u16string_view a, std::u16string_view b);

}  // namespace mavo::platform
