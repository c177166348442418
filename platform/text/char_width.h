#pragma once
// Character classes and the half-width / full-width forms of Japanese text:
// the class masks the code conversion and the crossing of runs test, the
// kana and symbol tests, and the width conversion by mode.

#include <cstdint>

namespace mavo::platform {

// Class bits of TestCharClass; callers combine them into a mask.
namespace char_class {
// The ASCII signs fall in four classes, by where they stand between the
// digits and letters; their full-width forms (U+FF01-FF5E) likewise.
inline constexpr std::uint32_t kHalfSpace = 0x1;           // the space
inline constexpr std::uint32_t kHalfSymbol = 0x2;          // ! " # $ % & ' ( ) * + , - . / (U+0021-002F)
inline constexpr std::uint32_t kHalfDigit = 0x4;           // 0-9
inline constexpr std::uint32_t kHalfSymbolColon = 0x8;     // : ; < = > ? @ (U+003A-0040)
inline constexpr std::uint32_t kHalfUpper = 0x10;          // A-Z
inline constexpr std::uint32_t kHalfSymbolBracket = 0x20;  // [ \ ] ^ _ ` (U+005B-0060)
inline constexpr std::uint32_t kHalfLower = 0x40;          // a-z
inline constexpr std::uint32_t kHalfSymbolBrace = 0x80;    // { | } ~ (U+007B-007E)
inline constexpr std::uint32_t kFullSymbol = 0x200;        // U+FF01-FF0F
inline constexpr std::uint32_t kFullDigit = 0x400;         // U+FF10-FF19
inline constexpr std::uint32_t kFullSymbolColon = 0x800;   // U+FF1A-FF20
inline constexpr std::uint32_t kFullUpper = 0x1000;        // U+FF21-FF3A
inline constexpr std::uint32_t kFullSymbolBracket = 0x2000;  // U+FF3B-FF40
inline constexpr std::uint32_t kFullLower = 0x4000;        // U+FF41-FF5A
inline constexpr std::uint32_t kFullSymbolBrace = 0x8000;  // U+FF5B-FF5E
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
// Hiragana (U+3041-3096, U+309D-309E) to katakana (U+30A1-30F6, U+30FD-30FE);
// every other unit copied. Half-width kana are katakana only, so a
// hiragana reaches its half-width form through this first.
inline constexpr int kWidthHiraganaToKatakana = 16;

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

// The single-character predicates of the multibyte string library, by
// the numbers its callers know them by: 61 a half-width digit (0-9); 103 a
// hiragana (U+3041-3096 and the iteration marks U+309D-309E); 105 a
// full-width katakana (U+30A1-30FA) or the prolonged sound mark U+30FC.
[[nodiscard]] bool IsHalfDigitChar(char16_t unit);
[[nodiscard]] bool IsHiraganaChar(char16_t unit);
[[nodiscard]] bool IsFullKatakanaChar(char16_t unit);

// The columns a unit takes on a character grid: 1 for ASCII and the
// half-width forms, 2 for every other unit (full width).
[[nodiscard]] int DisplayWidthUnits(char16_t unit);

// Converts one character of count units (1, or 2 for a half-width kana with
// its voicing mark) by mode (4, 8 or 16) into out; answers the units
// written (1 or 2).
// A character without a form of that width is copied unchanged.
[[nodiscard]] int ConvertWidth(const char16_t* units, int count, int mode, char16_t out[2]);
// True when the unit has a form of the other width.
[[nodiscard]] bool HasOtherWidthForm(char16_t unit);

}  // namespace mavo::platform
