#pragma once
// How wide a line is and how wide the ruled-line row on it is, for the
// checks that refuse a ruled table on lines narrower than it.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// The characters a line of the paragraph holding a line may take, as its
// area, page style and paragraph format give it; -1 when the text is on no
// line or the document gives no text part.
[[nodiscard]] std::int32_t AreaLineLength(CEditText& text, std::int32_t line);

// The width in half-width cells of the ruled-line row that a line of the
// text's current part holds; 0 when the line holds none.
[[nodiscard]] std::int32_t RuledRowHalfCells(CEditText& text, std::int32_t line);

}  // namespace mavo::ovmavo
