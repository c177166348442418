#pragma once
// Equality and copy rules of the style records: fonts compare by the font
// they name, printer blocks of named page styles by the printer they name, tab
// entries up to the tab count, and ExtByte1 follows Wordwrap on every copy.

#include <cstdint>

namespace mavo::ovmavo {

class CFontTable;
class CTextStoreTable;
struct StyleFormatRecord;
struct PageStyleRecord;
struct DocumentPageStyleRecord;
struct FrameTextLayout;

inline constexpr int kFontIdCount = 4;

// Ids with bit 15 clear name fonts of the table and are equal when their
// information blocks are; other ids compare as numbers. A font that cannot be
// fetched makes them unequal.
[[nodiscard]] bool CompareFontIds(const std::uint16_t (&a)[kFontIdCount], const std::uint16_t (&b)[kFontIdCount],
                    const CFontTable* fonts);
// Equal when the print manager names the same printer for both blocks.
[[nodiscard]] bool ComparePrinterBlocks(const std::uint8_t* a, const std::uint8_t* b);

// Fonts are compared through the document's font table.
[[nodiscard]] bool CompareStyleFormats(const StyleFormatRecord& a, const StyleFormatRecord& b, const CFontTable* fonts);
// Decoration entry 0 does not count.
[[nodiscard]] bool CompareListPageStyles(const PageStyleRecord& a, const PageStyleRecord& b, const CFontTable* fonts);

// All nine decorations and the whole printer block count, and the text of
// decoration entry 0 is compared through the document's text stores; the store
// numbers themselves name where texts live and do not count. Without a store table only records naming the
// same entry-0 store can be equal.
[[nodiscard]] bool CompareDocumentPageStyles(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b,
                               const CFontTable* fonts, const CTextStoreTable* texts);

void CopyStyleFormatRecord(StyleFormatRecord& dst, const StyleFormatRecord& src);
void CopyListPageStyleRecord(PageStyleRecord& dst, const PageStyleRecord& src);
void CopyFrameTextLayout(FrameTextLayout& dst, const FrameTextLayout& src);

// Applies a font change to a four-id set: 0xFFFF keeps an id, 0xFFFE makes
// the third the new first, 0xFFFD makes the fourth the new third; the second
// is never touched.
void MergeFontIdChange(std::uint16_t (&ids)[kFontIdCount], const std::uint16_t (&change)[kFontIdCount]);

}  // namespace mavo::ovmavo
