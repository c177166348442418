#pragma once
// The blanks a paragraph's alignment takes away first: spaces, ideographic
// spaces, tabs and unit 5 at the end of a span that carry no character
// attributes of their own, so that aligned text is placed by its last
// visible character.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// Deletes the blanks from the end of the units first..last backwards,
// stopping at the first other unit. keepBreak: a line break ending the span
// stays and the blanks before it go; without it such a span loses nothing.
// Answers the units deleted.
[[nodiscard]] std::int32_t TrimTrailingBlanks(CEditText& text, std::int32_t first, std::int32_t last, bool keepBreak);
// The same for the text of every cell of a line of the current part that is a
// ruled-line row, from its last cell to its first.
[[nodiscard]] std::int32_t TrimCellTrailingBlanks(CEditText& text, std::int32_t line);

}  // namespace mavo::ovmavo
