#pragma once
// The document's named style formats as commands work on them: one format's
// items copied into another, a format's items set from the detail dialog's
// numbered values (recorded as the dialog's statement), and a format given
// by name to every designated range. The style commands give formats to
// ranges through ApplyStyleFormatToRanges too.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kStyleItemCount = 51;

// One item of IStyleFormat.SetStyleItem: its parameter name, the property a
// copy reads it from, and the detail dialog's key that holds it.
struct StyleItemRow {
  const char16_t* item;
  const char16_t* source;
  std::int32_t detailKey;
};

// In SetStyleItem's order. The member's own spellings stand as they are
// ("RelIndentEndShirt" beside the property "RelIndentEndShift").
inline constexpr StyleItemRow kStyleItems[kStyleItemCount] = {
    {u"Size", u"CharSize", 1},
    {u"Adjustment", u"CharAdjustment", 3},
    {u"VRatio", u"CharVRatio", 4},
    {u"HRatio", u"CharHRatio", 5},
    {u"AbsCharSpace", u"AbsCharSpace", 6},
    {u"RelCharSpace", u"RelCharSpace", 7},
    {u"AbsBaseShift", u"AbsBaseShift", 9},
    {u"RelBaseShift", u"RelBaseShift", 10},
    {u"JapaneseFont", u"JapaneseFontName", 12},
    {u"KanaFont", u"KanaFontName", 13},
    {u"RomanFont", u"RomanFontName", 14},
    {u"NumericFont", u"NumericFontName", 15},
    {u"UnderLine", u"UnderLine", 16},
    {u"UpperLine", u"UpperLine", 18},
    {u"StrikeThrough", u"StrikeThrough", 17},
    {u"CharBorder", u"CharBorder", 19},
    {u"Pattern", u"Pattern", 20},
    {u"CharColor", u"CharColor", 21},
    {u"DecoColor", u"DecoColor", 23},
    {u"Rotate", u"RotateAngle", 24},
    {u"AsideDot", u"AsideDot", 25},
    {u"Reverse", u"Reverse", 26},
    {u"OpenFaceEdge", u"OpenFaceEdge", 27},
    {u"OpenFacePattern", u"OpenFacePattern", 28},
    {u"Shadow", u"Shadow", 29},
    {u"ShadowColor", u"ShadowColor", 22},
    {u"Alignment", u"Alignment", 30},
    {u"LineEndType", u"LineEndType", 31},
    {u"AbsIndentHead", u"AbsIndentHead", 32},
    {u"AbsIndentEnd", u"AbsIndentEnd", 33},
    {u"AbsIndentHeadShift", u"AbsIndentHeadShift", 34},
    {u"AbsIndentEndShift", u"AbsIndentEndShift", 35},
    {u"RelIndentHead", u"RelIndentHead", 36},
    {u"RelIndentEnd", u"RelIndentEnd", 37},
    {u"RelIndentHeadShift", u"RelIndentHeadShift", 38},
    {u"RelIndentEndShirt", u"RelIndentEndShift", 39},
    {u"LineSpacingType", u"LineSpacingType", 41},
    {u"AbsLineSpacing", u"AbsLineSpacing", 42},
    {u"RelLineSpacing", u"RelLineSpacing", 43},
    {u"AbsParaTopSpace", u"AbsParaTopSpace", 44},
    {u"AbsParaBottomSpace", u"AbsParaBottomSpace", 45},
    {u"RelParaTopSpace", u"RelParaTopSpace", 46},
    {u"RelParaBottomSpace", u"RelParaBottomSpace", 47},
    {u"BasePosition", u"BasePosition", 49},
    {u"ContentLine", u"ContentLine", 50},
    {u"ChainedLine", u"ChainedLine", 51},
    {u"CommentLine", u"CommentLine", 52},
    {u"LineLength", u"LineLength", 53},
    {u"AbsFreeTab", u"AbsFreeTab", 54},
    {u"RelFreeTab", u"RelFreeTab", 55},
    {u"RankLevel", u"RankLevel", 59},
};

// The detail dialog's other keys: the format's name (or index), the switch
// that keeps the statement out of a recording, and the unit choices in the
// order of the Unit list.
inline constexpr std::int32_t kDetailNameKey = 57;
inline constexpr std::int32_t kDetailNoRecordKey = 200;
struct StyleUnitRow {
  const char16_t* unit;
  std::int32_t detailKey;
};
inline constexpr StyleUnitRow kStyleUnits[] = {
    {u"CharSize", 2}, {u"CharSpace", 8}, {u"BaseShift", 11}, {u"Indent", 40},
    {u"LineSpacing", 58}, {u"ParaSpace", 48}, {u"Tab", 56},
};

// Every item of source into target, then source's Unit when target took
// them; SetStyleItem's answer. Not guarded: a failing read reaches the caller.
[[nodiscard]] std::int32_t CopyStyleFormat(platform::IUvraObject* source, platform::IUvraObject* target);
// The format named by the detail's key 57 in formats (null: the document's)
// set from the detail values; SetStyleItem's answer. Not guarded.
[[nodiscard]] std::int32_t SetStyleFormatFromDetail(const platform::MacroValueRecord& detail,
                                                    platform::IUvraObject* formats);
// The named format on every designated range: on its character style for a
// character format, on its paragraph otherwise. A failure shows the
// window's last error; ranges changed before it stay changed.
void ApplyStyleFormatToRanges(const std::u16string& name);

void BindStyleFormatCommandFunctions();

}  // namespace mavo::mavolib
