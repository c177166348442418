#pragma once
// The search marks: private-use characters that stand for pattern elements
// in the text of a search dialog, each allowed from a level of the dialog
// on, and the conversions between marked texts and the editor's pattern
// syntax. The marks pass through every conversion untouched.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mavo::mavolib {

struct SearchMark {
  char16_t code;
  std::int32_t level;         // the dialog level from which it is offered
  const char16_t* listText;   // the list's text after the mark; null: never listed
  const char16_t* escape;     // what the pattern syntax writes for it
  std::int32_t key;           // the key that types it with shift state 2; 0: none
};

inline constexpr std::size_t kSearchMarkCount = 13;
inline constexpr char16_t kFirstSearchMark = 0xFA73;
inline constexpr char16_t kLineEndMark = 0xFA73;
inline constexpr char16_t kTabMark = 0xFA7A;
inline constexpr char16_t kAnyCharacterMark = 0xFA7B;

[[nodiscard]] std::span<const SearchMark> SearchMarks();
// The mark's row, or null for any other character.
[[nodiscard]] const SearchMark* FindSearchMark(char16_t c);
// 0 for a character that is no mark.
[[nodiscard]] std::int32_t SearchMarkLevel(char16_t c);

// The marked text in the editor's pattern syntax (backslashes doubled).
[[nodiscard]] std::u16string ConvertFormula(std::u16string_view text);
// The text cut before its first mark above the level.
[[nodiscard]] std::u16string CutBeforeMarkAbove(std::u16string_view text, std::int32_t level);
// Line feeds and tabs as their marks.
[[nodiscard]] std::u16string ControlsAsMarks(std::u16string_view text);
// False when the replace text uses the any-character mark more often than
// the search text.
[[nodiscard]] bool ReplaceTextAcceptable(std::u16string_view search, std::u16string_view replace);

// Binds CONVERTFORMULA, SRC_DEL_FUNCTION, SRC_CNV_2UNI and SRC_CHK_RSTRING.
void BindSearchMarkFunctions();

}  // namespace mavo::mavolib
