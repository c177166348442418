#pragma once
// Marking in the font table the fonts a style record names: its own format,
// and for page styles the format part and the nine decorations. Each answers
// true as soon as every font of the table is marked.

namespace mavo::ovmavo {

class CFontTable;
struct StyleFormatRecord;
struct PageStyleRecord;
struct DocumentPageStyleRecord;

[[nodiscard]] bool MarkStyleFormatFonts(CFontTable& fonts, const StyleFormatRecord& record);
[[nodiscard]] bool MarkListPageStyleFonts(CFontTable& fonts, const PageStyleRecord& record);
[[nodiscard]] bool MarkPageStyleFonts(CFontTable& fonts, const DocumentPageStyleRecord& record);

}  // namespace mavo::ovmavo
