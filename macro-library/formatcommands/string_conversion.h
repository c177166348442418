#pragma once
// Texts converted between character forms: Arabic digits and kanji
// numerals, and groups of characters to their half-width or full-width
// forms with the kana voiced sound marks kept with their kana; and the
// extension of a file name.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::mavolib {

// Conversion kinds (the kind's low 16 bits); the high bits are the groups
// that kinds 6 and 7 convert.
inline constexpr std::int32_t kConvertHalfDigitsToKanji = 1;
inline constexpr std::int32_t kConvertFullDigitsToKanji = 2;
inline constexpr std::int32_t kConvertAllDigitsToKanji = 3;
inline constexpr std::int32_t kConvertKanjiToHalfDigits = 4;
inline constexpr std::int32_t kConvertKanjiToFullDigits = 5;
inline constexpr std::int32_t kConvertToHalfWidth = 6;
inline constexpr std::int32_t kConvertToFullWidth = 7;
inline constexpr std::int32_t kGroupDigits = 0x10000;
inline constexpr std::int32_t kGroupHiragana = 0x20000;
inline constexpr std::int32_t kGroupKana = 0x40000;
inline constexpr std::int32_t kGroupSigns = 0x80000;
inline constexpr std::int32_t kGroupLetters = 0x100000;

// 0, or -1 (destination empty) when the work memory cannot be had. A kind
// of no conversion gives an empty destination and 0.
[[nodiscard]] std::int32_t ConvertString(std::u16string_view source, std::u16string& destination, std::int32_t kind);

// Each converts one chunk, appending to out.
void ConvertDigitsToKanji(std::u16string_view in, std::u16string& out, std::int32_t kind);
void ConvertKanjiToDigits(std::u16string_view in, std::u16string& out, std::int32_t kind);
void ConvertToHalfWidth(std::u16string_view in, std::u16string& out, std::int32_t flags);
void ConvertToFullWidth(std::u16string_view in, std::u16string& out, std::int32_t flags);

void BindStringConversionFunctions();

}  // namespace mavo::mavolib
