/*
 * Converts between a page setup's font numbers and the names shown for them. The three special
 * choices are settled before the document's font table is asked, so they work without an entry
 * there. LookupPageFont can also add a font to that table, so it is more than a query.
 */
#include "editor-control/styles/page_fonts.h"

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

namespace {

namespace dd = document_defaults;

constexpr std::u16string_view kBoldItalic = u",太字 斜体";
constexpr std::u16string_view kItalic = u",斜体";
constexpr std::u16string_view kBold = u",太字";

}  // namespace

std::u16string PageFontName(CFontTable* fonts, std::uint16_t font) {
  switch (font) {
    case kStandardFont: return std::u16string(dd::kStandardFontName);
    case kSameAsJapaneseFont: return std::u16string(dd::kSameAsJapaneseName);
    case kSameAsRomanFont: return std::u16string(dd::kSameAsRomanName);
    default: break;
  }
  std::u16string name;
  const auto id = static_cast<std::int16_t>(font);
  if (!fonts || !fonts->GetFaceName(id, name)) return {};
  const std::uint32_t style = fonts->GetFaceStyleCode(id);
  const bool bold = (style & platform::kTexStyleBold) != 0;
  const bool italic = (style & platform::kTexStyleItalic) != 0;
  // Both bits are tested together first, because either single test would also match and drop the
  // other word.
  if (bold && italic) return name + std::u16string(kBoldItalic);
  if (italic) return name + std::u16string(kItalic);
  if (bold) return name + std::u16string(kBold);
  return name;
}

bool LookupPageFont(CFontTable& fonts, std::u16string_view name, int kind, std::uint16_t& out) {
  if (name == dd::kStandardFontName) return out = kStandardFont, true;
  if (name == dd::kSameAsJapaneseName) return out = kSameAsJapaneseFont, true;
  if (name == dd::kSameAsRomanName) return out = kSameAsRomanFont, true;
  std::int16_t id = -1;
  if (fonts.FindFontByName(name, id)) {
    out = static_cast<std::uint16_t>(id);
    return true;
  }
  // The kind matters only from here on: a kind out of range still finds special names and fonts in
  // the table, but cannot bring in a new one.
  if (kind < kPageFontJapanese || kind > kPageFontAny) return false;
  platform::TexFontBlock block;
  if (!platform::TexResolveFontSpec(name, platform::kTexStyleByName, &block)) return false;
  // The slots count from the Japanese one at 0.
  if (!CEditAttrText::FontSuitsKind(block, kind - kPageFontJapanese)) return false;
  // Registering comes after the fit test, so an unsuitable face is not added to the table, and out
  // is written only once the font has its number.
  if (!fonts.RegisterFont(id, block)) return false;
  out = static_cast<std::uint16_t>(id);
  return true;
}

}  // namespace mavo::ovmavo
