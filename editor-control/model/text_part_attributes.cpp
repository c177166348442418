// Attribute resolution of a text part: the merged character formats by level
// and the paragraph attributes with the source each was found at.

#include <algorithm>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_fields.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/paragraphs/para_props.h"

namespace mavo::ovmavo {
namespace {

// The values index formats_ and number the bits of formatValid_. Each level starts as a copy of
// the level before it and lays its own values on top, so their order is also the order of
// precedence: what a later level gives replaces what an earlier one gave.
enum FormatLevel { kDocLevel, kPageLevel, kStyleLevel, kParaLevel, kCharLevel };

// The three values sit at the top of the 16-bit range so that one comparison, at or above
// kSameAsRoman, finds every entry that is not a real font number. The last two are references to
// another entry of the same array of four.
constexpr std::uint16_t kUnsetFont = 0xFFFF;
constexpr std::uint16_t kSameAsJapanese = 0xFFFE;
constexpr std::uint16_t kSameAsRoman = 0xFFFD;

using part_rules::IsBreakUnit;
using part_rules::kPerMilleOfPercent;
using part_rules::kRegularRatioStep;
using part_rules::TriState;

bool IsByteSet(std::uint8_t v) { return ByteSet(v); }

// Merges a record's fonts over those already in the format. With inherited fonts 5, 5, 7, 7 and a
// record giving only 9 for Roman, the result is 5, 5, 9, 7. If the record also gives 0xFFFD for
// the numerals, they become 9 too.
template <class R>
void ApplyFonts(CharFormat& f, const R& r) {
  // The positions matter: ResolveScriptFonts takes entry 0 as the Japanese font and entry 2 as the
  // Roman one.
  const std::uint16_t fonts[4] = {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (fonts[i] == kUnsetFont) continue;
    f.scriptFont[i] = fonts[i];
    any = true;
  }
  // A record without fonts leaves the flag and the single font exactly as the level below set
  // them.
  if (!any) return;
  // References are resolved at the level that gives them. Entries inherited as real numbers do not
  // follow a Roman or Japanese font that a higher level changes later.
  ResolveScriptFonts(f.scriptFont);
  // The flag is worked out from the merged four, not from the record, since one new font can
  // either break or restore uniformity. singleFont is set in both cases, so readers need kOneFont
  // to know whether it speaks for all scripts.
  f.flags = IsSingleFont(f.scriptFont) ? f.flags | CharFormat::kOneFont : f.flags & ~CharFormat::kOneFont;
  f.singleFont = f.scriptFont[0];
}

// The size, ratio, rotation, base and font fields any format record gives.
template <class R>
void ApplyFormatFields(CharFormat& f, const R& r, bool layout) {
  // Every field is tested before it is copied, because a value that is not given must let the
  // lower level show through.
  if (ByteSet(r.CharSwitchA)) f.switch18 = r.CharSwitchA;
  if (ByteSet(r.BasePosition)) f.basePosition = r.BasePosition;
  // The shift needs both its kind and its value. The bit pattern 0x8000, which is -32768 in a
  // signed 16-bit field, marks a shift or an angle that is not given, so 0 stays usable as a real
  // value.
  if (ByteSet(r.BaseShiftKind) && r.BaseShift != static_cast<std::int16_t>(0x8000)) {
    f.baseShiftForm = r.BaseShiftKind == 0 ? 0 : 1;
    // The form chooses the unit, so it has to be set first: form 0 is scaled by
    // kPerMilleOfPercent, form 1 is stored as the record has it.
    f.baseShift = static_cast<std::int16_t>(f.baseShiftForm == 0 ? r.BaseShift * kPerMilleOfPercent : r.BaseShift);
  }
  if (r.RotateAngle != static_cast<std::int16_t>(0x8000)) {
    f.rotation = static_cast<std::int16_t>(r.RotateAngle * kPerMilleOfPercent);
  }
  // When layout is set, any size given marks the format irregular, even one equal to the inherited
  // size. A horizontal ratio does so only when it is not a multiple of kRegularRatioStep, and a
  // vertical ratio does not mark it.
  if (IntSet(r.CharSize)) {
    f.charSize = part_rules::RecordCharSize(r.CharSize);
    if (layout) f.flags |= CharFormat::kIrregular;
  }
  if (U16Set(r.CharHRatio)) {
    f.horzRatio = static_cast<std::uint16_t>(r.CharHRatio * kPerMilleOfPercent);
    if (layout && r.CharHRatio % kRegularRatioStep != 0) f.flags |= CharFormat::kIrregular;
  }
  if (U16Set(r.CharVRatio)) f.vertRatio = static_cast<std::uint16_t>(r.CharVRatio * kPerMilleOfPercent);
  ApplyFonts(f, r);
}

// What a style format adds to the fields every format record gives.
void ApplyStyleFormat(CharFormat& f, const StyleFormatRecord& style, bool layout) {
  // The common fields go through the shared template, so a style follows the same tests for values
  // not given as a page record does.
  ApplyFormatFields(f, style, layout);
  if (ByteSet(style.CharSwitchB)) f.switch24 = style.CharSwitchB;
  if (ByteSet(style.ProhibitDivide)) f.prohibitDivide = f.prohibitDivideCopy = style.ProhibitDivide;
  if (ByteSet(style.CharAdjustment)) f.charAdjustment = style.CharAdjustment;
  // Only the presence of a decoration is noted here, not its value. The paragraph getters test
  // this flag before they search the records, so a level that gives a decoration without setting
  // it would have that decoration ignored there.
  if (ByteSet(style.UnderLine) || ByteSet(style.UpperLine) || ByteSet(style.StrikeThrough) ||
      ByteSet(style.CharBorder) || U16Set(style.Pattern) || ByteSet(style.Reverse) || ByteSet(style.AsideDot)) {
    f.decorationsPresent = 1;
  }
}

// A character's own record, an element's or a caller's, over a format.
void ApplyCharAttr(CharFormat& f, const CharAttr& a) {
  using namespace part_rules;
  // In this record 0 means not given for the size and both ratios, while the angle uses 0xFFFF
  // because 0 is a valid rotation. The size is copied directly, without the RecordCharSize
  // conversion that the format records need.
  if (a.charSize != 0) f.charSize = a.charSize;
  if (a.horzRatio != 0) f.horzRatio = static_cast<std::uint16_t>(a.horzRatio * kPerMilleOfPercent);
  if (a.vertRatio != 0) f.vertRatio = static_cast<std::uint16_t>(a.vertRatio * kPerMilleOfPercent);
  if (a.rotateAngle != 0xFFFF) f.rotation = static_cast<std::int16_t>(a.rotateAngle * kPerMilleOfPercent);
  // Switch answers 0 when the record does not give the attribute, so the condition skips it.
  // Nonzero answers are states counted from 1, which is why the base position below is stored as
  // the answer less one: 2 becomes 1.
  if (const int sw = Switch(a, kAdjustmentBits)) f.charAdjustment = static_cast<std::uint8_t>(OffOn(sw));
  if (const int sw = Switch(a, kBasePositionBits)) f.basePosition = static_cast<std::uint8_t>(sw - 1);
  if (const int sw = Switch(a, kBaseShiftBits)) {
    // State 1 is form 0, a shift to be scaled. Any other nonzero state is form 1, whose shift is
    // taken unscaled.
    f.baseShiftForm = sw == 1 ? 0 : 1;
    f.baseShift = static_cast<std::int16_t>(sw == 1 ? a.baseShift * kPerMilleOfPercent : a.baseShift);
  }
  if (const int sw = Switch(a, kSwitch18Bits)) f.switch18 = sw == 1 ? 1 : 0;
  if (const int sw = Switch(a, kProhibitDivideBits)) f.prohibitDivide = f.prohibitDivideCopy = sw == 1 ? 0 : 1;
  if (const int sw = Switch(a, kClosenessBits)) f.closeness = sw == 1 ? 0 : 1;
  // A character record carries one font for all four scripts, so the flag can be set outright
  // instead of being worked out by comparison.
  if (a.fontId != kUnsetFont) {
    std::fill(std::begin(f.scriptFont), std::end(f.scriptFont), a.fontId);
    f.singleFont = a.fontId;
    f.flags |= CharFormat::kOneFont;
  }
  // A negative answer means the record says nothing about bold, and the switches of the lower
  // level stay. The italic switch below works the same way on the second array.
  if (const int bold = StyleSwitch(Switch(a, kBoldBits)); bold >= 0) {
    std::fill(std::begin(f.scriptSwitchA), std::end(f.scriptSwitchA), static_cast<std::uint8_t>(bold));
  }
  if (const int italic = StyleSwitch(Switch(a, kItalicBits)); italic >= 0) {
    std::fill(std::begin(f.scriptSwitchB), std::end(f.scriptSwitchB), static_cast<std::uint8_t>(italic));
  }
  // Here a pattern of 0xFF counts as not given, unlike the 16-bit pattern of a style format. Any
  // bit of the 0xF0 group is enough to note a decoration.
  if ((a.flags & 0xF0u) != 0 || a.pattern != 0xFF || Switch(a, kReverseBits) || Switch(a, kAsideDotBits)) {
    f.decorationsPresent = 1;
  }
}

}  // namespace

// Replaces references by the fonts they point to. The fonts 5, 0xFFFE, 0xFFFE, 0xFFFD become 5,
// 0xFFFE, 0xFFFE, 0xFFFE after the first pass and 5, 5, 5, 5 after the second. An entry that
// refers to itself, such as 0xFFFE in the first place, stays as it is.
void ResolveScriptFonts(std::uint16_t (&fonts)[4]) {
  for (std::uint16_t& font : fonts) {
    if (font == kSameAsRoman) font = fonts[2];
  }
  for (std::uint16_t& font : fonts) {
    if (font == kSameAsJapanese) font = fonts[0];
  }
}

// Unset entries and unresolved references agree with any font. So 5, 0xFFFF, 5, 0xFFFE counts as a
// single font, 5, 5, 9, 9 does not, and four such placeholders count as single because nothing
// contradicts them.
bool IsSingleFont(const std::uint16_t (&fonts)[4]) {
  const auto wild = [](std::uint16_t f) { return f >= kSameAsRoman; };
  const std::uint16_t* first = std::find_if_not(std::begin(fonts), std::end(fonts), wild);
  // This return also protects the comparison below, which would otherwise read past the end of the
  // array.
  if (first == std::end(fonts)) return true;
  return std::all_of(std::begin(fonts), std::end(fonts), [&](std::uint16_t f) { return wild(f) || f == *first; });
}

// --- merged character formats ---------------------------------------------------------

void CTextPart::BuildDocFormat(CharFormat& f) const {
  // Starting from an empty format keeps values of an earlier build from surviving in fields that
  // are not assigned below.
  f = CharFormat{};
  // The document page style must be set before any format is asked for, since it is used without a
  // test. It is the base of all levels, so its size, ratios, angle and shift are taken without
  // checking whether they are given.
  const DocumentPageStyleRecord& d = *docPageStyle_;
  f.charSize = part_rules::RecordCharSize(d.CharSize);
  f.horzRatio = static_cast<std::uint16_t>(d.CharHRatio * kPerMilleOfPercent);
  f.vertRatio = static_cast<std::uint16_t>(d.CharVRatio * kPerMilleOfPercent);
  f.rotation = static_cast<std::int16_t>(d.RotateAngle * kPerMilleOfPercent);
  f.baseShiftForm = d.BaseShiftKind == 0 ? 0 : 1;
  f.baseShift = static_cast<std::int16_t>(f.baseShiftForm == 0 ? d.BaseShift * kPerMilleOfPercent : d.BaseShift);
  f.basePosition = d.BasePosition;
  // These two do not come from the record. They are the starting values that stay in force until a
  // style or character record gives others.
  f.prohibitDivide = 0;
  f.charAdjustment = 1;
  std::uint16_t fonts[4] = {d.JapaneseFont, d.KanaFont, d.RomanFont, d.NumericFont};
  ResolveScriptFonts(fonts);
  std::copy(std::begin(fonts), std::end(fonts), f.scriptFont);
  f.singleFont = fonts[0];
  f.switch18 = ByteSet(d.CharSwitchA) ? d.CharSwitchA : 0;
  // The flags are assigned as a whole, so a rebuilt document level starts without kIrregular.
  f.flags = CharFormat::kBuilt | (IsSingleFont(fonts) ? CharFormat::kOneFont : 0);
}

void CTextPart::ApplyPageStyle(CharFormat& f) const {
  // A page style is optional, and without one the page level equals the document level. Passing
  // false keeps its sizes and ratios from marking the format irregular.
  if (pageStyle_) ApplyFormatFields(f, pageStyle_->Attrs, false);
}

void CTextPart::ApplyCharStyle(CharFormat& f) const {
  // This is the caller that passes true: a size or uneven ratio from a character style makes the
  // character irregular, while the same values in a paragraph style do not.
  if (charStyle_) ApplyStyleFormat(f, *charStyle_, true);
}

void CTextPart::ApplyCharOverrides(CharFormat& f) const {
  // The caller's record goes first and the entered elements follow in the order they are held, so
  // where two give the same attribute the later element wins.
  if (hasCallerOverride_) ApplyCharAttr(f, callerOverride_);
  for (const EnteredElement& e : entered_) {
    if (e.hasOverride) ApplyCharAttr(f, e.override);
  }
}

void CTextPart::ApplyParaProps(CharFormat& f) const {
  // The pointer is used without a test, so the caller has to check hasParaRecord_ first.
  const ParaProps& p = *paraProps_;
  f.styleKey = p.styleKey;
  if (p.basePosition != kUnsetByte) f.basePosition = p.basePosition;
  // TriState turns the mask into a negative number for not given, or the value 0 or 1 to store.
  // The same reading applies to the other mask switches of this record.
  const int sw55 = TriState(p.presentMask2, para_mask::kCode55Off);
  if (sw55 >= 0) f.switch18 = static_cast<std::uint8_t>(sw55);
  const int sw56 = TriState(p.presentMask2, para_mask::kCode56Off);
  if (sw56 >= 0) f.switch24 = static_cast<std::uint8_t>(sw56);
  const int shift = TriState(p.presentMask, para_mask::kBaseShiftOff);
  if (shift >= 0) {
    f.baseShiftForm = static_cast<std::uint8_t>(shift);
    f.baseShift = static_cast<std::int16_t>(shift == 0 ? p.baseShift * kPerMilleOfPercent : p.baseShift);
  }
  if (p.underLine != kUnsetByte || p.overLine != kUnsetByte || p.strikeThrough != kUnsetByte ||
      p.charBorder != kUnsetByte || p.pattern != -1 || TriState(p.presentMask, para_mask::kReverseOff) >= 0) {
    f.decorationsPresent = 1;
  }
  // Like a character's own record, the paragraph record uses 0 for a size or ratio that is not
  // given, and its size needs no conversion.
  if (p.charSize != 0) f.charSize = p.charSize;
  if (p.horzRatio != 0) f.horzRatio = static_cast<std::uint16_t>(p.horzRatio * kPerMilleOfPercent);
  if (p.vertRatio != 0) f.vertRatio = static_cast<std::uint16_t>(p.vertRatio * kPerMilleOfPercent);
  bool fonts = false;
  for (int i = 0; i < 4; ++i) {
    // The record marks a missing font by -1. It has to be skipped before the cast, which would
    // turn it into 0xFFFF and overwrite the inherited font with the unset mark.
    if (p.scriptFont[i] == -1) continue;
    f.scriptFont[i] = static_cast<std::uint16_t>(p.scriptFont[i]);
    fonts = true;
  }
  // The merge ends with the same three steps as ApplyFonts, so the flag and the single font again
  // describe the merged fonts.
  if (fonts) {
    ResolveScriptFonts(f.scriptFont);
    f.flags = IsSingleFont(f.scriptFont) ? f.flags | CharFormat::kOneFont : f.flags & ~CharFormat::kOneFont;
    f.singleFont = f.scriptFont[0];
  }
  // The switches are stored in pairs by script: entries 0 and 1 belong to the first script, 6 and
  // 7 to the fourth. The even entry goes to the first array and the odd one to the second, each
  // only if it is not -1.
  for (int i = 0; i < 4; ++i) {
    if (p.scriptFontSwitch[2 * i] != -1) f.scriptSwitchA[i] = static_cast<std::uint8_t>(p.scriptFontSwitch[2 * i]);
    if (p.scriptFontSwitch[2 * i + 1] != -1) {
      f.scriptSwitchB[i] = static_cast<std::uint8_t>(p.scriptFontSwitch[2 * i + 1]);
    }
  }
}

const CharFormat& CTextPart::GetDocCharFormat() {
  // The level is built on first use and kept until its bit is cleared. The reference returned
  // points into formats_, so its contents change when the level is rebuilt.
  if (!(formatValid_ & (1u << kDocLevel))) {
    BuildDocFormat(formats_[kDocLevel]);
    formatValid_ |= 1u << kDocLevel;
  }
  return formats_[kDocLevel];
}

const CharFormat& CTextPart::GetPageCharFormat() {
  if (!(formatValid_ & (1u << kPageLevel))) {
    // Asking the getter, rather than reading the array, makes sure the document level exists
    // before it is copied.
    formats_[kPageLevel] = GetDocCharFormat();
    ApplyPageStyle(formats_[kPageLevel]);
    formatValid_ |= 1u << kPageLevel;
  }
  return formats_[kPageLevel];
}

const CharFormat& CTextPart::GetStyleCharFormat() {
  // A new paragraph keeps this level only while it has the same style.
  if (!(formatValid_ & (1u << kStyleLevel)) || styleLevelFor_ != paraStyle_) {
    // The style level starts from the area's format, which itself starts from the page level, so a
    // paragraph style wins over an area and an area over the page.
    CharFormat f = GetAreaCharFormat();
    if (paraStyle_) ApplyStyleFormat(f, *paraStyle_, false);
    formats_[kStyleLevel] = f;
    // Remembers which style the level was built from, so the test above notices a change of style
    // even while the valid bit is still set.
    styleLevelFor_ = paraStyle_;
    formatValid_ |= 1u << kStyleLevel;
    // The two higher levels hold copies of the old style level. Without clearing their bits they
    // would go on serving formats built from the previous style.
    formatValid_ &= ~((1u << kParaLevel) | (1u << kCharLevel));
    NoteCharStateChange();
  }
  return formats_[kStyleLevel];
}

// An area gives only its size, ratios, fonts and base position.
CharFormat CTextPart::GetAreaCharFormat() {
  // This is a copy on purpose: the area's values must not be written into the cached page level.
  CharFormat f = GetPageCharFormat();
  const PageFormatRecord* area = GetAreaFormat();
  if (!area) return f;
  if (IntSet(area->CharSize)) f.charSize = part_rules::RecordCharSize(area->CharSize);
  if (U16Set(area->CharHRatio)) f.horzRatio = static_cast<std::uint16_t>(area->CharHRatio * kPerMilleOfPercent);
  if (U16Set(area->CharVRatio)) f.vertRatio = static_cast<std::uint16_t>(area->CharVRatio * kPerMilleOfPercent);
  if (ByteSet(area->BasePosition)) f.basePosition = area->BasePosition;
  ApplyFonts(f, *area);
  return f;
}

const CharFormat& CTextPart::GetParaCharFormat() {
  // Without a store, the document level alone answers and no paragraph state is read.
  if (!store_) return GetDocCharFormat();
  // The style level has to be fetched before the paragraph bit is tested, because fetching it may
  // clear that bit. In the other order a paragraph level based on the previous style could pass as
  // valid.
  const CharFormat& style = GetStyleCharFormat();
  if (!(formatValid_ & (1u << kParaLevel))) {
    formats_[kParaLevel] = style;
    // Without a record of its own the paragraph simply repeats the style level, and it is still
    // marked valid so that the copy is made once.
    if (hasParaRecord_) ApplyParaProps(formats_[kParaLevel]);
    formatValid_ |= 1u << kParaLevel;
  }
  return formats_[kParaLevel];
}

const CharFormat& CTextPart::GetCharFormat() {
  // The character state is brought up to date first, since the levels below and the overrides
  // depend on it.
  SyncCharacter();
  // As in GetParaCharFormat, the lower level comes before the test of the valid bit, because a
  // change of style clears the character bit as well.
  const CharFormat& para = GetParaCharFormat();
  if (!(formatValid_ & (1u << kCharLevel))) {
    formats_[kCharLevel] = para;
    ApplyCharOverrides(formats_[kCharLevel]);
    // The character style is applied last, so it wins over the caller's record and the entered
    // elements. GetCharDecoration keeps the same precedence.
    ApplyCharStyle(formats_[kCharLevel]);
    formatValid_ |= 1u << kCharLevel;
  }
  // The level outlives a reset of the layout state.
  if (formats_[kCharLevel].flags & CharFormat::kIrregular) layoutState_ |= kIrregularChar;
  return formats_[kCharLevel];
}

// --- the current character -------------------------------------------------------------

std::int32_t CTextPart::GetCharCellWidth() {
  if (IsBreakUnit(unit_)) return 0;
  // The character's direct attributes are not merged into the character level, so each getter here
  // has to look at them first and use the merged format only when they give nothing.
  if (hasDirect_ && charAttr_.charSize != 0) {
    // A direct size is regular when it is twice the pitch: with a pitch of 50, a size of 100 is
    // regular and 120 marks the layout state. The size is returned unchanged either way.
    if (charAttr_.charSize != 2 * GetCharPitch()) layoutState_ |= kIrregularChar;
    return charAttr_.charSize;
  }
  return GetCharFormat().charSize;
}

std::int32_t CTextPart::GetCharHorzRatio() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.horzRatio != 0) {
    // The remainder is taken before scaling, in the unit of the record, to match the test that
    // ApplyFormatFields makes for styles.
    if (charAttr_.horzRatio % kRegularRatioStep != 0) layoutState_ |= kIrregularChar;
    return charAttr_.horzRatio * kPerMilleOfPercent;
  }
  return GetCharFormat().horzRatio;
}

std::int32_t CTextPart::GetCharVertRatio() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.vertRatio != 0) return charAttr_.vertRatio * kPerMilleOfPercent;
  return GetCharFormat().vertRatio;
}

std::int32_t CTextPart::GetRotateAngle() {
  if (IsBreakUnit(unit_)) return 0;
  // The test is against 0xFFFF and not 0, so a direct angle of 0 can cancel a rotation that comes
  // from a lower level.
  if (hasDirect_ && charAttr_.rotateAngle != 0xFFFF) return charAttr_.rotateAngle * kPerMilleOfPercent;
  return GetCharFormat().rotation;
}

std::int32_t CTextPart::GetCharDecoration(int which) {
  SyncCharacter();
  // The valid numbers are 0 to 3: underline, upper line, strike-through and border. The check also
  // guards the array index below.
  if (IsBreakUnit(unit_) || which < 0 || which > 3) return 0;
  if (hasDirect_) {
    // A negative answer means not given. A kind of 0 is an answer and ends the search, so a
    // character can switch off a decoration of its paragraph.
    const int kind = CharAttrRef::GivenDecoration(charAttr_, which);
    if (kind >= 0) return kind;
  }
  if (charStyle_) {
    // The order of these fields has to match the numbering that GetParaDecoration uses for the
    // same argument.
    const std::uint8_t fields[4] = {charStyle_->UnderLine, charStyle_->UpperLine, charStyle_->StrikeThrough,
                                    charStyle_->CharBorder};
    if (ByteSet(fields[which])) return fields[which];
  }
  // Going backwards finds the last entered element first, which gives the same winner as
  // ApplyCharOverrides, where later elements overwrite earlier ones.
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    const int kind = e->hasOverride ? CharAttrRef::GivenDecoration(e->override, which) : -1;
    if (kind >= 0) return kind;
  }
  return GetParaDecoration(which);
}

std::uint32_t CTextPart::GetCharLongAttr() {
  if (IsBreakUnit(unit_)) return 0;
  // All bits set stands for no colour given, which leaves 0 free as a real colour.
  if (hasDirect_ && charAttr_.charColor != 0xFFFFFFFFu) return charAttr_.charColor;
  return GetCharColorFormat().charColor;
}

// --- paragraph attributes ------------------------------------------------------------------

template <class Resolve>
std::int32_t CTextPart::ResolveOnce(ParaAttr attr, Resolve resolve) {
  const int i = static_cast<int>(attr);
  // The source doubles as the mark that the value is cached: kNone means not yet resolved. The
  // resolver writes the source through its reference. One that leaves it at kNone still returns a
  // usable value, but runs again on the next call.
  if (sources_[i] == para_source::kNone) paraValues_[i] = resolve(sources_[i]);
  return paraValues_[i];
}

template <class Resolve>
FormValue CTextPart::ResolveFormOnce(ParaAttr attr, Resolve resolve) {
  const int i = static_cast<int>(attr);
  // Works like ResolveOnce but keeps a form together with its value. Both share sources_, so one
  // attribute must not be resolved through both functions, or the second would return a slot that
  // was never filled.
  if (sources_[i] == para_source::kNone) paraForms_[i] = resolve(sources_[i]);
  return paraForms_[i];
}

std::int32_t CTextPart::GetParaLineKind() {
  return ResolveOnce(ParaAttr::kLineKind, [this](std::uint8_t& source) -> std::int32_t {
    if (hasParaRecord_) {
      const std::uint32_t m = paraProps_->presentMask;
      // Spacing given wins over characters given.
      if (m & para_mask::kLineLengthSpacing) return source = para_source::kRecord, 1;
      // The comma expression sets the source first and then returns the number after it. The other
      // resolvers use the same form.
      if (m & para_mask::kLineLengthChars) return source = para_source::kRecord, 0;
    }
    if (paraStyle_ && ByteSet(paraStyle_->LineLengthKind)) {
      source = para_source::kStyle;
      return paraStyle_->LineLengthKind == 0 ? 0 : 1;
    }
    if (IsAreaPart()) {
      // An area may leave the kind open, and then the search goes on to the page styles. A part
      // that is not an area but has a layout block answers 0 and does not ask the page.
      const std::int32_t area = GetAreaLineKind();
      if (area != kUnsetByte) return source = para_source::kArea, area;
    } else if (layoutBlock_ != 0) {
      return source = para_source::kArea, 0;
    }
    return PageFormatField([](const auto& r) { return r.LineLengthKind; }, ByteSet, &source);
  });
}

std::int32_t CTextPart::GetParaIndents(std::int32_t (&indents)[4]) {
  // The resolver fills indents_ as well as returning the form. Both are guarded by the one source
  // entry, so they stay in step.
  const FormValue form = ResolveFormOnce(ParaAttr::kIndent, [this](std::uint8_t& source) -> FormValue {
    // The third and fourth values are the first line's own positions.
    std::int32_t head = 0, end = 0, firstHead = 0, firstEnd = 0;
    std::int32_t kind = 0;
    const int fromRecord = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kIndentOff) : -1;
    if (fromRecord >= 0) {
      source = para_source::kRecord;
      kind = fromRecord;
      head = paraProps_->indent[0];
      end = paraProps_->indent[1];
      firstHead = paraProps_->indent[2];
      firstEnd = paraProps_->indent[3];
    } else {
      // Returns the kind for the chain to test and copies the rest in the same call. Since all
      // five locals are overwritten each time, the kind and the positions left at the end belong
      // to one record.
      const auto take = [&](const auto& r) {
        kind = r.IndentKind;
        head = r.IndentHead;
        end = r.IndentEnd;
        firstHead = r.IndentHeadShiftPos;
        firstEnd = r.IndentEndShiftPos;
        return r.IndentKind;
      };
      FormatChain(take, take, [](std::uint8_t v) { return ByteSet(v); }, source);
    }
    indents_[0] = head;
    indents_[1] = end;
    indents_[2] = firstHead;
    indents_[3] = firstEnd;
    return FormValue{kind, 0};
  });
  // The copy is made from the member and not from the locals above, because the resolver does not
  // run when the indents are already cached.
  std::copy(std::begin(indents_), std::end(indents_), indents);
  return form.form;
}

FormValue CTextPart::GetParaIndent(int i) {
  std::int32_t indents[4];
  const std::int32_t form = GetParaIndents(indents);
  // An index out of range still gets the form, with a value of 0. The check has to come before the
  // array is read.
  if (i < 0 || i > 3) return FormValue{form, 0};
  return FormValue{form, indents[i]};
}

std::int32_t CTextPart::GetParaAlignment() {
  return ResolveOnce(ParaAttr::kAlignment, [this](std::uint8_t& source) {
    // A missing record and an alignment not given both become -1, so one test decides whether the
    // chain is needed.
    const int rec = hasParaRecord_ && paraProps_->alignment != kUnsetByte ? paraProps_->alignment : -1;
    const auto field = [](const auto& r) { return r.Alignment; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaLineEndType() {
  return ResolveOnce(ParaAttr::kLineEndType, [this](std::uint8_t& source) -> std::int32_t {
    if (hasParaRecord_ && paraProps_->lineEndType != kUnsetByte) {
      source = para_source::kRecord;
      return paraProps_->lineEndType;
    }
    // The page styles give it as their justification.
    return FormatChain([](const auto& r) { return r.LineEndType; }, [](const auto& r) { return r.Justification; },
                       [](std::uint8_t v) { return ByteSet(v); }, source);
  });
}

FormValue CTextPart::GetParaTopSpace() {
  return ResolveFormOnce(ParaAttr::kTopSpace, [this](std::uint8_t& source) -> FormValue {
    const int form = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kTopSpaceOff) : -1;
    // The form and the amount are taken together from the same source, since the amount means
    // nothing without its form.
    if (form >= 0) return source = para_source::kRecord, FormValue{form, paraProps_->paraTopSpace};
    FormValue out;
    // The chain tests only the kind that this returns. The amount travels beside it in the
    // captured variable.
    const auto take = [&](const auto& r) {
      out = FormValue{r.ParaTopSpaceKind, r.ParaTopSpace};
      return r.ParaTopSpaceKind;
    };
    FormatChain(take, take, [](std::uint8_t v) { return ByteSet(v); }, source);
    return out;
  });
}

FormValue CTextPart::GetParaBottomSpace() {
  return ResolveFormOnce(ParaAttr::kBottomSpace, [this](std::uint8_t& source) -> FormValue {
    // The bottom space is resolved on its own, so a paragraph can take its top space from its
    // record and its bottom space from a style.
    const int form = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kBottomSpaceOff) : -1;
    if (form >= 0) return source = para_source::kRecord, FormValue{form, paraProps_->paraBottomSpace};
    FormValue out;
    const auto take = [&](const auto& r) {
      out = FormValue{r.ParaBottomSpaceKind, r.ParaBottomSpace};
      return r.ParaBottomSpaceKind;
    };
    FormatChain(take, take, [](std::uint8_t v) { return ByteSet(v); }, source);
    return out;
  });
}

std::int32_t CTextPart::GetParaAbhesion() {
  return ResolveOnce(ParaAttr::kAbhesion, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kAbhesionOff) : -1;
    const auto field = [](const auto& r) { return r.Abhesion; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaHyphenation() {
  return ResolveOnce(ParaAttr::kHyphenation, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kHyphenationOff) : -1;
    const auto field = [](const auto& r) { return r.Hyphnation; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaWordwrap() {
  return ResolveOnce(ParaAttr::kWordwrap, [this](std::uint8_t& source) {
    // The paragraph record is not asked for this attribute, so the search begins with the format
    // chain.
    const auto field = [](const auto& r) { return r.Wordwrap; };
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaForbiddenMode() {
  return ResolveOnce(ParaAttr::kForbiddenMode, [this](std::uint8_t& source) {
    // The forbidden and hanging switches are read from the second mask word, not from the one that
    // holds the abhesion and hyphenation switches.
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask2, para_mask::kForbiddenOff) : -1;
    const auto field = [](const auto& r) { return r.ForbiddenMode; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaHangingMode() {
  return ResolveOnce(ParaAttr::kHangingMode, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask2, para_mask::kHangingOff) : -1;
    const auto field = [](const auto& r) { return r.HangingMode; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaPackingMode() {
  return ResolveOnce(ParaAttr::kPackingMode, [this](std::uint8_t& source) {
    // This field is a plain number with 0xFFFF for not given, so 0 from the record counts as a
    // value.
    const int rec = hasParaRecord_ && paraProps_->value60 != 0xFFFF ? paraProps_->value60 : -1;
    const auto field = [](const auto& r) { return r.PackingMode; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

FormValue CTextPart::GetParaLineSpace() {
  return ResolveFormOnce(ParaAttr::kLineSpace, [this](std::uint8_t& source) -> FormValue {
    const int form = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kLineSpaceOff) : -1;
    if (form >= 0) return source = para_source::kRecord, FormValue{form, paraProps_->lineSpace};
    // A style has to give both halves of the pair. With only the kind or only the value, the
    // search moves on to the area and the page.
    if (paraStyle_ && ByteSet(paraStyle_->ParaPairKind) && IntSet(paraStyle_->ParaPairValue)) {
      source = para_source::kStyle;
      return FormValue{paraStyle_->ParaPairKind, paraStyle_->ParaPairValue};
    }
    FormValue area;
    if (GetAreaLinePitchSpec(area)) return source = para_source::kArea, area;
    // The result is dropped on purpose. The call is made for the source it records, while the
    // spacing itself comes from GetLinePitchSpec.
    PageFormatField([](const auto& r) { return r.LineLengthKind; }, ByteSet, &source);
    return GetLinePitchSpec();
  });
}

std::int32_t CTextPart::GetParaDecoration(int which) {
  // The merged format tells whether any level up to the paragraph gives a decoration, which spares
  // the search through the records for plain text.
  if (which < 0 || which > 3 || !GetParaCharFormat().decorationsPresent) return 0;
  if (hasParaRecord_) {
    const std::uint8_t rec[4] = {paraProps_->underLine, paraProps_->overLine, paraProps_->strikeThrough,
                                 paraProps_->charBorder};
    if (rec[which] != kUnsetByte) return rec[which];
  }
  // The decorations are not cached, so the source the chain reports goes into a local and is
  // discarded.
  std::uint8_t source = 0;
  const auto is = [](std::uint8_t v) { return ByteSet(v); };
  // The zero handed to the chain is its fallback, so a decoration that no record gives reads as
  // none.
  const auto chain = [&](auto field) { return DecorationChain(field, is, std::uint8_t{0}, source); };
  switch (which) {
    case 0: return chain([](const auto& r) { return r.UnderLine; });
    case 1: return chain([](const auto& r) { return r.UpperLine; });
    case 2: return chain([](const auto& r) { return r.StrikeThrough; });
    // Only 3 can arrive here, because other numbers were turned away at the top.
    default: return chain([](const auto& r) { return r.CharBorder; });
  }
}

// --- more paragraph attributes --------------------------------------------------------------------

int CTextPart::SelectParagraph(std::int32_t pos) {
  // A negative position is refused and the current paragraph stays loaded. Selecting the position
  // already loaded is accepted without loading it again, which keeps the attributes resolved so
  // far.
  if (pos < 0) return 0;
  if (pos != paraPos_) LoadParagraph(pos);
  return 1;
}

std::int32_t CTextPart::GetParaTabCount() {
  // Counts only stops given by the paragraph record or its style. The document's own stops, which
  // GetParaTabStops falls back to, are not counted here.
  if (hasParaRecord_ && TriState(paraProps_->presentMask, para_mask::kTabsOff) >= 0) {
    // The stored count is held between 0 and kParaMaxTabs, so a number outside that range cannot
    // lead a reader beyond the record's arrays.
    return std::clamp<std::int32_t>(paraProps_->tabCount, 0, kParaMaxTabs);
  }
  if (paraStyle_ && ByteSet(paraStyle_->TabCount)) return UsedTabCount(*paraStyle_);
  return 0;
}

std::int32_t CTextPart::GetParaTabStops(std::int32_t& count, std::uint8_t* kinds, std::int32_t* positions) {
  // The source is set directly, without ResolveOnce, because the stops go into the caller's arrays
  // and are written anew on each call. Those arrays must have room for every stop, up to
  // kParaMaxTabs from a record or kMaxTabStops from the document.
  std::uint8_t& source = sources_[static_cast<int>(ParaAttr::kTabStops)];
  const int form = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kTabsOff) : -1;
  if (form >= 0) {
    source = para_source::kRecord;
    count = std::clamp<std::int32_t>(paraProps_->tabCount, 0, kParaMaxTabs);
    for (int i = 0; i < count; ++i) {
      kinds[i] = paraProps_->tabKind[i];
      positions[i] = paraProps_->tabPosition[i];
    }
    return form;
  }
  if (paraStyle_ && ByteSet(paraStyle_->TabCount)) {
    source = para_source::kStyle;
    count = UsedTabCount(*paraStyle_);
    for (int i = 0; i < count; ++i) {
      kinds[i] = paraStyle_->TabKinds[i];
      positions[i] = paraStyle_->TabPositions[i];
    }
    // Any nonzero kind is returned as 1, so a style answers with the same two forms as the
    // document does below.
    return paraStyle_->TabPositionKind == 0 ? 0 : 1;
  }
  source = para_source::kDocPageStyle;
  const DocumentPageStyleRecord& d = *docPageStyle_;
  count = std::min<std::int32_t>(d.DocTabCount, kMaxTabStops);
  for (int i = 0; i < count; ++i) {
    // Stops taken from the document page style are all reported with kind 0; only their positions
    // are read from it.
    kinds[i] = 0;
    positions[i] = d.DocTabPositions[i];
  }
  return d.DocTabKind == 0 ? 0 : 1;
}

namespace {

// A switch of the record's masks, then the style's byte, then off.
template <class StyleGet>
std::int32_t RecordThenStyle(int fromRecord, const StyleFormatRecord* style, StyleGet get, std::uint8_t& source) {
  if (fromRecord >= 0) return source = para_source::kRecord, fromRecord;
  if (style && ByteSet(get(*style))) return source = para_source::kStyle, get(*style);
  // The source stays untouched here, so the attribute still counts as unresolved and the search is
  // repeated on the next call, with the same 0 while record and style are unchanged.
  return 0;
}

}  // namespace

std::int32_t CTextPart::GetParaChainedLine() {
  return ResolveOnce(ParaAttr::kChainedLine, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kChainedLineOff) : -1;
    return RecordThenStyle(rec, paraStyle_, [](const StyleFormatRecord& r) { return r.ChainedLine; }, source);
  });
}

std::int32_t CTextPart::GetParaCommentLine() {
  return ResolveOnce(ParaAttr::kCommentLine, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kCommentLineOff) : -1;
    return RecordThenStyle(rec, paraStyle_, [](const StyleFormatRecord& r) { return r.CommentLine; }, source);
  });
}

std::int32_t CTextPart::GetParaContentLine() {
  return ResolveOnce(ParaAttr::kContentLine, [this](std::uint8_t& source) {
    // The record holds this one as a value with -1 for not given, not as a pair of mask bits, but
    // it enters the shared helper in the same form.
    const int rec = hasParaRecord_ && paraProps_->contentLine != -1 ? paraProps_->contentLine : -1;
    return RecordThenStyle(rec, paraStyle_, [](const StyleFormatRecord& r) { return r.ContentLine; }, source);
  });
}

// The character may override the paragraph's switch.
std::int32_t CTextPart::GetParaSwitch53() {
  // The character is checked outside ResolveOnce. Inside it, one character's switch would be
  // cached as the answer for the whole paragraph.
  if (const int sw = hasDirect_ ? part_rules::Switch(charAttr_, part_rules::kSwitch53Bits) : 0) {
    return part_rules::OffOn(sw);
  }
  return ResolveOnce(ParaAttr::kSwitch53, [this](std::uint8_t& source) {
    const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kCode53Off) : -1;
    const auto field = [](const auto& r) { return r.ExtByte1; };
    if (rec >= 0) return source = para_source::kRecord, rec;
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaValue48() {
  return ResolveOnce(ParaAttr::kValue48, [this](std::uint8_t& source) {
    // In the record 0 means not given, so a paragraph cannot use it to override a nonzero value
    // from a style.
    if (hasParaRecord_ && paraProps_->value48 != 0) return source = para_source::kRecord, std::int32_t{paraProps_->value48};
    const auto field = [](const auto& r) { return r.ExtInt1; };
    return FormatChain(field, field, part_rules::Given32, source);
  });
}

std::int32_t CTextPart::GetParaValue49() {
  return ResolveOnce(ParaAttr::kValue49, [this](std::uint8_t& source) {
    if (hasParaRecord_ && part_rules::Given16(paraProps_->value49)) {
      return source = para_source::kRecord, std::int32_t{paraProps_->value49};
    }
    const auto field = [](const auto& r) { return r.ExtInt2; };
    return FormatChain(field, field, part_rules::Given32, source);
  });
}

template <class Field>
std::int32_t CTextPart::ByteRecordOrChain(std::uint8_t record, Field field, std::uint8_t& source) const {
  // The presence flag is tested along with the byte, so callers may pass a byte read from a record
  // that is not in force.
  if (hasParaRecord_ && record != kUnsetByte) return source = para_source::kRecord, std::int32_t{record};
  return std::int32_t{FormatChain(field, field, IsByteSet, source)};
}

std::int32_t CTextPart::GetParaValue62(int i) {
  // The index has to be checked before it selects an entry of either array below.
  if (i < 0 || i > 2) return 0;
  // Each of the three values has its own attribute and so its own cache entry; one may come from
  // the record while another comes from a style.
  const ParaAttr attrs[3] = {ParaAttr::kValue62First, ParaAttr::kValue62Second, ParaAttr::kValue62Third};
  return ResolveOnce(attrs[i], [this, i](std::uint8_t& source) {
    // Only the pointer is tested here, to make the read possible. Whether the record counts is
    // decided in ByteRecordOrChain.
    const std::uint8_t record = paraProps_ ? paraProps_->value62[i] : kUnsetByte;
    if (i == 0) return ByteRecordOrChain(record, [](const auto& r) { return r.ExtByte4; }, source);
    if (i == 1) return ByteRecordOrChain(record, [](const auto& r) { return r.ExtByte5; }, source);
    return ByteRecordOrChain(record, [](const auto& r) { return r.ExtByte6; }, source);
  });
}

std::int32_t CTextPart::GetParaValue63() {
  return ResolveOnce(ParaAttr::kValue63, [this](std::uint8_t& source) {
    const std::uint8_t record = paraProps_ ? paraProps_->value63 : kUnsetByte;
    return ByteRecordOrChain(record, [](const auto& r) { return r.JESpace; }, source);
  });
}

std::int32_t CTextPart::GetParaValue64() {
  return ResolveOnce(ParaAttr::kValue64, [this](std::uint8_t& source) {
    const std::uint8_t record = paraProps_ ? paraProps_->value64 : kUnsetByte;
    return ByteRecordOrChain(record, [](const auto& r) { return r.ParenOverlap; }, source);
  });
}

std::int32_t CTextPart::GetParaHyphenationMargin() {
  return ResolveOnce(ParaAttr::kHyphenationMargin, [this](std::uint8_t& source) {
    const auto field = [](const auto& r) { return r.HyphnationMargin; };
    // No paragraph record is consulted, and the margin is tested as an integer, unlike the byte
    // switches around it.
    return FormatChain(field, field, IntSet, source);
  });
}

// The shading, reverse and decoration colour of the paragraph count only
// when some level above the character gives a decoration at all.
void CTextPart::GetParaPattern(std::int32_t& kind, std::int32_t& value) {
  // Both results are cleared first, so the caller gets zeros on each path that finds no pattern.
  kind = value = 0;
  if (!GetParaCharFormat().decorationsPresent) return;
  const std::int32_t pattern = GetParaPatternRaw();
  // A pattern of 0 is a given one and is split like any other; only a negative answer means none.
  if (pattern >= 0) part_rules::SplitPattern(pattern, kind, value);
}

std::int32_t CTextPart::GetParaPatternRaw() {
  // The record marks a missing pattern by -1 and the formats by 0xFFFF. This function brings both
  // to -1, so its callers need a single test.
  if (hasParaRecord_ && paraProps_->pattern != -1) return paraProps_->pattern;
  std::uint8_t source = 0;
  const auto field = [](const auto& r) { return r.Pattern; };
  const std::uint16_t pattern = DecorationChain(field, part_rules::GivenU16, 0xFFFF, source);
  return part_rules::GivenU16(pattern) ? pattern : -1;
}

bool CTextPart::HasPattern() {
  // Looks only at the record and the paragraph style, so it can answer false while GetParaPattern
  // still finds a pattern through the decoration chain.
  if (hasParaRecord_ && paraProps_->pattern != -1) return true;
  return paraStyle_ && part_rules::GivenU16(paraStyle_->Pattern);
}

std::int32_t CTextPart::GetParaPatternKind() {
  std::int32_t kind = 0, value = 0;
  // The kind and the value come packed in one number, so each of these two getters resolves the
  // whole pattern and keeps its half.
  GetParaPattern(kind, value);
  return kind;
}

std::int32_t CTextPart::GetParaPatternValue() {
  std::int32_t kind = 0, value = 0;
  GetParaPattern(kind, value);
  return value;
}

std::int32_t CTextPart::GetParaReverse() {
  if (!GetParaCharFormat().decorationsPresent) return 0;
  const int rec = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kReverseOff) : -1;
  // A switch given as 0 ends the search, which lets a paragraph turn off the reverse of its style.
  if (rec >= 0) return rec;
  std::uint8_t source = 0;
  const auto field = [](const auto& r) { return r.Reverse; };
  const std::uint8_t v = DecorationChain(field, IsByteSet, kUnsetByte, source);
  return ByteSet(v) ? v : 0;
}

std::int32_t CTextPart::GetParaAsideDot() {
  // The paragraph style is the only source asked, so the answer needs neither the merged format
  // nor the chain.
  return paraStyle_ && ByteSet(paraStyle_->AsideDot) ? paraStyle_->AsideDot : 0;
}

std::uint32_t CTextPart::GetParaDecoColor() {
  if (!GetParaCharFormat().decorationsPresent) return 0;
  if (hasParaRecord_ && paraProps_->decoColor != -1) return static_cast<std::uint32_t>(paraProps_->decoColor);
  std::uint8_t source = 0;
  const auto field = [](const auto& r) { return r.DecoColor; };
  const std::int32_t v = DecorationChain(field, part_rules::Given32, -1, source);
  // No colour given is returned as 0, which a caller cannot tell from a stored colour of 0.
  return part_rules::Given32(v) ? static_cast<std::uint32_t>(v) : 0;
}

}  // namespace mavo::ovmavo
