// The style table's share of finding the fonts a document uses: every
// record it holds names four fonts of its own format, and page styles add
// their format part and their decorations.

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/style_record_fonts.h"

#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

// Any record with the four font fields of a format.
template <class Record>
bool MarkFormatFonts(CFontTable& fonts, const Record& r) {
  // The ids go to the font table as signed 16-bit values, although the records hold them unsigned,
  // and all four in one call, so the answer covers the record as a whole.
  const std::int16_t ids[4] = {static_cast<std::int16_t>(r.JapaneseFont), static_cast<std::int16_t>(r.KanaFont),
                               static_cast<std::int16_t>(r.RomanFont), static_cast<std::int16_t>(r.NumericFont)};
  // A true answer means no font is left to mark. The callers above this one pass it straight up
  // and stop looking.
  return fonts.MarkUsedFonts(ids, 4);
}

bool MarkDecorationFonts(CFontTable& fonts, const PageDecorationEntry (&entries)[kDecorationCount]) {
  for (const PageDecorationEntry& entry : entries) {
    // Stops at the first true, since further entries could not mark anything new.
    if (MarkFormatFonts(fonts, entry)) return true;
  }
  return false;
}

}  // namespace

bool MarkStyleFormatFonts(CFontTable& fonts, const StyleFormatRecord& record) {
  return MarkFormatFonts(fonts, record);
}

bool MarkPageStyleFonts(CFontTable& fonts, const DocumentPageStyleRecord& r) {
  // The order of the three parts does not matter for the result. The || only saves work once the
  // table reports that every font is marked.
  return MarkFormatFonts(fonts, r) || MarkFormatFonts(fonts, r.FormatPart) ||
         MarkDecorationFonts(fonts, r.Decorations);
}

bool MarkListPageStyleFonts(CFontTable& fonts, const PageStyleRecord& r) {
  return MarkFormatFonts(fonts, r.Attrs) || MarkFormatFonts(fonts, r.FormatPart) ||
         MarkDecorationFonts(fonts, r.Decorations);
}

bool CStyleTable::MarkUsedFonts() const {
  // Without a font table there is nothing to mark, and false also tells the caller that unmarked
  // fonts may remain.
  if (!fonts_) return false;
  CFontTable& fonts = *fonts_;
  if (MarkPageStyleFonts(fonts, document_)) return true;
  for (const auto& style : pageStyles_) {
    if (MarkListPageStyleFonts(fonts, style->record)) return true;
  }
  for (const auto& format : styleFormats_) {
    if (MarkStyleFormatFonts(fonts, format->record)) return true;
  }
  return false;
}

bool CStyleTable::HasUnavailableStyleFormatFont() const {
  // Ids with the top bit set are skipped below without a lookup: 0x8003 & 0x8000 is not zero,
  // while 0x0003 goes on to the font table.
  constexpr std::uint16_t kNotAFont = 0x8000;
  constexpr int kResolveMode = 1;
  if (!fonts_) return false;
  for (const auto& format : styleFormats_) {
    const StyleFormatRecord& r = format->record;
    for (const std::uint16_t id : {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont}) {
      platform::TexFontBlock font;
      platform::TexFontBlock offered;
      // An id the font table cannot describe is passed over too, so it never counts as
      // unavailable.
      if ((id & kNotAFont) || !fonts_->GetLogFont(static_cast<std::int16_t>(id), font)) continue;
      // One font that cannot be resolved settles the answer. The offered replacement is not used
      // here, only whether the call succeeded.
      if (!platform::TexResolveFont(font, kResolveMode, &offered)) return true;
    }
  }
  return false;
}

// Marks the four fonts of this one frame layout and does not walk the table's own styles.
bool CStyleTable::MarkUsedFonts(const FrameTextLayout& frameLayout) const {
  return fonts_ && MarkFormatFonts(*fonts_, frameLayout);
}

}  // namespace mavo::ovmavo
