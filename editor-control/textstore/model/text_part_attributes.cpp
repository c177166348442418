// Attribute resolution of a text part: the merged character formats by level
// and the paragraph attributes with the source each was found at.

#include <algorithm>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/textstore/model/text_part.h"
#include "editor-control/textstore/model/text_part_fields.h"
#include "editor-control/textstore/paragraphs/para_props.h"

namespace mavo::ovmavo {
namespace {

// Each level indexes formats_ and names its bit in formatValid_, so kStyleLevel is entry 2 and bit
// value 4. A level starts as a copy of the one before it and lays its own fields on top, which
// makes this order the order of precedence: later levels win.
enum FormatLevel { kDocLevel, kPageLevel, kStyleLevel, kParaLevel, kCharLevel };

constexpr std::uint16_t kUnsetFont = 0xFFFF;
// These two stand for a reference to another slot, not for a font: 0xFFFE takes the font of slot
// 0, 0xFFFD that of slot 2. IsSingleFont relies on both lying directly below kUnsetFont, as it
// tests all three with one comparison.
constexpr std::uint16_t kSameAsJapanese = 0xFFFE;
constexpr std::uint16_t kSameAsRoman = 0xFFFD;
// Records hold percent and the merged format holds per mille, so 95 becomes 950. Angles and the
// base shift of form 0 are scaled by the same factor.
constexpr std::int32_t kPerMilleOfPercent = 10;
// Ratios of 50, 100 or 150 percent count as regular; 75 leaves a remainder of 25 and marks the
// character irregular.
constexpr std::int32_t kRegularRatioStep = 50;
constexpr std::uint8_t kNoGridMode = 1;

bool IsByteSet(std::uint8_t v) { return ByteSet(v); }

bool IsBreakUnit(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }

// A three-valued record: -1 not given, 0 off, 1 on.
int TriState(std::uint32_t mask, std::uint32_t offBit) {
  // The "on" bit sits directly above the "off" bit, and off wins if both are set. With offBit 4, a
  // mask of 8 gives 1, 12 gives 0 and 3 gives -1.
  if (mask & offBit) return 0;
  if (mask & (offBit << 1)) return 1;
  return -1;
}

template <class R>
void ApplyFonts(CharFormat& f, const R& r) {
  // The slot order Japanese, kana, Roman, numeric is fixed: ResolveScriptFonts reads slots 0 and 2
  // by number.
  const std::uint16_t fonts[4] = {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (fonts[i] == kUnsetFont) continue;
    f.scriptFont[i] = fonts[i];
    any = true;
  }
  // Without a new font the flag and singleFont from the level below still fit, so they are left
  // alone.
  if (!any) return;
  // References are resolved over the merged slots, so they can pick up an inherited font. With {3,
  // 3, 7, 7} below and a record giving only numeric 0xFFFE, the result is {3, 3, 7, 3}.
  ResolveScriptFonts(f.scriptFont);
  f.flags = IsSingleFont(f.scriptFont) ? f.flags | CharFormat::kOneFont : f.flags & ~CharFormat::kOneFont;
  f.singleFont = f.scriptFont[0];
}

// The size, ratio, rotation, base and font fields any format record gives.
template <class R>
void ApplyFormatFields(CharFormat& f, const R& r, bool layout) {
  // A field that is not given keeps what the level below put there, so this must run on a format
  // already filled from the lower levels.
  if (ByteSet(r.BasePosition)) f.basePosition = r.BasePosition;
  // Kind and amount must both be given; -32768 is the amount's "not given" mark, since 0 and
  // negative shifts are real values. Form 0 is scaled, so 25 becomes 250, while form 1 keeps the
  // number as it is.
  if (ByteSet(r.BaseShiftKind) && r.BaseShift != static_cast<std::int16_t>(0x8000)) {
    f.baseShiftForm = r.BaseShiftKind == 0 ? 0 : 1;
    f.baseShift = static_cast<std::int16_t>(f.baseShiftForm == 0 ? r.BaseShift * kPerMilleOfPercent : r.BaseShift);
  }
  if (r.RotateAngle != static_cast<std::int16_t>(0x8000)) {
    f.rotation = static_cast<std::int16_t>(r.RotateAngle * kPerMilleOfPercent);
  }
  if (IntSet(r.CharSize)) {
    f.charSize = r.CharSize;
    // Only the character style passes layout as true. Any size it gives marks the format
    // irregular, even one equal to the inherited size; GetCharFormat carries the mark on into
    // layoutState_.
    if (layout) f.flags |= CharFormat::kIrregular;
  }
  if (U16Set(r.CharHRatio)) {
    f.horzRatio = static_cast<std::uint16_t>(r.CharHRatio * kPerMilleOfPercent);
    if (layout && r.CharHRatio % kRegularRatioStep != 0) f.flags |= CharFormat::kIrregular;
  }
  if (U16Set(r.CharVRatio)) f.vertRatio = static_cast<std::uint16_t>(r.CharVRatio * kPerMilleOfPercent);
  ApplyFonts(f, r);
}

}  // namespace

// Two passes settle a reference that leads to another one. {0xFFFD, 5, 8, 0xFFFE} becomes {8, 5,
// 8, 0xFFFE} after the first and {8, 5, 8, 8} after the second. If slots 0 and 2 refer to each
// other, reference values remain in the result.
void ResolveScriptFonts(std::uint16_t (&fonts)[4]) {
  for (std::uint16_t& font : fonts) {
    if (font == kSameAsRoman) font = fonts[2];
  }
  for (std::uint16_t& font : fonts) {
    if (font == kSameAsJapanese) font = fonts[0];
  }
}

// Unset slots and references count as matching anything: {4, 0xFFFF, 4, 4} is a single font, {4,
// 4, 6, 4} is not, and four such values together are.
bool IsSingleFont(const std::uint16_t (&fonts)[4]) {
  const auto wild = [](std::uint16_t f) { return f >= kSameAsRoman; };
  const std::uint16_t* first = std::find_if_not(std::begin(fonts), std::end(fonts), wild);
  if (first == std::end(fonts)) return true;
  return std::all_of(std::begin(fonts), std::end(fonts), [&](std::uint16_t f) { return wild(f) || f == *first; });
}

// --- merged character formats ---------------------------------------------------------

void CTextPart::BuildDocFormat(CharFormat& f) const {
  // The bottom level has nothing to inherit from, so it resets the format and copies the fields
  // without asking whether they are given. docPageStyle_ must be bound before this runs.
  f = CharFormat{};
  const DocumentPageStyleRecord& d = *docPageStyle_;
  f.charSize = d.CharSize;
  f.horzRatio = static_cast<std::uint16_t>(d.CharHRatio * kPerMilleOfPercent);
  f.vertRatio = static_cast<std::uint16_t>(d.CharVRatio * kPerMilleOfPercent);
  f.rotation = static_cast<std::int16_t>(d.RotateAngle * kPerMilleOfPercent);
  f.baseShiftForm = d.BaseShiftKind == 0 ? 0 : 1;
  f.baseShift = static_cast<std::int16_t>(f.baseShiftForm == 0 ? d.BaseShift * kPerMilleOfPercent : d.BaseShift);
  f.basePosition = d.BasePosition;
  // These two do not come from the document record; they hold until a paragraph or character style
  // gives its own.
  f.prohibitDivide = 0;
  f.charAdjustment = 1;
  std::uint16_t fonts[4] = {d.JapaneseFont, d.KanaFont, d.RomanFont, d.NumericFont};
  ResolveScriptFonts(fonts);
  std::copy(std::begin(fonts), std::end(fonts), f.scriptFont);
  f.singleFont = fonts[0];
  f.flags = CharFormat::kBuilt | (IsSingleFont(fonts) ? CharFormat::kOneFont : 0);
}

void CTextPart::ApplyPageStyle(CharFormat& f) const {
  // Without a page style the level stays an exact copy of the document's.
  if (pageStyle_) ApplyFormatFields(f, pageStyle_->Attrs, false);
}

void CTextPart::ApplyCharStyle(CharFormat& f) const {
  if (!charStyle_) return;
  ApplyFormatFields(f, *charStyle_, true);
  if (ByteSet(charStyle_->ProhibitDivide)) f.prohibitDivide = f.prohibitDivideCopy = charStyle_->ProhibitDivide;
  if (ByteSet(charStyle_->CharAdjustment)) f.charAdjustment = charStyle_->CharAdjustment;
}

void CTextPart::ApplyParaProps(CharFormat& f) const {
  // The caller must have checked hasParaRecord_. The marks for "not given" differ by field here:
  // kUnsetByte for bytes, 0 for size and ratios, -1 for fonts and switches, and a bit pair in
  // presentMask for the base shift.
  const ParaProps& p = *paraProps_;
  f.styleKey = p.styleKey;
  if (p.basePosition != kUnsetByte) f.basePosition = p.basePosition;
  const int shift = TriState(p.presentMask, para_mask::kBaseShiftOff);
  if (shift >= 0) {
    f.baseShiftForm = static_cast<std::uint8_t>(shift);
    f.baseShift = static_cast<std::int16_t>(shift == 0 ? p.baseShift * kPerMilleOfPercent : p.baseShift);
  }
  // Being given is enough, even with a value that means no decoration. The mark is only ever set
  // here, so one from the paragraph style survives, and GetParaDecoration uses it to decide
  // whether to search at all.
  if (p.underLine != kUnsetByte || p.overLine != kUnsetByte || p.strikeThrough != kUnsetByte ||
      p.charBorder != kUnsetByte || p.pattern != -1 || TriState(p.presentMask, para_mask::kReverseOff) >= 0) {
    f.decorationsPresent = 1;
  }
  if (p.charSize != 0) f.charSize = p.charSize;
  if (p.horzRatio != 0) f.horzRatio = static_cast<std::uint16_t>(p.horzRatio * kPerMilleOfPercent);
  if (p.vertRatio != 0) f.vertRatio = static_cast<std::uint16_t>(p.vertRatio * kPerMilleOfPercent);
  bool fonts = false;
  for (int i = 0; i < 4; ++i) {
    if (p.scriptFont[i] == -1) continue;
    f.scriptFont[i] = static_cast<std::uint16_t>(p.scriptFont[i]);
    fonts = true;
  }
  if (fonts) {
    ResolveScriptFonts(f.scriptFont);
    f.flags = IsSingleFont(f.scriptFont) ? f.flags | CharFormat::kOneFont : f.flags & ~CharFormat::kOneFont;
    f.singleFont = f.scriptFont[0];
  }
  for (int i = 0; i < 4; ++i) {
    // The switches come in pairs, one pair for each script: script 2 reads entries 4 and 5, the
    // first going to A and the second to B.
    if (p.scriptFontSwitch[2 * i] != -1) f.scriptSwitchA[i] = static_cast<std::uint8_t>(p.scriptFontSwitch[2 * i]);
    if (p.scriptFontSwitch[2 * i + 1] != -1) {
      f.scriptSwitchB[i] = static_cast<std::uint8_t>(p.scriptFontSwitch[2 * i + 1]);
    }
  }
}

const CharFormat& CTextPart::GetDocCharFormat() {
  // The format is built on first use and then served from the cache until its bit is cleared.
  // Since higher levels hold copies, clearing a level's bit calls for clearing the bits of the
  // levels above it too, or they keep the old values.
  if (!(formatValid_ & (1u << kDocLevel))) {
    BuildDocFormat(formats_[kDocLevel]);
    formatValid_ |= 1u << kDocLevel;
  }
  return formats_[kDocLevel];
}

const CharFormat& CTextPart::GetPageCharFormat() {
  if (!(formatValid_ & (1u << kPageLevel))) {
    formats_[kPageLevel] = GetDocCharFormat();
    ApplyPageStyle(formats_[kPageLevel]);
    formatValid_ |= 1u << kPageLevel;
  }
  return formats_[kPageLevel];
}

const CharFormat& CTextPart::GetStyleCharFormat() {
  if (!(formatValid_ & (1u << kStyleLevel))) {
    CharFormat f = GetPageCharFormat();
    // The area's fields go on before the paragraph style's, so the paragraph style wins where both
    // give a value.
    if (const PageFormatRecord* area = GetAreaFormat()) ApplyFormatFields(f, *area, false);
    if (paraStyle_) {
      ApplyFormatFields(f, *paraStyle_, false);
      if (ByteSet(paraStyle_->ProhibitDivide)) f.prohibitDivide = f.prohibitDivideCopy = paraStyle_->ProhibitDivide;
      if (ByteSet(paraStyle_->CharAdjustment)) f.charAdjustment = paraStyle_->CharAdjustment;
      if (ByteSet(paraStyle_->UnderLine) || ByteSet(paraStyle_->UpperLine) || ByteSet(paraStyle_->StrikeThrough) ||
          ByteSet(paraStyle_->CharBorder) || U16Set(paraStyle_->Pattern) || ByteSet(paraStyle_->Reverse) ||
          ByteSet(paraStyle_->AsideDot)) {
        f.decorationsPresent = 1;
      }
    }
    formats_[kStyleLevel] = f;
    formatValid_ |= 1u << kStyleLevel;
  }
  return formats_[kStyleLevel];
}

const CharFormat& CTextPart::GetParaCharFormat() {
  // Without a store there is no paragraph to merge, so the document level answers, and nothing is
  // cached for this level.
  if (!store_) return GetDocCharFormat();
  if (!(formatValid_ & (1u << kParaLevel))) {
    formats_[kParaLevel] = GetStyleCharFormat();
    if (hasParaRecord_) ApplyParaProps(formats_[kParaLevel]);
    formatValid_ |= 1u << kParaLevel;
  }
  return formats_[kParaLevel];
}

const CharFormat& CTextPart::GetCharFormat() {
  if (!(formatValid_ & (1u << kCharLevel))) {
    formats_[kCharLevel] = GetParaCharFormat();
    ApplyCharStyle(formats_[kCharLevel]);
    // The mark is raised only when the format is built; later calls served from the cache do not
    // raise it again, so whoever clears it in layoutState_ must clear this level's bit as well to
    // see it return.
    if (formats_[kCharLevel].flags & CharFormat::kIrregular) layoutState_ |= kIrregularChar;
    formatValid_ |= 1u << kCharLevel;
  }
  return formats_[kCharLevel];
}

// --- the current character -------------------------------------------------------------

std::int32_t CTextPart::GetCharCellWidth() {
  // The getters for the current character share one order: a break unit answers 0, then the
  // character's direct attribute, then the merged format.
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.charSize != 0) {
    // A directly given size is regular only at exactly twice the pitch: with a pitch of 10, 20 is
    // regular and 24 is not. The size is returned either way.
    if (charAttr_.charSize != 2 * GetCharPitch()) layoutState_ |= kIrregularChar;
    return charAttr_.charSize;
  }
  return GetCharFormat().charSize;
}

std::int32_t CTextPart::GetCharHorzRatio() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.horzRatio != 0) {
    // The test runs on the percent value before scaling: 150 is regular and returned as 1500, 90
    // is irregular and returned as 900.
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
  // The unset mark is 0xFFFF rather than 0, because a direct angle of 0 must be able to override a
  // rotated style.
  if (hasDirect_ && charAttr_.rotateAngle != 0xFFFF) return charAttr_.rotateAngle * kPerMilleOfPercent;
  return GetCharFormat().rotation;
}

std::int32_t CTextPart::GetCharDecoration(int which) {
  if (IsBreakUnit(unit_) || which < 0 || which > 3) return 0;
  if (hasDirect_) {
    const int kind = CharAttrRef::GivenDecoration(charAttr_, which);
    // A direct value of 0 is an answer too: it ends the search, so a character can switch off a
    // decoration its style gives.
    if (kind >= 0) return kind;
  }
  if (charStyle_) {
    // This order defines the numbers which may take, and GetParaDecoration uses the same one: 0
    // underline, 1 upper line, 2 strike-through, 3 border.
    const std::uint8_t fields[4] = {charStyle_->UnderLine, charStyle_->UpperLine, charStyle_->StrikeThrough,
                                    charStyle_->CharBorder};
    if (ByteSet(fields[which])) return fields[which];
  }
  return GetParaDecoration(which);
}

std::uint32_t CTextPart::GetCharLongAttr() {
  // The colour is not part of the merged formats, so it is searched for on each call, from the
  // character's own value down to the style chain. The source found there is dropped.
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.charColor != 0xFFFFFFFFu) return charAttr_.charColor;
  if (charStyle_ && charStyle_->CharColor != -1) return static_cast<std::uint32_t>(charStyle_->CharColor);
  if (hasParaRecord_ && paraProps_->charColor != -1) return static_cast<std::uint32_t>(paraProps_->charColor);
  std::uint8_t source = 0;
  const auto field = [](const auto& r) { return r.CharColor; };
  return static_cast<std::uint32_t>(FormatChain(field, field, [](std::int32_t v) { return v != -1; }, source));
}

// --- paragraph attributes ------------------------------------------------------------------

template <class Resolve>
std::int32_t CTextPart::ResolveOnce(ParaAttr attr, Resolve resolve) {
  const int i = static_cast<int>(attr);
  // A source of kNone means "not resolved yet". The callback must therefore set the source along
  // with its value; if it leaves kNone, the next call searches again. Setting the entry back to
  // kNone is what makes a value be looked up anew.
  if (sources_[i] == para_source::kNone) paraValues_[i] = resolve(sources_[i]);
  return paraValues_[i];
}

template <class Resolve>
FormValue CTextPart::ResolveFormOnce(ParaAttr attr, Resolve resolve) {
  const int i = static_cast<int>(attr);
  // Works like ResolveOnce but stores form and value together in paraForms_; both share sources_,
  // so an attribute belongs to one of the two.
  if (sources_[i] == para_source::kNone) paraForms_[i] = resolve(sources_[i]);
  return paraForms_[i];
}

std::int32_t CTextPart::GetParaLineKind() {
  return ResolveOnce(ParaAttr::kLineKind, [this](std::uint8_t& source) -> std::int32_t {
    if (hasParaRecord_) {
      const std::uint32_t m = paraProps_->presentMask;
      // Spacing given wins over characters given.
      if (m & para_mask::kLineLengthSpacing) return source = para_source::kRecord, 1;
      // The comma expression records the source and then returns the number behind it: 1 for
      // spacing, 0 for characters.
      if (m & para_mask::kLineLengthChars) return source = para_source::kRecord, 0;
    }
    if (paraStyle_ && ByteSet(paraStyle_->LineLengthKind)) {
      source = para_source::kStyle;
      return paraStyle_->LineLengthKind == 0 ? 0 : 1;
    }
    // An area part whose area gives no kind falls through to the page styles. layoutBlock_ counts
    // only for the other parts, where any value but 0 settles the kind as 0.
    if (IsAreaPart()) {
      const std::int32_t area = GetAreaLineKind();
      if (area != kUnsetByte) return source = para_source::kArea, area;
    } else if (layoutBlock_ != 0) {
      return source = para_source::kArea, 0;
    }
    return PageField([](const auto& r) { return r.PageByte2; }, ByteSet, &source);
  });
}

std::int32_t CTextPart::GetParaIndents(std::int32_t (&indents)[4]) {
  const FormValue form = ResolveFormOnce(ParaAttr::kIndent, [this](std::uint8_t& source) -> FormValue {
    std::int32_t head = 0, end = 0, headShift = 0, endShift = 0;
    std::int32_t kind = 0;
    const int fromRecord = hasParaRecord_ ? TriState(paraProps_->presentMask, para_mask::kIndentOff) : -1;
    // A form of 0 counts as given; only -1 sends the search on to the styles.
    if (fromRecord >= 0) {
      source = para_source::kRecord;
      kind = fromRecord;
      head = paraProps_->indent[0];
      end = paraProps_->indent[1];
      headShift = paraProps_->indent[2];
      endShift = paraProps_->indent[3];
    } else {
      // FormatChain hands back a single value, so this lambda answers the kind for it to test and
      // stores the four amounts on the side.
      const auto take = [&](const auto& r) {
        kind = r.IndentKind;
        head = r.IndentHead;
        end = r.IndentEnd;
        headShift = r.IndentHeadShiftPos;
        endShift = r.IndentEndShiftPos;
        return r.IndentKind;
      };
      FormatChain(take, take, [](std::uint8_t v) { return ByteSet(v); }, source);
    }
    indents_[0] = head;
    indents_[1] = end;
    // The shifts are relative and have opposite signs: head 2, end 3 and shifts of 1 and 1 give
    // {2, 3, 3, 2}.
    indents_[2] = head + headShift;
    indents_[3] = end - endShift;
    return FormValue{kind, 0};
  });
  // indents_ is filled by the callback on the first call only; later calls copy what it left
  // there.
  std::copy(std::begin(indents_), std::end(indents_), indents);
  return form.form;
}

FormValue CTextPart::GetParaIndent(int i) {
  std::int32_t indents[4];
  const std::int32_t form = GetParaIndents(indents);
  // An index out of range still gets the right form, with a value of 0.
  if (i < 0 || i > 3) return FormValue{form, 0};
  return FormValue{form, indents[i]};
}

std::int32_t CTextPart::GetParaAlignment() {
  return ResolveOnce(ParaAttr::kAlignment, [this](std::uint8_t& source) {
    // -1 marks "not given", so an alignment of 0 in the paragraph record still overrides the
    // styles.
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
    // The form comes from the bit pair and the amount from its own field, so an amount of 0 is
    // valid once the form is given.
    if (form >= 0) return source = para_source::kRecord, FormValue{form, paraProps_->paraTopSpace};
    FormValue out;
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
    // The paragraph record is not consulted for this attribute; the search starts at the style
    // chain.
    const auto field = [](const auto& r) { return r.Wordwrap; };
    return std::int32_t{FormatChain(field, field, IsByteSet, source)};
  });
}

std::int32_t CTextPart::GetParaForbiddenMode() {
  return ResolveOnce(ParaAttr::kForbiddenMode, [this](std::uint8_t& source) {
    // The bits for this attribute and for the hanging mode lie in presentMask2; testing
    // presentMask would read those of other attributes.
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
    // This field is a plain value with 0xFFFF as its unset mark, not a bit pair.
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
    // The style counts only if it gives both kind and value; half a pair is passed over and the
    // area is asked next.
    if (paraStyle_ && ByteSet(paraStyle_->ParaPairKind) && IntSet(paraStyle_->ParaPairValue)) {
      source = para_source::kStyle;
      return FormValue{paraStyle_->ParaPairKind, paraStyle_->ParaPairValue};
    }
    FormValue area;
    if (GetAreaLinePitchSpec(area)) return source = para_source::kArea, area;
    // Called only to learn the source; the value it finds is dropped, and the spacing itself comes
    // from GetLinePitchSpec.
    PageField([](const auto& r) { return r.PageByte2; }, ByteSet, &source);
    return GetLinePitchSpec();
  });
}

std::int32_t CTextPart::GetParaDecoration(int which) {
  // When neither the paragraph style nor the record set the mark, this answers 0 without walking
  // the chain. Reading the mark builds the paragraph's format if it is not cached yet.
  if (which < 0 || which > 3 || !GetParaCharFormat().decorationsPresent) return 0;
  if (hasParaRecord_) {
    const std::uint8_t rec[4] = {paraProps_->underLine, paraProps_->overLine, paraProps_->strikeThrough,
                                 paraProps_->charBorder};
    if (rec[which] != kUnsetByte) return rec[which];
  }
  std::uint8_t source = 0;
  const auto is = [](std::uint8_t v) { return ByteSet(v); };
  switch (which) {
    case 0: return FormatChain([](const auto& r) { return r.UnderLine; }, [](const auto& r) { return r.UnderLine; }, is, source);
    case 1: return FormatChain([](const auto& r) { return r.UpperLine; }, [](const auto& r) { return r.UpperLine; }, is, source);
    case 2:
      return FormatChain([](const auto& r) { return r.StrikeThrough; }, [](const auto& r) { return r.StrikeThrough; },
                         is, source);
    default:
      return FormatChain([](const auto& r) { return r.CharBorder; }, [](const auto& r) { return r.CharBorder; }, is,
                         source);
  }
}

}  // namespace mavo::ovmavo
