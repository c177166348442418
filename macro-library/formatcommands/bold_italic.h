#pragma once
// BOLITAIN: bold or italic switched in one step, without a dialog, on the
// designated ranges as one (any range without it: all get it; all with it:
// all lose it) or, without ranges, on the input style.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kBoldAttribute = 1;
inline constexpr std::int32_t kItalicAttribute = 2;

void ToggleBoldItalic(const std::u16string& commandName, std::int32_t attribute);

void BindBoldItalicFunctions();

}  // namespace mavo::mavolib
