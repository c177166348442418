#pragma once
// Where a footnote's text lies in the footnote store: from after the
// carriage return before the footnote's type 15 element through the return
// after it; the line feeds between are the text's own lines.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

class CElementEditor;
class CTextStore;
struct CharAttr;

// [start, end) of footnote id's text; false when the store holds none.
[[nodiscard]] bool FindFootnoteText(CTextStore& footnotes, std::uint16_t id, std::int32_t& start, std::int32_t& end);

// The id of the type 15 element that closes the footnote texts of a store.
inline constexpr std::uint16_t kFootnoteTextsEndId = 0xFFFF;

// Where a text goes after every footnote's: at the closing element, or
// before the end unit of a store that has none.
[[nodiscard]] std::int32_t FootnoteTextsEnd(CTextStore& footnotes);

// The two elements a new footnote is made of, as the footnote insert makes
// them wherever the footnote comes from: each carries the link id and one
// part showing text (the mark's number, the note's number before its text).
// The units inserted; 0 when nothing was.
//
// The mark (type 14) at pos of the editor's text.
[[nodiscard]] std::int32_t InsertFootnoteMark(CElementEditor& body, std::int32_t pos, char16_t link,
                                              std::u16string_view shown, const CharAttr& record);
// The note's paragraph at pos of the footnote store: its head (type 15)
// with headRecord, then the return that ends the note with record; the
// note's own text goes between the two.
[[nodiscard]] std::int32_t InsertFootnoteParagraph(CElementEditor& notes, CTextStore& store, std::int32_t pos,
                                                   char16_t link, std::u16string_view shown,
                                                   const CharAttr& headRecord, const CharAttr& record);

}  // namespace mavo::ovmavo
