// The font of the current character: the descriptor handed to the text
// library, the font by script class with its bold and italic variant, and
// the character's effective size.

#include <algorithm>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_fields.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

// Settles fonts by laying partial records over complete ones. A font id is reached by two routes:
// the merged character format, used by GetFontDescriptor and by mode -1, and the layer walk in
// FindCurrentFont. Both end in StyledFont, which swaps in the bold or italic variant. The script
// class of a unit indexes the four-slot font arrays, so these must keep the order Japanese, kana,
// Roman, numerals. GetCurrentFont and GetEffectiveCharSize call SyncCharacter before they read the
// current unit or its direct attributes.
constexpr std::uint16_t kUnsetFont = 0xFFFF;
constexpr std::int32_t kPerMille = 1000;
constexpr std::int32_t kStruckElementFirst = 65;
constexpr std::int32_t kStruckElementLast = 66;

enum ScriptClass { kJapanese, kKana, kRoman, kNumerals };

FontDescriptor DescriptorOf(const CharFormat& f) {
  FontDescriptor d;
  d.charSize = f.charSize;
  d.font = f.singleFont;
  d.styleKey = f.styleKey;
  d.horzRatio = f.horzRatio;
  d.vertRatio = f.vertRatio;
  d.rotation = f.rotation;
  d.baseShift = f.baseShift;
  d.basePosition = f.basePosition;
  d.prohibitDivide = f.prohibitDivide;
  d.charAdjustment = f.charAdjustment;
  d.switch18 = f.switch18;
  d.switch24 = f.switch24;
  d.closeness = f.closeness;
  d.prohibitDivideCopy = f.prohibitDivideCopy;
  d.decorationsPresent = f.decorationsPresent;
  d.baseShiftForm = f.baseShiftForm;
  // A relative shift is per mille of the size.
  if (f.baseShiftForm == 0) d.baseShift = static_cast<std::int16_t>(f.baseShift * f.charSize / kPerMille);
  return d;
}

// Fonts a record gives over the ones there, with the -3 and -2 inheritance.
void PutFonts(std::uint16_t (&fonts)[4], const std::uint16_t (&given)[4]) {
  std::uint16_t resolved[4] = {given[0], given[1], given[2], given[3]};
  for (int i = 0; i < 4; ++i) {
    // Open slots are filled before ResolveScriptFonts runs, so that a slot which inherits from
    // another one finds a complete set.
    if (resolved[i] == kUnsetFont) resolved[i] = fonts[i];
  }
  ResolveScriptFonts(resolved);
  std::copy(std::begin(resolved), std::end(resolved), fonts);
}

template <class R>
void PutRecordFonts(std::uint16_t (&fonts)[4], const R& r) {
  const std::uint16_t given[4] = {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont};
  PutFonts(fonts, given);
}

}  // namespace

// The tests depend on their order: digits lie below 0x0370 and would come out as Roman if they
// were not taken first. Whatever no range claims counts as Japanese, so full-width digits and
// Greek letters do too.
int ScriptClassOf(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return kNumerals;
  if (unit < 0x0370) return kRoman;
  if ((unit >= 0x3041 && unit <= 0x30FF) || (unit >= 0xFF61 && unit <= 0xFF9F)) return kKana;
  return kJapanese;
}

// Both arrays must hold count entries, with records[i] belonging to units[i]. A record that
// already has a font is left alone, and so is one whose class has no style font; its flag then
// stays as it was.
void ApplyClassFonts(const char16_t* units, CharAttr* records, const std::uint16_t (&styleFonts)[4], std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    CharAttr& r = records[i];
    if (r.fontId != kUnsetFont) continue;
    const std::uint16_t font = styleFonts[ScriptClassOf(units[i])];
    if (font == kUnsetFont) continue;
    r.fontId = font;
    r.flags |= kCharAttrMayDiffer;
  }
}

// With both switches unset the font table is not asked at all. If just one is unset it is passed
// as -1. Without a table, or when the lookup fails, the plain font is returned, so the caller gets
// a usable id in either case.
std::uint16_t CTextPart::StyledFont(std::uint16_t font, std::uint8_t bold, std::uint8_t italic) const {
  if (bold == CharFormat::kUnsetSwitch && italic == CharFormat::kUnsetSwitch) return font;
  const int b = bold == CharFormat::kUnsetSwitch ? -1 : bold;
  const int i = italic == CharFormat::kUnsetSwitch ? -1 : italic;
  std::int16_t styled = 0;
  if (!fonts_ || !fonts_->GetStyledFont(static_cast<std::int16_t>(font), b, i, styled)) return font;
  return static_cast<std::uint16_t>(styled);
}

// Returns true when the state has no direct, caller-override or element-override bit; a character
// style alone does not make it false. The style key is replaced after DescriptorOf, which would
// otherwise overwrite it.
bool CTextPart::GetFontDescriptor(FontDescriptor& out) {
  const std::uint16_t state = GetStateBits();
  const CharFormat& f = state ? GetCharFormat() : GetDocCharFormat();
  out = DescriptorOf(f);
  if (charStyle_) out.styleKey = charStyleKey_;
  if (part_rules::IsBreakUnit(unit_)) {
    const std::int32_t type = GetElementType();
    const bool struck = hasDirect_ && type >= kStruckElementFirst && type <= kStruckElementLast;
    // A break unit loses its decoration mark unless it has direct attributes and an element type
    // of 65 or 66.
    if (!struck) out.decorationsPresent = 0;
  }
  const int cls = ScriptClassOf(unit_);
  const std::uint16_t font = (f.flags & CharFormat::kOneFont) ? f.singleFont : f.scriptFont[cls];
  out.font = StyledFont(font, f.scriptSwitchA[cls], f.scriptSwitchB[cls]);
  return (state & (kStateDirect | kStateCallerOverride | kStateElementOverrides)) == 0;
}

// metProportional_ is set at the first proportional font and not reset here, so it tells whether
// one has been met so far.
bool CTextPart::IsProportional(char16_t, std::int16_t font) {
  if (!fonts_ || !fonts_->IsProportionalFont(font)) return false;
  metProportional_ = true;
  return true;
}

std::uint16_t CTextPart::GetCurrentFont(int mode, char16_t& unit) {
  SyncCharacter();
  unit = unit_;
  const int cls = ScriptClassOf(unit_);
  // One answer is kept per script class, valid for the same character generation and mode. Text
  // that alternates between kana and Roman therefore does not push out its own answers.
  FontAnswer& last = lastFonts_[cls];
  if (last.generation == charGeneration_ && last.mode == mode) return last.font;
  const std::uint16_t font = FindCurrentFont(mode, cls);
  last = FontAnswer{charGeneration_, mode, font};
  return font;
}

// Outside mode -1 later layers win: page, area, paragraph style, paragraph record, direct font,
// character style. Bold and italic come from the direct attributes alone on this route.
std::uint16_t CTextPart::FindCurrentFont(int mode, int cls) {
  if (mode == -1) {
    const CharFormat& f = GetCharFormat();
    const std::uint16_t font = (f.flags & CharFormat::kOneFont) ? f.singleFont : f.scriptFont[cls];
    return StyledFont(font, f.scriptSwitchA[cls], f.scriptSwitchB[cls]);
  }
  std::uint16_t fonts[4];
  const CharFormat& page = GetPageCharFormat();
  std::copy(std::begin(page.scriptFont), std::end(page.scriptFont), fonts);
  if (const PageFormatRecord* area = GetAreaFormat()) PutRecordFonts(fonts, *area);
  if (paraStyle_) PutRecordFonts(fonts, *paraStyle_);
  if (hasParaRecord_) {
    std::uint16_t given[4];
    for (int i = 0; i < 4; ++i) given[i] = static_cast<std::uint16_t>(paraProps_->scriptFont[i]);
    PutFonts(fonts, given);
  }
  std::uint16_t font = fonts[cls];
  std::uint8_t bold = CharFormat::kUnsetSwitch, italic = CharFormat::kUnsetSwitch;
  if (hasDirect_) {
    if (charAttr_.fontId != kUnsetFont) font = charAttr_.fontId;
    const int b = part_rules::StyleSwitch(part_rules::Switch(charAttr_, part_rules::kBoldBits));
    const int i = part_rules::StyleSwitch(part_rules::Switch(charAttr_, part_rules::kItalicBits));
    if (b >= 0) bold = static_cast<std::uint8_t>(b);
    if (i >= 0) italic = static_cast<std::uint8_t>(i);
  }
  if (charStyle_) {
    // Starting from unset slots shows whether the character style gives a font for this class; if
    // not, the font found so far stands.
    std::uint16_t styleFonts[4] = {kUnsetFont, kUnsetFont, kUnsetFont, kUnsetFont};
    PutRecordFonts(styleFonts, *charStyle_);
    if (styleFonts[cls] != kUnsetFont) font = styleFonts[cls];
  }
  return StyledFont(font, bold, italic);
}

// With kOneFont set, the four slots get the same font, styled by the switches of slot 0. The
// descriptor itself keeps the unstyled single font.
void CTextPart::GetScriptFonts(FontDescriptor& descriptor, std::uint16_t (&fonts)[4]) {
  const CharFormat& f = GetStateBits() ? GetParaCharFormat() : GetDocCharFormat();
  descriptor = DescriptorOf(f);
  for (int i = 0; i < 4; ++i) {
    fonts[i] = (f.flags & CharFormat::kOneFont) ? StyledFont(f.singleFont, f.scriptSwitchA[0], f.scriptSwitchB[0])
                                                : StyledFont(f.scriptFont[i], f.scriptSwitchA[i], f.scriptSwitchB[i]);
  }
}

// A direct size of 0 means none is given. A size from the direct attributes or the character style
// also marks the layout as irregular, which a size from the merged format does not. Halving drops
// the remainder: 21 gives 10.
std::int32_t CTextPart::GetEffectiveCharSize(bool half) {
  SyncCharacter();
  std::int32_t size = 0;
  if (hasDirect_ && charAttr_.charSize != 0) {
    size = charAttr_.charSize;
    layoutState_ |= kIrregularChar;
  } else if (charStyle_ && IntSet(charStyle_->CharSize)) {
    size = part_rules::RecordCharSize(charStyle_->CharSize);
    layoutState_ |= kIrregularChar;
  } else {
    size = GetCharFormat().charSize;
  }
  return half ? size / 2 : size;
}

}  // namespace mavo::ovmavo
