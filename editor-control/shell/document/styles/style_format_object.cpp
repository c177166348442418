#include "editor-control/shell/document/styles/style_format_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/styles/style_use_finder.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

using automation::MacroValue;

namespace {

constexpr std::uint16_t kUnset16 = 0xFFFF;
constexpr std::int16_t kUnsetSigned16 = static_cast<std::int16_t>(0x8000);
constexpr std::uint16_t kUnsetLineLength = 0x8000;
constexpr std::int32_t kUnsetColour = -1;
constexpr std::uint16_t kSameAsJapanese = 0xFFFE;
constexpr std::uint16_t kSameAsRoman = 0xFFFD;
constexpr std::uint8_t kRelative = 0;
constexpr std::uint8_t kAbsolute = 1;
constexpr std::uint8_t kParagraphFormat = 2;
constexpr std::uint8_t kAbsLineSpacingType = 8;
constexpr std::uint8_t kRelLineSpacingType = 9;
constexpr double kHundredths = 0.01;
constexpr double kPerMillimetre = 100.0;
constexpr int kDecorationFirst = 1;
constexpr int kDecorationLast = 8;

bool ByteSet(std::uint8_t v) { return v != kUnsetByte; }
bool IntSet(std::int32_t v) { return v != kUnsetInt; }

// Millimetres from a macro value to hundredths, the fraction dropped.
std::int32_t Hundredths(double mm) {
  const double v = std::trunc(mm * kPerMillimetre);
  if (v >= static_cast<double>(kUnsetInt)) return kUnsetInt - 1;
  if (v <= -static_cast<double>(kUnsetInt)) return -(kUnsetInt - 1);
  return static_cast<std::int32_t>(v);
}

// Stored 1024ths of the character size as percent, rounded at the fifth tenth.
std::int32_t RelCharSpaceFromStored(std::int32_t stored) {
  const std::int64_t b = std::int64_t{stored} * 1000;
  const std::int64_t digit = (b / 1024) % 10;
  return static_cast<std::int32_t>(b / 10240 + (digit > 4 ? 1 : digit < -4 ? -1 : 0));
}

std::int32_t RelCharSpaceToStored(std::int32_t percent) {
  const std::int64_t g = std::int64_t{percent} * 1024;
  const std::int64_t digit = (g / 10) % 10;
  return static_cast<std::int32_t>(g / 100 + (digit > 4 ? 1 : digit < -4 ? -1 : 0));
}

// Record line spacing types 1-7 as the members number them.
constexpr std::int32_t kSpacingTypeShown[8] = {-1, 0, 3, 2, 1, 4, 5, 6};

// The unit codes in the order the Unit list names them.
struct UnitKey {
  const char16_t* name;
  std::uint8_t StyleFormatRecord::*field;
};
constexpr UnitKey kUnitKeys[] = {
    {u"CharSize", &StyleFormatRecord::CharSizeUnit},       {u"CharSpace", &StyleFormatRecord::CharSpaceUnit},
    {u"BaseShift", &StyleFormatRecord::BaseShiftUnit},     {u"Indent", &StyleFormatRecord::IndentUnit},
    {u"LineSpacing", &StyleFormatRecord::LineSpacingUnit}, {u"ParaSpace", &StyleFormatRecord::ParaSpaceUnit},
    {u"Tab", &StyleFormatRecord::TabUnit},
};

void SetKey(MacroValue& list, const char16_t* key, MacroValue& v) { automation::MacroArray::SetByKey(list, key, v); }

void SetLongKey(MacroValue& list, const char16_t* key, std::int32_t value, bool set) {
  MacroValue v;
  if (set) v.SetLong(value);
  SetKey(list, key, v);
}

void SetByteKey(MacroValue& list, const char16_t* key, std::uint8_t value) {
  SetLongKey(list, key, value, ByteSet(value));
}

// A length: hundredths as millimetres when absolute, else as stored (or per divisor).
void SetLengthKey(MacroValue& list, const char16_t* key, bool absolute, std::int32_t value, std::int32_t divisor = 1) {
  MacroValue v;
  if (IntSet(value)) {
    if (absolute) {
      v.SetDouble(value * kHundredths);
    } else {
      v.SetLong(value / divisor);
    }
  }
  SetKey(list, key, v);
}

// The tab positions up to the count or the first unset one.
std::vector<std::int32_t> TabPositions(const StyleFormatRecord& r) {
  std::vector<std::int32_t> out;
  const int count = ByteSet(r.TabCount) ? std::min<int>(r.TabCount, kMaxTabStops) : 0;
  for (int i = 0; i < count && IntSet(r.TabPositions[static_cast<std::size_t>(i)]); ++i) {
    out.push_back(r.TabPositions[static_cast<std::size_t>(i)]);
  }
  return out;
}

void SetTabArray(MacroValue& array, const std::vector<std::int32_t>& positions, bool absolute, std::int32_t base) {
  array.MakeArray();
  std::int32_t index = base;
  for (const std::int32_t p : positions) {
    MacroValue v;
    if (absolute) {
      v.SetDouble(p * kHundredths);
    } else {
      v.SetLong(p);
    }
    automation::MacroArray::SetByIndex(array, index++, v);
  }
}

// Which style format kind a paragraph-or-character use is looked for.
bool FindUse(CEditText& text, std::uint16_t key, bool character) {
  const std::uint16_t keys[] = {key, 0};
  CParaStyleUseFinder paragraphs;
  CCharStyleUseFinder characters;
  CStyleUseFinder& finder = character ? static_cast<CStyleUseFinder&>(characters) : paragraphs;
  if (finder.Begin(text, keys, 0, CStyleUseFinder::kAllLines) != 1) return false;
  return finder.FindNext() == 1;
}

// A decoration's text has lines once a page shows it, which the views do as
// they paint: an odd and an even page show every decoration there is.
void ShowDecorations(CALayoutManager& layout) {
  for (std::int32_t page = 0; page < 2; ++page) {
    if (layout.FormatToExistingPage(page) != 1 || layout.LayoutPageDecorations(page) != 1) continue;
    for (int slot = kDecorationFirst; slot <= kDecorationLast; ++slot) {
      CLayoutArea* area = layout.FindAreaOnPageByKind(page, CLayoutArea::kDecoration, slot);
      if (area && area->GetFlow()) static_cast<void>(layout.FormatToLine(area->GetFlow(), 0));  // an empty text has no line
    }
  }
}

}  // namespace

CStyleFormat::CStyleFormat(const CVantorControl& control, CStyleFormats* parent, int kind, const CStyleEntry& entry)
    : CDocumentChild(&StyleFormatClassInfo(), control), parent_(parent), kind_(kind) {
  Refresh(entry);
  deletable_ = key_ < CStyleTable::kFirstRankKey;
}

void CStyleFormat::Refresh(const CStyleEntry& entry) {
  const CStyleTable* table = Table();
  std::u16string name;
  if (!table || table->GetStyleFormatInfo(&entry, &key_, &record_, &name) != 1) {
    key_ = entry.key;
    record_ = entry.record;
    name = entry.name;
  }
  name_ = std::move(name);
  fontsConverted_ = false;
}

CStyleTable* CStyleFormat::Table() const {
  if (kind_ == CStyleFormats::kKindSystemFile) return FileTable();
  return DocumentStyleTable(*this);
}

CStyleFileTable* CStyleFormat::FileTable() const {
  return parent_ && kind_ == CStyleFormats::kKindSystemFile ? parent_->FileTable() : nullptr;
}

void CStyleFormat::MemberGetParent(Args&, Value& result) {
  if (parent_) panes::SetObjectResult(result, *parent_);
}

void CStyleFormat::MemberGetName(Args&, Value& result) { panes::SetText(result, name_); }

void CStyleFormat::ConvertFontsToDocument() {
  CStyleFileTable* file = FileTable();
  if (!file || fontsConverted_) return;
  // a font the document cannot take reads as unset
  if (!file->MapFontsToDocument(record_)) {
    record_.JapaneseFont = record_.KanaFont = record_.RomanFont = record_.NumericFont = kUnset16;
  }
  fontsConverted_ = true;
}

void CStyleFormat::ReadFont(int field, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  ConvertFontsToDocument();
  const StyleFormatRecord& r = record_;
  std::uint16_t font = kUnset16;
  switch (field) {
    case kJapaneseFontName: font = r.JapaneseFont; break;
    case kRomanFontName: font = r.RomanFont; break;
    case kKanaFontName: font = r.KanaFont == kSameAsJapanese ? r.JapaneseFont : r.KanaFont; break;
    case kNumericFontName:
      font = r.NumericFont == kSameAsJapanese ? r.JapaneseFont
             : r.NumericFont == kSameAsRoman  ? r.RomanFont
                                              : r.NumericFont;
      break;
    default: return;
  }
  FontNumberToValue(c.control->GetFontTable(), static_cast<std::int16_t>(font), result);
}

void CStyleFormat::Read(int field, Value& result) {
  const StyleFormatRecord& r = record_;
  const auto byteValue = [&](std::uint8_t v) {
    if (ByteSet(v)) result.SetLong(v);
  };
  const auto flagValue = [&](std::uint8_t v) {
    if (ByteSet(v)) result.SetLong(v != 0 ? 1 : 0);
  };
  const auto u16Value = [&](std::uint16_t v) {
    if (v != kUnset16) result.SetLong(v);
  };
  const auto s16Value = [&](std::int16_t v) {
    if (v != kUnsetSigned16) result.SetLong(v);
  };
  const auto absLength = [&](std::uint8_t unit, std::int32_t v) {
    if (ByteSet(unit) && unit != kRelative && IntSet(v)) result.SetDouble(v * kHundredths);
  };
  const auto relLength = [&](std::uint8_t unit, std::int32_t v, std::int32_t divisor) {
    if (ByteSet(unit) && unit != kAbsolute && IntSet(v)) result.SetLong(v / divisor);
  };
  const auto difference = [&](bool absolute, std::int32_t a, std::int32_t b) {
    const std::uint8_t unit = r.IndentKind;
    if (!ByteSet(unit) || unit == (absolute ? kRelative : kAbsolute) || !IntSet(a) || !IntSet(b)) return;
    const std::int64_t d = std::int64_t{a} - b;
    if (absolute) {
      result.SetDouble(static_cast<double>(d) * kHundredths);
    } else {
      result.SetLong(static_cast<std::int32_t>(d));
    }
  };
  const bool spaceShown = r.Type != kParagraphFormat || r.LineLengthKind == 1;
  switch (field) {
    case kType: result.SetShort(r.Type == 1 || r.Type == 2 ? r.Type : 0); return;
    case kCharSize:
      if (IntSet(r.CharSize)) result.SetDouble(r.CharSize * kHundredths);
      return;
    case kCharAdjustment: flagValue(r.CharAdjustment); return;
    case kProhibitDivide: flagValue(r.ProhibitDivide); return;
    case kReverse: flagValue(r.Reverse); return;
    case kChainedLine: flagValue(r.ChainedLine); return;
    case kCommentLine: flagValue(r.CommentLine); return;
    case kAsideDot: byteValue(r.AsideDot); return;
    case kUnderLine: byteValue(r.UnderLine); return;
    case kUpperLine: byteValue(r.UpperLine); return;
    case kStrikeThrough: byteValue(r.StrikeThrough); return;
    case kCharBorder: byteValue(r.CharBorder); return;
    case kBasePosition: byteValue(r.BasePosition); return;
    case kContentLine: byteValue(r.ContentLine); return;
    case kAlignment: byteValue(r.Alignment); return;
    case kLineEndType: byteValue(r.LineEndType); return;
    case kRankLevel: byteValue(r.ExtFlag); return;
    case kCharVRatio: u16Value(r.CharVRatio); return;
    case kCharHRatio: u16Value(r.CharHRatio); return;
    case kPattern: u16Value(r.Pattern); return;
    case kShadow: u16Value(r.Shadow); return;
    case kSlantVAngle: s16Value(r.SlantVAngle); return;
    case kSlantHAngle: s16Value(r.SlantHAngle); return;
    case kRotateAngle: s16Value(r.RotateAngle); return;
    case kOpenFaceEdge:
      if (IntSet(r.OpenFaceEdge)) result.SetLong(r.OpenFaceEdge);
      return;
    case kBoldEdge:
      if (IntSet(r.BoldEdge)) result.SetLong(r.BoldEdge);
      return;
    case kOpenFacePattern:
    case kCharColor:
    case kDecoColor:
    case kShadowColor: {
      const std::int32_t v = field == kOpenFacePattern ? r.OpenFacePattern
                             : field == kCharColor     ? r.CharColor
                             : field == kDecoColor     ? r.DecoColor
                                                       : r.ShadowColor;
      if (v != kUnsetColour) result.SetLong(v);
      return;
    }
    case kAbsCharSpace:
      if (spaceShown && r.CharSpaceKind == kAbsolute && IntSet(r.CharSpace)) result.SetDouble(r.CharSpace * kHundredths);
      return;
    case kRelCharSpace:
      if (spaceShown && r.CharSpaceKind == kRelative && IntSet(r.CharSpace)) {
        result.SetLong(RelCharSpaceFromStored(r.CharSpace));
      }
      return;
    case kAbsBaseShift:
      if (r.BaseShiftKind == kAbsolute && r.BaseShift != kUnsetSigned16) result.SetDouble(-r.BaseShift * kHundredths);
      return;
    case kRelBaseShift:
      if (r.BaseShiftKind == kRelative && r.BaseShift != kUnsetSigned16) result.SetLong(-r.BaseShift);
      return;
    case kLineLength:
      if (r.LineLengthKind == 0 && r.LineLength != kUnsetLineLength) result.SetDouble(r.LineLength * 0.5);
      return;
    case kLineSpacingType:
      if (r.LineSpacingType >= 1 && r.LineSpacingType <= 7) result.SetLong(kSpacingTypeShown[r.LineSpacingType]);
      return;
    case kAbsLineSpacing:
      if (r.LineSpacingType == kAbsLineSpacingType && IntSet(r.LineSpacing)) result.SetDouble(r.LineSpacing * kHundredths);
      return;
    case kRelLineSpacing:
      if (r.LineSpacingType == kRelLineSpacingType && IntSet(r.LineSpacing)) result.SetLong(r.LineSpacing / 10);
      return;
    case kAbsParaTopSpace: absLength(r.ParaTopSpaceKind, r.ParaTopSpace); return;
    case kAbsParaBottomSpace: absLength(r.ParaBottomSpaceKind, r.ParaBottomSpace); return;
    case kRelParaTopSpace: relLength(r.ParaTopSpaceKind, r.ParaTopSpace, 10); return;
    case kRelParaBottomSpace: relLength(r.ParaBottomSpaceKind, r.ParaBottomSpace, 10); return;
    case kAbsIndentHead: absLength(r.IndentKind, r.IndentHead); return;
    case kAbsIndentEnd: absLength(r.IndentKind, r.IndentEnd); return;
    case kAbsIndentHeadShift: difference(true, r.IndentHeadShiftPos, r.IndentHead); return;
    case kAbsIndentEndShift: difference(true, r.IndentEnd, r.IndentEndShiftPos); return;
    case kRelIndentHead: relLength(r.IndentKind, r.IndentHead, 1); return;
    case kRelIndentEnd: relLength(r.IndentKind, r.IndentEnd, 1); return;
    case kRelIndentHeadShift: difference(false, r.IndentHeadShiftPos, r.IndentHead); return;
    case kRelIndentEndShift: difference(false, r.IndentEnd, r.IndentEndShiftPos); return;
    case kAbsFreeTab:
    case kRelFreeTab: {
      const bool absolute = field == kAbsFreeTab;
      if (!ByteSet(r.TabPositionKind) || r.TabPositionKind == (absolute ? kRelative : kAbsolute)) return;
      const std::vector<std::int32_t> positions = TabPositions(r);
      if (positions.empty()) return;
      SetTabArray(result, positions, absolute, platform::kMacroArrayLowerBound);
      return;
    }
    case kJapaneseFontName:
    case kKanaFontName:
    case kRomanFontName:
    case kNumericFontName: ReadFont(field, result); return;
    default: return;
  }
}

// ---- SetStyleItem ----------------------------------------------------------------------

namespace {

// The arguments of SetStyleItem, 0-based.
enum ItemArg : std::uint32_t {
  aSize, aAdjustment, aVRatio, aHRatio, aAbsCharSpace, aRelCharSpace, aAbsBaseShift, aRelBaseShift, aJapaneseFont,
  aKanaFont, aRomanFont, aNumericFont, aUnderLine, aUpperLine, aStrikeThrough, aCharBorder, aPattern, aCharColor,
  aDecoColor, aRotate, aAsideDot, aReverse, aOpenFaceEdge, aOpenFacePattern, aShadow, aShadowColor, aAlignment,
  aLineEndType, aAbsIndentHead, aAbsIndentEnd, aAbsIndentHeadShift, aAbsIndentEndShift, aRelIndentHead,
  aRelIndentEnd, aRelIndentHeadShift, aRelIndentEndShift, aLineSpacingType, aAbsLineSpacing, aRelLineSpacing,
  aAbsParaTopSpace, aAbsParaBottomSpace, aRelParaTopSpace, aRelParaBottomSpace, aBasePosition, aContentLine,
  aChainedLine, aCommentLine, aLineLength, aAbsFreeTab, aRelFreeTab, aRankLevel, kItemArgCount
};
static_assert(kItemArgCount == 51);

class ItemArgs {
 public:
  explicit ItemArgs(automation::MacroArgList& args) : args_(args) {}
  [[nodiscard]] bool Given(std::uint32_t i) const { return !args_.IsArgEmpty(i); }
  [[nodiscard]] const MacroValue& Arg(std::uint32_t i) const { return *args_.GetArgNamed(i); }
  [[nodiscard]] std::int32_t Long(std::uint32_t i) const { return Arg(i).ToLong(); }
  [[nodiscard]] std::int32_t Mm(std::uint32_t i) const { return Hundredths(Arg(i).ToDouble()); }
  // A byte from a long, or unset when missing.
  [[nodiscard]] std::uint8_t Byte(std::uint32_t i) const {
    return Given(i) ? static_cast<std::uint8_t>(Long(i)) : kUnsetByte;
  }
  [[nodiscard]] std::uint16_t U16(std::uint32_t i) const {
    return Given(i) ? static_cast<std::uint16_t>(Long(i)) : kUnset16;
  }
  [[nodiscard]] std::int32_t I32(std::uint32_t i, std::int32_t unset) const { return Given(i) ? Long(i) : unset; }

 private:
  automation::MacroArgList& args_;
};

// The tab group from an array argument (a value that is no array counts as none).
void TakeTabs(const ItemArgs& in, std::uint32_t i, bool absolute, StyleFormatRecord& r) {
  MacroValue array;
  array.CopyViewDeref(in.Arg(i));
  r.TabPositionKind = absolute ? kAbsolute : kRelative;
  const std::uint32_t n =
      array.Type() == platform::kMacroArray ? std::min<std::uint32_t>(platform::MacroArrayCount(array), kMaxTabStops) : 0;
  r.TabCount = static_cast<std::uint8_t>(n);
  const auto position = [&](std::uint32_t k) {
    MacroValue v;
    v.CopyViewDeref(automation::MacroArray::InOrder(array, k));
    return absolute ? Hundredths(v.ToDouble()) : v.ToLong();
  };
  if (n == 1) {
    r.TabPositions[0] = position(0);
    // A single stop at 0 means no tabs.
    if (r.TabPositions[0] == 0) r.TabPositionKind = kUnsetByte;
    return;
  }
  for (std::uint32_t k = 0; k < n; ++k) r.TabPositions[k] = position(k);
}

void TakeCharacterGroup(const ItemArgs& in, StyleFormatRecord& r) {
  r.CharSize = in.Given(aSize) ? in.Mm(aSize) : kUnsetInt;
  r.CharAdjustment = in.Given(aAdjustment) ? (in.Arg(aAdjustment).ToBool() ? 1 : 0) : kUnsetByte;
  r.CharVRatio = in.U16(aVRatio);
  r.CharHRatio = in.U16(aHRatio);
  if (in.Given(aLineLength)) {
    // The character space keeps its values under a line length.
  } else if (in.Given(aAbsCharSpace)) {
    r.LineLengthKind = 1;
    r.CharSpaceKind = kAbsolute;
    r.CharSpace = in.Mm(aAbsCharSpace);
  } else if (in.Given(aRelCharSpace)) {
    r.LineLengthKind = 1;
    r.CharSpaceKind = kRelative;
    r.CharSpace = RelCharSpaceToStored(in.Long(aRelCharSpace));
  } else if (r.Type == kParagraphFormat && (in.Given(aSize) || in.Given(aVRatio) || in.Given(aHRatio))) {
    // A paragraph format whose characters change size keeps to the grid.
    r.LineLengthKind = 1;
    r.CharSpaceKind = kRelative;
    r.CharSpace = 0;
  } else {
    r.LineLengthKind = kUnsetByte;
    r.CharSpaceKind = kUnsetByte;
    r.LineLength = kUnsetLineLength;
    r.CharSpace = kUnsetInt;
  }
  if (in.Given(aAbsBaseShift)) {
    r.BaseShiftKind = kAbsolute;
    r.BaseShift = static_cast<std::int16_t>(Hundredths(-in.Arg(aAbsBaseShift).ToDouble()));
  } else if (in.Given(aRelBaseShift)) {
    r.BaseShiftKind = kRelative;
    r.BaseShift = static_cast<std::int16_t>(-in.Long(aRelBaseShift));
  } else {
    r.BaseShiftKind = kUnsetByte;
    r.BaseShift = kUnsetSigned16;
  }
}

void TakeFonts(const ItemArgs& in, CFontTable* fonts, StyleFormatRecord& r) {
  const auto parse = [&](std::uint32_t i, int kind, std::uint16_t& out) {
    std::int16_t font = -1;
    if (!fonts || CEditAttrText::ParseFontArgument(*fonts, in.Arg(i), kind, font, nullptr) != kCharFontNumber) {
      return false;
    }
    out = static_cast<std::uint16_t>(font);
    return true;
  };
  r.JapaneseFont = kUnset16;
  if (in.Given(aJapaneseFont)) static_cast<void>(parse(aJapaneseFont, kFontKindJapanese, r.JapaneseFont));  // a font not found stays unset
  r.KanaFont = in.Given(aKanaFont) ? kSameAsJapanese : kUnset16;
  if (in.Given(aRomanFont)) {
    std::uint16_t roman = r.RomanFont;
    if (parse(aRomanFont, kFontKindRoman, roman)) r.RomanFont = roman == r.JapaneseFont ? kSameAsJapanese : roman;
  } else {
    r.RomanFont = kUnset16;
  }
  r.NumericFont = in.Given(aNumericFont) ? kSameAsRoman : kUnset16;
}

void TakeAppearance(const ItemArgs& in, StyleFormatRecord& r) {
  r.UnderLine = in.Byte(aUnderLine);
  r.UpperLine = in.Byte(aUpperLine);
  r.StrikeThrough = in.Byte(aStrikeThrough);
  r.CharBorder = in.Byte(aCharBorder);
  r.Pattern = in.U16(aPattern);
  r.CharColor = in.I32(aCharColor, kUnsetColour);
  r.DecoColor = in.I32(aDecoColor, kUnsetColour);
  r.RotateAngle = in.Given(aRotate) ? static_cast<std::int16_t>(in.Long(aRotate)) : kUnsetSigned16;
  r.AsideDot = in.Byte(aAsideDot);
  r.Reverse = in.Byte(aReverse);
  r.OpenFaceEdge = in.I32(aOpenFaceEdge, kUnsetInt);
  r.OpenFacePattern = in.I32(aOpenFacePattern, kUnsetColour);
  r.Shadow = in.U16(aShadow);
  r.ShadowColor = in.I32(aShadowColor, kUnsetColour);
  r.Alignment = in.Byte(aAlignment);
  r.LineEndType = in.Byte(aLineEndType);
}

void TakeIndents(const ItemArgs& in, StyleFormatRecord& r) {
  std::uint8_t& u = r.IndentKind;
  if (in.Given(aAbsIndentHead)) {
    u = kAbsolute;
    r.IndentHead = in.Mm(aAbsIndentHead);
  }
  if (in.Given(aAbsIndentEnd) && u == kAbsolute) r.IndentEnd = in.Mm(aAbsIndentEnd);
  if (in.Given(aAbsIndentHeadShift) && u == kAbsolute) r.IndentHeadShiftPos = r.IndentHead + in.Mm(aAbsIndentHeadShift);
  if (in.Given(aAbsIndentEndShift)) {
    if (u == kAbsolute) r.IndentEndShiftPos = r.IndentEnd - in.Mm(aAbsIndentEndShift);
    return;
  }
  if (in.Given(aRelIndentHead)) {
    u = kRelative;
    r.IndentHead = in.Long(aRelIndentHead);
  }
  if (in.Given(aRelIndentEnd) && u == kRelative) r.IndentEnd = in.Long(aRelIndentEnd);
  if (in.Given(aRelIndentHeadShift) && u == kRelative) r.IndentHeadShiftPos = in.Long(aRelIndentHeadShift) + r.IndentHead;
  if (in.Given(aRelIndentEndShift)) {
    if (u == kRelative) r.IndentEndShiftPos = r.IndentEnd - in.Long(aRelIndentEndShift);
  } else {
    // Without an end shift of either kind the group counts as not given.
    u = kUnsetByte;
  }
}

void TakeSpacing(const ItemArgs& in, StyleFormatRecord& r) {
  bool typed = false;
  if (in.Given(aLineSpacingType)) {
    const auto v = static_cast<std::uint8_t>(in.Long(aLineSpacingType));
    const std::uint8_t type = v == 1 ? 4 : v == 3 ? 2 : static_cast<std::uint8_t>(v + 1);
    if (type < kAbsLineSpacingType) {
      r.LineSpacingType = r.LineSpacing2Type = type;
      r.LineSpacing = r.LineSpacing2 = 0;
      typed = true;
    }
  }
  if (typed) {
  } else if (in.Given(aAbsLineSpacing)) {
    r.LineSpacingType = r.LineSpacing2Type = kAbsLineSpacingType;
    r.LineSpacing = r.LineSpacing2 = in.Mm(aAbsLineSpacing);
  } else if (in.Given(aRelLineSpacing)) {
    r.LineSpacingType = r.LineSpacing2Type = kRelLineSpacingType;
    r.LineSpacing = r.LineSpacing2 = in.Long(aRelLineSpacing) * 10;
  } else {
    r.LineSpacingType = r.LineSpacing2Type = kUnsetByte;
  }
  const auto space = [&](std::uint32_t absArg, std::uint32_t relArg, std::uint8_t& unit, std::int32_t& value) {
    if (in.Given(absArg)) {
      unit = kAbsolute;
      value = in.Mm(absArg);
    } else if (in.Given(relArg)) {
      unit = kRelative;
      value = in.Long(relArg) * 10;
    } else {
      unit = kUnsetByte;
    }
  };
  space(aAbsParaTopSpace, aRelParaTopSpace, r.ParaTopSpaceKind, r.ParaTopSpace);
  space(aAbsParaBottomSpace, aRelParaBottomSpace, r.ParaBottomSpaceKind, r.ParaBottomSpace);
}

}  // namespace

void CStyleFormat::MemberSetStyleItem(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  ItemArgs in(args);
  ConvertFontsToDocument();
  StyleFormatRecord r = record_;
  TakeCharacterGroup(in, r);
  TakeFonts(in, c.control->GetFontTable(), r);
  TakeAppearance(in, r);
  TakeIndents(in, r);
  TakeSpacing(in, r);
  r.BasePosition = in.Byte(aBasePosition);
  r.ContentLine = in.Byte(aContentLine);
  r.ChainedLine = in.Byte(aChainedLine);
  r.CommentLine = in.Byte(aCommentLine);
  if (in.Given(aLineLength)) {
    r.LineLengthKind = 0;
    r.LineLength = static_cast<std::uint16_t>(std::trunc(in.Arg(aLineLength).ToDouble() * 2));
  }
  if (in.Given(aAbsFreeTab)) {
    TakeTabs(in, aAbsFreeTab, true, r);
  } else if (in.Given(aRelFreeTab)) {
    TakeTabs(in, aRelFreeTab, false, r);
  } else {
    r.TabPositionKind = kUnsetByte;
  }
  if (kind_ != CStyleFormats::kKindRank) r.ExtFlag = in.Byte(aRankLevel);
  result.SetLong(WriteBack(r));
}

void CStyleFormat::MemberSetIndent(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  const auto arg = [&](std::uint32_t i) -> const MacroValue& {
    return args.IsArgEmpty(i) ? MacroValue::SharedEmpty() : *args.GetArgNamed(i);
  };
  const std::int32_t unit = args.IsArgEmpty(4) ? 0 : args.GetArgNamed(4)->ToLong();
  const auto kind = static_cast<std::uint8_t>(unit);
  if (kind != kRelative && kind != kAbsolute) return result.SetLong(kNotTaken);
  StyleFormatRecord r = record_;
  r.IndentKind = kind;
  if (kind == kRelative) {
    r.IndentHead = arg(0).ToLong();
    r.IndentEnd = arg(1).ToLong();
    r.IndentHeadShiftPos = r.IndentHead + arg(2).ToLong();
    r.IndentEndShiftPos = r.IndentEnd - arg(3).ToLong();
  } else {
    r.IndentHead = Hundredths(arg(0).ToDouble());
    r.IndentEnd = Hundredths(arg(1).ToDouble());
    r.IndentHeadShiftPos = r.IndentHead + Hundredths(arg(2).ToDouble());
    r.IndentEndShiftPos = r.IndentEnd - Hundredths(arg(3).ToDouble());
  }
  result.SetLong(WriteBack(r));
}

std::int32_t CStyleFormat::WriteBack(const StyleFormatRecord& record) {
  Context c;
  CStyleTable* table = Resolve(c) ? Table() : nullptr;
  if (!table) return kNotTaken;
  // The table keeps its records in its own fonts.
  CStyleFileTable* file = FileTable();
  StyleFormatRecord stored = record;
  if (file && fontsConverted_ && !file->MapFontsToFile(stored)) return kNotTaken;
  if (newlyAdded_) {
    newlyAdded_ = false;
    if (table->ChangeStyleFormatByKey(key_, &stored, nullptr) != 1) return kNotTaken;
    record_ = record;
    return 0;
  }
  const bool document = kind_ != CStyleFormats::kKindSystemFile;
  CALayoutManager* layout = document ? c.control->GetLayoutManager() : nullptr;
  if (layout && layout->UpdateParagraphStyle(key_, stored) != 1) return kLayoutRefused;
  if (table->ChangeStyleFormatByKey(key_, &stored, nullptr) != 1) return kNotTaken;
  record_ = record;
  if (!document) return 0;
  // Every paragraph and character of the format shows it at once.
  if (CEditPublic* engine = c.control->GetEditPublic()) {
    CEditText text(engine);
    if (text.SetLine(0) == 0) static_cast<void>(text.RelayoutFromLine(CEditText::kUntilStable));  // always 1
    static_cast<void>(engine->RefreshAfterChange(0));  // the repaint is a request
    if (CEditRange* ranges = engine->GetRangeList()) static_cast<void>(ranges->DeleteMarkedRanges(nullptr));  // none marked is fine
  }
  return 0;
}

// ---- Unit, Name, Deletable ---------------------------------------------------------------

void CStyleFormat::MemberGetUnit(Args&, Value& result) {
  if (!ByteSet(record_.CharSizeUnit)) return;
  result.MakeArray();
  for (const UnitKey& k : kUnitKeys) SetLongKey(result, k.name, record_.*k.field, true);
}

void CStyleFormat::MemberPutUnit(Args& args, Value&) {
  Context c;
  CStyleTable* table = Resolve(c) ? Table() : nullptr;
  MacroValue list;
  list.CopyViewDeref(panes::LastArg(args));
  if (!table || list.Type() != platform::kMacroArray) return;
  StyleFormatRecord r = record_;
  for (const UnitKey& k : kUnitKeys) {
    const platform::MacroValueRecord* element = platform::MacroArrayFindKey(list, k.name);
    if (!element) continue;
    MacroValue v;
    v.CopyViewDeref(*element);
    r.*k.field = static_cast<std::uint8_t>(v.ToLong());
  }
  StyleFormatRecord stored = r;
  CStyleFileTable* file = FileTable();
  if (file && fontsConverted_ && !file->MapFontsToFile(stored)) return;
  if (table->ChangeStyleFormatByKey(key_, &stored, nullptr) == 1) record_ = r;
}

void CStyleFormat::MemberPutName(Args& args, Value&) {
  Context c;
  CStyleTable* table = Resolve(c) ? Table() : nullptr;
  if (!table) return;
  const std::u16string name = panes::ArgText(panes::LastArg(args));
  // A rank keeps its built-in name; a longer name has no room in the records.
  if (!deletable_ || CStyleTable::IsNameTooLong(name)) c.control->ThrowAutomationError(kCannotRename);
  CStyleEntry* entry = table->FindStyleFormatByName(name_);
  if (!entry || entry->key != key_) c.control->ThrowAutomationError(kCannotRename);
  StyleFormatRecord stored = record_;
  CStyleFileTable* file = FileTable();
  if (file && fontsConverted_ && !file->MapFontsToFile(stored)) c.control->ThrowAutomationError(kCannotRename);
  if (table->ChangeStyleFormat(entry, &stored, &name) != 1) c.control->ThrowAutomationError(kCannotRename);
  name_ = name;
}

void CStyleFormat::MemberGetDeletable(Args&, Value& result) {
  result.SetBool(kind_ != CStyleFormats::kKindDocument || deletable_);
}

// ---- Delete ------------------------------------------------------------------------------

bool CStyleFormat::IsInUse(Context& c) const {
  CEditPublic* engine = c.control->GetEditPublic();
  CDocumentModel* model = c.control->GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!engine || !styles) return false;
  // The body and the footnotes, the layout boxes in the frame table's order,
  // then the page decorations; a part that cannot be opened is passed over.
  std::vector<std::uint16_t> parts = {CTextStoreTable::kMainText, CTextStoreTable::kFootnoteText};
  if (const ModelFrameList* frames = model->GetFrameList()) {
    for (std::size_t i = 0; i < frames->GetFrameCount(); ++i) {
      const auto id = static_cast<std::int32_t>(i);
      if (!frames->HasFrame(id)) continue;
      const std::uint16_t store = frames->GetTextLinkId(id);
      if (store != kUnset16 && std::find(parts.begin(), parts.end(), store) == parts.end()) parts.push_back(store);
    }
  }
  for (int i = kDecorationFirst; i <= kDecorationLast; ++i) {
    const std::uint16_t store = styles->GetPageDecoStore(0, i);
    if (store != kUnset16) parts.push_back(store);
  }
  if (CALayoutManager* layout = c.control->GetLayoutManager()) ShowDecorations(*layout);
  const bool character = record_.Type == 1;
  for (const std::uint16_t part : parts) {
    CEditText text(engine);
    if (text.SelectPart(part) != 1) continue;
    if (FindUse(text, key_, character)) return true;
  }
  return false;
}

void CStyleFormat::MemberDelete(Args&, Value& result) {
  Context c;
  CStyleTable* table = Resolve(c) ? Table() : nullptr;
  if (!table) return;
  result.SetLong(kInUse);
  if (!deletable_ && kind_ == CStyleFormats::kKindDocument) return;
  if (CUndoManager* log = c.control->GetUndoManager(); log && kind_ != CStyleFormats::kKindSystemFile) {
    static_cast<void>(log->EndStep());  // an empty step closes as well
  }
  if (kind_ == CStyleFormats::kKindDocument && IsInUse(c)) return;
  if (!table->FindStyleFormatByKey(key_) || table->RemoveStyleFormatByKey(key_) != 1) return;
  if (parent_) parent_->RemoveChild(key_);
  result.SetLong(0);
}

// ---- GetDefaultValue ----------------------------------------------------------------------

void CStyleFormat::MemberGetDefaultValue(Args& args, Value&) {
  Context c;
  CStyleTable* table = Resolve(c) ? Table() : nullptr;
  if (!table || args.GetCount() == 0) return;
  StyleFormatRecord r{};
  // A style file's table has no user paragraph style file of its own: the
  // document's gives the ranks their defaults.
  CStyleTable* defaults = kind_ == CStyleFormats::kKindSystemFile ? DocumentStyleTable(*this) : table;
  if (!defaults) return;
  defaults->GetDefaultStyleFormat(key_, r);
  CFontTable* fonts = c.control->GetFontTable();
  MacroValue list;
  list.MakeArray();
  {
    MacroValue v;
    if (IntSet(r.CharSize)) v.SetDouble(r.CharSize * kHundredths);
    SetKey(list, u"CharSize", v);
  }
  SetLongKey(list, u"Adjustment", r.CharAdjustment != 0, ByteSet(r.CharAdjustment));
  SetLongKey(list, u"CharVRatio", r.CharVRatio, r.CharVRatio != kUnset16);
  SetLongKey(list, u"CharHRatio", r.CharHRatio, r.CharHRatio != kUnset16);
  {
    MacroValue space;
    if (r.LineLengthKind == 1 && ByteSet(r.CharSpaceKind)) {
      space.MakeArray();
      SetLongKey(space, u"unit", r.CharSpaceKind, true);
      MacroValue v;
      if (IntSet(r.CharSpace)) {
        if (r.CharSpaceKind == kAbsolute) {
          v.SetDouble(r.CharSpace * kHundredths);
        } else {
          v.SetLong(RelCharSpaceFromStored(r.CharSpace));
        }
      }
      SetKey(space, u"value", v);
    }
    SetKey(list, u"CharSpace", space);
  }
  {
    MacroValue shift;
    shift.MakeArray();
    SetByteKey(shift, u"unit", r.BaseShiftKind);
    MacroValue v;
    if (r.BaseShift != kUnsetSigned16) {
      if (r.BaseShiftKind == kAbsolute) {
        v.SetDouble(-r.BaseShift * kHundredths);
      } else {
        v.SetLong(-r.BaseShift);
      }
    }
    SetKey(shift, u"value", v);
    SetKey(list, u"BaseShift", shift);
  }
  for (const auto& [key, font] : {std::pair{u"JapaneseFont", r.JapaneseFont}, std::pair{u"RomanFont", r.RomanFont}}) {
    MacroValue v;
    FontNumberToValue(fonts, static_cast<std::int16_t>(font), v);
    SetKey(list, key, v);
  }
  SetByteKey(list, u"UnderLine", r.UnderLine);
  SetByteKey(list, u"UpperLine", r.UpperLine);
  SetByteKey(list, u"StrikeThrough", r.StrikeThrough);
  SetByteKey(list, u"CharBorder", r.CharBorder);
  SetLongKey(list, u"Pattern", r.Pattern, r.Pattern != kUnset16);
  SetLongKey(list, u"CharColor", r.CharColor, r.CharColor != kUnsetColour);
  SetLongKey(list, u"DecoColor", r.DecoColor, r.DecoColor != kUnsetColour);
  SetLongKey(list, u"RotateAngle", r.RotateAngle, r.RotateAngle != kUnsetSigned16);
  SetByteKey(list, u"AsideDot", r.AsideDot);
  SetLongKey(list, u"Reverse", r.Reverse != 0, ByteSet(r.Reverse));
  SetLongKey(list, u"OpenEdge", r.OpenFaceEdge, IntSet(r.OpenFaceEdge));
  SetLongKey(list, u"OpenPattern", r.OpenFacePattern, r.OpenFacePattern != kUnsetColour);
  SetLongKey(list, u"Shadow", r.Shadow, r.Shadow != kUnset16);
  SetLongKey(list, u"ShadowColor", r.ShadowColor, r.ShadowColor != kUnsetColour);
  SetByteKey(list, u"Alignment", r.Alignment);
  SetByteKey(list, u"LineEndType", r.LineEndType);
  {
    MacroValue indent;
    indent.MakeArray();
    const bool absolute = r.IndentKind != kRelative;
    SetByteKey(indent, u"unit", r.IndentKind);
    SetLengthKey(indent, u"head", absolute, r.IndentHead);
    SetLengthKey(indent, u"end", absolute, r.IndentEnd);
    const bool heads = IntSet(r.IndentHeadShiftPos) && IntSet(r.IndentHead);
    const bool ends = IntSet(r.IndentEnd) && IntSet(r.IndentEndShiftPos);
    SetLengthKey(indent, u"headshift", absolute, heads ? r.IndentHeadShiftPos - r.IndentHead : kUnsetInt);
    SetLengthKey(indent, u"endshift", absolute, ends ? r.IndentEnd - r.IndentEndShiftPos : kUnsetInt);
    SetKey(list, u"Indent", indent);
  }
  {
    MacroValue spacing;
    spacing.MakeArray();
    const std::uint8_t t = r.LineSpacingType;
    const std::int32_t shown = !ByteSet(t) ? -1 : t == 0 ? 7 : t == 2 ? 3 : t == 4 ? 1 : t - 1;
    SetLongKey(spacing, u"type", shown, ByteSet(t));
    MacroValue v;
    if (ByteSet(t)) {
      if (shown == 7 && IntSet(r.LineSpacing)) {
        v.SetDouble(r.LineSpacing * kHundredths);
      } else if (shown == 8 && IntSet(r.LineSpacing)) {
        v.SetLong(r.LineSpacing / 10);
      } else if (shown != 7 && shown != 8) {
        v.SetLong(0);
      }
    }
    SetKey(spacing, u"value", v);
    SetKey(list, u"LineSpacing", spacing);
  }
  for (const auto& [key, unit, value] : {std::tuple{u"ParaTop", r.ParaTopSpaceKind, r.ParaTopSpace},
                                         std::tuple{u"ParaBottom", r.ParaBottomSpaceKind, r.ParaBottomSpace}}) {
    MacroValue space;
    space.MakeArray();
    SetByteKey(space, u"unit", unit);
    SetLengthKey(space, u"value", unit == kAbsolute, value, 10);
    SetKey(list, key, space);
  }
  SetByteKey(list, u"BasePosition", r.BasePosition);
  SetByteKey(list, u"ContentLine", r.ContentLine);
  SetByteKey(list, u"ChainedLine", r.ChainedLine);
  SetLongKey(list, u"CommentLine", r.CommentLine != 0, ByteSet(r.CommentLine));
  SetLongKey(list, u"LineLength", r.LineLength, r.LineLengthKind == 0 && r.LineLength != kUnsetLineLength);
  {
    MacroValue tab;
    tab.MakeArray();
    SetByteKey(tab, u"unit", r.TabPositionKind);
    SetByteKey(tab, u"count", r.TabCount);
    MacroValue positions;
    const std::vector<std::int32_t> stops = TabPositions(r);
    if (!stops.empty()) SetTabArray(positions, stops, r.TabPositionKind != kRelative, 0);
    SetKey(tab, u"value", positions);
    SetKey(list, u"Tab", tab);
  }
  args.CopyArg(0, list);
}

// ---- Class table ---------------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

constexpr std::uint32_t M = kUvraKindMethod;
constexpr std::uint8_t kTypesVariantOfOne[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};

using SF = CStyleFormat;
template <int F>
inline constexpr UvraEntry kGet{Fn<SF, &SF::MemberGet<F>>, &kMin0, &kOptional<1>, kTypesVariantOfOne};
constexpr UvraEntry kNoValue{Fn<SF, &SF::MemberGet<SF::kNoValue>>, &kMin0, &kOptional<1>, kTypesVariantOfOne};
constexpr UvraEntry kParent{Fn<SF, &SF::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetName{Fn<SF, &SF::MemberGetName>, &kMin0, &kOptional<1>, kTypesString};
constexpr UvraEntry kPutName{Fn<SF, &SF::MemberPutName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kSetStyleItem{Fn<SF, &SF::MemberSetStyleItem>, &kMin0, &kOptional<51>, kTypesLong};
constexpr UvraEntry kDelete{Fn<SF, &SF::MemberDelete>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGetUnit{Fn<SF, &SF::MemberGetUnit>, &kMin0, &kOptional<1>, kTypesVariantOfOne};
constexpr UvraEntry kPutUnit{Fn<SF, &SF::MemberPutUnit>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kDeletable{Fn<SF, &SF::MemberGetDeletable>, &kMin0, &kOptional<1>, kTypesBool};
constexpr UvraEntry kSetIndent{Fn<SF, &SF::MemberSetIndent>, &kMin0, &kOptional<5>, kTypesLong};
constexpr UvraEntry kDefaultValue{Fn<SF, &SF::MemberGetDefaultValue>, &kMin0, &kOptional<1>, kTypesNone};

#define MAVO_STYLE_FORMAT_GETTER(name) {u## #name, &kGet<SF::k##name>}
constexpr Row kRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kParent},
    {u"Name", &kGetName, &kPutName},
    MAVO_STYLE_FORMAT_GETTER(Type),
    MAVO_STYLE_FORMAT_GETTER(CharSize),
    MAVO_STYLE_FORMAT_GETTER(CharAdjustment),
    MAVO_STYLE_FORMAT_GETTER(ProhibitDivide),
    MAVO_STYLE_FORMAT_GETTER(Reverse),
    MAVO_STYLE_FORMAT_GETTER(ChainedLine),
    MAVO_STYLE_FORMAT_GETTER(CommentLine),
    MAVO_STYLE_FORMAT_GETTER(AsideDot),
    MAVO_STYLE_FORMAT_GETTER(UnderLine),
    MAVO_STYLE_FORMAT_GETTER(UpperLine),
    MAVO_STYLE_FORMAT_GETTER(StrikeThrough),
    MAVO_STYLE_FORMAT_GETTER(CharBorder),
    MAVO_STYLE_FORMAT_GETTER(BasePosition),
    MAVO_STYLE_FORMAT_GETTER(ContentLine),
    MAVO_STYLE_FORMAT_GETTER(Alignment),
    MAVO_STYLE_FORMAT_GETTER(LineEndType),
    MAVO_STYLE_FORMAT_GETTER(RankLevel),
    MAVO_STYLE_FORMAT_GETTER(CharVRatio),
    MAVO_STYLE_FORMAT_GETTER(CharHRatio),
    MAVO_STYLE_FORMAT_GETTER(Pattern),
    MAVO_STYLE_FORMAT_GETTER(Shadow),
    MAVO_STYLE_FORMAT_GETTER(SlantVAngle),
    MAVO_STYLE_FORMAT_GETTER(SlantHAngle),
    MAVO_STYLE_FORMAT_GETTER(RotateAngle),
    MAVO_STYLE_FORMAT_GETTER(OpenFaceEdge),
    MAVO_STYLE_FORMAT_GETTER(BoldEdge),
    MAVO_STYLE_FORMAT_GETTER(OpenFacePattern),
    MAVO_STYLE_FORMAT_GETTER(CharColor),
    MAVO_STYLE_FORMAT_GETTER(DecoColor),
    MAVO_STYLE_FORMAT_GETTER(ShadowColor),
    MAVO_STYLE_FORMAT_GETTER(AbsCharSpace),
    MAVO_STYLE_FORMAT_GETTER(RelCharSpace),
    MAVO_STYLE_FORMAT_GETTER(AbsBaseShift),
    MAVO_STYLE_FORMAT_GETTER(RelBaseShift),
    MAVO_STYLE_FORMAT_GETTER(LineLength),
    MAVO_STYLE_FORMAT_GETTER(LineSpacingType),
    MAVO_STYLE_FORMAT_GETTER(AbsLineSpacing),
    MAVO_STYLE_FORMAT_GETTER(RelLineSpacing),
    MAVO_STYLE_FORMAT_GETTER(AbsParaTopSpace),
    MAVO_STYLE_FORMAT_GETTER(AbsParaBottomSpace),
    MAVO_STYLE_FORMAT_GETTER(RelParaTopSpace),
    MAVO_STYLE_FORMAT_GETTER(RelParaBottomSpace),
    MAVO_STYLE_FORMAT_GETTER(AbsIndentHead),
    MAVO_STYLE_FORMAT_GETTER(AbsIndentEnd),
    MAVO_STYLE_FORMAT_GETTER(AbsIndentHeadShift),
    MAVO_STYLE_FORMAT_GETTER(AbsIndentEndShift),
    MAVO_STYLE_FORMAT_GETTER(RelIndentHead),
    MAVO_STYLE_FORMAT_GETTER(RelIndentEnd),
    MAVO_STYLE_FORMAT_GETTER(RelIndentHeadShift),
    MAVO_STYLE_FORMAT_GETTER(RelIndentEndShift),
    MAVO_STYLE_FORMAT_GETTER(AbsFreeTab),
    MAVO_STYLE_FORMAT_GETTER(RelFreeTab),
    MAVO_STYLE_FORMAT_GETTER(JapaneseFontName),
    MAVO_STYLE_FORMAT_GETTER(KanaFontName),
    MAVO_STYLE_FORMAT_GETTER(RomanFontName),
    MAVO_STYLE_FORMAT_GETTER(NumericFontName),
    {u"Closeness", &kNoValue},
    {u"RelLineSpace", &kNoValue},
    {u"AbsLineSpace", &kNoValue},
    {u"SetStyleItem", &kSetStyleItem, nullptr, M},
    {u"Delete", &kDelete, nullptr, M},
    {u"Unit", &kGetUnit, &kPutUnit},
    {u"Deletable", &kDeletable},
    {u"SetIndent", &kSetIndent, nullptr, M},
    {u"GetDefaultValue", &kDefaultValue, nullptr, M},
};
#undef MAVO_STYLE_FORMAT_GETTER
constexpr IID kIid{0x4E27B1D9, 0x3C85, 0x4A6F, {0x9B, 0x02, 0x71, 0xD4, 0x8E, 0x36, 0xA5, 0x1C}};

}  // namespace

const UvraClassInfo& StyleFormatClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
