#include "macro-library/appshell/key_modes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHostKeys[] = u"Keys";
constexpr char16_t kKeysMode[] = u"Mode";
constexpr char16_t kGeneralOperationWriter[] = u"SETREGGENERALOPERATION";
constexpr char16_t kUserHomeFunction[] = u"GETUSERHOMEDIRECTORY";
constexpr char16_t kKeyAssignmentSetting[] = u"KeyAssignment";
constexpr char16_t kRuredStateSetting[] = u"RuredState";
constexpr char16_t kSetupFolderKind[] = u"Mavowin8";
constexpr char16_t kDefaultKeyTableFile[] = u"MAVO_KEY.TBL";
constexpr char16_t kUserKeyTableFile[] = u"MAVO_STK.KEY";

// The style that moves the normal mode and two others up by 1000.
constexpr std::int32_t kShiftingKeyAssignment = 2;
constexpr std::int32_t kShiftedModes[] = {kNormalKeyMode, 614, 528};
constexpr std::int32_t kShiftedModeOffset = 1000;
constexpr std::int32_t kCompatibilityInputBit = 1;

// The status object's answers the loader branches on.
constexpr std::int32_t kStatusNoMemory = 0x103000A;
constexpr std::int32_t kStatusConfiguredUnusable = 0x103003A;
constexpr std::int32_t kStatusDamaged = 0x103003B;
constexpr std::int32_t kStatusBadFormat = 0x103003C;
constexpr std::int32_t kStatusOtherVersion = 0x103003D;
constexpr std::int32_t kStatusDiskFull = 0x1030040;

// The messages it shows.
constexpr std::uint32_t kMessageNoMemory = 0x103000A;
constexpr std::uint32_t kMessageBadFormat = 0x1030035;
constexpr std::uint32_t kMessageOtherVersion = 0x1030036;
constexpr std::uint32_t kMessageUnreadable = 0x1030037;
constexpr std::uint32_t kMessageUnsaved = 0x1030038;
constexpr std::uint32_t kMessageDiskFull = 0x1030039;
constexpr std::uint32_t kNoMessage = 0;
constexpr std::int32_t kFirstButtonRow = 1;

struct KeyModeState {
  std::int32_t loaded = 0;
  std::int32_t loading = 0;
  std::int32_t forbidden = 0;
  std::u16string functionName;
};

KeyModeState& State() {
  static KeyModeState state;
  return state;
}

std::u16string TextOf(const MacroValue& value) {
  MacroStringRef text;
  value.ToString(text);
  return {text.GetText(), text.GetLength()};
}

// ---- The loader -----------------------------------------------------------

// MavoStatus's load or save of one file: its status, 0 for success. A status
// object that lacks the member cannot have done the work.
std::int32_t StatusFileCall(const char16_t* member, const std::u16string& path) {
  MacroObjectRef holder;
  IUvraObject* status = RequireHostObject(kHostMavoStatus, holder);
  MacroValue answer;
  if (!CallMethodByName(status, member, &answer, {MacroCallArg::Text(path.c_str())})) RaiseNotAvailable();
  return answer.ToLong();
}

std::int32_t LoadKeyTableFile(const std::u16string& path) { return StatusFileCall(u"LoadKeyTableFile", path); }
std::int32_t SaveKeyTableFile(const std::u16string& path) { return StatusFileCall(u"SaveKeyTableFile", path); }

std::u16string DefaultKeyTablePath() {
  std::u16string folder;
  GetCommonSetupFolder(MacroStringRef(kSetupFolderKind), folder);
  return folder + kDefaultKeyTableFile;
}

std::u16string UserKeyTablePath() {
  MacroValue home;
  CallLibraryFunction(kUserHomeFunction, home);
  return TextOf(home) + kUserKeyTableFile;
}

// The table read from the default file and saved as the user's own, whose
// name then becomes the configured one.
std::uint32_t SaveAsUserKeyTable() {
  const std::u16string user = UserKeyTablePath();
  const std::int32_t saved = SaveKeyTableFile(user);
  if (saved == 0) {
    StoreKeyTableFileName(user);
    return kNoMessage;
  }
  if (saved == kStatusNoMemory) return kMessageNoMemory;
  if (saved == kStatusDiskFull) return kMessageDiskFull;
  return kMessageUnsaved;
}

// The configured file could not be used: the default file takes its place.
std::uint32_t ReplaceByDefaultKeyTable(std::int32_t configuredStatus, const std::u16string& configured) {
  const std::int32_t fallback = LoadKeyTableFile(DefaultKeyTablePath());
  if (fallback != 0) return fallback == kStatusNoMemory ? kMessageNoMemory : kMessageUnreadable;
  if (configuredStatus == kStatusConfiguredUnusable) {
    const std::int32_t saved = SaveKeyTableFile(configured);
    if (saved == 0) return kNoMessage;
    if (saved == kStatusNoMemory) return kMessageNoMemory;
  }
  return SaveAsUserKeyTable();
}

// The whole chain: the message that ends it, or none.
std::uint32_t RunKeyTableLoad() {
  std::u16string configured;
  GetKeyTableFileName(configured);
  const std::int32_t status = LoadKeyTableFile(configured);
  switch (status) {
    case 0: return kNoMessage;
    case kStatusNoMemory: return kMessageNoMemory;
    case kStatusBadFormat: return kMessageBadFormat;
    case kStatusOtherVersion: return kMessageOtherVersion;
    case kStatusConfiguredUnusable:
    case kStatusDamaged: return ReplaceByDefaultKeyTable(status, configured);
    default: return kMessageUnreadable;
  }
}

void QuitApplication() {
  MacroObjectRef holder;
  IUvraObject* application = RequireHostObject(kHostApplication, holder);
  static_cast<void>(CallMethodByName(application, u"Quit", nullptr));
}

// Whatever happens, loading is tried once and the in-progress guard ends.
class LoadAttempt {
 public:
  LoadAttempt() = default;
  ~LoadAttempt() {
    State().loaded = 1;
    State().loading = 0;
  }
  LoadAttempt(const LoadAttempt&) = delete;
  LoadAttempt& operator=(const LoadAttempt&) = delete;
};

// ---- The key mode -----------------------------------------------------------

std::int32_t MovedKeyMode(std::int32_t mode) {
  if (mode == kNormalKeyMode && (GetGeneralOperationLong(kRuredStateSetting) & kCompatibilityInputBit) != 0) {
    mode = kCompatibilityKeyMode;
  }
  const bool shifts = std::find(std::begin(kShiftedModes), std::end(kShiftedModes), mode) != std::end(kShiftedModes);
  if (shifts && GetKeyAssignmentSetting() == kShiftingKeyAssignment) mode += kShiftedModeOffset;
  return mode;
}

std::int32_t CurrentKeyMode(IUvraObject* keys) {
  MacroValue mode;
  static_cast<void>(GetPropertyByName(keys, kKeysMode, mode));
  return mode.ToLong();
}

// ---- Every window -------------------------------------------------------------

// A window that refuses the style ends the round; the error goes no further.
void PutStyleOnEveryWindow(std::int32_t style) {
  MacroObjectRef holder;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, holder);
  if (!windows) return;
  ForEachHostItem(windows, [style](IUvraObject* window) {
    PutLongMember(window, u"KeyAssign", style);
    return true;
  });
}

// ---- The library's functions ------------------------------------------------

std::int32_t LongArg(const MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToLong(); }

void InitSl2Function(MacroArgList&, MacroValue&) { static_cast<void>(SetKeyMode(kNormalKeyMode)); }

void LoadKeyTableFileFunction(MacroArgList&, MacroValue&) { LoadApplicationKeyTable(); }

void SetKeyTableAssignFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t before = SetKeyMode(LongArg(args, 0));
  result.Reset();
  result.SetLong(before);
}

void SetKeyTableAssignExFunction(MacroArgList& args, MacroValue& result) {
  MacroStringRef name;
  args.GetArg(1)->ToString(name);
  State().functionName.assign(name.GetText(), name.GetLength());
  SetKeyTableAssignFunction(args, result);
}

void FunctionNameCallFunction(MacroArgList&, MacroValue&) {
  const std::u16string name = State().functionName;
  if (name.empty()) return;
  CallGlobalFunction(name.c_str(), nullptr);
}

void ExecuteCtrlF2Function(MacroArgList&, MacroValue&) {
  MacroObjectRef windowHolder;
  IUvraObject* window = RequireHostObject(kHostWindow, windowHolder);
  if (GetBoolProperty(window, u"Modal")) return;
  HideFunctionKeyBar();
  MacroObjectRef windowsHolder;
  IUvraObject* windows = RequireHostObject(kHostWindows, windowsHolder);
  static_cast<void>(CallMethodByName(windows, u"QuerySelect", nullptr));
  MacroObjectRef keysHolder;
  IUvraObject* keys = RequireHostObject(kHostKeys, keysHolder);
  static_cast<void>(SetKeyMode(CurrentKeyMode(keys)));
}

void KeyAssignCommandExecuteFunction(MacroArgList& args, MacroValue& result) {
  result.Reset();
  result.SetBool(0);
  if (KeyTableLoadForbidden() != 0) return;
  MacroObjectRef holder;
  IUvraObject* assignment = ArgumentObject(*args.GetArg(0), holder);
  if (!assignment) return;
  const bool started = RunKeyAssignment(assignment) == 1;
  result.Reset();
  result.SetBool(started ? 1 : 0);
}

void ForbidKeyTableFileLoadFunction(MacroArgList& args, MacroValue&) {
  SetKeyTableLoadForbidden(args.GetArg(0)->ToBool() ? 1 : 0);
}

}  // namespace

std::int32_t SetKeyMode(std::int32_t mode) {
  LoadApplicationKeyTable();
  const std::int32_t moved = MovedKeyMode(mode);
  MacroObjectRef holder;
  IUvraObject* keys = RequireHostObject(kHostKeys, holder);
  const std::int32_t before = CurrentKeyMode(keys);
  static_cast<void>(PutPropertyByName(keys, kKeysMode, {MacroCallArg::Long(moved)}));
  ShowFunctionKeyBar(1);
  return before;
}

std::int32_t LoadApplicationKeyTable() {
  KeyModeState& state = State();
  if (state.loading != 0) return 0;
  if (state.forbidden != 0 || state.loaded != 0) return 0;
  state.loading = 1;
  const LoadAttempt attempt;
  const std::uint32_t message = RunKeyTableLoad();
  if (message == kNoMessage) return 0;
  static_cast<void>(ShowErrorMessage(message, nullptr, kFirstButtonRow, false));
  QuitApplication();
  return 0;
}

void ApplyKeyAssignment(std::int32_t style) {
  SetGeneralOperationLong(kKeyAssignmentSetting, style);
  PutStyleOnEveryWindow(style);
  MacroObjectRef holder;
  IUvraObject* status = RequireHostObject(kHostMavoStatus, holder);
  if (!CallMethodByName(status, u"SetKeyAssign", nullptr, {MacroCallArg::Long(style)})) RaiseNotAvailable();
}

std::int32_t GetGeneralOperationLong(const char16_t* name) { return GetGeneralOperationSetting(name); }

void SetGeneralOperationLong(const char16_t* name, std::int32_t value) {
  MacroValue ignored;
  CallLibraryFunction(kGeneralOperationWriter, ignored, {MacroCallArg::Text(name), MacroCallArg::Long(value)});
}

std::int32_t GetKeyAssignmentSetting() { return GetGeneralOperationLong(kKeyAssignmentSetting); }

std::int32_t KeyTableLoadForbidden() { return State().forbidden; }

void ResetKeyModesForTests() { State() = KeyModeState{}; }

void SetKeyTableLoadForbidden(std::int32_t value) { State().forbidden = value; }

void BindKeyModeFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITSL2", &InitSl2Function));
  static_cast<void>(BindLibraryFunction(u"LOADKEYTABLEFILE", &LoadKeyTableFileFunction));
  static_cast<void>(BindLibraryFunction(u"SETKEYTABLEASSIGN", &SetKeyTableAssignFunction));
  static_cast<void>(BindLibraryFunction(u"SETKEYTABLEASSIGNEX", &SetKeyTableAssignExFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCTIONNAMECALL", &FunctionNameCallFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTE_CTRLF2", &ExecuteCtrlF2Function));
  static_cast<void>(BindLibraryFunction(u"KEYASSINGCOMMANDEXECUTE", &KeyAssignCommandExecuteFunction));
  static_cast<void>(BindLibraryFunction(u"FORBID_KEYTABLEFILELOAD", &ForbidKeyTableFileLoadFunction));
  ShellServiceSlots& shell = ShellServices();
  shell.setKeyMode = [](std::int32_t mode) { static_cast<void>(SetKeyMode(mode)); };
  shell.loadApplicationKeyTable = [] { LoadApplicationKeyTable(); };
  shell.keyAssignmentSetting = &GetKeyAssignmentSetting;
  shell.applyKeyAssignment = &ApplyKeyAssignment;
  SetKeyTableServices({[] { LoadApplicationKeyTable(); }, [] { return KeyTableLoadForbidden() != 0; }});
}

}  // namespace mavo::mavolib
