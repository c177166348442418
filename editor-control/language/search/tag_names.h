#pragma once
// The names under which tags and elements embedded in the text are searched,
// as string-table ids, and their texts.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

inline constexpr std::uint16_t kTagNameUndefined = 221;
inline constexpr std::uint16_t kTagNameIndexList2 = 222;
inline constexpr std::uint16_t kTagNameIndexList = 223;
inline constexpr std::uint16_t kTagNameCorrectionInsert2 = 229;
inline constexpr std::uint16_t kTagNameCorrectionDelete2 = 230;
inline constexpr std::uint16_t kTagNameCorrectionInsert = 250;
inline constexpr std::uint16_t kTagNameCorrectionDelete = 251;
inline constexpr std::uint16_t kTagNameIndent = 272;
inline constexpr std::uint16_t kTagNameIndentStart = 273;
inline constexpr std::uint16_t kTagNameIndentEnd = 274;
inline constexpr std::uint16_t kTagNameRecalculation = 275;

// Tag kinds named by the table.
inline constexpr std::uint16_t kTagKindElement = 0;
inline constexpr std::uint16_t kTagKindParagraph = 16;
inline constexpr std::uint16_t kTagKindPageControl = 32;

// The table row of (kind, code); 221 when none.
[[nodiscard]] std::uint16_t LookUpTagName(std::uint16_t kind, std::uint16_t code);
// The text of a string id, at most 20 characters; empty for an id without one.
[[nodiscard]] std::u16string LoadTagName(std::uint16_t id);
// Ids 223-228: tags that stand at a column of their own.
[[nodiscard]] bool IsColumnTagName(std::u16string_view name);

}  // namespace mavo::ovmavo
