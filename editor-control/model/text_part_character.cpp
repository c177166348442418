// The current character's attributes that the size format does not carry:
// the colour format levels, the switches of its record, spacing, colours
// and decorations, each from the character, its style, the elements it lies
// in and last the paragraph.

#include <algorithm>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_fields.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

using namespace part_rules;

namespace {

// Colour levels keep their valid bits above the size levels'.
constexpr int kColorLevelShift = 8;
enum ColorLevel { kDocColor, kPageColor, kStyleColor, kParaColor, kCharColor };
constexpr std::uint32_t Bit(int level) { return 1u << (kColorLevelShift + level); }

constexpr std::uint32_t kNoColor = 0xFFFFFFFF;
constexpr std::uint8_t kNoByte = 0xFF;
constexpr std::int8_t kNoSlant = -128;

template <class R>
void ApplyColorFields(CharColorFormat& c, const R& r) {
  if (Given16(r.SlantHAngle)) c.slantHAngle = r.SlantHAngle * kPerMilleOfPercent;
  if (Given16(r.SlantVAngle)) c.slantVAngle = r.SlantVAngle * kPerMilleOfPercent;
  if (Given32(r.BoldEdge)) c.boldEdge = r.BoldEdge;
  if (Given32(r.OpenFaceEdge)) c.openFaceEdge = r.OpenFaceEdge;
  if (Given32(r.OpenFacePattern)) c.openFacePattern = OutlinePattern(r.OpenFacePattern);
  if (Given32(r.CharColor)) c.charColor = static_cast<std::uint32_t>(r.CharColor);
  if (GivenU16(r.Shadow)) c.shadow = r.Shadow;
  if (Given32(r.ShadowColor)) c.shadowColor = static_cast<std::uint32_t>(r.ShadowColor);
}

void ApplyColorProps(CharColorFormat& c, const ParaProps& p) {
  if (Given16(p.slantHAngle)) c.slantHAngle = p.slantHAngle * kPerMilleOfPercent;
  if (p.boldEdge != kNoByte) c.boldEdge = p.boldEdge;
  if (p.openFaceEdge != kNoByte) c.openFaceEdge = p.openFaceEdge;
  if (p.openFacePattern != 0xFFFF) c.openFacePattern = OutlinePattern(p.openFacePattern);
  if (p.charColor != -1) c.charColor = static_cast<std::uint32_t>(p.charColor);
  if (p.shadow != -1) c.shadow = static_cast<std::uint16_t>(p.shadow);
  if (p.shadowColor != -1) c.shadowColor = static_cast<std::uint32_t>(p.shadowColor);
}

void ApplyColorAttr(CharColorFormat& c, const CharAttr& a) {
  if (a.slantHAngle != kNoSlant) c.slantHAngle = a.slantHAngle * kPerMilleOfPercent;
  if (a.slantVAngle != kNoSlant) c.slantVAngle = a.slantVAngle * kPerMilleOfPercent;
  if (a.boldEdge != kNoByte) c.boldEdge = a.boldEdge;
  if (a.openFaceEdge != kNoByte) c.openFaceEdge = a.openFaceEdge;
  if (a.openFacePattern != kNoByte) c.openFacePattern = OutlinePattern(a.openFacePattern);
  if (a.charColor != kNoColor) c.charColor = a.charColor;
  if (a.shadow != 0xFFFF) c.shadow = a.shadow;
  if (a.shadowColor != kNoColor) c.shadowColor = a.shadowColor;
}

// The decoration kinds a style gives, in the order of the record's fields.
int StyleDecoration(const StyleFormatRecord& s, int which) {
  const std::uint8_t kinds[4] = {s.UnderLine, s.UpperLine, s.StrikeThrough, s.CharBorder};
  return kinds[which] == kNoByte ? -1 : kinds[which];
}

}  // namespace

// --- colour format levels -------------------------------------------------------------------

void CTextPart::BuildColorLevel(int level) {
  CharColorFormat& c = colorFormats_[level];
  switch (level) {
    case kDocColor:
      c = CharColorFormat{};
      ApplyColorFields(c, *docPageStyle_);
      break;
    case kPageColor:
      c = GetDocColorFormat();
      if (pageStyle_) ApplyColorFields(c, pageStyle_->Attrs);
      break;
    case kStyleColor:
      c = GetPageColorFormat();
      if (const PageFormatRecord* area = GetAreaFormat()) ApplyColorFields(c, *area);
      if (paraStyle_) ApplyColorFields(c, *paraStyle_);
      break;
    case kParaColor:
      c = GetStyleColorFormat();
      if (hasParaRecord_) ApplyColorProps(c, *paraProps_);
      break;
    default:
      c = GetParaColorFormat();
      if (hasCallerOverride_) ApplyColorAttr(c, callerOverride_);
      for (const EnteredElement& e : entered_) {
        if (e.hasOverride) ApplyColorAttr(c, e.override);
      }
      if (charStyle_) ApplyColorFields(c, *charStyle_);
      break;
  }
  formatValid_ |= Bit(level);
}

const CharColorFormat& CTextPart::GetDocColorFormat() {
  if (!(formatValid_ & Bit(kDocColor))) BuildColorLevel(kDocColor);
  return colorFormats_[kDocColor];
}

const CharColorFormat& CTextPart::GetPageColorFormat() {
  if (!(formatValid_ & Bit(kPageColor))) BuildColorLevel(kPageColor);
  return colorFormats_[kPageColor];
}

const CharColorFormat& CTextPart::GetStyleColorFormat() {
  if (!(formatValid_ & Bit(kStyleColor))) BuildColorLevel(kStyleColor);
  return colorFormats_[kStyleColor];
}

const CharColorFormat& CTextPart::GetParaColorFormat() {
  if (!store_) return GetDocColorFormat();
  if (!(formatValid_ & Bit(kParaColor))) BuildColorLevel(kParaColor);
  return colorFormats_[kParaColor];
}

const CharColorFormat& CTextPart::GetCharColorFormat() {
  SyncCharacter();
  if (!(formatValid_ & Bit(kCharColor))) BuildColorLevel(kCharColor);
  return colorFormats_[kCharColor];
}

// --- switches of the character's record ---------------------------------------------------------

std::int32_t CTextPart::GetCharAdjustment() {
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kAdjustmentBits) : 0) return OffOn(sw);
  return GetCharFormat().charAdjustment;
}

std::int32_t CTextPart::GetProhibitDivide() {
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kProhibitDivideBits) : 0) return OffOn(sw);
  return GetCharFormat().prohibitDivide;
}

std::int32_t CTextPart::GetBasePosition() {
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kBasePositionBits) : 0) return sw - 1;
  return GetCharFormat().basePosition;
}

std::int32_t CTextPart::GetCharSwitch18() {
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kSwitch18Bits) : 0) return sw == 1 ? 1 : 0;
  return GetCharFormat().switch18;
}

FormValue CTextPart::GetBaseShift() {
  if (IsBreakUnit(unit_)) return FormValue{};
  if (const int sw = hasDirect_ ? Switch(charAttr_, kBaseShiftBits) : 0) {
    return sw == 1 ? FormValue{0, charAttr_.baseShift * kPerMilleOfPercent} : FormValue{1, charAttr_.baseShift};
  }
  const CharFormat& f = GetCharFormat();
  return FormValue{f.baseShiftForm, f.baseShift};
}

FormValue CTextPart::GetCharSpace() {
  SyncCharacter();
  if (IsBreakUnit(unit_)) return FormValue{};
  if (lastSpace_.generation != charGeneration_) {
    const FormValue space = FindCharSpace();
    lastSpace_ = SpaceAnswer{charGeneration_, space};
  }
  return lastSpace_.space;
}

FormValue CTextPart::FindCharSpace() {
  const auto fromRecord = [](const CharAttr& a, FormValue& out) {
    const int sw = Switch(a, kCharSpaceBits);
    if (sw == 0) return false;
    out = FormValue{sw == 1 ? 0 : 1, a.charSpace};
    return true;
  };
  FormValue out;
  if (hasDirect_ && fromRecord(charAttr_, out)) return out;
  if (charStyle_ && ByteSet(charStyle_->CharSpaceKind) && Given32(charStyle_->CharSpace)) {
    return FormValue{charStyle_->CharSpaceKind == 0 ? 0 : 1, charStyle_->CharSpace};
  }
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    if (e->hasOverride && fromRecord(e->override, out)) return out;
  }
  return GetCharSpacing();
}

// --- colours --------------------------------------------------------------------------------------

std::int32_t CTextPart::GetOpenFaceEdge() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.openFaceEdge != kNoByte) return charAttr_.openFaceEdge;
  return GetCharColorFormat().openFaceEdge;
}

// In the colour format's unit, as every level keeps it.
std::int32_t CTextPart::GetOpenFacePattern() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.openFacePattern != kNoByte) return OutlinePattern(charAttr_.openFacePattern);
  return GetCharColorFormat().openFacePattern;
}

std::int32_t CTextPart::GetCharShortAttr() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.shadow != 0xFFFF) return charAttr_.shadow;
  return GetCharColorFormat().shadow;
}

std::uint32_t CTextPart::GetShadowColor() {
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.shadowColor != kNoColor) return charAttr_.shadowColor;
  return GetCharColorFormat().shadowColor;
}

// --- decorations and marks: character, its style, the elements, the paragraph ---------------------

std::uint32_t CTextPart::GetDecoColor() {
  SyncCharacter();
  if (IsBreakUnit(unit_)) return 0;
  if (hasDirect_ && charAttr_.decoColor != kNoColor) return charAttr_.decoColor;
  if (charStyle_ && Given32(charStyle_->DecoColor)) return static_cast<std::uint32_t>(charStyle_->DecoColor);
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    if (e->hasOverride && e->override.decoColor != kNoColor) return e->override.decoColor;
  }
  return GetParaDecoColor();
}

std::int32_t CTextPart::GetReverse() {
  SyncCharacter();
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kReverseBits) : 0) return OffOn(sw);
  if (charStyle_ && ByteSet(charStyle_->Reverse)) return charStyle_->Reverse;
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    if (const int sw = e->hasOverride ? Switch(e->override, kReverseBits) : 0) return OffOn(sw);
  }
  return GetParaReverse();
}

// Style formats carry no closeness of their own.
std::int32_t CTextPart::GetCloseness() {
  SyncCharacter();
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kClosenessBits) : 0) return OffOn(sw);
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    if (const int sw = e->hasOverride ? Switch(e->override, kClosenessBits) : 0) return OffOn(sw);
  }
  return 0;
}

std::int32_t CTextPart::GetAsideDot() {
  SyncCharacter();
  if (IsBreakUnit(unit_)) return 0;
  if (const int sw = hasDirect_ ? Switch(charAttr_, kAsideDotBits) : 0) return sw - 1;
  if (charStyle_ && ByteSet(charStyle_->AsideDot)) return charStyle_->AsideDot;
  for (auto e = entered_.rbegin(); e != entered_.rend(); ++e) {
    if (const int sw = e->hasOverride ? Switch(e->override, kAsideDotBits) : 0) return sw - 1;
  }
  return 0;
}

std::int32_t CTextPart::GetPositionSwitch16(std::int32_t pos) {
  CharAttr a;
  if (!store_ || !store_->GetCharAttr(pos, a) || CharAttrRef::IsDefault(a)) return 0;
  return Switch(a, kPositionSwitchBits);
}

// --- the decoration summary -----------------------------------------------------------------------

namespace {

void ApplyAttrDecorations(CharDecorationSummary& d, const CharAttr& a) {
  if (a.pattern != kNoByte) SplitPattern(a.pattern, d.patternKind, d.patternValue);
  std::int32_t* kinds[4] = {&d.underLine, &d.upperLine, &d.strikeThrough, &d.charBorder};
  for (int which = 0; which < 4; ++which) {
    const int kind = CharAttrRef::GivenDecoration(a, which);
    if (kind >= 0) *kinds[which] = kind;
  }
  if (const int sw = Switch(a, kReverseBits)) d.reverse = OffOn(sw);
  if (a.decoColor != kNoColor) d.decoColor = d.decoColor2 = a.decoColor;
  if (const int sw = Switch(a, kAsideDotBits)) d.asideDot = sw - 1;
}

void ApplyStyleDecorations(CharDecorationSummary& d, const StyleFormatRecord& s) {
  if (GivenU16(s.Pattern)) SplitPattern(s.Pattern, d.patternKind, d.patternValue);
  std::int32_t* kinds[4] = {&d.underLine, &d.upperLine, &d.strikeThrough, &d.charBorder};
  for (int which = 0; which < 4; ++which) {
    const int kind = StyleDecoration(s, which);
    if (kind >= 0) *kinds[which] = kind;
  }
  if (ByteSet(s.Reverse)) d.reverse = s.Reverse;
  if (Given32(s.DecoColor)) d.decoColor = d.decoColor2 = static_cast<std::uint32_t>(s.DecoColor);
  if (ByteSet(s.AsideDot)) d.asideDot = s.AsideDot;
}

constexpr std::int32_t kStruckElementFirst = 65;
constexpr std::int32_t kStruckElementLast = 66;

}  // namespace

void CTextPart::GetCharDecoration(CharDecorationSummary& out) {
  out = CharDecorationSummary{};
  out.patternKind = GetParaPatternKind();
  out.patternValue = GetParaPatternValue();
  out.underLine = GetParaDecoration(0);
  out.upperLine = GetParaDecoration(1);
  out.strikeThrough = GetParaDecoration(2);
  out.charBorder = GetParaDecoration(3);
  out.reverse = GetParaReverse();
  out.decoColor = out.decoColor2 = GetParaDecoColor();
  out.asideDot = GetParaAsideDot();
}

void CTextPart::GetEffectiveCharDecoration(CharDecorationSummary& out) {
  SyncCharacter();
  if (IsBreakUnit(unit_)) {
    out = CharDecorationSummary{};
    const std::int32_t type = GetElementType();
    if (!hasDirect_ || type < kStruckElementFirst || type > kStruckElementLast) return;
    out.strikeThrough = std::max(CharAttrRef::GivenDecoration(charAttr_, 2), 0);
    out.underLine = std::max(CharAttrRef::GivenDecoration(charAttr_, 0), 0);
    if (charAttr_.decoColor != kNoColor) out.decoColor = out.decoColor2 = charAttr_.decoColor;
    return;
  }
  GetCharDecoration(out);
  if (hasCallerOverride_) {
    if (callerOverride_.pattern != kNoByte) SplitPattern(callerOverride_.pattern, out.patternKind, out.patternValue);
    if (callerOverride_.decoColor != kNoColor) out.decoColor = out.decoColor2 = callerOverride_.decoColor;
  }
  for (const EnteredElement& e : entered_) {
    if (e.hasOverride) ApplyAttrDecorations(out, e.override);
  }
  if (charStyle_) ApplyStyleDecorations(out, *charStyle_);
  if (hasDirect_) {
    ApplyAttrDecorations(out, charAttr_);
    out.positionSwitch = Switch(charAttr_, kPositionSwitchBits);
  }
}

}  // namespace mavo::ovmavo
