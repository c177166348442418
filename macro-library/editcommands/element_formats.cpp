#include "macro-library/editcommands/element_formats.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kNumberingLoaded = 1;
constexpr std::int32_t kPageReferLoaded = 2;
constexpr std::int32_t kFootnoteLoaded = 4;
constexpr std::int32_t kIndexLoaded = 8;
constexpr std::int32_t kStoreAndRenew = 7;
constexpr std::int32_t kStoreOnly = 0;
constexpr std::int32_t kRecordSaveNumbering = 993;
constexpr std::int32_t kRecordSavePageRefer = 940;
constexpr std::int32_t kRecordSaveFootnote = 906;
constexpr std::uint32_t kRegistryQuestion = 0x01031B58;
constexpr std::int32_t kButtonSetOwn = 1;
constexpr std::int32_t kAnswerOffset = 4;
constexpr char16_t kIndexDialog[] = u"索引02";

constexpr const char16_t* kNumberingNames[] = {u"Format", u"ParentNumber", u"StyleSheetName"};
constexpr const char16_t* kPageReferNames[] = {u"Format", u"StyleSheetName"};
constexpr const char16_t* kFootnoteNames[] = {u"Format", u"StyleSheetName", u"StyleSheetNameInFootnote"};

// n in decimal, as many digits as needed.
std::u16string Decimal(std::int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

void OrFormatBit(std::int32_t bit) {
  const std::int32_t bits = EditorLong(EditorObject::kWindow, u"FormatInitialized");
  EditorPut(EditorObject::kWindow, u"FormatInitialized", MacroCallArg::Long(bits | bit));
}

// The whole group (value name to value), read as its getter reads it.
void ReadGroup(const char16_t* getter, MacroValue& group) {
  group.Reset();
  CallLibraryFunction(getter, group, {MacroCallArg::Text(u""), MacroCallArg::Long(0)});
}

void SetElement(MacroValueRecord& array, std::int32_t index, const MacroValueRecord* value) {
  MacroValue copy;
  if (value) platform::MacroCopyValue(copy, ResolvedValue(*value));
  automation::MacroArray::SetByIndex(array, index, copy);
}

const MacroValueRecord* GroupValue(const MacroValue& group, const std::u16string& name) {
  return group.Type() == platform::kMacroArray ? FindSettingValue(group, name) : nullptr;
}

// One row of the group's values of those names, a missing one left empty.
template <std::size_t N>
void GroupRow(const MacroValue& group, const char16_t* const (&names)[N], MacroValue& row) {
  row.Reset();
  row.MakeArray();
  for (std::size_t i = 0; i < N; ++i) SetElement(row, static_cast<std::int32_t>(i + 1), GroupValue(group, names[i]));
}

void PutFormatValue(const char16_t* child, bool apply, const MacroValue& table) {
  MacroObjectRef formats;
  if (IUvraObject* f = DocumentChild(child, formats)) {
    static_cast<void>(PutPropertyByName(
        f, u"Value", {MacroCallArg::Long(apply ? kStoreAndRenew : kStoreOnly), MacroCallArg::Array(&table)}));
  }
}

// The one-row formats: the group's row handed to the document's object.
template <std::size_t N>
void LoadRowFormat(std::int32_t bit, const char16_t* getter, const char16_t* const (&names)[N], const char16_t* child,
                   bool apply) {
  OrFormatBit(bit);
  MacroValue group, row;
  ReadGroup(getter, group);
  GroupRow(group, names, row);
  PutFormatValue(child, apply, row);
}

// Element i (from 1) of an array, or null.
const MacroValueRecord* ElementAt(const MacroValueRecord& array, std::int32_t i) {
  const MacroValueRecord& a = ResolvedValue(array);
  return platform::MacroTypeOf(a.tag) == platform::kMacroArray ? platform::MacroArrayFindIndex(a, i) : nullptr;
}

// The row's elements under the names, handed to the setter with the name
// argument as given.
template <std::size_t N>
void WriteRow(const char16_t* setter, const MacroCallArg& valueName, const MacroValueRecord* row,
              const char16_t* const (&names)[N]) {
  MacroValue keyed;
  keyed.MakeArray();
  for (std::size_t i = 0; i < N; ++i) {
    MacroValue copy;
    if (row) {
      if (const MacroValueRecord* e = ElementAt(*row, static_cast<std::int32_t>(i + 1))) {
        platform::MacroCopyValue(copy, ResolvedValue(*e));
      }
    }
    automation::MacroArray::SetByKey(keyed, names[i], copy);
  }
  CallGlobalFunction(setter, nullptr, {valueName, MacroCallArg::Array(&keyed)});
}

void TextOf(IUvraObject* object, const char16_t* member, MacroValue& out) {
  const std::u16string text = object ? GetTextProperty(object, member) : std::u16string();
  const MacroStringRef ref(text.c_str());
  out.Reset();
  out.SetString(ref);
}

void RecordTexts(std::int32_t command, std::initializer_list<std::pair<std::int32_t, const MacroValue*>> texts) {
  MacroValue arguments;
  arguments.MakeArray();
  for (const auto& [index, text] : texts) {
    MacroValue copy;
    platform::MacroCopyValue(copy, *text);
    automation::MacroArray::SetByIndex(arguments, index, copy);
  }
  RecordMacroCommand(command, arguments);
}

// ---- The index options -----------------------------------------------------------

enum class Conversion { kInteger, kTruth, kText };

void PutIndexValue(IUvraObject* target, const char16_t* member, const MacroValue& values, std::int32_t k,
                   Conversion conversion) {
  if (!target) return;
  MacroValue v;
  if (!GetArrayElement(values, v, {MacroCallArg::Long(k)})) {
    static_cast<void>(PutPropertyByName(target, member, {MacroCallArg::Empty()}));
    return;
  }
  const std::u16string text = conversion == Conversion::kText ? ValueText(v) : std::u16string();
  const MacroCallArg arg = conversion == Conversion::kInteger ? MacroCallArg::Long(v.ToLong())
                           : conversion == Conversion::kTruth ? MacroCallArg::Bool(v.ToBool())
                                                              : MacroCallArg::Text(text.c_str());
  static_cast<void>(PutPropertyByName(target, member, {arg}));
}

// ---- The by-name functions ----------------------------------------------------

void LoadFootnoteFormatFunction(MacroArgList& args, MacroValue&) {
  InitFootnoteFormat(!args.IsArgEmpty(0) && args.GetArg(0)->ToBool());
}

void LoadIndexOptionFunction(MacroArgList&, MacroValue&) { LoadIndexOptions(); }

void SaveNumberingFormatFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef formats;
  IUvraObject* f = DocumentChild(u"NumberingFormats", formats);
  const std::int32_t count = f ? GetLongProperty(f, u"Count") : 0;
  MacroValue keyed;
  keyed.MakeArray();
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    // The collection's default member is its Item.
    static_cast<void>(CallMethodByName(f, u"Item", &item, {MacroCallArg::Long(i)}));
    MacroObjectRef held;
    IUvraObject* format = TakeObject(item, held);
    for (const char16_t* name : kNumberingNames) {
      MacroValue value;
      if (format) static_cast<void>(GetPropertyByName(format, name, value));
      const std::u16string key = name + Decimal(i);
      automation::MacroArray::SetByKey(keyed, key.c_str(), value);
    }
  }
  CallGlobalFunction(u"SetRegNumbering", nullptr, {MacroCallArg::Text(u""), MacroCallArg::Array(&keyed)});
  if (IsMacroRecording()) RecordTexts(kRecordSaveNumbering, {});
}

void SaveNumberingReferFormatFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef formats;
  MacroValue row, style;
  TextOf(DocumentChild(u"NumberingFormats", formats), u"ReferStyleSheetName", style);
  row.MakeArray();
  SetElement(row, 1, &style);
  constexpr const char16_t* kNames[] = {u"StyleSheetName"};
  WriteRow(u"SetRegNumberingRefer", MacroCallArg::Text(u""), &row, kNames);
}

void SavePageReferFormatFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* f = DocumentChild(u"PageReferFormat", holder);
  MacroValue format, style, row;
  TextOf(f, u"Format", format);
  TextOf(f, u"StyleSheetName", style);
  row.MakeArray();
  SetElement(row, 1, &format);
  SetElement(row, 2, &style);
  // This group's name argument is an empty value, not an empty text.
  WriteRow(u"SetRegPageRefer", MacroCallArg::Empty(), &row, kPageReferNames);
  if (IsMacroRecording()) RecordTexts(kRecordSavePageRefer, {{1, &format}, {2, &style}});
}

void SaveFootnoteFormatFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* f = DocumentChild(u"FootnoteFormat", holder);
  MacroValue row;
  row.MakeArray();
  std::int32_t i = 1;
  for (const char16_t* name : kFootnoteNames) {
    MacroValue value;
    if (f) static_cast<void>(GetPropertyByName(f, name, value));
    automation::MacroArray::SetByIndex(row, i++, value);
  }
  WriteRow(u"SetRegFootnote", MacroCallArg::Text(u""), &row, kFootnoteNames);
  if (!IsMacroRecording()) return;
  MacroValue format, style, inFootnote;
  TextOf(f, u"Format", format);
  TextOf(f, u"StyleSheetName", style);
  TextOf(f, u"StyleSheetNameInFootnote", inFootnote);
  RecordTexts(kRecordSaveFootnote, {{1, &format}, {3, &style}, {4, &inFootnote}});
}

void SetPageReferFormatValueFunction(MacroArgList& args, MacroValue&) {
  WriteRow(u"SetRegPageRefer", MacroCallArg::Empty(), ElementAt(*args.GetArg(0), 1), kPageReferNames);
}

void SetFootnoteFormatValueFunction(MacroArgList& args, MacroValue&) {
  WriteRow(u"SetRegFootnote", MacroCallArg::Text(u""), ElementAt(*args.GetArg(0), 1), kFootnoteNames);
}

template <std::int32_t InitialNumbers::*Field>
void GetValueFunction(MacroArgList&, MacroValue& result) {
  result.SetLong(NextInitialNumbers().*Field);
}
template <std::int32_t InitialNumbers::*Field>
void SetValueFunction(MacroArgList& args, MacroValue&) {
  NextInitialNumbers().*Field = ArgLongOr(args, 0);
}
template <bool InitialNumbers::*Field>
void GetFlagFunction(MacroArgList&, MacroValue& result) {
  result.SetBool(NextInitialNumbers().*Field);
}
template <bool InitialNumbers::*Field>
void SetFlagFunction(MacroArgList& args, MacroValue&) {
  NextInitialNumbers().*Field = !args.IsArgEmpty(0) && args.GetArg(0)->ToBool();
}

void OpenSystemRegistryDialogFunction(MacroArgList&, MacroValue& result) {
  result.SetLong(ShowErrorMessage(kRegistryQuestion, nullptr, kButtonSetOwn, false) - kAnswerOffset);
}

}  // namespace

void InitNumberingFormats(bool apply) {
  OrFormatBit(kNumberingLoaded);
  MacroValue group, referGroup;
  ReadGroup(u"GETREGNUMBERING", group);
  ReadGroup(u"GETREGNUMBERINGREFER", referGroup);
  MacroValue table;
  table.MakeArray();
  // The first missing "Format" ends the table.
  for (std::int32_t n = 1;; ++n) {
    const std::u16string number = Decimal(n);
    const MacroValueRecord* format = GroupValue(group, kNumberingNames[0] + number);
    if (!format) break;
    MacroValue row;
    row.MakeArray();
    SetElement(row, 1, format);
    const MacroValueRecord* parent = GroupValue(group, kNumberingNames[1] + number);
    // The parent reaches the editor as a number, whatever form was stored.
    const std::u16string parentText = parent ? ValueText(ResolvedValue(*parent)) : std::u16string();
    MacroValue parentNumber;
    CallGlobalFunction(u"Value", &parentNumber, {MacroCallArg::Text(parentText.c_str())});
    automation::MacroArray::SetByIndex(row, 2, parentNumber);
    SetElement(row, 3, GroupValue(group, kNumberingNames[2] + number));
    automation::MacroArray::SetByIndex(table, n, row);
  }
  PutFormatValue(u"NumberingFormats", apply, table);
  const MacroValueRecord* refer = GroupValue(referGroup, u"StyleSheetName");
  const std::u16string referStyle = refer ? ValueText(ResolvedValue(*refer)) : std::u16string();
  MacroObjectRef formats;
  if (IUvraObject* f = DocumentChild(u"NumberingFormats", formats)) {
    static_cast<void>(PutPropertyByName(f, u"ReferStyleSheetName", {MacroCallArg::Text(referStyle.c_str())}));
  }
}

void InitPageReferFormat(bool apply) {
  LoadRowFormat(kPageReferLoaded, u"GETREGPAGEREFER", kPageReferNames, u"PageReferFormat", apply);
}

void InitFootnoteFormat(bool apply) {
  LoadRowFormat(kFootnoteLoaded, u"GETREGFOOTNOTE", kFootnoteNames, u"FootnoteFormat", apply);
}

void LoadIndexOptions() {
  OrFormatBit(kIndexLoaded);
  MacroValue request, data, values;
  request.MakeArray();
  MacroValue name;
  const MacroStringRef text(kIndexDialog);
  name.SetString(text);
  automation::MacroArray::SetByIndex(request, 1, name);
  CallGlobalFunction(u"GetDialogData", &data, {MacroCallArg::Array(&request)});
  static_cast<void>(GetArrayElement(data, values, {MacroCallArg::Long(2)}));
  MacroObjectRef entries, setupHolder, letterHolder, wordsHolder;
  IUvraObject* setup = GetObjectProperty(DocumentChild(u"IndexEntries", entries), u"IndexTableSetup", setupHolder);
  if (!setup) return;
  IUvraObject* letter = GetObjectProperty(setup, u"FirstLetter", letterHolder);
  using C = Conversion;
  PutIndexValue(setup, u"SortOrder", values, 1, C::kInteger);
  PutIndexValue(setup, u"SortCategory", values, 2, C::kInteger);
  PutIndexValue(setup, u"PAGE", values, 3, C::kInteger);
  PutIndexValue(letter, u"HasFirstLetter", values, 4, C::kTruth);
  PutIndexValue(letter, u"Arrangement", values, 5, C::kInteger);
  PutIndexValue(letter, u"KanaFormat", values, 6, C::kText);
  PutIndexValue(letter, u"AlphabetFormat", values, 7, C::kText);
  PutIndexValue(letter, u"NumeralFormat", values, 8, C::kText);
  PutIndexValue(letter, u"SymbolFormat", values, 9, C::kText);
  PutIndexValue(letter, u"OtherCodeFormat", values, 10, C::kText);
  PutIndexValue(letter, u"StyleSheetName", values, 11, C::kText);
  IUvraObject* words = GetObjectProperty(setup, u"IndexWords", wordsHolder);
  for (const std::int32_t level : {1, 2}) {
    const std::int32_t b = level == 1 ? 14 : 22;
    MacroValue item;
    if (words) static_cast<void>(CallMethodByName(words, u"Item", &item, {MacroCallArg::Long(level)}));
    MacroObjectRef wordHolder, leaderHolder;
    IUvraObject* word = TakeObject(item, wordHolder);
    PutIndexValue(word, u"PageNumbers", values, b - 2, C::kInteger);
    PutIndexValue(word, u"PageNumberSize", values, b - 1, C::kInteger);
    PutIndexValue(word, u"LeftMargin", values, b, C::kInteger);
    PutIndexValue(word, u"StyleSheetName", values, b + 2, C::kText);
    IUvraObject* leader = word ? GetObjectProperty(word, u"LeaderFormat", leaderHolder) : nullptr;
    PutIndexValue(leader, u"Kind", values, b + 3, C::kInteger);
    PutIndexValue(leader, u"COLOR", values, b + 4, C::kInteger);
    PutIndexValue(leader, u"Position", values, b + 5, C::kInteger);
  }
}

InitialNumbers& NextInitialNumbers() {
  static InitialNumbers values;
  return values;
}

void ResetElementFormatsForTests() { NextInitialNumbers() = InitialNumbers{}; }

void BindElementFormatFunctions() {
  using V = InitialNumbers;
  struct Binding {
    const char16_t* name;
    LibraryFunction function;
  };
  const Binding bindings[] = {
      {u"LOADFOOTNOTEFORMAT", &LoadFootnoteFormatFunction},
      {u"LOADINDEXOPTION", &LoadIndexOptionFunction},
      {u"SAVENUMBERINGFORMAT", &SaveNumberingFormatFunction},
      {u"SAVENUMBERINGREFERFORMAT", &SaveNumberingReferFormatFunction},
      {u"SAVEPAGEREFERFORMAT", &SavePageReferFormatFunction},
      {u"SAVEFOOTNOTEFORMAT", &SaveFootnoteFormatFunction},
      {u"SETPAGEREFERFORMATVALUE", &SetPageReferFormatValueFunction},
      {u"SETFOOTNOTEFORMATVALUE", &SetFootnoteFormatValueFunction},
      {u"GETINITNUMBERINGVALUE", &GetValueFunction<&V::numberingValue>},
      {u"SETINITNUMBERINGVALUE", &SetValueFunction<&V::numberingValue>},
      {u"GETINITNUMBERINGFLAG", &GetFlagFunction<&V::numberingFlag>},
      {u"SETINITNUMBERINGFLAG", &SetFlagFunction<&V::numberingFlag>},
      {u"GETINITFOOTNOTENUMBERINGVALUE", &GetValueFunction<&V::footnoteValue>},
      {u"SETINITFOOTNOTENUMBERINGVALUE", &SetValueFunction<&V::footnoteValue>},
      {u"GETINITFOOTNOTENUMBERINGFLAG", &GetFlagFunction<&V::footnoteFlag>},
      {u"SETINITFOOTNOTENUMBERINGFLAG", &SetFlagFunction<&V::footnoteFlag>},
      {u"OPENSYSTEMREGISTRYDIALOG", &OpenSystemRegistryDialogFunction},
  };
  for (const Binding& b : bindings) static_cast<void>(BindLibraryFunction(b.name, b.function));
}

}  // namespace mavo::mavolib
