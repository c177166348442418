#pragma once
// A symbol typed by its character code in a font: the code's bytes become
// one text unit of the font's character set, which goes in at the caret as
// typed input does, with the font in its attribute record.

#include <array>
#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

class CEditCaret;
class CFontTable;
class CTextInput;

namespace symbol_input {

inline constexpr std::int32_t kNoSymbol = 0x010101F6;

// The code's bytes, high byte first: one below 256, two below 0x10000, else
// the low three. Answers how many.
[[nodiscard]] int SplitCode(std::uint32_t code, std::array<std::uint8_t, 3>& bytes);
// The unit bytes name in a character set; false when they name none.
[[nodiscard]] bool UnitOfBytes(std::uint8_t charSet, const std::uint8_t* bytes, int count, char16_t& unit);

// Types the symbol at the caret in the font of an id or of a name: 0, the
// input's result code when it refuses, or kNoSymbol when no symbol can be
// made. inserted, when given, receives the unit that went in.
[[nodiscard]] std::int32_t InsertByFontId(CTextInput& input, CEditCaret& caret, CFontTable& fonts, std::int32_t font,
                                          std::uint32_t code, char16_t* inserted = nullptr);
[[nodiscard]] std::int32_t InsertByFontName(CTextInput& input, CEditCaret& caret, CFontTable& fonts,
                                            std::u16string_view name, std::uint32_t code, char16_t* inserted = nullptr);

// The code a macro records for a symbol typed by its code: one or two bytes
// as they are, three when the first is 28 (0x1C0000 + the other two); -1
// when the symbol has no such code.
[[nodiscard]] std::int32_t RecordedCode(std::uint32_t code);

}  // namespace symbol_input
}  // namespace mavo::ovmavo
