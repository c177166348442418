/*
 * Keeps the sample values and control states of the chart number-format dialog and exposes both to
 * macros. Samples live in a dialog record whose second element is an array of the type followed by
 * three values; reading falls back to built-in samples when that array is missing or empty.
 * Control states go into one array keyed by control name, driven by a table that lists the
 * controls of each tab page and how each is kept. Saving and restoring walk the same table, so a
 * control added there is covered in both directions.
 */
#include "macro-library/charts/settings/number_format_dialog_data.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/charts/settings/settings_calls.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// ---- Samples -----------------------------------------------------------------

constexpr std::int32_t kBuiltInSamples = 1;
// Asks for the stored samples even when they are stored under type 1, which otherwise yields the
// built-in ones.
constexpr std::int32_t kStoredSamples = -1;
constexpr double kNumberSample = 12345.123;
constexpr double kAngleSample = 1.0471975512;
constexpr double kDecimalSample = 12.12345;
constexpr double kSecondDateSampleDays = 122;
constexpr double kThirdDateSampleDays = 244;

// Days from 1899/12/30 to the civil date (the serial day of date values).
std::int64_t SerialDay(std::int64_t y, std::int64_t m, std::int64_t d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at the year's end.
  y -= m <= 2 ? 1 : 0;
  // Shifted for negative years because integer division rounds toward zero, while the 400-year era
  // has to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the year with March 1 as 0. December 30 gives (153 * 9 + 2) / 5 + 30 - 1 = 275 + 29 =
  // 304.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr std::int64_t kEpochFrom1970 = 25569;  // 1899/12/30 to 1970/01/01
  // For 2026/12/30: era 5, year 26 of the era, day 9800 of the era, so 730485 + 9800 - 719468 +
  // 25569 = 46386.
  return era * 146097 + doe - 719468 + kEpochFrom1970;
}

// The numbers of "a/b/c" or "a:b:c" (two or three), or none.
std::optional<std::array<std::int64_t, 3>> Fields(std::u16string_view text, char16_t separator) {
  // Starts at zeros, so a time of two fields such as "10:20" has 0 seconds.
  std::array<std::int64_t, 3> out{};
  std::size_t n = 0;
  bool digit = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      // Checked before the digit is added: a fourth field is refused, and a field can grow no
      // larger than 1000009, far from overflow.
      if (n >= out.size() || out[n] > 100000) return std::nullopt;
      out[n] = out[n] * 10 + (c - u'0');
      digit = true;
    } else if (c == separator && digit) {
      // A separator counts only after a digit, so empty fields as in "10::30" end in the refusal
      // below.
      ++n;
      digit = false;
    } else {
      return std::nullopt;
    }
  }
  // Needs a digit after the last separator and at least one separator; a plain "12" is neither a
  // date nor a time.
  if (!digit || n < 1) return std::nullopt;
  return out;
}

// The host answers its dates and times as texts ("2026/12/30", "10:20:30"
// or both): as numbers they are the serial day and the fraction of a day.
double DateTimeNumber(const MacroValue& value) {
  // Values that are not text are already numbers or convert by themselves.
  if (value.Type() != platform::kMacroString) return value.ToDouble();
  const std::u16string text = Utf16TextOf(value);
  double number = 0;
  bool read = false;
  std::size_t start = 0;
  // Takes the text apart at spaces and adds up the parts: "2026/12/30 10:20:30" gives 46386 +
  // 37230 / 86400, about 46386.4309.
  while (start < text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view part(text.data() + start, end - start);
    // A month outside 1 to 12 fails here, and as the part is no time either, the whole text falls
    // back to the value's own conversion.
    if (const auto date = Fields(part, u'/'); date && (*date)[1] >= 1 && (*date)[1] <= 12) {
      number += static_cast<double>(SerialDay((*date)[0], (*date)[1], (*date)[2]));
      read = true;
    } else if (const auto time = Fields(part, u':')) {
      number += static_cast<double>((*time)[0] * 3600 + (*time)[1] * 60 + (*time)[2]) / 86400.0;
      read = true;
    } else if (!part.empty()) {
      // One unreadable part discards what was added so far. Empty parts, from doubled spaces, are
      // passed over.
      return value.ToDouble();
    }
    start = end + 1;
  }
  // Text that is empty or only spaces reaches this point with nothing read.
  return read ? number : value.ToDouble();
}

double ClockNumber(const char16_t* function) {
  MacroValue v;
  CallGlobalFunction(function, &v);
  return DateTimeNumber(v);
}

void ReadSampleRecord(MacroValue& record) { ReadDialogData(kNumberFormatSampleRecord, record); }

// Element 2 of the record when it holds at least one element.
const MacroValueRecord* StoredSamples(const MacroValue& record) {
  // The result points into record, so it is good only while record lives and is not changed.
  if (record.Type() != platform::kMacroArray) return nullptr;
  const MacroValueRecord* samples = platform::MacroArrayFindIndex(record, 2);
  if (!samples || platform::MacroTypeOf(samples->tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayCount(*samples) > 0 ? samples : nullptr;
}

// A missing element leaves out empty, not with its former value.
void StoredElement(const MacroValueRecord& samples, std::int32_t i, MacroValue& out) {
  out.Reset();
  const MacroValueRecord* e = platform::MacroArrayFindIndex(samples, i);
  if (e) platform::MacroCopyValue(out, *e);
}

std::int32_t StoredType(const MacroValueRecord& samples) {
  MacroValue type;
  StoredElement(samples, 1, type);
  return type.ToLong();
}

// A type outside 1 to 6 leaves all three values empty, which is also the answer to -1 when nothing
// is stored.
void BuiltInSamples(std::int32_t type, MacroValue& a, MacroValue& b, MacroValue& c) {
  a.Reset();
  b.Reset();
  c.Reset();
  switch (type) {
    case 1:
    case 6:
      a.SetDouble(kNumberSample);
      b.SetDouble(0);
      c.SetDouble(-kNumberSample);
      return;
    case 2:
      a.SetDouble(ClockNumber(u"ThisDateTime"));
      b.SetDouble(ClockNumber(u"ThisDate"));
      c.SetDouble(ClockNumber(u"ThisTime"));
      return;
    case 3:
      a.SetDouble(ClockNumber(u"ThisTime"));
      b.SetDouble(0);
      c.SetDouble(-ClockNumber(u"ThisTime"));
      return;
    case 4:
      a.SetDouble(kDecimalSample);
      b.SetDouble(kAngleSample);
      c.SetDouble(-kAngleSample);
      return;
    case 5: {
      // Read once, so the three dates keep their distances even around midnight: day 46386 gives
      // 46386, 46508 and 46630.
      const double today = ClockNumber(u"ThisDate");
      a.SetDouble(today);
      b.SetDouble(today + kSecondDateSampleDays);
      c.SetDouble(today + kThirdDateSampleDays);
      return;
    }
    default: return;
  }
}

void SetSampleElement(MacroValue& samples, std::int32_t i, MacroValue& value) {
  automation::MacroArray::SetByIndex(samples, i, value);
}

// Writes the record as its name in element 1 and the samples array in element 2, the array holding
// the type and then three values.
void StoreSamples(std::int32_t type, const MacroArgList& args) {
  MacroValue record;
  ReadSampleRecord(record);
  // Only the fact is kept, not the pointer: the record is changed below, and the samples are
  // looked up again after that.
  const bool stored = StoredSamples(record) != nullptr;
  if (record.Type() != platform::kMacroArray) {
    record.Reset();
    record.MakeArray();
  }
  SetArrayElement(record, MacroCallArg::Text(kNumberFormatSampleRecord), {MacroCallArg::Long(1)});
  MacroValue samples;
  if (stored) platform::MacroCopyValue(samples, *platform::MacroArrayFindIndex(record, 2));
  if (samples.Type() != platform::kMacroArray) samples.MakeArray();
  MacroValue v;
  // Choosing type 1 does not read the other arguments and does not overwrite samples stored
  // earlier. It only changes the type, so the built-in samples apply again while -1 still reaches
  // the stored ones.
  if (type == kBuiltInSamples) {
    if (!stored) {
      // The first store needs values behind the type, so that a request for the stored samples
      // finds three numbers.
      const double built[] = {kNumberSample, 0, -kNumberSample};
      for (std::int32_t i = 0; i < 3; ++i) {
        v.SetDouble(built[i]);
        SetSampleElement(samples, i + 2, v);
      }
    }
    v.SetLong(kBuiltInSamples);
    SetSampleElement(samples, 1, v);
  } else {
    v.SetLong(type);
    SetSampleElement(samples, 1, v);
    for (std::uint32_t i = 1; i <= 3; ++i) {
      // The three samples are kept as text whatever type the caller passed.
      SetUtf16Text(v, Utf16TextOf(*args.GetArg(i)));
      SetSampleElement(samples, static_cast<std::int32_t>(i + 1), v);
    }
  }
  // The samples were edited as a separate value, so they have to go back into the record before it
  // is stored.
  automation::MacroArray::SetByIndex(record, 2, samples);
  StoreDialogData(record);
}

void SampleTypeFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetNumberFormatSampleType()); }

// Hands the samples back through arguments 1 to 3; the function's own result is not set.
void SamplesFunction(MacroArgList& args, MacroValue&) {
  MacroValue a, b, c;
  GetNumberFormatSamples(args.GetArg(0)->ToLong(), a, b, c);
  args.CopyArg(1, a);
  args.CopyArg(2, b);
  args.CopyArg(3, c);
}

void SetSamplesFunction(MacroArgList& args, MacroValue&) { StoreSamples(args.GetArg(0)->ToLong(), args); }

// ---- The dialog's controls -----------------------------------------------------

enum class Kept : std::uint8_t { kTruth, kLong, kFocus, kText, kColour, kCaption };

// The controls whose names end in from .. to, first named by first.
struct ControlRun {
  const char16_t* first;
  // Both ends are included and replace the last character of first, so a run covers single digits
  // only: "OptionButton1" from 1 to 7 means OptionButton1 to OptionButton7.
  char16_t from, to;
  Kept kept;
};
struct Page {
  const char16_t* name;
  // Unused runs at the end are zero-filled, and their null name ends the walk.
  std::array<ControlRun, 6> runs;  // first null: no more
};

// The order is that of the tab control's numbers, which start at 1: tab n uses entry n - 1,
// whatever digit the page's name ends in.
constexpr std::array<Page, 6> kPages{{
    {u"Tab0",
     {{{u"OptionButton1", u'1', u'7', Kept::kTruth},
       {u"EditValue1", u'1', u'2', Kept::kLong},
       {u"DropDownList1", u'1', u'3', Kept::kFocus},
       {u"DropDownCombo1", u'1', u'4', Kept::kText},
       {u"CheckBox1", u'1', u'2', Kept::kLong},
       {u"SuspendColorSelect1", u'1', u'1', Kept::kColour}}}},
    {u"Tab1", {{{u"OptionButton1", u'1', u'7', Kept::kTruth}, {u"DropDownList1", u'1', u'9', Kept::kFocus}}}},
    {u"Tab2", {{{u"DropDownList1", u'1', u'4', Kept::kFocus}, {u"CheckBox1", u'1', u'1', Kept::kLong}}}},
    {u"Tab3", {{{u"DropDownList1", u'1', u'4', Kept::kFocus}}}},
    {u"Tab4",
     {{{u"ListBox1", u'1', u'1', Kept::kFocus},
       {u"EditValue1", u'1', u'2', Kept::kLong},
       {u"DropDownList1", u'1', u'3', Kept::kFocus}}}},
    // The sixth page is named "Tab6": there is no "Tab5".
    {u"Tab6", {{{u"ListBox1", u'1', u'1', Kept::kFocus}, {u"Static5", u'5', u'7', Kept::kCaption}}}},
}};

constexpr char16_t kTabControl[] = u"TabForm1";
constexpr char16_t kFormatEdit[] = u"EditText1";
constexpr char16_t kListBox[] = u"ListBox1";

// The first name with its last character replaced by digit.
std::u16string NumberedName(const char16_t* first, char16_t digit) {
  // The first name must not be empty, since its last character is overwritten.
  std::u16string name(first);
  name.back() = digit;
  return name;
}

// Raises when the control is missing. The holder must stay alive as long as the returned pointer
// is used.
IUvraObject* ControlOf(IUvraObject* owner, const std::u16string& name, MacroObjectRef& holder) {
  return RequiredObject(owner, u"Controls", holder, {MacroCallArg::Text(name.c_str())});
}

// A missing key, or data that is no array, gives the shared empty value, so restoring goes on with
// an empty value's conversions. The reference may point into data.
const MacroValueRecord& DataAt(const MacroValue& data, const std::u16string& key) {
  const MacroValueRecord* e =
      data.Type() == platform::kMacroArray ? platform::MacroArrayFindKey(data, key) : nullptr;
  return e ? *e : MacroValue::SharedEmpty();
}

void SetKey(MacroValue& data, const std::u16string& key, MacroValue& value) {
  automation::MacroArray::SetByKey(data, key.c_str(), value);
}

// Each way of keeping a control reads the member that RestoreControl writes, so a new way needs a
// case in both.
void SaveControl(IUvraObject* control, Kept kept, MacroValue& out) {
  out.Reset();
  MacroValue got;
  switch (kept) {
    case Kept::kTruth:
      static_cast<void>(GetPropertyByName(control, u"Value", got));
      static_cast<void>(out.SetBool(got.ToBool()));
      return;
    case Kept::kLong: return out.SetLong(GetLongProperty(control, u"Value"));
    case Kept::kFocus:
      static_cast<void>(CallMethodByName(control, u"GetFocusIndex", &got));
      return out.SetLong(got.ToLong());
    case Kept::kText: return SetUtf16Text(out, GetTextProperty(control, u"Text"));
    case Kept::kColour: return out.SetLong(GetLongProperty(control, u"COLOR"));
    case Kept::kCaption: return SetUtf16Text(out, GetTextProperty(control, u"Caption"));
  }
}

void RestoreControl(IUvraObject* control, const std::u16string& name, Kept kept, const MacroValueRecord& value) {
  // The stored element may be a reference to another value, so it is followed before the
  // conversions.
  const MacroValue& v = static_cast<const MacroValue&>(Dereferenced(value));
  switch (kept) {
    case Kept::kTruth:
      static_cast<void>(PutPropertyByName(control, u"Value", {MacroCallArg::Bool(v.ToBool())}));
      return;
    case Kept::kLong:
      static_cast<void>(PutPropertyByName(control, u"Value", {MacroCallArg::Long(v.ToLong())}));
      return;
    case Kept::kFocus:
      static_cast<void>(CallMethodByName(control, u"SetFocusIndex", nullptr, {MacroCallArg::Long(v.ToLong())}));
      // Only the list box is redrawn and scrolled to its focus; the drop-down lists kept the same
      // way get the index alone.
      if (name == kListBox) {
        static_cast<void>(CallMethodByName(control, u"Refresh", nullptr));
        static_cast<void>(CallMethodByName(control, u"DisprangeToFocus", nullptr));
      }
      return;
    case Kept::kText: {
      const std::u16string text = Utf16TextOf(v);
      static_cast<void>(PutPropertyByName(control, u"Text", {MacroCallArg::Text(text.c_str())}));
      return;
    }
    case Kept::kColour:
      static_cast<void>(PutPropertyByName(control, u"COLOR", {MacroCallArg::Long(v.ToLong())}));
      return;
    case Kept::kCaption: {
      const std::u16string text = Utf16TextOf(v);
      static_cast<void>(PutPropertyByName(control, u"Caption", {MacroCallArg::Text(text.c_str())}));
      return;
    }
  }
}

// Walks the shown page's controls: visit(control, name, kept).
template <typename Visit>
void WalkPage(IUvraObject* tabs, std::int32_t tab, Visit&& visit) {
  // Guards the table index and makes a number without a page a walk over nothing.
  if (tab < 1 || tab > static_cast<std::int32_t>(kPages.size())) return;
  const Page& page = kPages[static_cast<std::size_t>(tab - 1)];
  MacroObjectRef pageHolder;
  IUvraObject* p = ControlOf(tabs, page.name, pageHolder);
  for (const ControlRun& run : page.runs) {
    if (!run.first) break;
    for (char16_t d = run.from; d <= run.to; ++d) {
      const std::u16string name = NumberedName(run.first, d);
      // Holds the control just for the visit, so visit must not keep the pointer.
      MacroObjectRef holder;
      visit(ControlOf(p, name, holder), name, run.kept);
    }
  }
}

// Meant for one digit: 2 to 4 give the dialog's labels Static2 to Static4.
std::u16string StaticName(std::int32_t n) { return NumberedName(u"Static2", static_cast<char16_t>(u'0' + n)); }

void GetDialogDataFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* dialog = ArgumentObject(*args.GetArg(0), holder);
  GetNumberFormatDialogData(dialog, result);
}

void SetDialogDataFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* dialog = ArgumentObject(*args.GetArg(0), holder);
  MacroValue data;
  platform::MacroCopyValue(data, Dereferenced(*args.GetArg(1)));
  SetNumberFormatDialogData(dialog, data);
}

}  // namespace

std::int32_t GetNumberFormatSampleType() {
  MacroValue record;
  ReadSampleRecord(record);
  const MacroValueRecord* samples = StoredSamples(record);
  return samples ? StoredType(*samples) : kBuiltInSamples;
}

void GetNumberFormatSamples(std::int32_t type, MacroValue& first, MacroValue& second, MacroValue& third) {
  MacroValue record;
  ReadSampleRecord(record);
  const MacroValueRecord* samples = StoredSamples(record);
  // Samples stored under a type of their own serve every type asked for.
  if (samples && (StoredType(*samples) != kBuiltInSamples || type == kStoredSamples)) {
    StoredElement(*samples, 2, first);
    StoredElement(*samples, 3, second);
    StoredElement(*samples, 4, third);
    return;
  }
  BuiltInSamples(type, first, second, third);
}

void GetNumberFormatDialogData(IUvraObject* dialog, MacroValue& data) {
  if (!dialog) RaiseNotAvailable();
  data.Reset();
  // Starts from the array the dialog was opened with, so its entries under other keys are carried
  // along; those saved below replace their namesakes.
  MacroValue opened;
  static_cast<void>(GetPropertyByName(dialog, u"OpenDialogData", opened));
  if (opened.Type() == platform::kMacroArray) {
    platform::MacroCopyValue(data, opened);
  } else {
    data.MakeArray();
  }
  MacroValue v;
  for (std::int32_t n = 2; n <= 4; ++n) {
    MacroObjectRef holder;
    IUvraObject* label = ControlOf(dialog, StaticName(n), holder);
    SetUtf16Text(v, GetTextProperty(label, u"Caption"));
    SetKey(data, StaticName(n), v);
    v.SetLong(GetLongProperty(label, u"ForeColor"));
    // The colour has the label's key plus "C", for example "Static2" for the caption and
    // "Static2C" for the colour.
    SetKey(data, StaticName(n) + u"C", v);
  }
  MacroObjectRef editHolder;
  IUvraObject* edit = ControlOf(dialog, kFormatEdit, editHolder);
  SetUtf16Text(v, GetTextProperty(edit, u"Text"));
  SetKey(data, u"FormatText", v);
  SetUtf16Text(v, GetBoolProperty(edit, u"Enabled") ? u"ON" : u"OFF");
  SetKey(data, u"miseru", v);
  MacroObjectRef tabsHolder;
  IUvraObject* tabs = ControlOf(dialog, kTabControl, tabsHolder);
  const std::int32_t tab = GetLongProperty(tabs, u"Tab");
  // With no page to save, the array still has the labels and the format text, but this call adds
  // no "Tab" entry.
  if (tab < 1 || tab > static_cast<std::int32_t>(kPages.size())) return;
  v.SetLong(tab);
  // Control names repeat from page to page, so the entries below mean something only together with
  // this number.
  SetKey(data, u"Tab", v);
  WalkPage(tabs, tab, [&](IUvraObject* control, const std::u16string& name, Kept kept) {
    MacroValue saved;
    SaveControl(control, kept, saved);
    SetKey(data, name, saved);
  });
}

// Puts back the labels, the format text and the tab before the page's controls. Missing entries
// are not skipped: their controls receive what an empty value converts to.
void SetNumberFormatDialogData(IUvraObject* dialog, const MacroValue& data) {
  if (!dialog) RaiseNotAvailable();
  for (std::int32_t n = 2; n <= 4; ++n) {
    MacroObjectRef holder;
    IUvraObject* label = ControlOf(dialog, StaticName(n), holder);
    RestoreControl(label, StaticName(n), Kept::kCaption, DataAt(data, StaticName(n)));
    const MacroValue& colour = static_cast<const MacroValue&>(Dereferenced(DataAt(data, StaticName(n) + u"C")));
    static_cast<void>(PutPropertyByName(label, u"ForeColor", {MacroCallArg::Long(colour.ToLong())}));
  }
  MacroObjectRef editHolder;
  RestoreControl(ControlOf(dialog, kFormatEdit, editHolder), kFormatEdit, Kept::kText, DataAt(data, u"FormatText"));
  MacroObjectRef tabsHolder;
  IUvraObject* tabs = ControlOf(dialog, kTabControl, tabsHolder);
  const std::int32_t tab = static_cast<const MacroValue&>(Dereferenced(DataAt(data, u"Tab"))).ToLong();
  // The tab is selected first, and the walk then uses the same number, so the values go to the
  // page they were saved from.
  static_cast<void>(PutPropertyByName(tabs, u"Tab", {MacroCallArg::Long(tab)}));
  WalkPage(tabs, tab, [&](IUvraObject* control, const std::u16string& name, Kept kept) {
    RestoreControl(control, name, kept, DataAt(data, name));
  });
}

void BindNumberFormatDialogDataFunctions() {
  static_cast<void>(BindLibraryFunction(u"CVL_DF_GETSMPTYPE", &SampleTypeFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_DF_GETSMP", &SamplesFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_DF_SETSMP", &SetSamplesFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_GETNUMBERFORMATDIALOGDATA", &GetDialogDataFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_SETNUMBERFORMATDIALOGDATA", &SetDialogDataFunction));
}

}  // namespace mavo::mavolib
