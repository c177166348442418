#include "editor-control/attributes/style_record_compare.h"

#include <algorithm>
#include <memory>
#include <span>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kNotATableFont = 0x8000;
constexpr std::uint16_t kKeepId = 0xFFFF;
constexpr std::uint16_t kFromThird = 0xFFFE;
constexpr std::uint16_t kFromFourth = 0xFFFD;

template <class R>
void FontIdsOf(const R& r, std::uint16_t (&ids)[kFontIdCount]) {
  ids[0] = r.JapaneseFont;
  ids[1] = r.KanaFont;
  ids[2] = r.RomanFont;
  ids[3] = r.NumericFont;
}

template <class R>
bool SameFonts(const R& a, const R& b, const CFontTable* fonts) {
  std::uint16_t ia[kFontIdCount];
  std::uint16_t ib[kFontIdCount];
  FontIdsOf(a, ia);
  FontIdsOf(b, ib);
  return CompareFontIds(ia, ib, fonts);
}

// Makes b's fonts a's when they name the same fonts, so that plain equality
// can judge the rest.
template <class R>
bool MatchFonts(const R& a, R& b, const CFontTable* fonts) {
  if (!SameFonts(a, b, fonts)) return false;
  b.JapaneseFont = a.JapaneseFont;
  b.KanaFont = a.KanaFont;
  b.RomanFont = a.RomanFont;
  b.NumericFont = a.NumericFont;
  return true;
}

// Tab entries past the tab count do not count.
template <class R>
void MatchUnusedTabs(const R& a, R& b) {
  if (a.TabCount != b.TabCount) return;
  for (int i = UsedTabCount(a); i < kMaxTabStops; ++i) {
    b.TabKinds[i] = a.TabKinds[i];
    b.TabPositions[i] = a.TabPositions[i];
  }
}


// The document's own tab stops, likewise up to their count.
void MatchUnusedDocumentTabs(const DocumentPageStyleRecord& a, DocumentPageStyleRecord& b) {
  if (a.DocTabCount != b.DocTabCount) return;
  const int used = a.DocTabCount > kMaxTabStops ? kMaxTabStops : a.DocTabCount;
  std::copy(std::begin(a.DocTabPositions) + used, std::end(a.DocTabPositions), std::begin(b.DocTabPositions) + used);
}

constexpr std::int32_t kTextRunUnits = 256;

// Equal lengths and, run by run, the same units and character records.
bool SameStoreText(CTextStore& a, CTextStore& b) {
  const std::int32_t count = a.Count();
  if (count != b.Count()) return false;
  auto unitsA = std::make_unique<char16_t[]>(kTextRunUnits);
  auto unitsB = std::make_unique<char16_t[]>(kTextRunUnits);
  auto recordsA = std::make_unique<CharAttr[]>(kTextRunUnits);
  auto recordsB = std::make_unique<CharAttr[]>(kTextRunUnits);
  for (std::int32_t pos = 0; pos < count; pos += kTextRunUnits) {
    const std::int32_t run = std::min(kTextRunUnits, count - pos);
    if (a.ReadUnitsAndCharAttrs(pos, run, unitsA.get(), recordsA.get()) != run) return false;
    if (b.ReadUnitsAndCharAttrs(pos, run, unitsB.get(), recordsB.get()) != run) return false;
    if (!std::equal(unitsA.get(), unitsA.get() + run, unitsB.get())) return false;
    if (!std::equal(recordsA.get(), recordsA.get() + run, recordsB.get())) return false;
  }
  return true;
}

// One store is the same text; otherwise both must be found and hold the same.
bool SameDecorationText(std::uint16_t a, std::uint16_t b, const CTextStoreTable* texts) {
  if (a == b) return true;
  if (!texts || a == kNoTextStore || b == kNoTextStore) return false;
  CTextStore* storeA = nullptr;
  CTextStore* storeB = nullptr;
  if (!texts->FindStore(a, storeA) || !texts->FindStore(b, storeB)) return false;
  return SameStoreText(*storeA, *storeB);
}

}  // namespace

bool CompareFontIds(const std::uint16_t (&a)[kFontIdCount], const std::uint16_t (&b)[kFontIdCount],
                    const CFontTable* fonts) {
  for (int i = 0; i < kFontIdCount; ++i) {
    const bool tableFonts = (a[i] & kNotATableFont) == 0 && (b[i] & kNotATableFont) == 0;
    if (!tableFonts) {
      if (a[i] != b[i]) return false;
      continue;
    }
    if (a[i] == b[i]) continue;
    platform::TexFontBlock ia;
    platform::TexFontBlock ib;
    if (!fonts || !fonts->GetFontInfoBlock(static_cast<std::int16_t>(a[i]), ia) ||
        !fonts->GetFontInfoBlock(static_cast<std::int16_t>(b[i]), ib) || ia != ib) {
      return false;
    }
  }
  return true;
}

bool ComparePrinterBlocks(const std::uint8_t* a, const std::uint8_t* b) {
  platform::PaperInfo ia;
  platform::PaperInfo ib;
  // an unreadable block compares by its empty name
  static_cast<void>(platform::GetPaperInfo(std::span<const std::uint8_t, kPrinterBlockSize>(a, kPrinterBlockSize), ia));
  // an unreadable block compares by its empty name
  static_cast<void>(platform::GetPaperInfo(std::span<const std::uint8_t, kPrinterBlockSize>(b, kPrinterBlockSize), ib));
  return ia.printerName == ib.printerName;
}

bool CompareStyleFormats(const StyleFormatRecord& a, const StyleFormatRecord& b, const CFontTable* fonts) {
  StyleFormatRecord other = b;
  other.ExtByte1 = a.ExtByte1;
  MatchUnusedTabs(a, other);
  return MatchFonts(a, other, fonts) && a == other;
}

bool CompareListPageStyles(const PageStyleRecord& a, const PageStyleRecord& b, const CFontTable* fonts) {
  auto other = std::make_unique<PageStyleRecord>(b);
  if (!ComparePrinterBlocks(a.PrinterBlock, b.PrinterBlock)) return false;
  std::copy(std::begin(a.PrinterBlock), std::end(a.PrinterBlock), std::begin(other->PrinterBlock));
  other->Attrs.ExtByte1 = a.Attrs.ExtByte1;
  MatchUnusedTabs(a.Attrs, other->Attrs);
  if (!MatchFonts(a.Attrs, other->Attrs, fonts)) return false;
  other->Decorations[0] = a.Decorations[0];
  for (int i = 1; i < kDecorationCount; ++i) {
    if (!MatchFonts(a.Decorations[i], other->Decorations[i], fonts)) return false;
  }
  if (!MatchFonts(a.FormatPart, other->FormatPart, fonts)) return false;
  return a == *other;
}

bool CompareDocumentPageStyles(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b,
                               const CFontTable* fonts, const CTextStoreTable* texts) {
  // The printer block counts whole: a page setup that changes only the paper
  // (or its orientation) of the same printer is still a change to keep.
  if (!ComparePrinterBlocks(a.PrinterBlock, b.PrinterBlock)) return false;
  auto other = std::make_unique<DocumentPageStyleRecord>(b);
  other->ExtByte1 = a.ExtByte1;
  MatchUnusedTabs(a, *other);
  MatchUnusedDocumentTabs(a, *other);
  if (!MatchFonts(a, *other, fonts)) return false;
  for (int i = 0; i < kDecorationCount; ++i) {
    if (!MatchFonts(a.Decorations[i], other->Decorations[i], fonts)) return false;
    other->Decorations[i].StoreNumber = a.Decorations[i].StoreNumber;
  }
  other->TenthStore = a.TenthStore;
  if (!MatchFonts(a.FormatPart, other->FormatPart, fonts)) return false;
  if (!(a == *other)) return false;
  return SameDecorationText(a.Decorations[0].StoreNumber, b.Decorations[0].StoreNumber, texts);
}

void CopyStyleFormatRecord(StyleFormatRecord& dst, const StyleFormatRecord& src) {
  if (&dst == &src) return;
  dst = src;
  dst.ExtByte1 = src.Wordwrap;
}

void CopyListPageStyleRecord(PageStyleRecord& dst, const PageStyleRecord& src) {
  if (&dst == &src) return;
  dst = src;
  dst.Attrs.ExtByte1 = src.Attrs.Wordwrap;
}

void CopyFrameTextLayout(FrameTextLayout& dst, const FrameTextLayout& src) {
  if (&dst == &src) return;
  dst = src;
  dst.ExtByte1 = src.Wordwrap;
}

void MergeFontIdChange(std::uint16_t (&ids)[kFontIdCount], const std::uint16_t (&change)[kFontIdCount]) {
  if (change[0] != kKeepId) ids[0] = change[0];
  if (change[2] == kFromThird) {
    ids[2] = ids[0];
  } else if (change[2] != kKeepId) {
    ids[2] = change[2];
  }
  if (change[3] == kFromFourth) {
    ids[3] = ids[2];
  } else if (change[3] != kFromThird && change[3] != kKeepId) {
    ids[3] = change[3];
  }
}

}  // namespace mavo::ovmavo
