#pragma once
// Numbers written in the sixteen numbering styles of numberings, references,
// footnote marks and page numbers. A number outside its style's range is
// written as equal signs so that the layout always has something to show.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

namespace number_style {
inline constexpr int kArabic = 1;
inline constexpr int kFullWidth = 2;
inline constexpr int kKanji = 3;
inline constexpr int kCircled = 4;
inline constexpr int kRomanChars = 5;
inline constexpr int kRomanLower = 6;
inline constexpr int kRomanUpper = 7;
inline constexpr int kLetterLower = 8;
inline constexpr int kLetterUpper = 9;
inline constexpr int kKanaSyllabary = 10;
inline constexpr int kDaiji = 11;
inline constexpr int kKanaIroha = 12;
inline constexpr int kKanji2 = 16;
inline constexpr int kDaiji2 = 17;
}  // namespace number_style

// The longest text any style writes, in units.
inline constexpr int kNumberTextMax = 16;

// Writes number in style into out (room for kNumberTextMax units; not
// terminated) and answers the units written. Only the Arabic, full-width,
// kanji and formal styles compare the number with maximum.
[[nodiscard]] int FormatNumberText(std::int16_t number, int style, char16_t* out, int maximum);
// The same as a string.
std::u16string NumberTextOf(std::int16_t number, int style, int maximum);
// The formal numerals (daiji) of styles 11 and 17.
[[nodiscard]] int FormatDaiji(std::int16_t number, char16_t* out, int maximum);
// n units read as a decimal number, one place per unit from the right; units
// other than '0'-'9' count as 0. -1 when n > 10, 0 when n is 0; values past
// the 32-bit range answer the largest 32-bit value.
[[nodiscard]] std::int32_t ParseDecimalDigits(const char16_t* units, int n);

}  // namespace mavo::ovmavo
