#include "macro-library/commandui/command_run.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/operation_object.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_management.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "platform/com/result.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kConvertName[] = u"ConvertName";
constexpr char16_t kGetGrayoutStatus[] = u"GetGrayoutStatus";
constexpr char16_t kGetName[] = u"GetName";
constexpr char16_t kCommandSet[] = u"CommandSet";
constexpr char16_t kRun[] = u"Run";
constexpr char16_t kKeys[] = u"Keys";
constexpr char16_t kGetKey[] = u"GetKey";
constexpr char16_t kScript[] = u"Script";
constexpr char16_t kKind[] = u"Kind";
constexpr char16_t kWorkPlace[] = u"WorkPlace";
constexpr char16_t kQueueMode[] = u"QueueMode";
constexpr char16_t kDisposeKeyEvent[] = u"DisposeKeyEvent";
constexpr char16_t kRunSystemMacro[] = u"MAVO_RunSMac2";
constexpr char16_t kRecordQuestionFunction[] = u"RecordCIDQuestion";
constexpr char16_t kIsMacroExecute[] = u"MAVO_IsMacroExecute";
constexpr char16_t kOpenEscMenu[] = u"OpenESCMenu";
constexpr char16_t kDisplayEscMenu[] = u"DisplayESCMenu";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kRecordStartStop[] = u"ﾏｸﾛ記録開始/終了";
constexpr char16_t kRepeatCommand[] = u"繰り返し";
constexpr char16_t kEscMenuCommand[] = u"ESCﾒﾆｭｰ";
constexpr std::int32_t kByDisplayName = 1;
constexpr std::int32_t kByCommandName = 2;
constexpr std::int32_t kCodeCommandName = 2;
constexpr std::int32_t kCodeIdentifier = 3;
constexpr std::int32_t kSystemMacroGate = 649;
constexpr std::int32_t kQuestionKey = 221;
constexpr std::int32_t kQuestionShift = 3;
constexpr std::int32_t kKindSystemMacro = 1;
constexpr std::int32_t kKindCommand = 10;
constexpr std::int32_t kKindGlobalFunction = 20;

std::int32_t gCurrentCommandId = 0;
MacroValue& CurrentDialogName() {
  static MacroValue name;
  return name;
}
KeyTableServices gKeyTables;

[[noreturn]] void NotBuiltYet() { platform::MacroRaise(platform::E_NOTIMPL); }

bool KeyTableLoadForbidden() { return gKeyTables.keyTableLoadForbidden && gKeyTables.keyTableLoadForbidden(); }

// An operation begun here ends here, also when a step raises.
class Operation {
 public:
  Operation() { BeginOperation(); }
  ~Operation() { EndOperation(); }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
};

void OpenEscMenu() {
  if (GetDisplayEscMenuSetting() == 0) return;
  if (CallGlobalLong(kIsMacroExecute) > 0) return;
  Operation operation;
  const bool barShown = FunctionKeyBarShown() != 0;
  ClearMenuHelp();
  if (barShown) HideFunctionKeyBar();
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kOpenEscMenu, nullptr));
  MacroObjectRef windows;
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windows), kCount) > 0) {
    ShowCharacterSummary(1, 1, 1);
    if (barShown) ShowFunctionKeyBar(0);
  }
}

// ---- The by-name functions ---------------------------------------------------

void CommandSetRunFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  RunCommandIfEnabled(name.GetText(), kByDisplayName);
}

void CommandSetRunByCidFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t id = args.GetArg(0)->ToLong();
  MacroObjectRef status;
  IUvraObject* object = TakeGlobalObject(kHostMavoStatus, status);
  if (!object) return;
  MacroValue name;
  static_cast<void>(CallMethodByName(object, kGetName, &name, {MacroCallArg::Long(id), MacroCallArg::Long(kCodeCommandName)}));
  const std::u16string command = ValueText(name);
  RunCommandIfEnabled(command.c_str(), kByCommandName);
}

void SetRepeatCommandFunction(MacroArgList& args, MacroValue&) {
  MacroValue value;
  value.ViewChecked(*args.GetArg(0), platform::kTagCheckMask);
  StoreRepeatCommand(value);
}

void IsRecordingFunction(MacroArgList&, MacroValue& result) { result.SetLong(IsMacroRecording() ? 1 : 0); }
void OpenEscMenuFunction(MacroArgList&, MacroValue&) { OpenEscMenu(); }
void SetCommandIdFunction(MacroArgList& args, MacroValue&) { gCurrentCommandId = args.GetArg(0)->ToLong(); }
void GetCommandIdFunction(MacroArgList&, MacroValue& result) { result.SetLong(gCurrentCommandId); }
void RecordStartEventFunction(MacroArgList&, MacroValue&) { RunCommandIfEnabled(kRecordStartStop, kByDisplayName); }

void SetDialogNameFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  CurrentDialogName().Reset();
  CurrentDialogName().SetString(name);
}

void GetDialogNameFunction(MacroArgList&, MacroValue& result) {
  MacroStringRef name;
  CurrentDialogName().ToString(name);
  result.SetString(name);
}

void SetObjectFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef object;
  SetOperationObject(ArgumentObject(*args.GetArg(0), object));
}

void GetObjectFunction(MacroArgList&, MacroValue& result) {
  IUvraObject* object = GetOperationObject();
  if (!object) {
    result.Reset();
    return;
  }
  result.SetObject(object, automation::kObjectAddRef);
}

// The pair comes as a collection object, or as the array a script's own
// macro makes of it.
void YsGateProcFunction(MacroArgList& args, MacroValue&) {
  MacroValue first, second;
  MacroValue pair;
  pair.CopyViewDeref(*args.GetArg(0));
  if (pair.Type() == platform::kMacroArray) {
    static_cast<void>(GetArrayElement(pair, first, {MacroCallArg::Long(1)}));
    static_cast<void>(GetArrayElement(pair, second, {MacroCallArg::Long(2)}));
  } else {
    MacroObjectRef collection;
    IUvraObject* object = ArgumentObject(*args.GetArg(0), collection);
    CallDefaultMember(object, first, {MacroCallArg::Long(1)});
    CallDefaultMember(object, second, {MacroCallArg::Long(2)});
  }
  RecordCIDQuestion(first.ToLong(), second.ToLong());
}

}  // namespace

void RunCommandIfEnabled(const char16_t* name, std::int32_t mode) {
  MacroObjectRef status;
  IUvraObject* object = TakeGlobalObject(kHostMavoStatus, status);
  if (mode != kByDisplayName && mode != kByCommandName) return;
  std::u16string command(name ? name : u"");
  if (mode == kByDisplayName) {
    MacroValue converted;
    static_cast<void>(CallMethodByName(object, kConvertName, &converted,
                                       {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(1), MacroCallArg::Long(2)}));
    command = ValueText(converted);
  }
  // Any non-zero status runs: the undecided 2 counts as available here.
  MacroValue state;
  static_cast<void>(CallMethodByName(object, kGetGrayoutStatus, &state,
                                     {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kCodeCommandName)}));
  if (!state.ToBool()) {
    BeepDefault();
    return;
  }
  MacroObjectRef application, commandSet;
  application.Attach(GetApplicationObject(), false);
  static_cast<void>(CallMethodByName(GetObjectProperty(application.Get(), kCommandSet, commandSet), kRun, nullptr,
                                     {MacroCallArg::Text(command.c_str())}));
}

void HandleKeyEvent(std::int32_t keyCode, std::int32_t shiftState, IUvraObject* control) {
  if (!gKeyTables.ensureKeyTableLoaded) NotBuiltYet();
  gKeyTables.ensureKeyTableLoaded();
  MacroObjectRef keys, assignment;
  MacroValue got;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kKeys, keys), kGetKey, &got,
                                     {MacroCallArg::Long(keyCode), MacroCallArg::Long(shiftState)}));
  TakeObject(got, assignment);
  const bool questionKey = keyCode == kQuestionKey && shiftState == kQuestionShift;
  if (questionKey && IsMacroRecording()) {
    CallGlobalFunction(kRecordQuestionFunction, nullptr);
    return;
  }
  if (questionKey) {
    RunCommandIfEnabled(kRecordStartStop, kByDisplayName);
    return;
  }
  if (RunKeyAssignment(assignment.Get()) == 1 && control) {
    static_cast<void>(CallMethodByName(control, kDisposeKeyEvent, nullptr));
  }
}

std::int32_t RunKeyAssignment(IUvraObject* assignment) {
  if (KeyTableLoadForbidden() || !assignment) return 0;
  const std::u16string script = GetTextProperty(assignment, kScript);
  MacroValue snapshot;
  SnapshotRepeatRecord(snapshot);
  const std::int32_t kind = GetLongProperty(assignment, kKind);
  MacroObjectRef application, workPlace;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* place = GetObjectProperty(application.Get(), kWorkPlace, workPlace);
  std::int32_t ran = 0;
  if (kind == kKindSystemMacro) {
    MacroObjectRef status;
    MacroValue state;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kGetGrayoutStatus, &state,
                                       {MacroCallArg::Long(kSystemMacroGate), MacroCallArg::Long(kCodeIdentifier)}));
    if (state.ToLong() == 1) CallGlobalFunction(kRunSystemMacro, nullptr, {MacroCallArg::Text(script.c_str())});
    ran = 1;
  } else if (kind == kKindCommand) {
    RunCommandIfEnabled(script.c_str(), kByDisplayName);
    ran = 1;
  } else if (kind == kKindGlobalFunction) {
    static_cast<void>(PutPropertyByName(place, kQueueMode, {MacroCallArg::Long(1)}));
    // A function that raises must not leave the host queueing its events.
    try {
      CallGlobalFunction(script.c_str(), nullptr);
    } catch (const platform::MacroRuntimeError&) {
      static_cast<void>(PutPropertyByName(place, kQueueMode, {MacroCallArg::Long(0)}));
      throw;
    }
    static_cast<void>(PutPropertyByName(place, kQueueMode, {MacroCallArg::Long(0)}));
    ran = 1;
  }
  if (script != kRepeatCommand && script != kEscMenuCommand) StoreRepeatCommand(snapshot);
  return ran;
}

std::int32_t GetCurrentCommandId() { return gCurrentCommandId; }

std::int32_t GetDisplayEscMenuSetting() { return GetGeneralOperationSetting(kDisplayEscMenu); }

void SetKeyTableServices(const KeyTableServices& services) { gKeyTables = services; }

void BindCommandRunFunctions() {
  static_cast<void>(BindLibraryFunction(u"COMMANDSETRUN", &CommandSetRunFunction));
  static_cast<void>(BindLibraryFunction(u"COMMANDSETRUNBYCID", &CommandSetRunByCidFunction));
  static_cast<void>(BindLibraryFunction(u"SETREPEATCOMMAND", &SetRepeatCommandFunction));
  static_cast<void>(BindLibraryFunction(u"ISRECORDING", &IsRecordingFunction));
  static_cast<void>(BindLibraryFunction(u"OPENESCMENU", &OpenEscMenuFunction));
  static_cast<void>(BindLibraryFunction(u"SETCOMMANDID", &SetCommandIdFunction));
  static_cast<void>(BindLibraryFunction(u"GETCOMMANDID", &GetCommandIdFunction));
  static_cast<void>(BindLibraryFunction(u"MACRORECORDSTARTEVENT", &RecordStartEventFunction));
  static_cast<void>(BindLibraryFunction(u"OPSETDIALOGNAME", &SetDialogNameFunction));
  static_cast<void>(BindLibraryFunction(u"OPGETDIALOGNAME", &GetDialogNameFunction));
  static_cast<void>(BindLibraryFunction(u"OPSETOBJECT", &SetObjectFunction));
  static_cast<void>(BindLibraryFunction(u"OPGETOBJECT", &GetObjectFunction));
  static_cast<void>(BindLibraryFunction(u"YSGATEPROC", &YsGateProcFunction));
}

}  // namespace mavo::mavolib
