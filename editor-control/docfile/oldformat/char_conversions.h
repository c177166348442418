#pragma once
// Conversions between the older body's characters, size words and
// decoration words and the engine's units with their character records.
// Shift-JIS goes through the code page 932 conversion; external characters
// take the private-use area.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::platform {
struct TexFontBlock;
}

namespace mavo::ovmavo {
struct CharAttr;
struct StyleFormatRecord;
}

namespace mavo::ovmavo::oldformat {

inline constexpr std::size_t kMaxOldCharBytes = 4;
// The font-selection byte every external character of the three-byte form
// answers: one external-character font serves them all.
inline constexpr int kExternalFontSelection = 1;
inline constexpr int kExternalTwoByte = -2;
inline constexpr int kExternalThreeByte = -1;

// A byte that opens a two-cell character of an old line; 0x80 counts too,
// as the older layouts count it.
[[nodiscard]] bool IsOldLineLead(std::uint8_t b);
// Bytes of one old character starting with this byte.
[[nodiscard]] int OldCharLength(std::uint8_t first);
// Converts one old character: 0 for an ordinary character (a failed
// conversion gives a space); -2 or -1 for an external character of the
// two-byte or quoted three-byte form; the font-selection byte for any other
// external character. External characters get a private-use unit.
[[nodiscard]] int ConvertOldChar(std::span<const std::uint8_t> bytes, const platform::TexFontBlock* font,
                                 char16_t& unit);
// A NUL-terminated old name, a space for every character that is not
// ordinary; answers the units written (dest gets a terminating 0 and must
// hold one unit per byte and the terminator).
[[nodiscard]] std::size_t ConvertOldName(std::span<const std::uint8_t> name, char16_t* dest);
// The old bytes of one unit (at most 4) under a font (null: none); copy, when
// given, gets the plain conversion before a symbol is substituted. lost, when
// given, tells whether the unit had no bytes of its own and a space stands
// in for it.
[[nodiscard]] int EncodeUnitToOld(char16_t unit, const platform::TexFontBlock* font,
                                  std::uint8_t (&out)[kMaxOldCharBytes], std::uint8_t* copy = nullptr,
                                  bool* lost = nullptr);
// True for a face whose symbols the older format keeps as they are.
[[nodiscard]] bool IsMarkFont(const platform::TexFontBlock& font);
[[nodiscard]] bool IsOldWordChar(std::span<const std::uint8_t> bytes);

// Sets the size fields from a size word; roundingScale chooses the
// conversion of absolute sizes that rounds through 1/254 units.
void ApplySizeWord(std::uint16_t word, CharAttr& attr, bool roundingScale);
// The size word for attr. bytes (or null) is the old character; a single
// byte with *count 1 may be widened in place to its two-byte form, *count
// becoming 2 (bytes must then have room for two).
[[nodiscard]] std::uint16_t MakeSizeWord(std::uint8_t* bytes, const CharAttr& attr, int* count);
// bytes (empty: none) is the old character the word decorates.
void ApplyDecorationWord(std::span<const std::uint8_t> bytes, std::uint32_t word, CharAttr& attr);
[[nodiscard]] std::uint32_t MakeDecorationWord(const CharAttr& attr);
// The same with the bits of switches 26 and 28.
[[nodiscard]] std::uint32_t MakeDecorationWordEx(const CharAttr& attr);

// The character defaults of a style format as the older format fills unset
// fields from them; each field has its own "none".
struct OldStyleDefaults {
  static constexpr std::int32_t kNoSize = 0x7FFFFFFF;
  static constexpr std::int16_t kNoRotation = static_cast<std::int16_t>(0x8000);
  static constexpr std::int32_t kNoMark = 0x7FFFFFFF;
  static constexpr std::uint8_t kNoByte = 0xFF;
  static constexpr std::int16_t kSameAsClass0 = -2;
  static constexpr std::int16_t kSameAsClass2 = -3;

  std::int32_t size = kNoSize;
  // Per character class c: bits 4c+3 (given) and 4c+2 (on) for switch 26,
  // bits 4c+1 (given) and 4c (on) for switch 28.
  std::uint16_t classMask = 0;
  std::int16_t classFonts[4] = {-1, -1, -1, -1};
  std::int16_t rotation = kNoRotation;
  std::int16_t widthPercent = -1;
  std::int16_t heightPercent = -1;
  std::int32_t mark = kNoMark;
  std::int16_t level = -1;
  std::uint8_t decorations[4] = {kNoByte, kNoByte, kNoByte, kNoByte};  // underline, second, strike, third
  std::int32_t textColour = -1;
  std::int32_t decorationColour = -1;
  std::uint8_t switchBytes[4] = {kNoByte, kNoByte, kNoByte, kNoByte};  // switches 0, 2, 20, 22
};

// The character defaults a style format gives: its size, width and height
// percentages, rotation, class fonts and colours where the format sets
// them. The format keeps no bold or italic per character class, so the
// class mask gives none.
[[nodiscard]] OldStyleDefaults StyleDefaultsOf(const StyleFormatRecord& style);

// Whether switch 26 or 28 of attr is left unset.
[[nodiscard]] bool FontStyleSwitchUnset(const CharAttr& attr);
// Switches 26 and 28, where unset, from an old font's two style flags.
void TakeFontStyleFlags(int first, int second, CharAttr& attr);

// The character class the style's class fonts and mask go by: 3 digits,
// 2 Latin letters and signs, 1 kana, 0 the rest (and the zero unit).
[[nodiscard]] int OldCharClass(char16_t unit);
// Fills the unset fields of attr from the style.
void ApplyStyleDefaults(char16_t unit, const OldStyleDefaults& style, CharAttr& attr);

// Old 3-bit colour codes: 0 none, 1 yellow ... 7 black.
[[nodiscard]] std::uint32_t ColourOfCode(unsigned code);
[[nodiscard]] unsigned CodeOfColour(std::uint32_t colour);

}  // namespace mavo::ovmavo::oldformat
