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
}

namespace mavo::ovmavo::oldformat {

inline constexpr std::size_t kMaxOldCharBytes = 4;
// The font-selection byte every external character of the three-byte form
// answers: one external-character font serves them all.
inline constexpr int kExternalFontSelection = 1;
inline constexpr int kExternalTwoByte = -2;
inline constexpr int kExternalThreeByte = -1;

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
// given, gets the plain conversion before a symbol is substituted.
[[nodiscard]] int EncodeUnitToOld(char16_t unit, const platform::TexFontBlock* font,
                                  std::uint8_t (&out)[kMaxOldCharBytes], std::uint8_t* copy = nullptr);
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

// Old 3-bit colour codes: 0 none, 1 yellow ... 7 black.
[[nodiscard]] std::uint32_t ColourOfCode(unsigned code);
[[nodiscard]] unsigned CodeOfColour(std::uint32_t colour);

}  // namespace mavo::ovmavo::oldformat
