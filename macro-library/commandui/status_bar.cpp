#include "macro-library/commandui/status_bar.h"

#include <array>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/numbered_texts.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kAmbient[] = u"Ambient";
constexpr char16_t kHosted[] = u"Control";
constexpr char16_t kGuidance[] = u"Guidance";
constexpr char16_t kBusyGuidance[] = u"Guidance2";
constexpr char16_t kInputMode[] = u"InputMode";
constexpr char16_t kHistory[] = u"ComHistory";
constexpr char16_t kRight[] = u"RIGHT";
constexpr char16_t kSampleProgId[] = u"OV.TxtAtrSampleCtrl.1";
constexpr char16_t kSampleMacros[] = u"StBarCTRL";
constexpr char16_t kOneSpace[] = u" ";
constexpr std::int32_t kKeepColour = -1;
constexpr std::int32_t kOverwriteCommand = 35;
constexpr std::int32_t kFunctionModeNoInput = 16;

struct Gadget {
  const char16_t* name;
  const char16_t* after;
  bool sample;
  const char16_t* caption;
  std::int32_t kindNumber;
  std::int32_t displayType;
  const char16_t* styleProperty;
};

constexpr std::array<Gadget, 16> kGadgets{{
    {u"Bef_Range1", u"StartGadget", false, u" ", 0, 0, nullptr},
    {u"Bef_Range2", u"Bef_Range1", false, u" ", 0, 0, nullptr},
    {u"InputMode", u"Bef_Range2", false, u" ", 0, 0, nullptr},
    {u"Kei_1", u"InputMode", false, u" ", 0, 0, nullptr},
    {u"Kei_2", u"Kei_1", false, u" ", 0, 0, nullptr},
    {u"Kei_LCO", u"Kei_2", false, u" ", 0, 0, nullptr},
    {u"Kei_3", u"Kei_LCO", false, u" ", 0, 0, nullptr},
    {u"Kei_4", u"Kei_3", false, u" ", 0, 0, nullptr},
    {u"Kei_5", u"Kei_4", false, u" ", 0, 0, nullptr},
    {u"LINE", u"Kei_5", true, u"        ", 10, 1, u"LineStyle"},
    {u"PATTERN", u"LINE", true, u"      ", 11, 2, u"PatternType"},
    {u"FUNC2_COL", u"PATTERN", false, u" ", 0, 0, nullptr},
    {u"FUNC2_1", u"FUNC2_COL", false, u" ", 0, 0, nullptr},
    {u"FUNC2_2", u"FUNC2_1", false, u" ", 0, 0, nullptr},
    {u"FUNC2_3", u"FUNC2_2", false, u" ", 0, 0, nullptr},
    {u"RANGE", u"FUNC2_3", false, u" ", 0, 0, nullptr},
}};

constexpr std::array<NumberedText, 4> kBusyTexts{{
    {1, u"しばらくお待ちください"},
    {2, u"[ESC]で中止します"},
    {5000, u"文書を解析中です..."},
    {5001, u"自動バックアップ中です"},
}};

struct InsertModeText {
  std::int32_t mode;
  const char16_t* text;
  std::int32_t overwriteValue;
};

constexpr std::array<InsertModeText, 3> kInsertModes{{
    {1, u"挿入", 0},
    {2, u"上書", 1},
    {3, u"入力禁止", 0},
}};

struct StatusBarState {
  bool gadgetsBuilt = false;
  std::u16string lastGuidance;
  std::u16string clickFunction;
  bool savedInputModeVisible = false;
  std::int32_t noRefresh = 0;
};

StatusBarState& State() {
  static StatusBarState state;
  return state;
}

// The wait cursor lives in never-destroyed storage: its release at the
// library's unload must not run after the host is gone.
MacroObjectRef& HeldWaitCursor() {
  alignas(MacroObjectRef) static unsigned char storage[sizeof(MacroObjectRef)];
  static MacroObjectRef* held = new (storage) MacroObjectRef;
  return *held;
}

bool SameName(const char16_t* a, const char16_t* b) { return std::u16string_view(a) == std::u16string_view(b); }

MacroStringRef StringOf(const std::u16string& text) {
  MacroStringRef s;
  s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
  return s;
}

std::u16string TextOf(const MacroValueRecord& value) {
  MacroValue view;
  view.CopyViewDeref(value);
  MacroStringRef s;
  view.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

IUvraObject* StatusBarControls(MacroObjectRef& bar, MacroObjectRef& controls) {
  return GetObjectProperty(TakeGlobalObject(kHostStatusBar, bar), kControls, controls);
}

// The named control; a name the bar has not raises from the host.
IUvraObject* NamedControl(const char16_t* name, MacroObjectRef& bar, MacroObjectRef& control) {
  return GetObjectProperty(TakeGlobalObject(kHostStatusBar, bar), kControls, control, {MacroCallArg::Text(name)});
}

void PutBool(IUvraObject* object, const char16_t* member, bool value) {
  static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Bool(value)}));
}

void PutLong(IUvraObject* object, const char16_t* member, std::int32_t value) {
  static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Long(value)}));
}

void PutText(IUvraObject* object, const char16_t* member, const std::u16string& text) {
  std::string ansi;
  for (const char16_t* c = member; *c; ++c) ansi.push_back(static_cast<char>(*c));
  PutTextMember(object, ansi.c_str(), text);
}

void RefreshStatusBar() {
  MacroObjectRef bar;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostStatusBar, bar), u"Refresh", nullptr));
}

void SetControlVisible(const char16_t* name, bool visible) {
  MacroObjectRef bar, control;
  PutBool(NamedControl(name, bar, control), kVisible, visible);
}

bool ControlVisible(const char16_t* name) {
  MacroObjectRef bar, control;
  return GetBoolProperty(NamedControl(name, bar, control), kVisible);
}

void SetTextValue(const char16_t* name, const std::u16string& text, std::int32_t colour) {
  MacroValue value;
  value.SetString(StringOf(text));
  SetStatusBarControl(name, value, colour);
}

// ---- The by-name functions ----------------------------------------------------

std::u16string ArgText(const MacroArgList& args, std::uint32_t i) { return TextOf(*args.GetArg(i)); }

void DisplayModeFunction(MacroArgList& args, MacroValue&) {
  const std::u16string name = ArgText(args, 0);
  SetStatusControlText(name.c_str(), ArgText(args, 1));
}

void DisplayMode2Function(MacroArgList& args, MacroValue&) {
  const std::u16string name = ArgText(args, 0);
  MacroValue value;
  value.CopyViewDeref(*args.GetArg(1));
  DisplayModeText(name.c_str(), value, args.GetArg(2)->ToLong());
}

void DisplayInputModeFunction(MacroArgList&, MacroValue&) { ShowInsertModeDisplay(); }
void DisplayRightFunction(MacroArgList& args, MacroValue&) { SetRightStatusText(ArgText(args, 0)); }

void HideModeFunction(MacroArgList& args, MacroValue&) {
  const std::u16string name = ArgText(args, 0);
  static_cast<void>(HideStatusBarControlChecked(name.c_str()));
}

void HideInputModeFunction(MacroArgList&, MacroValue&) { HideInputModeControl(); }
void HideRightFunction(MacroArgList&, MacroValue&) { HideRightStatusControl(); }
void DisplayGuidanceFunction(MacroArgList& args, MacroValue&) { ShowGuidanceText(ArgText(args, 0)); }
void HideGuidanceFunction(MacroArgList&, MacroValue&) { ClearGuidance(); }
void DisplayWaitGuidanceFunction(MacroArgList& args, MacroValue&) { ShowBusyGuidance(args.GetArg(0)->ToLong()); }
void HideWaitGuidanceFunction(MacroArgList&, MacroValue&) { ShowGuidancePanel(); }
void SetClickFunctionNameFunction(MacroArgList& args, MacroValue&) { StoreGuidanceText(ArgText(args, 0)); }

}  // namespace

void PutTextMember(IUvraObject* object, const char* member, const std::u16string& text) {
  MacroArgList value(1);
  value.Slot(0)->SetString(StringOf(text));
  static_cast<void>(PutPropertyByNameA(object, member, value));
}

std::int32_t MacroExecuteState() {
  MacroValue answer;
  CallGlobalFunction(u"MAVO_IsMacroExecute", &answer);
  if (answer.Type() == platform::kMacroBool) return answer.ToBool() ? 1 : 0;
  return answer.ToLong();
}

bool StatusTextMayShow() {
  if (IsForceShowWarningMessage()) return true;
  if (MacroExecuteState() > 0) return false;
  return !IsObjectCallActive();
}

void BuildStatusBarGadgets() {
  MacroObjectRef bar, controls, first;
  IUvraObject* collection = StatusBarControls(bar, controls);
  MacroValue firstValue;
  CallDefaultMember(collection, firstValue, {MacroCallArg::Long(1)});
  const std::int32_t top = GetLongProperty(TakeObject(firstValue, first), u"Top");
  for (const Gadget& g : kGadgets) {
    MacroValue made;
    static_cast<void>(CallMethodByName(collection, u"InsertAfter", &made,
                                       {MacroCallArg::Text(g.sample ? kSampleProgId : u""), MacroCallArg::Text(g.name),
                                        MacroCallArg::Text(g.caption), MacroCallArg::Long(-1), MacroCallArg::Long(top),
                                        MacroCallArg::Long(-1), MacroCallArg::Long(-1), MacroCallArg::Text(g.after)}));
    MacroObjectRef gadget;
    IUvraObject* control = TakeObject(made, gadget);
    PutBool(control, kVisible, false);
    PutLong(control, u"Link", 1);
    if (!g.sample) continue;
    PutBool(control, u"VariableSize", false);
    PutLong(control, u"KindNumber", g.kindNumber);
    ReadSystemMacrosInto(control, kSampleMacros);
    MacroObjectRef sample;
    IUvraObject* hosted = GetObjectProperty(control, kHosted, sample);
    PutLong(hosted, u"DisplayType", g.displayType);
    PutLong(hosted, g.styleProperty, 1);
  }
  State().gadgetsBuilt = true;
}

bool StatusBarGadgetsBuilt() { return State().gadgetsBuilt; }

void SetStatusBarControl(const char16_t* name, const MacroValueRecord& value, std::int32_t colour) {
  if (StatusBarHoldFlag() == 1) return;
  MacroObjectRef bar, holder;
  IUvraObject* control = NamedControl(name, bar, holder);
  if (SameName(name, u"LINE") || SameName(name, u"PATTERN") || SameName(name, u"ZudozuKei_2")) {
    MacroValue view;
    view.CopyViewDeref(value);
    const std::int32_t n = view.ToLong();
    MacroObjectRef sample;
    IUvraObject* hosted = GetObjectProperty(control, kHosted, sample);
    PutLong(hosted, u"LineStyle", n);
    PutLong(hosted, u"PatternType", n);
    PutBool(control, kAmbient, colour == kKeepColour);
    if (colour != kKeepColour) PutLong(hosted, u"COLOR", colour);
  } else if (SameName(name, u"FUNC2_COL")) {
    PutText(control, kCaption, TextOf(value));
    PutBool(control, kAmbient, colour == kKeepColour);
    if (colour != kKeepColour) PutLong(control, u"ForeColor", colour);
  } else {
    PutText(control, kCaption, TextOf(value));
  }
  PutBool(control, kVisible, true);
}

void SetStatusBarGadget(const char16_t* name, const MacroValueRecord& value, std::int32_t colour) {
  if (!State().gadgetsBuilt) BuildStatusBarGadgets();
  SetStatusBarControl(name, value, colour);
}

void SetStatusControlText(const char16_t* name, const std::u16string& text) {
  if (!StatusTextMayShow()) return;
  MacroValue value;
  value.SetString(StringOf(text));
  SetStatusBarGadget(name, value, kKeepColour);
}

void DisplayModeText(const char16_t* name, const MacroValueRecord& value, std::int32_t colour) {
  if (!StatusTextMayShow()) return;
  SetStatusBarGadget(name, value, colour);
}

void SetRightStatusText(const std::u16string& text) {
  if (!StatusTextMayShow()) return;
  SetTextValue(kRight, text, kKeepColour);
}

void HideStatusBarControl(const char16_t* name) {
  if (StatusBarHoldFlag() == 1) return;
  MacroObjectRef bar, holder;
  IUvraObject* control = NamedControl(name, bar, holder);
  PutBool(control, kVisible, false);
  if (SameName(name, kHistory) || SameName(name, kGuidance)) PutText(control, kCaption, kOneSpace);
}

void HideRightStatusControl() { HideStatusBarControl(kRight); }
void HideInputModeControl() { HideStatusBarControl(kInputMode); }

void ShowInsertModeDisplay() {
  if (!StatusTextMayShow()) return;
  MacroObjectRef documentHolder, setupHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  if (!document) return;
  const std::int32_t mode = GetLongProperty(GetObjectProperty(document, u"EditSetup", setupHolder), u"InsertMode");
  const char16_t* text = u"";
  std::int32_t overwrite = 0;
  for (const InsertModeText& m : kInsertModes) {
    if (m.mode != mode) continue;
    text = m.text;
    overwrite = m.overwriteValue;
  }
  SetTextValue(kInputMode, text, kKeepColour);
  SetToolBoxControlValue(kOverwriteCommand, overwrite, nullptr);
}

void StoreGuidanceText(const std::u16string& text) { State().clickFunction = text; }
const std::u16string& ClickFunctionName() { return State().clickFunction; }

void ShowGuidanceText(const std::u16string& text) {
  if (!StatusTextMayShow()) return;
  SetTextValue(kGuidance, text, kKeepColour);
  if (State().noRefresh == 0) RefreshStatusBar();
  RememberLastGuidance(text);
}

void RememberLastGuidance(const std::u16string& text) { State().lastGuidance = text; }
const std::u16string& LastGuidanceText() { return State().lastGuidance; }

void ClearGuidance() {
  HideStatusBarControl(kGuidance);
  State().lastGuidance.clear();
}

void ShowGuidancePanel() {
  HideStatusBarControl(kBusyGuidance);
  SetControlVisible(kGuidance, true);
  if (GetFunctionMode() != kFunctionModeNoInput) SetControlVisible(kInputMode, State().savedInputModeVisible);
}

void ShowBusyGuidance(std::int32_t type) {
  if (GetFunctionMode() != kFunctionModeNoInput) {
    State().savedInputModeVisible = ControlVisible(kInputMode);
    SetControlVisible(kInputMode, false);
  }
  const char16_t* text = TextOfNumber(kBusyTexts, type);
  if (!text) {
    ShowGuidancePanel();
    return;
  }
  SetControlVisible(kGuidance, false);
  SetTextValue(kBusyGuidance, text, kKeepColour);
  RefreshStatusBar();
}

void SetWaitGuidance(std::int32_t type) {
  HeldWaitCursor().Release();
  if (type == 0) {
    ShowGuidancePanel();
    return;
  }
  HeldWaitCursor().Attach(CreateWaitCursor(), false);
  ShowBusyGuidance(type);
}

std::int32_t SetGuidanceNoRefresh(std::int32_t flag) {
  State().noRefresh = flag;
  return flag;
}

void ReleaseStatusBarObjects() { HeldWaitCursor().Release(); }

void ResetStatusBarForTests() {
  State() = StatusBarState{};
  HeldWaitCursor().Release();
}

void BindStatusBarFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVTLDISPLAYMODE", &DisplayModeFunction));
  static_cast<void>(BindLibraryFunction(u"DISPLAYMODE2", &DisplayMode2Function));
  static_cast<void>(BindLibraryFunction(u"DISPLAYMODE_INPUTMODE", &DisplayInputModeFunction));
  static_cast<void>(BindLibraryFunction(u"DISPLAYMODE_RIGHT", &DisplayRightFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEMODE", &HideModeFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEMODE_INPUTMODE", &HideInputModeFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEMODE_RIGHT", &HideRightFunction));
  static_cast<void>(BindLibraryFunction(u"DISPLAYGUIDANCE", &DisplayGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEGUIDANCE", &HideGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"DISPLAYWAITGUIDANCE", &DisplayWaitGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEWAITGUIDANCE", &HideWaitGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"SETCLICKFUNCTIONNAME", &SetClickFunctionNameFunction));
}

}  // namespace mavo::mavolib
