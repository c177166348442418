/*
 * Translates character attributes between the dialog's list positions, checks and flags and the
 * editor's codes. ReplaceCharAttributes goes from the dialog to a fresh replacement array;
 * ConvertCharAttributesToDialog goes back, using a values array together with a references array
 * in which a non-zero entry marks an attribute as mixed. The position helpers and constants have
 * to stay inverse to the arithmetic in ReplaceCharAttributes, or a value would change on its way
 * through the dialog. Both directions are also bound as macro functions.
 */
#include "macro-library/formatcommands/char_attribute_conversion.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/font_information.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// The check value and list position that leave an attribute as it is.
constexpr std::int32_t kCheckUnchanged = 2;
constexpr std::int32_t kListUnchanged = 1;
// The line kinds' "none" position, the shading's and the dots'.
constexpr std::int32_t kLineNone = 17;
constexpr std::int32_t kPatternNone = 19;
constexpr std::int32_t kAsideDotNone = 4;
// Positions 2 to 8 are the patterns 101 to 107; the densities follow.
constexpr std::int32_t kLastPatternPosition = 8;
constexpr std::int32_t kPatternCodeOffset = 99;
// Position 9 is density 10 and position 18 is density 100, in steps of ten.
constexpr std::int32_t kDensityPositionOffset = 8;
constexpr std::int32_t kDensityStep = 10;
constexpr std::int32_t kDensityMost = 100;
// The relative unit of the spacing values.
constexpr std::int32_t kRelativeSpacingUnit = 4;
// The open face's edge and pattern when it is on.
constexpr std::int32_t kOpenFaceEdgeOn = 20;
constexpr std::int32_t kOpenFacePatternOn = 16;

constexpr const char16_t* kSpacings[] = {u"CharSpace", u"BaseShift"};
constexpr const char16_t* kSpacingUnits[] = {u"ABS", u"REL", u"UNT"};
constexpr const char16_t* kColours[] = {u"CharColor", u"ShadowColor", u"DecoColor"};
constexpr const char16_t* kLines[] = {u"UnderLine", u"StrikeThrough", u"UpperLine", u"CharBorder"};

void CopyOrEmpty(MacroValueRecord& r, AttrPath to, bool copy, const MacroValueRecord& d, AttrPath from) {
  if (copy) {
    SetAttrCopy(r, to, AttrElement(d, from));
  } else {
    SetAttrEmpty(r, to);
  }
}

// The value is ignored when empty is set, so callers may pass one that has no meaning in that
// case.
void SetOptionalLong(MacroValueRecord& r, AttrPath to, bool empty, std::int32_t value) {
  if (empty) {
    SetAttrEmpty(r, to);
  } else {
    SetAttrLong(r, to, value);
  }
}

// ---- The editor's report read ------------------------------------------------------------------

std::int32_t Mixed(const MacroValueRecord& references, const char16_t* key) { return AttrMixed(references, key); }

std::int32_t GuardedLong(const MacroValueRecord& values, const char16_t* key) { return AttrLongOr(values, {key}, 0); }

void SetFont(MacroValueRecord& d, const char16_t* field, const std::u16string& face, const std::u16string& style) {
  SetAttrText(d, {field, u"Face"}, face);
  SetAttrText(d, {field, u"Style"}, style);
}

// A style counts only when it is uniform and on. Uniform bold with mixed italic gives 太字 alone;
// when neither counts, the unchanged marker is returned, also for text that is uniformly plain.
std::u16string MixedFontStyle(const MacroValueRecord& values, const MacroValueRecord& references) {
  const bool italic = Mixed(references, u"Italic") == 0 && GuardedLong(values, u"Italic") != 0;
  const bool bold = Mixed(references, u"Bold") == 0 && GuardedLong(values, u"Bold") != 0;
  if (italic && bold) return u"太字 斜体";
  if (italic) return u"斜体";
  if (bold) return u"太字";
  return kUnchangedFontText;
}

// Whether the font list of the kind knows the face; the list is held with a
// reference of its own while it is asked.
bool FontListKnows(FontInfoKind kind, const std::u16string& face) {
  MacroObjectRef held;
  held.Attach(GetFontInformation(kind), true);
  if (!held.Get()) return false;
  MacroValue answer;
  static_cast<void>(CallMethodByName(held.Get(), u"GetFontIndex", &answer, {MacroCallArg::Text(face.c_str())}));
  return answer.ToBool();
}

void ConvertFonts(MacroValueRecord& d, const MacroValueRecord& values, const MacroValueRecord& references) {
  // With mixed faces both face fields show the unchanged marker, but the style can still be told
  // from the bold and italic entries.
  if (Mixed(references, u"Font") != 0) {
    const std::u16string style = MixedFontStyle(values, references);
    SetFont(d, u"JapaneseFont", kUnchangedFontText, style);
    SetFont(d, u"ANSIFont", kUnchangedFontText, style);
    return;
  }
  std::u16string face, style;
  bool hasStyle = false;
  SplitFontNamePair(AttrText(values, {u"Font"}), face, style, hasStyle);
  if (style.empty()) style = kUnchangedFontText;
  // The Japanese list is asked first, so a face known to both lists is treated as Japanese, and
  // the Latin field then follows it.
  if (FontListKnows(FontInfoKind::kJapanese, face)) {
    SetFont(d, u"JapaneseFont", face, style);
    SetFont(d, u"ANSIFont", kSameAsJapaneseFace, kSameAsJapaneseFace);
  } else if (FontListKnows(FontInfoKind::kAnsi, face)) {
    SetFont(d, u"JapaneseFont", kUnchangedFontText, kUnchangedFontText);
    SetFont(d, u"ANSIFont", face, style);
  } else {
    // A face in neither list leaves both fields unchanged, and the style that was split off is
    // dropped with it.
    SetFont(d, u"JapaneseFont", kUnchangedFontText, kUnchangedFontText);
    SetFont(d, u"ANSIFont", kUnchangedFontText, kUnchangedFontText);
  }
}

// Position 1 is taken by "unchanged", so the codes move up by one: kind 3 is position 4, while
// kind 0 is position 17 at the end of the list.
std::int32_t LinePosition(std::int32_t kind) { return kind == 0 ? kLineNone : kind + 1; }

// Code 103 becomes position 4 and density 50 becomes position 13. Exactly 100 is still a density,
// position 18, and the integer division drops the remainder, so 55 also lands on 13.
std::int32_t PatternPosition(std::int32_t code) {
  if (code == 0) return kPatternNone;
  if (code > kDensityMost) return code - kPatternCodeOffset;
  return code / kDensityStep + kDensityPositionOffset;
}

// A code outside 0 to 2 has no position and is shown as unchanged.
std::int32_t AsideDotPosition(std::int32_t code) {
  switch (code) {
    case 0: return kAsideDotNone;
    case 1: return 2;
    case 2: return 3;
    default: return kListUnchanged;
  }
}

void ReplaceFunction(MacroArgList& args, MacroValue& result) {
  ReplaceCharAttributes(*args.GetArgNamed(0), result);
}

void ConvertToDialogFunction(MacroArgList& args, MacroValue&) {
  MacroValue view;
  MacroValueRecord* dialog = DialogValuesArgument(args, view);
  // Without a dialog array to write into, the function ends before it touches its other arguments.
  if (!dialog) return;
  ConvertCharAttributesToDialog(*dialog, *args.GetArgNamed(1), *args.GetArgNamed(2));
}

}  // namespace

void ReplaceCharAttributes(const MacroValueRecord& d, MacroValue& r) {
  r.Reset();
  r.MakeArray();
  // The fonts are not made Empty when they stay: the fields are joined as they are, so an
  // untouched font goes out as 不変,不変.
  const std::u16string japanese = AttrText(d, {u"JapaneseFont", u"Face"}) + u"," + AttrText(d, {u"JapaneseFont", u"Style"});
  SetAttrText(r, {u"JapaneseFont"}, japanese);
  const std::u16string latin = AttrText(d, {u"ANSIFont", u"Face"});
  // With the "as the Japanese font" marker the whole Japanese pair is used, and the Latin style
  // field is not read.
  SetAttrText(r, {u"ANSIFont"}, latin == kSameAsJapaneseFace ? japanese : latin + u"," + AttrText(d, {u"ANSIFont", u"Style"}));
  CopyOrEmpty(r, {u"CharSize"}, AttrBool(d, {u"CharSize", u"Flag"}), d, {u"CharSize", u"Value", u"ABS"});
  for (const char16_t* k : kSpacings) {
    if (AttrBool(d, {k, u"Flag"})) {
      for (const char16_t* unit : kSpacingUnits) SetAttrCopy(r, {k, unit}, AttrElement(d, {k, u"Value", unit}));
      // All three entries are copied first because UNT, read back here, decides which value does
      // not apply: unit 4 empties ABS, any other unit empties REL.
      SetAttrEmpty(r, {k, AttrLong(r, {k, u"UNT"}) == kRelativeSpacingUnit ? u"ABS" : u"REL"});
    } else {
      SetAttrEmpty(r, {k, u"ABS"});
      SetAttrEmpty(r, {k, u"REL"});
    }
  }
  const bool ratio = AttrBool(d, {u"Ratio", u"Flag"});
  SetOptionalLong(r, {u"CharVRatio"}, !ratio, ratio ? AttrLong(d, {u"Ratio", u"V"}) : 0);
  SetOptionalLong(r, {u"CharHRatio"}, !ratio, ratio ? AttrLong(d, {u"Ratio", u"H"}) : 0);
  std::int32_t shadow = 0;
  for (const char16_t* k : {u"Adjustment", u"Shadow", u"Reverse"}) {
    const std::int32_t v = AttrLong(d, {k});
    // Only Shadow begins with S in this list. Its check is kept because the colour loop below
    // needs it, so this loop has to run first.
    if (k[0] == u'S') shadow = v;
    SetOptionalLong(r, {k}, v == kCheckUnchanged, v);
  }
  for (const char16_t* k : kColours) {
    // The colour flag works the other way round from the size and ratio flags: set means
    // unchanged. The shadow colour is also left alone whenever the shadow itself is.
    const bool unchanged = AttrBool(d, {k, u"Flag"}) || (k[0] == u'S' && shadow == kCheckUnchanged);
    CopyOrEmpty(r, {k}, !unchanged, d, {k, u"Value"});
  }
  for (const char16_t* k : kLines) {
    const std::int32_t v = AttrLong(d, {k});
    // The inverse of LinePosition: position 17 gives 0 and position 4 gives 3.
    SetOptionalLong(r, {k}, v == kListUnchanged, v == kLineNone ? 0 : v - 1);
  }
  const std::int32_t pattern = AttrLong(d, {u"PATTERN"});
  // The density formula is worked out first and then overridden where it does not apply. Position
  // 12 gives 40, position 4 gives 103, and position 19 gives 0 instead of the formula's 110.
  std::int32_t code = (pattern - kDensityPositionOffset) * kDensityStep;
  if (pattern >= 2 && pattern <= kLastPatternPosition) code = pattern + kPatternCodeOffset;
  if (pattern == kPatternNone) code = 0;
  SetOptionalLong(r, {u"PATTERN"}, pattern == kListUnchanged, code);
  CopyOrEmpty(r, {u"RotateAngle"}, AttrBool(d, {u"Rotate", u"Flag"}), d, {u"Rotate", u"Value"});
  const std::int32_t dot = AttrLong(d, {u"AsideDot"});
  SetOptionalLong(r, {u"AsideDot"}, dot == kListUnchanged, dot == kAsideDotNone ? 0 : dot - 1);
  const std::int32_t open = AttrLong(d, {u"Open"});
  // One check drives two codes: on gives edge 20 and pattern 16, off gives 0 for both, unchanged
  // gives Empty for both.
  SetOptionalLong(r, {u"OpenFaceEdge"}, open == kCheckUnchanged, open != 0 ? kOpenFaceEdgeOn : 0);
  SetOptionalLong(r, {u"OpenFacePat"}, open == kCheckUnchanged, open != 0 ? kOpenFacePatternOn : 0);
  SetAttrLong(r, {u"Mode"}, AttrLong(d, {u"Mode"}));
}

void ConvertCharAttributesToDialog(MacroValueRecord& d, const MacroValueRecord& v, const MacroValueRecord& f) {
  ConvertFonts(d, v, f);
  // A uniform size sets the flag. The value beside it is written even when the size is mixed, and
  // the flag then keeps ReplaceCharAttributes from using it.
  SetAttrLong(d, {u"CharSize", u"Flag"}, Mixed(f, u"CharSize") == 0 ? 1 : 0);
  SetAttrDouble(d, {u"CharSize", u"Value", u"ABS"}, AttrDouble(v, {u"CharSize"}));
  for (const char16_t* k : kSpacings) {
    SetAttrLong(d, {k, u"Flag"}, Mixed(f, k) == 0 ? 1 : 0);
    if (AttrLong(v, {k, u"unit"}) != 0) {
      // A non-zero unit from the editor means an absolute value. The dialog's own unit is replaced
      // by 0 only if it was the relative one, so an absolute unit chosen earlier survives.
      if (AttrLong(d, {k, u"Value", u"UNT"}) == kRelativeSpacingUnit) SetAttrLong(d, {k, u"Value", u"UNT"}, 0);
      SetAttrDouble(d, {k, u"Value", u"ABS"}, AttrDouble(v, {k, u"Value"}));
    } else {
      SetAttrLong(d, {k, u"Value", u"UNT"}, kRelativeSpacingUnit);
      SetAttrDouble(d, {k, u"Value", u"REL"}, AttrDouble(v, {k, u"Value"}));
    }
  }
  // The two ratios share one flag, so one mixed ratio is enough to clear it for both.
  SetAttrLong(d, {u"Ratio", u"Flag"}, Mixed(f, u"CharVRatio") == 0 && Mixed(f, u"CharHRatio") == 0 ? 1 : 0);
  SetAttrDouble(d, {u"Ratio", u"V"}, AttrLong(v, {u"CharVRatio"}));
  SetAttrDouble(d, {u"Ratio", u"H"}, AttrLong(v, {u"CharHRatio"}));
  for (const char16_t* k : kColours) {
    // Inverted as in ReplaceCharAttributes: a mixed colour sets the flag, which means unchanged.
    SetAttrBool(d, {k, u"Flag"}, Mixed(f, k) != 0);
    SetAttrLong(d, {k, u"Value"}, AttrLong(v, {k}));
  }
  SetAttrLong(d, {u"Rotate", u"Flag"}, Mixed(f, u"RotateAngle") == 0 ? 1 : 0);
  SetAttrDouble(d, {u"Rotate", u"Value"}, AttrLong(v, {u"RotateAngle"}));
  SetAttrLong(d, {u"AsideDot"},
              Mixed(f, u"AsideDot") != 0 ? kListUnchanged : AsideDotPosition(AttrLong(v, {u"AsideDot"})));
  for (const char16_t* k : {u"Adjustment", u"Reverse", u"Shadow", u"OpenEdge"}) {
    // Mixed gives 2; otherwise any non-zero value is reduced to 1.
    const std::int32_t check = Mixed(f, k) != 0 ? kCheckUnchanged : AttrLong(v, {k}) != 0 ? 1 : 0;
    // The editor's OpenEdge is stored under the dialog's name Open. It is the only key here that
    // begins with O.
    SetAttrLong(d, {k[0] == u'O' ? u"Open" : k}, check);
  }
  for (const char16_t* k : kLines) {
    SetAttrLong(d, {k}, Mixed(f, k) != 0 ? kListUnchanged : LinePosition(AttrLong(v, {k})));
  }
  SetAttrLong(d, {u"PATTERN"}, Mixed(f, u"PATTERN") != 0 ? kListUnchanged : PatternPosition(AttrLong(v, {u"PATTERN"})));
}

void BindCharAttributeConversionFunctions() {
  static_cast<void>(BindLibraryFunction(u"__REPLACECHARATTR", &ReplaceFunction));
  static_cast<void>(BindLibraryFunction(u"CNVCHARATTRAPTODLG", &ConvertToDialogFunction));
}

}  // namespace mavo::mavolib
