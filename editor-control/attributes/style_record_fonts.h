#pragma once
// Marking in the font table the fonts a style record names: its own format,
// and for page styles the format part and the nine decorations. Each answers
// true as soon as every font of the table is marked.

#include <cstdint>

namespace mavo::ovmavo {

class CFontTable;
class CTransferFontMap;
struct StyleFormatRecord;
struct PageStyleRecord;
struct DocumentPageStyleRecord;

[[nodiscard]] bool MarkStyleFormatFonts(CFontTable& fonts, const StyleFormatRecord& record);
[[nodiscard]] bool MarkListPageStyleFonts(CFontTable& fonts, const PageStyleRecord& record);
[[nodiscard]] bool MarkPageStyleFonts(CFontTable& fonts, const DocumentPageStyleRecord& record);

// The four font numbers of a format after a paste or an insertion: each
// number of the other document's table (top bit clear) becomes the number
// the map gives; numbers with the top bit set name no font of a table.
void RemapFormatFonts(std::uint16_t& japanese, std::uint16_t& kana, std::uint16_t& roman, std::uint16_t& numeric,
                      const CTransferFontMap& fonts);
template <typename Format>
void RemapFormatFonts(Format& format, const CTransferFontMap& fonts) {
  RemapFormatFonts(format.JapaneseFont, format.KanaFont, format.RomanFont, format.NumericFont, fonts);
}
// A named page style's own format, its format part and its nine decorations.
void RemapListPageStyleFonts(PageStyleRecord& record, const CTransferFontMap& fonts);

}  // namespace mavo::ovmavo
