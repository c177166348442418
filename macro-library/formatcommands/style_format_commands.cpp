/*
 * Carries a style format's attributes between another format, the detail dialog's numbered values
 * and the designated ranges. The copy and the detail set both build one argument per kStyleItems
 * row, pass the whole list to SetStyleItem, and put the Unit property only after it answers 0. A
 * successful detail set is then rewritten as a recorded statement, which has its own element
 * numbers, rounding and unit marks. Giving a format to ranges goes by name alone and is the one
 * path that handles runtime errors itself; in the other two they reach the caller.
 */
#include "macro-library/formatcommands/style_format_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/dialogs/dialog_helpers.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The values a style format's Type property is compared with. They choose the recorded command,
// the statement's layout and the part of a range that takes the format.
constexpr std::int32_t kCharacterFormat = 1;
constexpr std::int32_t kParagraphFormat = 2;
// Command numbers the statements are recorded under, a rename and a detail statement for either
// type.
constexpr std::int32_t kRecordCharRename = 667;
constexpr std::int32_t kRecordParaRename = 630;
constexpr std::int32_t kRecordCharDetail = 663;
constexpr std::int32_t kRecordParaDetail = 1674;
// Key under which the dialog's kept data is looked up; with another text PreviousStyleName would
// not find the name kept there.
constexpr char16_t kStyleNameDialog[] = u"文段01";
// Millimetres to points as the detail statement writes sizes.
constexpr double kPointsPerMillimetre = 2.8346456692913384;
// A unit choice that says "in the character's own measure" in the dialog.
constexpr std::int32_t kDialogRelativeUnit = 4;
// The statement's unit marks: absolute, relative, relative for an indent
// or tab list.
constexpr std::int32_t kStatementAbsolute = 1;
constexpr std::int32_t kStatementRelative = 100;
constexpr std::int32_t kStatementRelativeList = 101;
// The Roman face that is the Japanese one is written as this mark alone.
constexpr std::int32_t kSameFaceMark = 10;

// A value of any kind handed on to a by-name call as it stands; a text is
// kept in keep for the time of the call.
MacroCallArg AnyValueArg(const MacroValueRecord& value, std::u16string& keep) {
  // An array argument holds the address of the resolved value, and a text argument may rest on
  // keep, so both must outlive the call that uses the argument.
  const MacroValueRecord& v = ResolvedValue(value);
  switch (platform::MacroTypeOf(v.tag)) {
    case platform::kMacroArray: return MacroCallArg::Array(&v);
    case platform::kMacroObject: return MacroCallArg::Object(v.payload.object);
    default: return ValueAsArg(v, keep);
  }
}

// ---- The detail values ----------------------------------------------------

class DetailValues {
 public:
  // Only a reference is held, so the detail value must outlive this object.
  explicit DetailValues(const MacroValueRecord& detail) : detail_(ResolvedValue(detail)) {}
  // D(k), or the shared empty value.
  [[nodiscard]] const MacroValueRecord& At(std::int32_t key) const {
    // A detail that is not an array reads as one with no keys: lookups give the shared empty value
    // instead of failing.
    const MacroValueRecord* v = platform::MacroTypeOf(detail_.tag) == platform::kMacroArray
                                    ? platform::MacroArrayFindIndex(detail_, key)
                                    : nullptr;
    return v ? ResolvedValue(*v) : MacroValue::SharedEmpty();
  }
  // Tests for the empty kind, not for zero. A stored 0 or a zero-length text is present and gets
  // written to the statement.
  [[nodiscard]] bool Present(std::int32_t key) const {
    return platform::MacroTypeOf(At(key).tag) != platform::kMacroEmpty;
  }
  [[nodiscard]] std::int32_t Long(std::int32_t key) const { return static_cast<const MacroValue&>(At(key)).ToLong(); }
  [[nodiscard]] double Double(std::int32_t key) const { return static_cast<const MacroValue&>(At(key)).ToDouble(); }
  [[nodiscard]] std::u16string Text(std::int32_t key) const { return ValueText(At(key)); }
  [[nodiscard]] bool IsArrayWithElements(std::int32_t key) const {
    const MacroValueRecord& v = At(key);
    return platform::MacroTypeOf(v.tag) == platform::kMacroArray && platform::MacroArrayCount(v) > 0;
  }

 private:
  const MacroValueRecord& detail_;
};

// The engine's "Round" to one decimal.
double RoundOneDecimal(double value) {
  // Halves go the way the engine's own function sends them, so a C++ rounding put here could
  // change recorded numbers.
  MacroValue rounded;
  CallGlobalFunction(u"Round", &rounded, {MacroCallArg::Double(value), MacroCallArg::Long(1)});
  return rounded.ToDouble();
}

// The statement's elements, each written only when asked.
class DetailStatement {
 public:
  DetailStatement() { array_.MakeArray(); }
  void Long(std::int32_t element, std::int32_t v) { Set(element, MacroCallArg::Long(v)); }
  void Double(std::int32_t element, double v) { Set(element, MacroCallArg::Double(v)); }
  void Text(std::int32_t element, const std::u16string& v) { Set(element, MacroCallArg::Text(v.c_str())); }
  void Value(std::int32_t element, const MacroValueRecord& v) {
    std::u16string keep;
    Set(element, AnyValueArg(v, keep));
  }
  // Writes one entry of a nested list: element 44 with inner 2 addresses (44, 2) of the statement.
  void DoubleAt(std::int32_t element, std::int32_t inner, double v) {
    SetArrayElement(array_, MacroCallArg::Double(v), {MacroCallArg::Long(element), MacroCallArg::Long(inner)});
  }
  void Record(std::int32_t command) const { RecordMacroCommand(command, array_); }

 private:
  void Set(std::int32_t element, const MacroCallArg& v) { SetArrayElement(array_, v, {MacroCallArg::Long(element)}); }
  MacroValue array_;
};

// D(key) as an integer into element, when D(key) is present.
void LongIfPresent(DetailStatement& s, const DetailValues& d, std::int32_t element, std::int32_t key) {
  // An absent key leaves its element unset, which differs from writing 0.
  if (d.Present(key)) s.Long(element, d.Long(key));
}

// A space given in the character's measure (unit choice 4) or in
// millimetres: the value and its unit mark.
void SpacePair(DetailStatement& s, const DetailValues& d, std::int32_t element, std::int32_t unitKey,
               std::int32_t absoluteKey, std::int32_t relativeKey) {
  // For character spacing (element 23, keys 8, 6, 7), unit 4 with -5 under key 7 gives 23 = -5 and
  // 24 = 100. Any other unit with 1.26 under key 6 gives 23 = 1.3 and 24 = 1. Millimetres stay
  // millimetres here; only the character size is turned into points.
  if (d.Long(unitKey) == kDialogRelativeUnit) {
    // Leaving before both writes keeps a unit mark from standing without its value.
    if (!d.Present(relativeKey)) return;
    s.Long(element, d.Long(relativeKey));
    s.Long(element + 1, kStatementRelative);
    return;
  }
  if (!d.Present(absoluteKey)) return;
  s.Double(element, RoundOneDecimal(d.Double(absoluteKey)));
  s.Long(element + 1, kStatementAbsolute);
}

// Keys first..first+n-1 into elements element.., relative as integers or
// absolute rounded, and the unit mark after them when any was present.
void SpaceGroup(DetailStatement& s, const DetailValues& d, std::int32_t element, std::int32_t unitKey,
                std::int32_t absoluteFirst, std::int32_t relativeFirst, std::int32_t n, std::int32_t relativeMark) {
  // For the indents (element 28, n = 4), unit 4 takes keys 36 to 39 into 28 to 31 and puts 101 in
  // 32. If only key 37 is present, just 29 and 32 are written, so positions never close up over a
  // gap.
  const bool relative = d.Long(unitKey) == kDialogRelativeUnit;
  bool any = false;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t key = (relative ? relativeFirst : absoluteFirst) + i;
    if (!d.Present(key)) continue;
    any = true;
    if (relative) {
      s.Long(element + i, d.Long(key));
    } else {
      s.Double(element + i, RoundOneDecimal(d.Double(key)));
    }
  }
  if (any) s.Long(element + n, relative ? relativeMark : kStatementAbsolute);
}

// Key 12 fills elements 2 and 3 and key 14 fills 4 and 5, the style part only where the split
// finds one. The Japanese face must be split first because the Roman one is compared with it.
void FontElements(DetailStatement& s, const DetailValues& d) {
  std::u16string japaneseFace;
  bool hasJapanese = false;
  if (d.Present(12)) {
    std::u16string style;
    bool hasStyle = false;
    SplitFontNamePair(d.Text(12), japaneseFace, style, hasStyle);
    hasJapanese = true;
    s.Text(2, japaneseFace);
    if (hasStyle) s.Text(3, style);
  }
  if (!d.Present(14)) return;
  std::u16string face, style;
  bool hasStyle = false;
  SplitFontNamePair(d.Text(14), face, style, hasStyle);
  // hasJapanese is needed: without key 12, japaneseFace is still empty and would equal an empty
  // Roman face.
  if (hasJapanese && face == japaneseFace) {
    s.Long(4, kSameFaceMark);
    return;
  }
  s.Text(4, face);
  if (hasStyle) s.Text(5, style);
}

// Shared by both statement types. The paragraph statement has no place for key 3, so elements
// after 8 stand one lower there: key 21 goes to 10 for a character format and to 9 for a paragraph
// format. The last pair then ends at 25, and ParagraphElements carries on at 26.
void CharacterElements(DetailStatement& s, const DetailValues& d, std::int32_t type) {
  const std::int32_t o = type == kParagraphFormat ? 1 : 0;
  s.Value(1, d.At(kDetailNameKey));
  FontElements(s, d);
  // A size of 3.5 mm becomes 9.92 points and is written as 9.9.
  if (d.Present(1)) s.Double(6, RoundOneDecimal(d.Double(1) * kPointsPerMillimetre));
  LongIfPresent(s, d, 7, 4);
  LongIfPresent(s, d, 8, 5);
  if (type != kParagraphFormat) LongIfPresent(s, d, 9, 3);
  LongIfPresent(s, d, 10 - o, 21);
  for (std::int32_t i = 0; i < 3; ++i) LongIfPresent(s, d, 11 - o + i, 24 + i);
  // Whatever non-zero number the dialog holds is reduced to 1.
  if (d.Present(27)) s.Long(14 - o, d.Long(27) != 0 ? 1 : 0);
  LongIfPresent(s, d, 15 - o, 29);
  LongIfPresent(s, d, 16 - o, 22);
  for (std::int32_t i = 0; i < 5; ++i) LongIfPresent(s, d, 17 - o + i, 16 + i);
  LongIfPresent(s, d, 22 - o, 23);
  SpacePair(s, d, 23 - o, 8, 6, 7);
  SpacePair(s, d, 25 - o, 11, 9, 10);
}

void ParagraphElements(DetailStatement& s, const DetailValues& d) {
  // Alignment moves up by one, so 0 becomes 1 and 2 becomes 3, except that 3 becomes 10.
  if (d.Present(30)) s.Long(26, d.Long(30) == 3 ? 10 : d.Long(30) + 1);
  LongIfPresent(s, d, 27, 31);
  SpaceGroup(s, d, 28, 40, 32, 36, 4, kStatementRelativeList);
  // One of three sources is used, in this order: the absolute spacing, the relative spacing, then
  // the spacing type. With a value, 33 is 100 and 34 and 35 hold the value and its unit mark.
  if (d.Present(42)) {
    s.Long(33, kStatementRelative);
    s.Double(34, RoundOneDecimal(d.Double(42)));
    s.Long(35, kStatementAbsolute);
  } else if (d.Present(43)) {
    s.Long(33, kStatementRelative);
    s.Long(34, d.Long(43));
    s.Long(35, kStatementRelative);
  } else if (d.Present(41)) {
    // The type counts downwards in the statement: 0 becomes 6 and 5 becomes 1, while 6 becomes 7.
    // Elements 34 and 35 stay unset.
    s.Long(33, d.Long(41) == 6 ? 7 : 6 - d.Long(41));
  }
  SpaceGroup(s, d, 36, 48, 44, 46, 2, kStatementRelative);
  if (d.Present(49)) s.Long(39, d.Long(49) + 1);
  for (std::int32_t i = 0; i < 3; ++i) LongIfPresent(s, d, 40 + i, 50 + i);
  // Written as it stands, without the rounding the other lengths get.
  if (d.Present(53)) s.Double(43, d.Double(53));
  // Relative tabs are handed over as a whole array, absolute ones are rounded one by one. An empty
  // or absent list leaves both 44 and 45 unset.
  if (d.Long(56) == kDialogRelativeUnit) {
    if (d.IsArrayWithElements(55)) {
      s.Value(44, d.At(55));
      s.Long(45, kStatementRelativeList);
    }
  } else if (d.IsArrayWithElements(54)) {
    const MacroValueRecord& tabs = d.At(54);
    const std::uint32_t n = platform::MacroArrayCount(tabs);
    for (std::uint32_t j = 0; j < n; ++j) {
      // Tabs are taken in stored order, whatever their keys, and renumbered from 1: the entry at j
      // = 0 goes to (44, 1).
      const MacroValue& tab = static_cast<const MacroValue&>(automation::MacroArray::InOrder(tabs, j));
      s.DoubleAt(44, static_cast<std::int32_t>(j + 1), RoundOneDecimal(tab.ToDouble()));
    }
    s.Long(45, kStatementAbsolute);
  }
  LongIfPresent(s, d, 46, 59);
}

// The name the style-name dialog kept from its last use: element 2 of its
// extra data.
std::u16string PreviousStyleName() {
  // The request carries only the dialog's name in element 1. RestoreDialogData works on a copy of
  // it, and the name is read from (3, 2) of that copy.
  MacroValue request, name, working;
  request.MakeArray();
  name.SetString(automation::MacroStringRef(kStyleNameDialog));
  automation::MacroArray::SetByIndex(request, 1, name);
  platform::MacroCopyValue(working, request);
  RestoreDialogData(request, working);
  MacroValue previous;
  static_cast<void>(GetArrayElement(working, previous, {MacroCallArg::Long(3), MacroCallArg::Long(2)}));
  return ValueText(previous);
}

void RecordDetail(const DetailValues& d, std::int32_t type) {
  const std::u16string previous = PreviousStyleName();
  const std::u16string name = d.Text(kDetailNameKey);
  // An empty previous name means there is nothing to rename from. The rename is recorded first
  // because the detail statement refers to the format by its new name in element 1.
  if (!previous.empty() && previous != name) {
    DetailStatement rename;
    rename.Text(1, previous);
    rename.Value(2, d.At(kDetailNameKey));
    rename.Record(type == kCharacterFormat ? kRecordCharRename : kRecordParaRename);
  }
  DetailStatement s;
  CharacterElements(s, d, type);
  if (type == kParagraphFormat) ParagraphElements(s, d);
  s.Record(type == kCharacterFormat ? kRecordCharDetail : kRecordParaDetail);
}

// The arguments go by position, so args must follow the order of kStyleItems. Callers take an
// answer of 0 as success.
std::int32_t CallSetStyleItem(IUvraObject* target, const std::array<MacroCallArg, kStyleItemCount>& args) {
  MacroValue answer;
  static_cast<void>(CallMethodByNameV(target, u"SetStyleItem", &answer, kStyleItemCount, args.data()));
  return answer.ToLong();
}

// The document's formats collection's item of the name (or index).
IUvraObject* StyleFormatItem(IUvraObject* formats, const MacroValueRecord& name, MacroObjectRef& holder) {
  // The two local holders keep the document and its collection for the length of the Item call.
  // The item itself is held by the caller's holder, which must outlive the returned pointer.
  MacroObjectRef documentHolder, formatsHolder;
  if (!formats) {
    formats = GetObjectProperty(TakeGlobalObject(kHostDocument, documentHolder), u"StyleFormats", formatsHolder);
  }
  std::u16string keep;
  MacroValue item;
  static_cast<void>(CallMethodByName(formats, u"Item", &item, {AnyValueArg(name, keep)}));
  return TakeObject(item, holder);
}

// Argument 0 is the source and argument 1 the target; the script receives SetStyleItem's answer.
void CopyCharParaStyleFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef source, target;
  const std::int32_t r =
      CopyStyleFormat(ArgumentObject(*args.GetArg(0), source), ArgumentObject(*args.GetArg(1), target));
  result.Reset();
  result.SetLong(r);
}

void ExecuteSetCharParaStyleDetailFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef formats;
  const std::int32_t r = SetStyleFormatFromDetail(*args.GetArg(0), ArgumentObject(*args.GetArg(1), formats));
  result.Reset();
  result.SetLong(r);
}

// Leaves the result untouched, so a script learns nothing of a failure from the return value.
void ExecuteSetCharParaStyleFunction(MacroArgList& args, MacroValue&) {
  ApplyStyleFormatToRanges(ArgTextOrEmpty(args, 0));
}

}  // namespace

std::int32_t CopyStyleFormat(IUvraObject* source, IUvraObject* target) {
  std::array<MacroValue, kStyleItemCount> values;
  std::array<std::u16string, kStyleItemCount> keeps;
  std::array<MacroCallArg, kStyleItemCount> args;
  // All 51 properties are read before the target is called, so a failing read leaves the target
  // unchanged. The values and texts sit in arrays because the arguments refer to them until the
  // call is made.
  for (std::size_t i = 0; i < values.size(); ++i) {
    static_cast<void>(GetPropertyByName(source, kStyleItems[i].source, values[i]));
    args[i] = AnyValueArg(values[i], keeps[i]);
  }
  const std::int32_t r = CallSetStyleItem(target, args);
  if (r != 0) return r;
  MacroValue unit;
  static_cast<void>(GetPropertyByName(source, u"Unit", unit));
  std::u16string keep;
  static_cast<void>(PutPropertyByName(target, u"Unit", {AnyValueArg(unit, keep)}));
  return r;
}

std::int32_t SetStyleFormatFromDetail(const MacroValueRecord& detail, IUvraObject* formats) {
  const DetailValues d(detail);
  std::array<std::u16string, kStyleItemCount> keeps;
  std::array<MacroCallArg, kStyleItemCount> args;
  // An absent key still fills its place with an empty argument; leaving it out would shift the
  // later items onto the wrong parameters.
  for (std::size_t i = 0; i < args.size(); ++i) args[i] = AnyValueArg(d.At(kStyleItems[i].detailKey), keeps[i]);
  MacroObjectRef itemHolder;
  IUvraObject* item = StyleFormatItem(formats, d.At(kDetailNameKey), itemHolder);
  const std::int32_t r = CallSetStyleItem(item, args);
  if (r != 0) return r;
  MacroValue units;
  units.MakeArray();
  // The list is keyed by unit name, for example "Tab" from detail key 56. A unit the detail lacks
  // still gets its entry, with an empty value.
  for (const StyleUnitRow& row : kStyleUnits) {
    MacroValue v;
    platform::MacroCopyValue(v, d.At(row.detailKey));
    automation::MacroArray::SetByKey(units, row.unit, v);
  }
  static_cast<void>(PutPropertyByName(item, u"Unit", {MacroCallArg::Array(&units)}));
  const MacroValueRecord& noRecord = d.At(kDetailNoRecordKey);
  // An absent key 200 means the statement may be recorded; the value is converted to a truth value
  // only when present.
  const bool suppressed = platform::MacroTypeOf(noRecord.tag) != platform::kMacroEmpty &&
                          static_cast<const MacroValue&>(noRecord).ToBool();
  // Reached only once the format has taken the items, so a refused set leaves no statement in the
  // recording. The type comes from the format itself, not from the detail.
  if (!suppressed && IsMacroRecording()) RecordDetail(d, GetLongProperty(item, u"Type"));
  return r;
}

void ApplyStyleFormatToRanges(const std::u16string& name) {
  try {
    BusyWork busy;
    const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
    MacroValue nameValue;
    nameValue.SetString(automation::MacroStringRef(name.c_str()));
    MacroObjectRef formatHolder;
    // The format is looked up once, before the loop, so a failure here is reported with no range
    // changed yet.
    const std::int32_t type = GetLongProperty(StyleFormatItem(nullptr, nameValue, formatHolder), u"Type");
    // Any type other than 1 is put on the paragraph.
    const char16_t* part = type == kCharacterFormat ? u"CharStyle" : u"Paragraph";
    MacroObjectRef rangesHolder;
    IUvraObject* ranges = TakeGlobalObject(u"Ranges", rangesHolder);
    // Items are numbered from 1; with no designated range the loop does nothing and no message is
    // shown.
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroValue range;
      static_cast<void>(CallMethodByName(ranges, u"Item", &range, {MacroCallArg::Long(i)}));
      // Declared inside the loop so that the range and its style are released before the next
      // range is fetched.
      MacroObjectRef rangeHolder, styleHolder;
      IUvraObject* style = GetObjectProperty(TakeObject(range, rangeHolder), part, styleHolder);
      static_cast<void>(PutPropertyByName(style, u"StyleFormatName", {MacroCallArg::Text(name.c_str())}));
    }
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

// Must run before scripts can call these three by name; the results of the binding are ignored.
void BindStyleFormatCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"COPYCHARPARASTYLE", &CopyCharParaStyleFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTESETCHARPARASTYLEDETAIL", &ExecuteSetCharParaStyleDetailFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTESETCHARPARASTYLE", &ExecuteSetCharParaStyleFunction));
}

}  // namespace mavo::mavolib
