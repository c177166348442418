#pragma once
// Digit forms and character widths of a runtime string, chunk by chunk: the
// postcard auto-layout normalises addresses through it before splitting them.

#include <cstdint>

namespace mavo::automation {
class MacroStringRef;
}

namespace mavo::ovmavo {

// Options: the low word chooses the conversions, the high word the groups of
// characters the width conversions take.
namespace char_conversion {
inline constexpr std::uint32_t kHalfDigitsToKanji = 0x1;
inline constexpr std::uint32_t kFullDigitsToKanji = 0x2;
inline constexpr std::uint32_t kKanjiToHalfDigits = 0x4;
inline constexpr std::uint32_t kKanjiToFullDigits = 0x8;
inline constexpr std::uint32_t kToHalfWidth = 0x10;
inline constexpr std::uint32_t kToFullWidth = 0x20;
inline constexpr std::uint32_t kGroupDigits = 0x10000;
inline constexpr std::uint32_t kGroupKatakana = 0x20000;
inline constexpr std::uint32_t kGroupKana = 0x40000;
inline constexpr std::uint32_t kGroupSymbols = 0x80000;
inline constexpr std::uint32_t kGroupLetters = 0x100000;
}  // namespace char_conversion

inline constexpr int kConvertCharactersOk = 0;
inline constexpr int kConvertCharactersNoMemory = -1;
inline constexpr int kConvertCharactersConflict = -3;

// Empties target, then appends the converted source: 0, -3 for conflicting
// options (target left empty), -1 out of memory.
[[nodiscard]] int ConvertCharacters(const automation::MacroStringRef& source, automation::MacroStringRef& target,
                                    std::uint32_t options);

}  // namespace mavo::ovmavo
