#pragma once
// Where a footnote's text lies in the footnote store: from after the
// carriage return before the footnote's type 15 element through the return
// after it; the line feeds between are the text's own lines.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;

// [start, end) of footnote id's text; false when the store holds none.
[[nodiscard]] bool FindFootnoteText(CTextStore& footnotes, std::uint16_t id, std::int32_t& start, std::int32_t& end);

// The id of the type 15 element that closes the footnote texts of a store.
inline constexpr std::uint16_t kFootnoteTextsEndId = 0xFFFF;

// Where a text goes after every footnote's: at the closing element, or
// before the end unit of a store that has none.
[[nodiscard]] std::int32_t FootnoteTextsEnd(CTextStore& footnotes);

}  // namespace mavo::ovmavo
