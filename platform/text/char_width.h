#pragma once
// Character classes and the half-width / full-width forms of Japanese text:
// the class masks the code conversion and the crossing of runs test, the
// kana and symbol tests, and the width conversion by mode.

#include <cstdint>

namespace mavo::platform {

// Class bits of TestCharClass; callers combine them into a mask.
namespace char_class {
inline constexpr std::uint32_t kHalfSpace = 0x1;           // the space
inline constexpr std::uint32_t kHalfSymbol = 0x2;          // ASCII punctuation and signs
inline constexpr std::uint32_t kHalfDigit = 0x4;           // 0-9
inline constexpr std::uint32_t kHalfUpper = 0x10;          // A-Z
inline constexpr std::uint32_t kHalfLower = 0x40;          // a-z
inline constexpr std::uint32_t kFullDigit = 0x400;         // U+FF10-FF19
inline constexpr std::uint32_t kFullUpper = 0x1000;        // U+FF21-FF3A
inline constexpr std::uint32_t kFullLower = 0x4000;        // U+FF41-FF5A
inline constexpr std::uint32_t kHalfKanaSymbol = 0x10000;  // U+FF61-FF65
inline constexpr std::uint32_t kHalfKatakana = 0x20000;    // U+FF66-FF9D
inline constexpr std::uint32_t kHalfVoicingMark = 0x40000;  // U+FF9E-FF9F

inline constexpr std::uint32_t kDigits = kHalfDigit | kFullDigit;                                // 0x404
inline constexpr std::uint32_t kLetters = kHalfUpper | kHalfLower | kFullUpper | kFullLower;     // 0x5050
inline constexpr std::uint32_t kHalfLetters = kHalfUpper | kHalfLower;                            // 0x50
inline constexpr std::uint32_t kHalfKana = kHalfKatakana | kHalfVoicingMark;                      // 0x60000
// Every half-width class: what takes one half cell.
inline constexpr std::uint32_t kHalfWidth = 0x700FF;
}  // namespace char_class

// Width conversion modes.
inline constexpr int kWidthNone = 0;
inline constexpr int kWidthToFull = 4;
inline constexpr int kWidthToHalf = 8;

// True when the unit is in any class of the mask.
[[nodiscard]] bool TestCharClass(char16_t unit, std::uint32_t mask);
// Full-width hiragana and katakana with their iteration marks (not the
// prolonged sound mark, which takes the class of what it follows).
[[nodiscard]] bool IsKanaChar(char16_t unit);
// Punctuation and signs of ASCII and of the full-width forms.
[[nodiscard]] bool IsFormSymbol(char16_t unit);
// Japanese punctuation, brackets and the half-width punctuation.
[[nodiscard]] bool IsJapaneseSymbol(char16_t unit);
// General symbols: arrows, marks, shapes, mathematical and box signs.
[[nodiscard]] bool IsGeneralSymbol(char16_t unit);

// The columns a unit takes on a character grid: 1 for ASCII and the
// half-width forms, 2 for every other unit (full width).
[[nodiscard]] int DisplayWidthUnits(char16_t unit);

// Converts one character of count units (1, or 2 for a half-width kana with
// its voicing mark) by mode into out; answers the units written (1 or 2).
// A character without a form of that width is copied unchanged.
[[nodiscard]] int ConvertWidth(const char16_t* units, int count, int mode, char16_t out[2]);
// True when the unit has a form of the other width.
[[nodiscard]] bool HasOtherWidthForm(char16_t unit);

}  // namespace mavo::platform
