/*
 * Feeds the field dialogs with what they show: sample captions, the entries of their lists and a
 * table of document information. Samples are formatted by the document's own methods, either from
 * the controls of an open dialog or from the stored dialog data. The bound functions unpack the
 * macro's arguments and pass them to the helpers above them. The document information is one
 * shared list: GETDOCINFOLIST and a sample renewal for that kind rebuild it, while the count, item
 * and search functions read it as last built, so a build has to come before them.
 */
#include "macro-library/editcommands/field_dialog_lists.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/field_kinds.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Sample numbers: the first serves the controls of an open dialog, the second the stored values,
// and the third numeral types above 2 in both cases.
constexpr char16_t kLiveNumeralText[] = u"1234.1234";
constexpr char16_t kStoredNumeralText[] = u"1234.0123";
constexpr char16_t kWholeNumeralText[] = u"1234";
constexpr std::int32_t kLastDecimalNumeralType = 2;
constexpr char16_t kSampleCaption[] = u"ｻﾝﾌﾟﾙ";
constexpr char16_t kPageDecorationCaption[] = u"ﾍﾟｰｼﾞ飾り";
constexpr char16_t kNoMergeFile[] = u"なし";
constexpr char16_t kMergeItemPrefix[] = u"項目";
constexpr std::int32_t kDefaultMergeItems = 9;
constexpr char16_t kMergeFileDialog[] = u"差込FILE";
constexpr std::int32_t kDocumentInfoIdNameIndex = 3;

// Entry i stands for kind i + 1. Document information has to stay last, since FillFieldKindList
// drops it by shortening the count.
constexpr const char16_t* kKindNames[] = {u"文字", u"数字", u"日付", u"時間", u"ﾍﾟｰｼﾞ番号", u"文書情報"};
static_assert(std::size(kKindNames) == kFieldKindCount);
constexpr const char16_t* kAssignmentNames[] = {u"割付なし", u"均等割付", u"密着割付"};
constexpr const char16_t* kPositionNames[] = {u"左詰め", u"中央", u"右詰め"};

// How a property's value enters the list: a date or time with an empty text becomes an empty text,
// a whole number goes through FILERGETMINUTE, and the rest is taken as read.
enum class InfoValue { kAsRead, kDate, kTime, kWholeNumber };
struct InfoItem {
  const char16_t* label;
  const char16_t* property;  // null: the value of the item before
  InfoValue stored;
};
// The position here is the item number the macros use, 1 to 17. An entry without a property has to
// come directly after the one whose value it shares: item 5, the creation time, reuses what item 4
// read from CreatedDate.
constexpr InfoItem kInfoItems[] = {
    {u"ﾌｧｲﾙ名", u"Name", InfoValue::kAsRead},
    {u"ﾌｫﾙﾀﾞ名", u"Path", InfoValue::kAsRead},
    {u"作成者", u"Author", InfoValue::kAsRead},
    {u"作成日付", u"CreatedDate", InfoValue::kDate},
    {u"作成時刻", nullptr, InfoValue::kTime},
    {u"見出し", u"Title", InfoValue::kAsRead},
    {u"ｷｰﾜｰﾄﾞ", u"Keyword", InfoValue::kAsRead},
    {u"前回更新者", u"Modifier", InfoValue::kAsRead},
    {u"前回更新日付", u"ModifiedDate", InfoValue::kDate},
    {u"前回更新時刻", nullptr, InfoValue::kTime},
    {u"更新回数", u"ModifiedCount", InfoValue::kAsRead},
    {u"総編集時間", u"EditingTime", InfoValue::kWholeNumber},
    {u"前回印刷日付", u"PrintedDate", InfoValue::kDate},
    {u"前回印刷時刻", nullptr, InfoValue::kTime},
    {u"用紙ｻｲｽﾞ", u"PaperSize", InfoValue::kAsRead},
    {u"総ﾍﾟｰｼﾞ数", u"PageCount", InfoValue::kAsRead},
    {u"現在編集者", u"CurrentAccessedBy", InfoValue::kAsRead},
};
static_assert(std::size(kInfoItems) == 17);

// Created on first use by placement new in static storage, so no destructor runs at program exit;
// the contents are given up through ReleaseDocumentInfoList instead.
MacroValue& DocumentInfoList() {
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* value = new (storage) MacroValue;
  return *value;
}

IUvraObject* DialogControl(IUvraObject* dialog, const std::u16string& name, MacroObjectRef& holder) {
  return GetObjectProperty(dialog, u"Controls", holder, {MacroCallArg::Text(name.c_str())});
}

std::int32_t FocusIndexOf(IUvraObject* dialog, const std::u16string& name) {
  MacroObjectRef holder;
  MacroValue index;
  static_cast<void>(CallMethodByName(DialogControl(dialog, name, holder), u"GetFocusIndex", &index));
  return index.ToLong();
}

std::int32_t ValueOf(IUvraObject* dialog, const char16_t* name) {
  MacroObjectRef holder;
  return GetLongProperty(DialogControl(dialog, name, holder), u"Value");
}

void PutCaption(IUvraObject* dialog, const char16_t* name, const std::u16string& text) {
  MacroObjectRef holder;
  static_cast<void>(PutPropertyByName(DialogControl(dialog, name, holder), u"Caption", {MacroCallArg::Text(text.c_str())}));
}

void AddTail(IUvraObject* list, const std::u16string& text) {
  static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
}

std::u16string DropDownName(std::int32_t n) {
  const std::string digits = std::to_string(n);
  return u"DropDownList" + std::u16string(digits.begin(), digits.end());
}

// The runtime's Mid: from start (counted from 1), at most length units.
std::u16string Mid(const std::u16string& text, std::size_t start, std::size_t length) {
  // substr throws for a start beyond the end, and a start of 0 would wrap round to a huge offset;
  // both give an empty text here.
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

std::u16string GlobalText(const char16_t* function) {
  MacroValue v;
  CallGlobalFunction(function, &v);
  return ValueText(v);
}

// Formats 3, 7 and 9 read the date month first: "7/5/1998" for 1998/7/5.
std::u16string DateSampleText(std::int32_t format) {
  const std::u16string date = GlobalText(u"ThisDate");
  if (format != 3 && format != 7 && format != 9) return date;
  const std::u16string year = Mid(date, 1, 4);
  // The month begins at unit 6, so a slash at unit 7 means it has one digit. "1998/7/5" gives
  // month 7 and, from unit 8, day 5; "1998/12/25" gives month 12 and, from unit 9, day 25, hence
  // "12/25/1998".
  const bool oneDigitMonth = Mid(date, 7, 1) == u"/";
  const std::u16string month = oneDigitMonth ? Mid(date, 6, 1) : Mid(date, 6, 2);
  const std::u16string day = oneDigitMonth ? Mid(date, 8, 2) : Mid(date, 9, 2);
  return month + u"/" + day + u"/" + year;
}

// Document.<method>(text, numbers...) as a text.
std::u16string DocumentSample(const char16_t* method, const std::u16string& text, const std::vector<std::int32_t>& numbers) {
  std::vector<MacroCallArg> args;
  // The text goes first and the numbers follow in the vector's order, so the order a caller builds
  // is the order the document's method receives.
  args.push_back(MacroCallArg::Text(text.c_str()));
  for (std::int32_t n : numbers) args.push_back(MacroCallArg::Long(n));
  MacroObjectRef document;
  MacroValue sample;
  static_cast<void>(CallMethodByNameV(TakeGlobalObject(kHostDocument, document), method, &sample,
                                      static_cast<std::uint32_t>(args.size()), args.data()));
  return ValueText(sample);
}

std::vector<std::int32_t> FocusIndices(IUvraObject* dialog, std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = first; i <= last; ++i) out.push_back(FocusIndexOf(dialog, DropDownName(i)));
  return out;
}

void ShowNumeralFieldSample(IUvraObject* dialog) {
  const std::int32_t format = FocusIndexOf(dialog, DropDownName(1));
  const std::int32_t numeralType = FocusIndexOf(dialog, DropDownName(2));
  const std::int32_t comma = ValueOf(dialog, u"CheckBox1");
  const std::int32_t symbolSize = FocusIndexOf(dialog, DropDownName(3));
  const std::int32_t commaPeriodSize = FocusIndexOf(dialog, DropDownName(4));
  const std::int32_t positive = ValueOf(dialog, u"CheckBox2");
  // The method receives one less than the list's focus index: index 1 is passed as 0.
  const std::int32_t negative = FocusIndexOf(dialog, DropDownName(5)) - 1;
  const std::int32_t zeroSuppress = FocusIndexOf(dialog, DropDownName(6));
  const std::int32_t integerDigit = ValueOf(dialog, u"EditValue1");
  const std::int32_t d = ValueOf(dialog, u"EditValue2");
  // Types above 2 are shown as a whole number with 0 decimal digits, whatever EditValue2 holds.
  const bool decimals = numeralType <= kLastDecimalNumeralType;
  const std::u16string sample =
      DocumentSample(u"GetNumeralFieldSample", decimals ? kLiveNumeralText : kWholeNumeralText,
                     {format, numeralType, comma, commaPeriodSize, symbolSize, positive, negative, zeroSuppress,
                      integerDigit, decimals ? d : 0});
  PutCaption(dialog, u"Static14", sample);
}

void ShowDateFieldSample(IUvraObject* dialog) {
  // The first list is the date format: it decides how the date text is laid out and is also passed
  // as the first of the eight numbers.
  const std::vector<std::int32_t> v = FocusIndices(dialog, 1, 8);
  PutCaption(dialog, u"Static15", DocumentSample(u"GetDateFieldSample", DateSampleText(v[0]), v));
}

void ShowTimeFieldSample(IUvraObject* dialog) {
  std::vector<std::int32_t> v = FocusIndices(dialog, 1, 5);
  // The edit value becomes the sixth number, matching the six stored values at positions 5 to 10
  // in StoredFieldSample.
  v.push_back(ValueOf(dialog, u"EditValue1"));
  PutCaption(dialog, u"Static13", DocumentSample(u"GetTimeFieldSample", GlobalText(u"ThisTime"), v));
}

// Positions count from 1 with both ends included: 5 to 12 yields eight numbers.
std::vector<std::int32_t> StoredValues(const char16_t* dialog, std::int32_t first, std::int32_t last) {
  MacroValue values;
  ElementDialogValues(dialog, values);
  std::vector<std::int32_t> out;
  for (std::int32_t i = first; i <= last; ++i) out.push_back(DialogValueLong(values, i));
  return out;
}

// Builds from stored data the samples that the Show functions build from an open dialog, so the
// count of numbers has to agree between them: ten for numerals, eight for dates, six for times.
// Kinds 2 to 4 have to stay in the kind table, whose entries are used directly here.
std::u16string StoredFieldSample(std::int32_t kind) {
  switch (kind) {
    case 2: {
      // Positions 5 to 14 give ten numbers: v[1], from position 6, is the numeral type, and the
      // last, from position 14, the decimal digits.
      std::vector<std::int32_t> v = StoredValues(FindFieldKind(2)->dialog, 5, 14);
      const bool decimals = v[1] <= kLastDecimalNumeralType;
      v.back() = decimals ? v.back() : 0;
      return DocumentSample(u"GetNumeralFieldSample", decimals ? kStoredNumeralText : kWholeNumeralText, v);
    }
    case 3: {
      const std::vector<std::int32_t> v = StoredValues(FindFieldKind(3)->dialog, 5, 12);
      return DocumentSample(u"GetDateFieldSample", DateSampleText(v[0]), v);
    }
    case 4:
      return DocumentSample(u"GetTimeFieldSample", GlobalText(u"ThisTime"), StoredValues(FindFieldKind(4)->dialog, 5, 10));
    default:
      return {};
  }
}

void StoreInfoValue(MacroValue& out, const MacroValueRecord& read, InfoValue kind) {
  MacroValue view;
  view.CopyViewDeref(read);
  if (kind == InfoValue::kWholeNumber) {
    MacroValue minutes;
    CallLibraryFunction(u"FILERGETMINUTE", minutes, {MacroCallArg::Reference(&view)});
    out.SetLong(minutes.ToLong());
    return;
  }
  // The macros then get a text for an unset date or time rather than whatever empty value the
  // property returned.
  if ((kind == InfoValue::kDate || kind == InfoValue::kTime) && ValueText(view).empty()) {
    TextValue(out, u"");
    return;
  }
  MacroCopyValue(out, view);
}

void BuildDocumentInfoList() {
  MacroValue& list = DocumentInfoList();
  // The list starts empty on each build, so its values are those the document has at the time of
  // the call.
  list.Reset();
  list.MakeArray();
  MacroObjectRef document, information;
  IUvraObject* info = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"Information", information);
  MacroValue previous;
  std::int32_t i = 1;
  for (const InfoItem& item : kInfoItems) {
    MacroValue read;
    if (item.property) {
      static_cast<void>(GetPropertyByName(info, item.property, read));
      // Kept for an entry without a property that may follow. A property that could not be read
      // leaves this empty rather than holding an older item's value.
      previous.Reset();
      MacroCopyValue(previous, read);
    } else {
      MacroCopyValue(read, previous);
    }
    MacroValue entry, label, value;
    entry.MakeArray();
    TextValue(label, item.label);
    StoreInfoValue(value, read, item.stored);
    automation::MacroArray::SetByIndex(entry, 1, label);
    automation::MacroArray::SetByIndex(entry, 2, value);
    automation::MacroArray::SetByIndex(list, i++, entry);
  }
}

// Gives the position of the first entry with this label. A label not found gives one past the end,
// 18 for the full list, and a list not yet built gives 1. Both lie outside the list, so
// DocumentInfoItem yields an empty value for them.
std::int32_t SearchDocumentInfoList(const std::u16string& label) {
  const MacroValue& list = DocumentInfoList();
  if (list.Type() != platform::kMacroArray) return 1;
  const auto count = static_cast<std::int32_t>(platform::MacroArrayCount(list));
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue e;
    if (GetArrayElement(list, e, {MacroCallArg::Long(i), MacroCallArg::Long(1)}) && ValueText(e) == label) return i;
  }
  return count + 1;
}

// Element (item, part) of the list; empty outside it.
void DocumentInfoItem(std::int32_t item, std::int32_t part, MacroValue& out) {
  out.Reset();
  const MacroValue& list = DocumentInfoList();
  if (list.Type() != platform::kMacroArray) return;
  MacroValue e;
  if (GetArrayElement(list, e, {MacroCallArg::Long(item), MacroCallArg::Long(part)})) MacroCopyValue(out, e);
}

// Works from the stored dialog data and not from the controls, so a dialog's values have to be
// stored before its sample is renewed. Static2 takes the heading and Static3 the sample.
void RenewSampleArea(IUvraObject* dialog, std::int32_t kind) {
  if (kind >= 2 && kind <= 4) {
    PutCaption(dialog, u"Static2", kSampleCaption);
    PutCaption(dialog, u"Static3", StoredFieldSample(kind));
    return;
  }
  if (kind == kPageNumberFieldKind) {
    MacroObjectRef document, setup;
    PutCaption(dialog, u"Static2", kPageDecorationCaption);
    PutCaption(dialog, u"Static3",
               GetTextProperty(GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"PageSetup", setup),
                               u"PageNumberDecoration"));
    return;
  }
  if (kind == kDocumentInfoFieldKind) {
    // Has to come before the search, which looks only in the list as last built.
    BuildDocumentInfoList();
    MacroValue values, name;
    ElementDialogValues(FindFieldKind(kDocumentInfoFieldKind)->dialog, values);
    static_cast<void>(GetArrayElement(values, name, {MacroCallArg::Long(kDocumentInfoIdNameIndex)}));
    const std::u16string label = ValueText(name);
    PutCaption(dialog, u"Static2", label);
    MacroValue value;
    DocumentInfoItem(SearchDocumentInfoList(label), 2, value);
    PutCaption(dialog, u"Static3", ValueText(value));
    return;
  }
  // Blank captions replace those of a kind shown before.
  PutCaption(dialog, u"Static2", u"");
  PutCaption(dialog, u"Static3", u"");
}

void FillFieldKindList(IUvraObject* list, const std::u16string& kindName) {
  MacroObjectRef document;
  IUvraObject* d = TakeGlobalObject(kHostDocument, document);
  // An embedded or KEB document has no document information of its own.
  const bool embedded = GetBoolProperty(d, u"xovKEB") || GetBoolProperty(d, u"xovRunEmbeded");
  const std::size_t count = embedded ? std::size(kKindNames) - 1 : std::size(kKindNames);
  for (std::size_t i = 0; i < count; ++i) {
    // The kind named by the caller is left out, so the list offers the others; a name that matches
    // none leaves them all in.
    if (kindName != kKindNames[i]) AddTail(list, kKindNames[i]);
  }
}

// Lists n and n + 1 form a pair: 4 fills DropDownList4 with the assignments and DropDownList5 with
// the positions.
void FillPositioningLists(IUvraObject* dialog, std::int32_t n, std::int32_t assignment, std::int32_t position) {
  MacroObjectRef first, second;
  IUvraObject* a = DialogControl(dialog, DropDownName(n), first);
  IUvraObject* p = DialogControl(dialog, DropDownName(n + 1), second);
  for (const char16_t* name : kAssignmentNames) AddTail(a, name);
  for (const char16_t* name : kPositionNames) AddTail(p, name);
  // Set after the entries are added, since the index refers to them.
  static_cast<void>(CallMethodByName(a, u"SetFocusIndex", nullptr, {MacroCallArg::Long(assignment)}));
  static_cast<void>(CallMethodByName(p, u"SetFocusIndex", nullptr, {MacroCallArg::Long(position)}));
}

// Answer 0 is the one that goes ahead: the dialog's data is read back and the merge executed. Any
// other answer starts no merge, and the macro receives the answer in both cases.
std::int32_t ChoosePrintMergeFile() {
  const std::int32_t answer = OpenElementDialog(kMergeFileDialog);
  if (answer == 0) {
    MacroValue data, ignored;
    ReadNamedDialogData(kMergeFileDialog, data);
    CallLibraryFunction(u"EXECUTEDOCUMENTPRINTMERGE", ignored, {MacroCallArg::Array(&data)});
  }
  return answer;
}

void FillPrintMergeFieldList(IUvraObject* label, IUvraObject* list, std::int32_t index) {
  MacroObjectRef document;
  IUvraObject* d = TakeGlobalObject(kHostDocument, document);
  const std::u16string file = GetTextProperty(d, u"PrintMergeFileName");
  std::u16string caption = kNoMergeFile;
  // Replaces the default caption with the file name fitted to the label's width; without a merge
  // file the default stays.
  if (!file.empty()) FitText(caption, file, kFitPathByFolders, GetLongProperty(label, u"Width"), true);
  static_cast<void>(PutPropertyByName(label, u"Caption", {MacroCallArg::Text(caption.c_str())}));
  // Emptied first so that filling the list again does not add to the earlier items.
  static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
  std::int32_t count = 0;
  if (!file.empty()) {
    MacroValue items;
    static_cast<void>(GetPropertyByName(d, u"MergeFieldIndex", items));
    count = items.Type() == platform::kMacroArray ? static_cast<std::int32_t>(platform::MacroArrayCount(items)) : 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroValue e;
      static_cast<void>(GetArrayElement(items, e, {MacroCallArg::Long(i)}));
      AddTail(list, ValueText(e));
    }
  } else {
    // The full-width digits are consecutive code units, so counting up gives nine items;
    // kDefaultMergeItems has to agree with this range.
    for (char16_t digit = u'１'; digit <= u'９'; ++digit) AddTail(list, std::u16string(kMergeItemPrefix) + digit);
    count = kDefaultMergeItems;
  }
  // A negative index selects the first item and one past the end the last: index 12 with 9 items
  // becomes 9. With no items the result is 0.
  if (index < 0) index = 1;
  static_cast<void>(CallMethodByName(list, u"SetFocusIndex", nullptr, {MacroCallArg::Long(std::min(count, index))}));
}

IUvraObject* ObjectArg(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return args.GetCount() > i ? ArgumentObject(*args.GetArg(i), holder) : nullptr;
}

void DisplayNumeralSample(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog;
  ShowNumeralFieldSample(ObjectArg(args, 0, dialog));
}
void DisplayDateSample(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog;
  ShowDateFieldSample(ObjectArg(args, 0, dialog));
}
void DisplayTimeSample(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog;
  ShowTimeFieldSample(ObjectArg(args, 0, dialog));
}
void RenewSampleAreaFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog;
  RenewSampleArea(ObjectArg(args, 0, dialog), ArgLongOr(args, 1));
}
void EntryFieldSubDialog(MacroArgList& args, MacroValue&) {
  MacroObjectRef list;
  FillFieldKindList(ObjectArg(args, 0, list), ArgTextOrEmpty(args, 1));
}
void EntryKindOfPositioning(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog;
  FillPositioningLists(ObjectArg(args, 0, dialog), ArgLongOr(args, 1), ArgLongOr(args, 2), ArgLongOr(args, 3));
}
void GetPrintMergeFileName(MacroArgList&, MacroValue& result) { result.SetLong(ChoosePrintMergeFile()); }
void EntryPrintMergeField(MacroArgList& args, MacroValue&) {
  MacroObjectRef label, list;
  FillPrintMergeFieldList(ObjectArg(args, 0, label), ObjectArg(args, 1, list), ArgLongOr(args, 2));
}
// Rebuilds the list before handing it out, so a macro that wants current values calls this ahead
// of the count, item and search functions.
void GetDocInfoList(MacroArgList&, MacroValue& result) {
  BuildDocumentInfoList();
  result.Reset();
  MacroCopyValue(result, DocumentInfoList());
}
void GetDocInfoItemCount(MacroArgList&, MacroValue& result) {
  const MacroValue& list = DocumentInfoList();
  result.SetLong(list.Type() == platform::kMacroArray ? static_cast<std::int32_t>(platform::MacroArrayCount(list)) : 0);
}
void GetDocInfoItem(MacroArgList& args, MacroValue& result) {
  DocumentInfoItem(ArgLongOr(args, 0), ArgLongOr(args, 1), result);
}
void SearchDocInfoList(MacroArgList& args, MacroValue& result) {
  result.SetLong(SearchDocumentInfoList(ArgTextOrEmpty(args, 0)));
}

}  // namespace

// The readers then treat the list as not built, with a count of 0, until a later build fills it
// again. The storage itself stays in place, so a build after this call is allowed.
void ReleaseDocumentInfoList() { DocumentInfoList().Reset(); }

void BindFieldDialogListFunctions() {
  static_cast<void>(BindLibraryFunction(u"DISPLAYSAMPLEOFNUMERALFIELD", &DisplayNumeralSample));
  static_cast<void>(BindLibraryFunction(u"DISPLAYSAMPLEOFDATEFIELD", &DisplayDateSample));
  static_cast<void>(BindLibraryFunction(u"DISPLAYSAMPLEOFTIMEFIELD", &DisplayTimeSample));
  static_cast<void>(BindLibraryFunction(u"RENEWSAMPLEAREA", &RenewSampleAreaFunction));
  static_cast<void>(BindLibraryFunction(u"ENTRYFIELDSUBDIALOG", &EntryFieldSubDialog));
  static_cast<void>(BindLibraryFunction(u"ENTRYKINDOFPOSITIONING", &EntryKindOfPositioning));
  static_cast<void>(BindLibraryFunction(u"GETPRINTMERGEFILENAME", &GetPrintMergeFileName));
  static_cast<void>(BindLibraryFunction(u"ENTRYPRINTMERGEFIELD", &EntryPrintMergeField));
  static_cast<void>(BindLibraryFunction(u"GETDOCINFOLIST", &GetDocInfoList));
  static_cast<void>(BindLibraryFunction(u"GETDOCINFOITEMCOUNT", &GetDocInfoItemCount));
  static_cast<void>(BindLibraryFunction(u"GETDOCINFOITEM", &GetDocInfoItem));
  static_cast<void>(BindLibraryFunction(u"SEARCHDOCINFOLIST", &SearchDocInfoList));
}

}  // namespace mavo::mavolib
