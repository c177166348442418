#include "macro-library/appshell/timers.h"

#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/auto_backup.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kTimers[] = u"Timers";
constexpr char16_t kAdd[] = u"Add";
constexpr char16_t kRemove[] = u"Remove";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kInterval[] = u"Interval";
constexpr char16_t kEnable[] = u"Enable";
constexpr char16_t kRevolve[] = u"Revolve";
constexpr char16_t kToolBoxDialog[] = u"TBDISP";
constexpr char16_t kOnIntervalExec[] = u"MAVO_OnIntervalExec";
constexpr char16_t kOnTimeExec[] = u"MAVO_OnTimeExec";
constexpr char16_t kOnTimeRetry[] = u"MAVO_OnTimeRetry";

constexpr std::int32_t kTbxInitInterval = 500;
constexpr std::int32_t kMemoryCheckInterval = 30000;
constexpr std::int32_t kTbxqInterval = 500;

// The stages of the tool-box start-up, in the order they run.
enum TbxStage : std::int32_t { kStageDone = 0, kStageToolBox = 1, kStageKeyTable = 3, kStageFonts = 5,
                               kStageUserDialogs = 7, kStagePrefetch = 8 };

TimerState gState{kStageToolBox, 0, 0, 0, 0, 0};

IUvraObject* TimersOf(MacroObjectRef& application, MacroObjectRef& timers) {
  application.Attach(GetApplicationObject(), false);
  return GetObjectProperty(application.Get(), kTimers, timers);
}

void RemoveTimer(const char16_t* name) {
  MacroObjectRef application, timers;
  static_cast<void>(CallMethodByName(TimersOf(application, timers), kRemove, nullptr, {MacroCallArg::Text(name)}));
}

// Shows a warning of a timer's own with that timer off meanwhile, so that
// warnings do not pile up.
void WarnWithTimerOff(IUvraObject* timer, std::uint32_t message, std::int32_t buttons) {
  PutBoolMember(timer, kEnable, false);
  static_cast<void>(ShowErrorMessage(message, nullptr, buttons, false));
  PutBoolMember(timer, kEnable, true);
}

void RunOneTbxStage();

void RunTbxInitStage(IUvraObject* timer) {
  if (HostWindowCount() >= 1 && ActiveDocumentPassedTime() < 1) return;
  PutBoolMember(timer, kEnable, false);
  try {
    RunOneTbxStage();
  } catch (const MacroRuntimeError&) {
    // A stage that fails is tried again at the next firing: the timer
    // never stays off with start-up unfinished.
    PutBoolMember(timer, kEnable, true);
    throw;
  }
  if (gState.tbxInitStage != kStageDone) {
    PutBoolMember(timer, kEnable, true);
  } else {
    RemoveTimer(kTbxInitTimerName);
  }
}

void RunOneTbxStage() {
  ShellServiceSlots& s = ShellServices();
  switch (gState.tbxInitStage) {
    case kStageToolBox:
      if (gState.toolBoxReady == 0 && InitializeToolBoxDisplay() == 0) break;
      CallShellService(s.refreshDocumentCommandCaption);
      CallShellService(s.refreshHyperlinkCommandImages);
      gState.tbxInitStage = kStageFonts;
      gState.toolBoxReady = 1;
      break;
    case kStageFonts:
      CallShellService(s.prepareScreenFonts);
      gState.tbxInitStage = kStageKeyTable;
      break;
    case kStageKeyTable:
      if (gState.keyTableReady == 0) {
        CallShellService(s.loadApplicationKeyTable);
        gState.keyTableReady = 1;
      }
      gState.tbxInitStage = kStagePrefetch;
      break;
    case kStagePrefetch:
      if (ReportPrefetchStage(kPrefetchStageIdle) != 0) gState.tbxInitStage = kStageUserDialogs;
      break;
    case kStageUserDialogs:
      CallShellService(s.loadUserDialogList);
      gState.tbxInitStage = kStageDone;
      break;
    default:
      break;
  }
}

void OnTimeoutPreLoadTimer(IUvraObject* timer) {
  PutBoolMember(timer, kEnable, false);
  RemoveTimer(kTimeoutPreLoadTimerName);
  static_cast<void>(ReportPrefetchStage(kPrefetchStageTimeout));
}

// True when a dialog named "TBDISP" is open; an error reading them counts as none.
bool ToolBoxDialogOpen() {
  MacroObjectRef dialogs;
  bool open = false;
  ForEachHostItem(TakeGlobalObject(kHostDialogs, dialogs), [&open](IUvraObject* dialog) {
    open = platform::UvraSameName(GetTextProperty(dialog, kName), kToolBoxDialog);
    return !open;
  });
  return open;
}

void OnTbxqTimer(IUvraObject* timer) {
  if (GetLongProperty(timer, kInterval) > kTbxqInterval) PutLongMember(timer, kInterval, kTbxqInterval);
  if (ToolBoxDialogOpen()) return;
  try {
    RemoveTimer(kTbxqTimerName);
    MacroObjectRef application, workPlace;
    application.Attach(GetApplicationObject(), false);
    PutLongMember(GetObjectProperty(application.Get(), u"WorkPlace", workPlace), kRevolve, 1);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// The debugger's posted command, which reads the timer's tag.
void RunDebugPost(IUvraObject* timer) {
  const LibraryFunction posted = BoundLibraryFunction(u"ONDEBUGPOSTTIMER");
  if (!posted) RaiseShellServiceNotDone();
  MacroArgList args(1);
  args.Slot(0)->SetObject(timer, automation::kObjectAddRef);
  MacroValue result;
  posted(args, result);
}

void CallMacroTimer(const char16_t* function, std::int32_t value) {
  CallGlobalFunction(function, nullptr, {MacroCallArg::Long(value)});
}

using TimerHandler = void (*)(IUvraObject* timer);

struct TimerRow {
  const char16_t* name;
  TimerHandler handler;  // null: the name is accepted and ignored
};

// The names the dispatch knows, compared in this order.
const TimerRow kTimerRows[] = {
    {kIntervalTimerName, [](IUvraObject*) { CheckAutoBackupOnInterval(); }},
    {kTimeoutTimerName, [](IUvraObject*) { RunAutoBackupOnTimeout(); }},
    {kMemoryCheckTimerName, [](IUvraObject*) { CheckMemoryOnTimer(); }},
    {kTbxInitTimerName, &RunTbxInitStage},
    {u"DebugPost", &RunDebugPost},
    {u"OnIntervalTimerMacro", [](IUvraObject*) { CallMacroTimer(kOnIntervalExec, 1); }},
    {u"OnIntervalReTry", [](IUvraObject*) { CallMacroTimer(kOnIntervalExec, 0); }},
    {u"OnTimeMacro", [](IUvraObject*) { CallMacroTimer(kOnTimeExec, 1); }},
    {u"OnTimeReTry", [](IUvraObject*) { CallMacroTimer(kOnTimeRetry, 0); }},
    {kTimeoutPreLoadTimerName, &OnTimeoutPreLoadTimer},
    {u"OperateDialog", nullptr},
    {kTbxqTimerName, &OnTbxqTimer},
};

void DispatchTimerEvent(const platform::MacroValueRecord& argument) {
  MacroObjectRef holder;
  IUvraObject* timer = ObjectOfEventArgument(argument, holder);
  if (!timer) return;
  const std::u16string name = GetTextProperty(timer, kName);
  for (const TimerRow& row : kTimerRows) {
    if (name != row.name) continue;
    if (row.handler) row.handler(timer);
    return;
  }
}

// ---- By name ------------------------------------------------------------------

void EventTimer(MacroArgList& args, MacroValue&) {
  // The host never sees a handler's error.
  try {
    DispatchTimerEvent(*args.GetArg(0));
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void MavoInitComplete(MacroArgList&, MacroValue&) {
  gState.initComplete = 1;
  CallShellService(ShellServices().refreshDocumentCommandCaption);
  CallShellService(ShellServices().refreshHyperlinkCommandImages);
  // The storage library's start-up completion has nothing to do here.
}

void AddTbxInitTimer(MacroArgList&, MacroValue&) { StartTbxInitTimer(); }

// The timer as an object value, whose reference the result takes.
void AnswerTimer(IUvraObject* timer, MacroValue& result) {
  if (!timer) return;
  result.SetObject(timer, automation::kObjectAddRef);
  timer->Release();
}

void GetIntervalTimer(MacroArgList&, MacroValue& result) { AnswerTimer(GetIntervalTimerObject(), result); }
void GetTimeoutTimer(MacroArgList&, MacroValue& result) { AnswerTimer(GetTimeoutTimerObject(), result); }
void GetMemoryCheckTimer(MacroArgList&, MacroValue& result) { AnswerTimer(GetMemoryCheckTimerObject(), result); }

void FilerIntervalTimerEvent(MacroArgList&, MacroValue&) { CheckAutoBackupOnInterval(); }
void FilerTimeoutTimerEvent(MacroArgList&, MacroValue&) { RunAutoBackupOnTimeout(); }

// Stages 1 and 3 at once. The tool box is tried once for each tool box it
// knows and once more: a host without tool bars never lets the step
// complete, and the set-up then stays pending for the timer to try later.
void EnforceRunTbxInitTimer() {
  if (gState.toolBoxReady == 0) {
    const std::int32_t rounds = GetToolBoxTableCount() + 1;
    bool complete = false;
    for (std::int32_t round = 0; round < rounds && !complete; ++round) complete = InitializeToolBoxDisplay() != 0;
    if (complete) {
      CallShellService(ShellServices().refreshDocumentCommandCaption);
      CallShellService(ShellServices().refreshHyperlinkCommandImages);
      gState.toolBoxReady = 1;
    }
  }
  if (gState.keyTableReady == 0) {
    CallShellService(ShellServices().loadApplicationKeyTable);
    gState.keyTableReady = 1;
  }
}

// What a macro run waits for: the work of a tool-box start-up timer that was
// started and has not done it yet. Before any start-up nothing is pending.
void FinishPendingTbxInitWork() {
  if (gState.tbxInitTimerStarted == 0) return;
  if (gState.toolBoxReady != 0 && gState.keyTableReady != 0) return;
  EnforceRunTbxInitTimer();
}

}  // namespace

IUvraObject* GetOrCreateTimer(const char16_t* name, std::int32_t interval, bool enable) {
  MacroObjectRef application, timers;
  IUvraObject* all = TimersOf(application, timers);
  if (!all) RaiseNotAvailable();
  MacroValue found;
  try {
    CallDefaultMember(all, found, {MacroCallArg::Text(name)});
  } catch (const MacroRuntimeError&) {
    // The expected answer for a missing timer: no later caller sees it.
    platform::MacroClearLastError();
    MacroValue made;
    static_cast<void>(CallMethodByName(all, kAdd, &made, {MacroCallArg::Text(name)}));
    MacroObjectRef holder;
    IUvraObject* timer = TakeObject(made, holder);
    PutLongMember(timer, kInterval, interval);
    PutBoolMember(timer, kEnable, enable);
    found.Reset();
    CallDefaultMember(all, found, {MacroCallArg::Text(name)});
  }
  MacroObjectRef holder;
  IUvraObject* timer = TakeObject(found, holder);
  if (timer) timer->AddRef();
  return timer;
}

IUvraObject* GetMemoryCheckTimerObject() { return GetOrCreateTimer(kMemoryCheckTimerName, kMemoryCheckInterval, true); }

IUvraObject* GetTimeoutTimerObject() { return GetOrCreateTimer(kTimeoutTimerName, 0, false); }

void StartTbxInitTimer() {
  if (gState.startOptionP == 1 || gState.tbxInitTimerStarted) return;
  MacroObjectRef application, timers;
  MacroValue made;
  static_cast<void>(CallMethodByName(TimersOf(application, timers), kAdd, &made, {MacroCallArg::Text(kTbxInitTimerName)}));
  MacroObjectRef holder;
  IUvraObject* timer = TakeObject(made, holder);
  PutLongMember(timer, kInterval, kTbxInitInterval);
  PutBoolMember(timer, kEnable, true);
  if (IUvraObject* check = GetMemoryCheckTimerObject()) check->Release();
  gState.tbxInitTimerStarted = 1;
}

std::int32_t InitializeToolBoxDisplay() {
  ShellServiceSlots& s = ShellServices();
  if (CallShellService(s.initToolBoxControls) == 0) return 0;
  CallShellService(s.refreshToolBoxCommand);
  CharacterInformationFlags all;
  all.fill(1);
  CallShellService(s.showCharacterInformation, all);
  CallShellService(s.applySimpleDrawingSettings);
  CallShellService(s.applyFigureDesignationCaption);
  CallShellService(s.changeTbxScreenMode);
  CallShellService(s.changeTbxScreenType);
  return 1;
}

void CheckMemoryOnTimer() {
  MacroObjectRef holder;
  holder.Attach(GetMemoryCheckTimerObject(), false);
  IUvraObject* timer = holder.Get();
  const bool hasMainWindow = HostMainWindow().id() != 0;
  if (!HasEnoughSystemResources()) {
    if (!hasMainWindow) return;
    WarnWithTimerOff(timer, kMessageLowResources, kButtonSetOwn);
  }
  if (HasEnoughMemory()) {
    CallShellService(ShellServices().prefetchIdleStep);
  } else if (hasMainWindow) {
    WarnWithTimerOff(timer, kMessageLowMemory, kButtonSetPlainOk);
  }
}

std::int32_t InitCompleteFlag() { return gState.initComplete; }

void SetStartOptionP(std::int32_t value) { gState.startOptionP = value; }
std::int32_t StartOptionP() { return gState.startOptionP; }

void BindTimerFunctions() {
  static_cast<void>(BindLibraryFunction(u"EVENT_TIMER", &EventTimer));
  static_cast<void>(BindLibraryFunction(u"MAVOINITCOMPLETE", &MavoInitComplete));
  static_cast<void>(BindLibraryFunction(u"ADDTBXINITTIMER", &AddTbxInitTimer));
  static_cast<void>(BindLibraryFunction(u"GETINTERVALTIMER", &GetIntervalTimer));
  static_cast<void>(BindLibraryFunction(u"GETTIMEOUTTIMER", &GetTimeoutTimer));
  static_cast<void>(BindLibraryFunction(u"GETMEMORYCHECKTIMER", &GetMemoryCheckTimer));
  static_cast<void>(BindLibraryFunction(u"FILERINTERVALTIMEREVENT", &FilerIntervalTimerEvent));
  static_cast<void>(BindLibraryFunction(u"FILERTIMEOUTTIMEREVENT", &FilerTimeoutTimerEvent));
  static_cast<void>(BindLibraryFunction(u"ENFORCERUN_TBXINITTIMER", [](MacroArgList&, MacroValue&) {
    EnforceRunTbxInitTimer();
  }));
  MacroNeighbours().initComplete = &InitCompleteFlag;
  MacroNeighbours().enforceToolBoxInitTimer = &FinishPendingTbxInitWork;
}

TimerState TimerStateForTests() { return gState; }

void ResetTimersForTests() { gState = TimerState{kStageToolBox, 0, 0, 0, 0, 0}; }

}  // namespace mavo::mavolib
