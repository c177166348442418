/*
 * Drives the status bar's range gadgets and answers clicks on the bar. A click arrives through
 * EVENT_CLICKGADGET, and GadgetClick sends it on by the control's kind or name: to a function key,
 * a ruled-line handler, a release of the ranges or a change of unit. Range events come in through
 * ShowRangeStatus, which shows or hides the gadgets and, while recording is on, records the
 * designation. The library's current unit and the repeat record are kept between calls; the
 * document's own UnitRange is separate and is read from the host each time.
 */
#include "macro-library/commandui/range_units.h"

#include <array>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/compat_mode.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/numbered_texts.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/function_modes.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kRangeGadget[] = u"RANGE";
constexpr char16_t kRangeState[] = u"Bef_Range1";
constexpr char16_t kRangeUnitGadget[] = u"Bef_Range2";
constexpr char16_t kRangeText[] = u"範囲";
constexpr char16_t kUnitRange[] = u"UnitRange";
constexpr std::int32_t kFunctionKeyMode = 531;
constexpr std::int32_t kBlockUnit = 5;
constexpr std::int32_t kFromHereUnit = 20;
constexpr std::int32_t kAllUnit = 30;
// Command numbers handed to the recorder. In ShowRangeStatus kind 7 records 1127, kind 1 records
// 1717, kind 6 records 1117 and kind 8 records 1124.
constexpr std::int32_t kRecordReleaseRanges = 1127;
constexpr std::int32_t kRecordUnitRange = 1717;
constexpr std::int32_t kRecordSelectRange = 1117;
constexpr std::int32_t kRecordPickRange = 1124;
constexpr std::int32_t kRecordRangeModeUnit = 1133;
constexpr std::int32_t kRecordUnit = 1119;

// ShowRangeUnit passes these texts to ApplyUnitRangeByName as well as showing them, so a changed
// spelling changes more than the display. The numbers have gaps, and a number without a row gives
// the empty name on which ShowRangeUnit and ShowUnitRangeStatus stop.
constexpr std::array<NumberedText, 10> kUnitNames{{
    {1, u"文字"},
    {2, u"行"},
    {3, u"段落"},
    {4, u"ﾍﾟｰｼﾞ"},
    {5, u"ﾌﾞﾛｯｸ"},
    {6, u"単語"},
    {10, u"罫線行"},
    {11, u"罫線段落"},
    {20, u"以降"},
    {30, u"すべて"},
}};

// The unit a click on "Bef_Range2" moves to; 0 keeps the unit.
std::int32_t NextCycledUnit(std::int32_t unit, std::int32_t rangeCount) {
  // Without ranges the clicks go 1, 6, 2, 3, 4, 5, 30 and back to 1; with a range present 4 goes
  // straight to 30, so block is skipped. Unit 20 joins at 30. Units 10 and 11 fall to the default
  // and stay as they are.
  switch (unit) {
    case 1: return 6;
    case 6: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return rangeCount == 0 ? 5 : 30;
    case 5:
    case 20: return 30;
    case 30: return 1;
    default: return 0;
  }
}

struct RuledLineGadget {
  const char16_t* name;
  void (*click)();
};

// GadgetClick tries this table last, and for button 1 only. The names must stay distinct, since
// the search goes on after a match and would run a second handler.
constexpr std::array<RuledLineGadget, 6> kRuledLineGadgets{{
    {u"Kei_1", &ClickKei1Gadget},
    {u"Kei_2", &ClickKei2Gadget},
    {u"Kei_LCO", &ClickKeiLcoGadget},
    {u"Kei_3", &ClickKei3Gadget},
    {u"Kei_4", &ClickKei4Gadget},
    {u"Kei_5", &ClickKei5Gadget},
}};

// Stays 0, which names no unit, until SetRangeUnit is called. SetRangeUnit stores whatever number
// it gets; ShowRangeUnit and ShowUnitRangeStatus check that the unit has a name before they call
// it.
std::int32_t gCurrentRangeUnit = 0;

// Never destroyed: the record outlives every static but the library's image.
MacroValue& RepeatRecord() {
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  // Built in place on first use, so no destructor is registered to run at exit. Whatever the
  // record holds has to be let go through ReleaseRepeatRecord instead.
  static MacroValue* record = new (storage) MacroValue;
  return *record;
}

IUvraObject* DocumentObject(MacroObjectRef& holder) { return TakeGlobalObject(kHostDocument, holder); }

IUvraObject* RangesObject(MacroObjectRef& holder) { return TakeGlobalObject(u"Ranges", holder); }

std::int32_t DocumentUnitRange() {
  MacroObjectRef document;
  return GetLongProperty(DocumentObject(document), kUnitRange);
}

// Without an element the statement's argument array is empty; with one, element 1 holds its long.
// Unit 3 designated under kind 1 becomes command 1717 with element 1 = 3.
void Record(std::int32_t command, const MacroValue* element) {
  MacroValue args;
  args.MakeArray();
  if (element) {
    MacroValue copy;
    copy.SetLong(element->ToLong());
    automation::MacroArray::SetByIndex(args, 1, copy);
  }
  RecordMacroCommand(command, args);
}

void HideRangeGadgets() {
  static_cast<void>(HideStatusBarControlChecked(kRangeState));
  static_cast<void>(HideStatusBarControlChecked(kRangeUnitGadget));
}

// The unit's text in "RANGE" while that shows, else in "Bef_Range2"; with the
// record flag the designation is recorded; the unit becomes the current one.
void ShowUnitRangeStatus(std::int32_t unit, std::int32_t record) {
  std::u16string text;
  if (RangeUnitName(text, unit).empty()) return;
  MacroObjectRef bar, control;
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* range = GetObjectProperty(GetObjectProperty(application.Get(), kHostStatusBar, bar), u"Controls", control,
                                         {MacroCallArg::Text(kRangeGadget)});
  SetStatusControlText(GetBoolProperty(range, u"Visible") ? kRangeGadget : kRangeUnitGadget, text);
  MacroObjectRef document;
  IUvraObject* d = DocumentObject(document);
  if (record == 1 && IsMacroRecording() && d) {
    MacroValue value;
    value.SetLong(unit);
    Record(GetLongProperty(d, u"RangeMode") != 0 ? kRecordRangeModeUnit : kRecordUnit, &value);
  }
  SetRangeUnit(unit);
}

std::u16string NameOf(IUvraObject* control) { return GetTextProperty(control, u"Name"); }

void RunClickFunction() {
  const std::u16string name = ClickFunctionName();
  if (name.empty()) return;
  MacroValue ignored;
  CallGlobalFunction(name.c_str(), &ignored);
}

// ---- The by-name functions ----------------------------------------------------

template <std::int32_t Unit>
void RangeFunction(MacroArgList&, MacroValue&) {
  ShowRangeUnit(Unit);
}

void SetRangeUnitFunction(MacroArgList& args, MacroValue&) { SetRangeUnit(args.GetArg(0)->ToLong()); }
void GetRangeUnitFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetRangeUnit()); }
void GetFunctionModeFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetFunctionMode()); }

void ClickGadgetFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef control;
  GadgetClick(ArgumentObject(*args.GetArg(0), control), args.GetArg(1)->ToLong());
}

void GetRepeatCommandFunction(MacroArgList&, MacroValue& result) { SnapshotRepeatRecord(result); }

}  // namespace

std::int32_t SetRangeUnit(std::int32_t unit) {
  gCurrentRangeUnit = unit;
  return unit;
}

std::int32_t GetRangeUnit() { return gCurrentRangeUnit; }

const std::u16string& RangeUnitName(std::u16string& out, std::int32_t unit) {
  const char16_t* name = TextOfNumber(kUnitNames, unit);
  out = name ? name : u"";
  return out;
}

// Shows the unit, applies it by name and makes it the current unit only when applying answers
// nonzero. The text in "RANGE" is written before that answer is known.
void ShowRangeUnit(std::int32_t unit) {
  std::u16string name;
  if (RangeUnitName(name, unit).empty()) return;
  SetStatusControlText(kRangeGadget, name);
  if (ApplyUnitRangeByName(-1, name) != 0) SetRangeUnit(unit);
  MacroObjectRef keys;
  if (GetLongProperty(TakeGlobalObject(u"Keys", keys), u"Mode") != kFunctionKeyMode) return;
  MacroValue captions;
  GetFunctionKeyCaptions(10, captions);
  const auto caption = [&captions](std::int16_t i) {
    MacroValue element;
    static_cast<void>(GetArrayElement(captions, element, {MacroCallArg::Short(i)}));
    return ValueText(element);
  };
  // Captions 2 to 4 are put back as they were read; only the first depends on the unit, blank for
  // block (5) and the count text for the rest. GetRangeUnit is asked rather than the parameter, so
  // when applying answered 0 the caption follows the unit still in force.
  const std::u16string count = GetRangeUnit() == kBlockUnit ? u"" : u"回数";
  const std::u16string second = caption(2), third = caption(3), fourth = caption(4);
  MacroObjectRef bar;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostStatusBar, bar), u"SetFunctionKeyCaption", nullptr,
                                     {MacroCallArg::Text(count.c_str()), MacroCallArg::Text(second.c_str()),
                                      MacroCallArg::Text(third.c_str()), MacroCallArg::Text(fourth.c_str()),
                                      MacroCallArg::Short(10), MacroCallArg::Long(10)}));
}

void ShowRangeStatus(std::int32_t type, std::int32_t kind) {
  const bool recording = IsMacroRecording();
  // These kinds concern the gadgets whatever type the event carries: type 2 with kind 7 is handled
  // as type 1, not as a point designation.
  if (kind == 7 || kind == 10 || kind == 11) type = 1;
  if (type == 2) {
    UpdatePointDesignation(kind);
    return;
  }
  if (type != 1) return;
  switch (kind) {
    case 0:
    case 7:
    case 10:
      HideRangeGadgets();
      if (recording && kind == 7) Record(kRecordReleaseRanges, nullptr);
      return;
    case 1:
    case 51: {
      SetStatusControlText(kRangeState, kRangeText);
      const std::int32_t unit = DocumentUnitRange();
      // The record flag is 0 because this case writes its own statement below, 1717 instead of the
      // unit commands; with 1 the designation would be recorded twice.
      ShowUnitRangeStatus(unit, 0);
      if (kind == 1 && recording && unit != kFromHereUnit && unit != kAllUnit) {
        MacroValue value;
        value.SetLong(unit);
        Record(kRecordUnitRange, &value);
      }
      return;
    }
    case 2:
    case 6:
    case 8:
    case 11: {
      MacroObjectRef ranges, cursor;
      const std::int32_t count = GetLongProperty(RangesObject(ranges), u"Count");
      const bool selecting = GetBoolProperty(TakeGlobalObject(u"Cursor", cursor), u"AsSelectRange");
      // A selection in progress counts as one more range: with Count 0 and the caret selecting,
      // the sum is 1 and the gadget is shown.
      if (count + (selecting ? 1 : 0) != 0) {
        SetStatusControlText(kRangeState, kRangeText);
      } else {
        static_cast<void>(HideStatusBarControlChecked(kRangeState));
      }
      static_cast<void>(HideStatusBarControlChecked(kRangeUnitGadget));
      if (recording && kind == 6) Record(kRecordSelectRange, nullptr);
      if (recording && kind == 8) Record(kRecordPickRange, nullptr);
      return;
    }
    default: return;
  }
}

std::int32_t GetFunctionMode() {
  MacroObjectRef window;
  IUvraObject* w = TakeGlobalObject(kHostWindow, window);
  if (!w) return 0;
  try {
    const std::int32_t mode = GetLongProperty(w, u"FunctionMode");
    return mode >= 1 && mode <= 16 ? mode : 0;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

std::int32_t GetRangeStartType() { return GetGeneralOperationSetting(u"RangeStartType"); }

// Function key gadgets are recognised by their kind and handled first, then the Zudozu gadgets,
// which take any button, then the names that answer button 1 only. The order matters: moving the
// test for button 1 to the top would cut off the other buttons of the first two groups.
void GadgetClick(IUvraObject* control, std::int32_t button) {
  LoadApplicationKeyTable();
  const std::u16string name = NameOf(control);
  MacroObjectRef bar, controls;
  IUvraObject* collection = GetObjectProperty(TakeGlobalObject(kHostStatusBar, bar), u"Controls", controls);
  MacroValue displayType;
  static_cast<void>(CallMethodByName(collection, u"GetDisplayType", &displayType, {MacroCallArg::Long(2)}));
  if (displayType.ToLong() == GetLongProperty(control, u"KindNumber")) {
    if (button == 1 || button == 3 || button == 5 || button == 7) FunctionKeyClick(control, button);
    return;
  }
  if (name == u"Zudozu") return RuredSizeGadgetClick();
  if (name == u"ZudozuKei_2" || name == u"ZudozuKei_3" || name == u"ZudozuKei_4") return RuredKeiGadgetClick(name);
  if (button != 1) return;
  if (name == kRangeState) {
    ReleaseRangesFromGadget();
  } else if (name == kRangeUnitGadget) {
    CycleUnitRange();
  } else if (name == u"InputMode") {
    RunCommandIfEnabled(u"上書入力", 1);
  } else if (name == u"LINE" || name == u"PATTERN" || name == u"FUNC2_COL" || name == u"FUNC2_1" ||
             name == u"FUNC2_2" || name == u"FUNC2_3") {
    RunClickFunction();
  } else if (name == kRangeGadget) {
    ShowRangeUnit(NextAllowedRangeUnit());
  } else {
    for (const RuledLineGadget& g : kRuledLineGadgets) {
      if (name == g.name) g.click();
    }
  }
}

// Does nothing in function modes 5 and 9. GetFunctionMode answers 0 without a window or when the
// read fails, and then the release is still tried.
void ReleaseRangesFromGadget() {
  const std::int32_t mode = GetFunctionMode();
  if (mode == 5 || mode == 9) return;
  MacroObjectRef ranges;
  static_cast<void>(CallMethodByName(RangesObject(ranges), u"Release", nullptr, {MacroCallArg::Empty()}));
  HideRangeGadgets();
}

// Starts from the document's UnitRange, not from the library's current unit, and writes only the
// document's property; the gadget text and the current unit are not updated here. Key assignment
// setting 2 turns the click off.
void CycleUnitRange() {
  if (GetKeyAssignmentSetting() == 2) return;
  MacroObjectRef document, ranges;
  IUvraObject* d = DocumentObject(document);
  const std::int32_t next = NextCycledUnit(GetLongProperty(d, kUnitRange), GetLongProperty(RangesObject(ranges), u"Count"));
  if (next == 0) return;
  static_cast<void>(PutPropertyByName(d, kUnitRange, {MacroCallArg::Long(next)}));
}

const std::u16string& MakeFunctionKeyName(std::u16string& out, const std::u16string& prefix, const std::u16string& gadgetName) {
  MacroValue found;
  CallGlobalFunction(u"Find", &found, {MacroCallArg::Text(u"_"), MacroCallArg::Text(gadgetName.c_str())});
  const std::int32_t p = found.ToLong();
  out.clear();
  if (p <= 0) return out;
  // Find answers a position counted from 1, so p - 1 characters stand before the "_". For "F5_A" p
  // is 3, two characters are kept and the prefix "~" gives "~{F5}". The minimum keeps the length
  // within the name.
  const std::size_t keep = std::min(static_cast<std::size_t>(p - 1), gadgetName.size());
  out = prefix + u"{" + gadgetName.substr(0, keep) + u"}";
  return out;
}

void FunctionKeyClick(IUvraObject* gadget, std::int32_t button) {
  // Button 1 adds no prefix; 3, 5 and 7 give ~, ^ and both, so button 7 on a gadget named "F2_1"
  // looks up "~^{F2}".
  const char16_t* prefix = button == 3 ? u"~" : button == 5 ? u"^" : button == 7 ? u"~^" : u"";
  std::u16string key;
  MakeFunctionKeyName(key, prefix, NameOf(gadget));
  MacroObjectRef keys, assignment;
  MacroValue got;
  CallDefaultMember(TakeGlobalObject(u"Keys", keys), got, {MacroCallArg::Text(key.c_str())});
  static_cast<void>(RunKeyAssignment(TakeObject(got, assignment)));
}

// Outside a normal function mode the previous record stays. Otherwise the old record is dropped
// first, so a command that is not an array leaves an empty array and not the earlier command.
void StoreRepeatCommand(const MacroValueRecord& command) {
  if (!IsNormalFunctionMode()) return;
  MacroValue& record = RepeatRecord();
  record.Reset();
  record.MakeArray();
  MacroValue view;
  view.CopyViewDeref(command);
  if (view.Type() != platform::kMacroArray) return;
  record.Clear();
  platform::MacroCopyValue(record, view);
}

void SnapshotRepeatRecord(MacroValueRecord& out) {
  MacroValue& value = static_cast<MacroValue&>(out);
  value.Reset();
  value.MakeArray();
  if (RepeatRecord().Type() != platform::kMacroArray) return;
  value.Clear();
  platform::MacroCopyValue(value, RepeatRecord());
}

void ResetRangeUnitsForTests() {
  gCurrentRangeUnit = 0;
  RepeatRecord().Reset();
}

void ReleaseRepeatRecord() { RepeatRecord().Reset(); }

void BindRangeUnitFunctions() {
  // Units 1 to 6 have a function each; 10, 11, 20 and 30 have names in the table but no function
  // here.
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_MOJI", &RangeFunction<1>));
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_LINE", &RangeFunction<2>));
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_PARA", &RangeFunction<3>));
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_PAGE", &RangeFunction<4>));
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_BLOCK", &RangeFunction<5>));
  static_cast<void>(BindLibraryFunction(u"RANGEFUNC_WORD", &RangeFunction<6>));
  static_cast<void>(BindLibraryFunction(u"SETRANGEUNIT", &SetRangeUnitFunction));
  static_cast<void>(BindLibraryFunction(u"GETRANGEUNIT", &GetRangeUnitFunction));
  static_cast<void>(BindLibraryFunction(u"GETFUNCTIONMODE", &GetFunctionModeFunction));
  static_cast<void>(BindLibraryFunction(u"EVENT_CLICKGADGET", &ClickGadgetFunction));
  static_cast<void>(BindLibraryFunction(u"__GETREPEATCOMMAND", &GetRepeatCommandFunction));
}

}  // namespace mavo::mavolib
