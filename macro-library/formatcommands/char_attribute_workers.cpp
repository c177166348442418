/*
 * Applies or cancels character attributes on the character style of each range and, while a macro
 * is being recorded, writes the matching statement. Setting takes the dialog values through the
 * replacement array into a positional argument list; cancelling maps numbered flags onto
 * positional switches. The recorded statements number their elements differently from the method
 * parameters, so each direction has its own tables or numbers. Runtime errors from applying and
 * from recording end in the same failure message.
 */
#include "macro-library/formatcommands/char_attribute_workers.h"

#include <array>
#include <cstdint>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/char_attribute_conversion.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kRecordSet = 676;
constexpr std::int32_t kRecordCancel = 675;
// Goes into element 3 as a number, where a real Latin face would be text.
constexpr std::int32_t kRecordSameAsJapanese = 10;
// This and the next constant go into the element after a spacing value and tell how that value is
// to be read.
constexpr std::int32_t kRecordedRelative = 100;
constexpr std::int32_t kRecordedAbsolute = 1;
constexpr std::int32_t kRelativeSpacingUnit = 4;

// SetCharAttribute's first 31 parameters (BasePos is not passed), each
// from the replacement array's path; an empty path passes nothing.
struct SetSlot {
  const char16_t* key;
  const char16_t* unit;
};
// The index is the parameter position, so the order must not change. The two fonts appear twice in
// a row because two neighbouring parameters each receive the same face and style pair.
constexpr std::array<SetSlot, kSetCharArguments> kSetSlots{{
    {u"CharSize", nullptr},     {u"Adjustment", nullptr},  {u"CharVRatio", nullptr},   {u"CharHRatio", nullptr},
    {u"CharSpace", u"ABS"},     {u"CharSpace", u"REL"},    {u"BaseShift", u"ABS"},     {u"BaseShift", u"REL"},
    {u"JapaneseFont", nullptr}, {u"JapaneseFont", nullptr}, {u"ANSIFont", nullptr},     {u"ANSIFont", nullptr},
    {u"UnderLine", nullptr},    {u"UpperLine", nullptr},   {u"StrikeThrough", nullptr}, {u"CharBorder", nullptr},
    {u"PATTERN", nullptr},      {u"CharColor", nullptr},   {u"DecoColor", nullptr},    {u"RotateAngle", nullptr},
    {u"AsideDot", nullptr},     {u"Reverse", nullptr},     {u"OpenFaceEdge", nullptr}, {u"OpenFacePat", nullptr},
    {u"Shadow", nullptr},       {u"ShadowColor", nullptr}, {nullptr, nullptr},         {nullptr, nullptr},
    {u"Mode", nullptr},         {nullptr, nullptr},        {nullptr, nullptr},
}};

// CancelCharAttribute's 25 switches (BasePos is not passed): the cancel
// flag each takes, 0 for none.
constexpr std::array<std::int32_t, 25> kCancelFlagOfSlot{2, 19, 4,  4,  3,  5,  1,  6,  8,  7,  9,  11, 12,
                                                         10, 13, 16, 14, 15, 15, 17, 17, 0, 0, 20, 21};
// The recorded cancel's elements 1 to 20, each the flag of that number.
constexpr std::array<std::int32_t, 20> kRecordedCancelFlags{1, 2,  4, 19, 12, 13, 16, 14, 15, 17,
                                                            6, 7, 8, 9,  11, 10, 3,  5,  21, 20};


std::u16string RgbText(const MacroValueRecord& v, const char16_t* key) {
  return FormatRgbText(static_cast<std::uint32_t>(AttrLong(v, {key, u"Value"})));
}

// Uses two elements, the value and then its kind: unit 4 records REL with 100, any other unit
// records ABS in rounded millimetres with 1. With the flag off both elements stay unset.
void RecordSpacing(RecordedStatement& a, const MacroValueRecord& v, const char16_t* key, std::int32_t element) {
  if (!AttrBool(v, {key, u"Flag"})) return;
  if (AttrLong(v, {key, u"Value", u"UNT"}) == kRelativeSpacingUnit) {
    a.Double(element, AttrDouble(v, {key, u"Value", u"REL"}));
    a.Long(element + 1, kRecordedRelative);
  } else {
    a.Double(element, RoundedMillimetres(AttrDouble(v, {key, u"Value", u"ABS"})));
    a.Long(element + 1, kRecordedAbsolute);
  }
}

// The statement of the dialog values V the set applied.
void RecordSet(const MacroValueRecord& v) {
  // An element is left unset where the dialog says unchanged. The marker for that differs: the
  // text 不変 for fonts, 2 for checks, 1 for lists, and a set flag for colours.
  RecordedStatement a;
  const std::u16string jface = AttrText(v, {u"JapaneseFont", u"Face"});
  const std::u16string jstyle = AttrText(v, {u"JapaneseFont", u"Style"});
  if (jface != kUnchangedFontText) a.Text(1, jface);
  if (jstyle != kUnchangedFontText) a.Text(2, jstyle);
  const std::u16string aface = AttrText(v, {u"ANSIFont", u"Face"});
  if (aface == kSameAsJapaneseFace) {
    // Element 4 stays unset here, since the Latin style has no meaning of its own in this case.
    a.Long(3, kRecordSameAsJapanese);
  } else {
    if (aface != kUnchangedFontText) a.Text(3, aface);
    const std::u16string astyle = AttrText(v, {u"ANSIFont", u"Style"});
    if (astyle != kUnchangedFontText) a.Text(4, astyle);
  }
  if (AttrLong(v, {u"CharSize", u"Flag"}) == 1) {
    a.Text(5, PointText(AttrDouble(v, {u"CharSize", u"Value", u"ABS"})));
  }
  if (AttrLong(v, {u"Ratio", u"Flag"}) == 1) {
    a.Long(6, AttrLong(v, {u"Ratio", u"V"}));
    a.Long(7, AttrLong(v, {u"Ratio", u"H"}));
  }
  const std::int32_t adjustment = AttrLong(v, {u"Adjustment"});
  if (adjustment == 0 || adjustment == 1) a.Bool(8, adjustment == 1);
  // Mode has no unchanged state, so element 9 is always written: 2 for a non-zero mode, otherwise
  // 1.
  a.Long(9, AttrLong(v, {u"Mode"}) != 0 ? 2 : 1);
  if (!AttrBool(v, {u"CharColor", u"Flag"})) a.Text(10, RgbText(v, u"CharColor"));
  if (AttrLong(v, {u"Rotate", u"Flag"}) == 1) a.Copy(11, AttrElement(v, {u"Rotate", u"Value"}));
  const std::int32_t dot = AttrLong(v, {u"AsideDot"});
  // Position 4 is recorded as 0, and positions 2 and 3 as 1 and 2.
  if (dot != 1) a.Long(12, dot == 4 ? 0 : dot - 1);
  std::int32_t element = 13;
  for (const char16_t* k : {u"Reverse", u"Open", u"Shadow"}) {
    const std::int32_t n = AttrLong(v, {k});
    if (n != 2) a.Long(element, n);
    // Advances for skipped checks too, which keeps Reverse at 13, Open at 14 and Shadow at 15.
    ++element;
  }
  if (!AttrBool(v, {u"ShadowColor", u"Flag"})) a.Text(16, RgbText(v, u"ShadowColor"));
  element = 17;
  // The order fixes elements 17 to 20. Position 17 is recorded as 0 and position 5 as 4.
  for (const char16_t* k : {u"UnderLine", u"StrikeThrough", u"UpperLine", u"CharBorder"}) {
    const std::int32_t n = AttrLong(v, {k});
    if (n != 1) a.Long(element, n == 17 ? 0 : n - 1);
    ++element;
  }
  const std::int32_t pattern = AttrLong(v, {u"PATTERN"});
  // The same mapping as in ReplaceCharAttributes: position 4 gives 103, 12 gives 40 and 19 gives
  // 0. The two have to change together, or a replayed statement would differ from what was
  // applied.
  if (pattern != 1) a.Long(21, pattern >= 2 && pattern <= 8 ? pattern + 99 : pattern == 19 ? 0 : (pattern - 8) * 10);
  if (!AttrBool(v, {u"DecoColor", u"Flag"})) a.Text(22, RgbText(v, u"DecoColor"));
  RecordSpacing(a, v, u"CharSpace", 23);
  RecordSpacing(a, v, u"BaseShift", 25);
  a.Record(kRecordSet);
}

// The same argument array serves every range, so whatever the arguments refer to has to stay alive
// until the walk is over.
void CallOnEveryRangeStyle(const char16_t* member, std::uint32_t n, const MacroCallArg* args) {
  ForEachRangeByIndex([&](platform::IUvraObject* range) {
    MacroObjectRef styleHolder;
    platform::IUvraObject* style = GetObjectProperty(range, u"CharStyle", styleHolder);
    static_cast<void>(CallMethodByNameV(style, member, nullptr, n, args));
    return true;
  });
}

}  // namespace

// Each slot gets a string of its own in keep for its argument to use, so the caller has to hold
// keep for as long as it uses args. Slots without a key, and the extra last one, stay Empty.
void BuildSetCharArguments(const MacroValueRecord& replacement, std::array<MacroCallArg, kSetCharArguments + 1>& args,
                           std::array<std::u16string, kSetCharArguments + 1>& keep) {
  args.fill(MacroCallArg::Empty());
  for (std::size_t i = 0; i < kSetSlots.size(); ++i) {
    const SetSlot& slot = kSetSlots[i];
    if (!slot.key) continue;
    args[i] = slot.unit ? ValueAsArg(AttrElementOr(replacement, {slot.key, slot.unit}), keep[i])
                        : ValueAsArg(AttrElementOr(replacement, {slot.key}), keep[i]);
  }
}

void SetCharAttributesFromDialog(const MacroValueRecord& argument) {
  BusyWork busy;
  try {
    // Element 1 is the go-ahead: when it is false nothing is applied or recorded.
    if (!static_cast<const MacroValue&>(AttrElementOr(argument, {1})).ToBool()) return;
    const MacroValueRecord& dialogValues = AttrElementOr(argument, {2});
    MacroValue replacement;
    // The conversion is called by its macro name, not as ReplaceCharAttributes directly.
    CallGlobalFunction(u"__ReplaceCharAttr", &replacement, {MacroCallArg::Array(&dialogValues)});
    std::array<std::u16string, kSetCharArguments + 1> keep;
    std::array<MacroCallArg, kSetCharArguments + 1> args;
    BuildSetCharArguments(replacement, args, keep);
    CallOnEveryRangeStyle(u"SetCharAttribute", kSetCharArguments, args.data());
    // Reached only if the set did not throw. The statement is built from the stored data of the
    // dialog, because RecordSet expects dialog positions and the replacement array holds editor
    // codes.
    if (!IsMacroRecording()) return;
    MacroValue data;
    ReadAttributeDialogData(u"属性01", data);
    RecordSet(AttrElementOr(data, {2}));
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void CancelCharAttributesOnRanges(const MacroValueRecord& argument) {
  BusyWork busy;
  try {
    // Element 2 holds the flags, themselves numbered from 1, which is why 0 can stand for "no
    // flag" in the table.
    const MacroValueRecord& flags = AttrElementOr(argument, {2});
    std::array<std::u16string, kCancelFlagOfSlot.size()> keep;
    std::array<MacroCallArg, kCancelFlagOfSlot.size()> args;
    for (std::size_t i = 0; i < kCancelFlagOfSlot.size(); ++i) {
      const std::int32_t flag = kCancelFlagOfSlot[i];
      args[i] = flag == 0 ? MacroCallArg::Empty() : ValueAsArg(AttrElementOr(flags, {flag}), keep[i]);
    }
    CallOnEveryRangeStyle(u"CancelCharAttribute", static_cast<std::uint32_t>(args.size()), args.data());
    if (!IsMacroRecording()) return;
    RecordedStatement a;
    for (std::size_t k = 0; k < kRecordedCancelFlags.size(); ++k) {
      // The statement has its own order: element 4, for example, takes flag 19 and element 3 takes
      // flag 4.
      a.Bool(static_cast<std::int32_t>(k + 1),
             static_cast<const MacroValue&>(AttrElementOr(flags, {kRecordedCancelFlags[k]})).ToBool());
    }
    a.Record(kRecordCancel);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

}  // namespace mavo::mavolib
