#pragma once
// The font families the machine offers, as a font picker lists them: each
// family once, with the character sets its fonts cover.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {

// Character-set bits of a family, as the system's font enumeration reports
// them one set at a time.
inline constexpr std::uint32_t kFontSetAnsi = 0x1;
inline constexpr std::uint32_t kFontSetSymbol = 0x4;
inline constexpr std::uint32_t kFontSetShiftJis = 0x8;
inline constexpr std::uint32_t kFontSetGb2312 = 0x10;
inline constexpr std::uint32_t kFontSetHangeul = 0x20;
inline constexpr std::uint32_t kFontSetBig5 = 0x40;
inline constexpr std::uint32_t kFontSetGreek = 0x800;
inline constexpr std::uint32_t kFontSetRussian = 0x8000;
inline constexpr std::uint32_t kFontSetOther = 0x80000000;

struct FontFamily {
  std::u16string name;
  std::uint32_t charSets = 0;
};

// Every family the font configuration offers, in its own order; a family's
// sets are the OR of its fonts' (kFontSetOther for a font that covers none
// of the languages the bits stand for).
[[nodiscard]] std::vector<FontFamily> ListFontFamilies();

}  // namespace mavo::platform
