/*
 * Runs macros of the system and document collections on request and decides when automatic macros
 * may run. A request by name is resolved to a macro object, recorded if recording is on, pushed on
 * the macro stack, run and popped, with errors shown and then passed on. RunAutoMacro first
 * applies the conditions common to all kinds and then branches by kind; document and start-up file
 * runs swallow their errors. gServices holds the cached system collection, the kind now running
 * and the switches, and code here reads and writes it without locking.
 */
#include "macro-library/core/macro_services.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kSearchError[] = u"SearchError";
constexpr char16_t kApplicationMember[] = u"APPLICATION";
constexpr char16_t kParent[] = u"Parent";
constexpr char16_t kFullName[] = u"FullName";
constexpr char16_t kLoad[] = u"Load";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kDocumentMacros[] = u"DocumentMacros";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kRunAutomation[] = u"RunAutomation";
constexpr char16_t kRunEmbedded[] = u"RunEmbedded";
constexpr char16_t kCanAutoMacro[] = u"CanAutoMacro";
constexpr char16_t kDispAutoLoadMsg[] = u"DispAutoLoadMsg";
constexpr char16_t kKebDocument[] = u"xovKEB";
constexpr char16_t kLastError[] = u"LastError";
constexpr char16_t kPushMacroStack[] = u"PushMacroStack";
constexpr char16_t kPopMacroStack[] = u"PopMacroStack";
constexpr char16_t kAddDocToStack[] = u"AddDocToStack";
constexpr char16_t kRemoveDocFromStack[] = u"RemoveDocFromStack";
constexpr char16_t kShowErrMsgBox[] = u"ShowErrMsgBox";
constexpr char16_t kRunFileMacro[] = u"MAVO_RunFileMacro";
constexpr char16_t kDocumentFileProgId[] = u"OV.Document.1";
constexpr char16_t kOpen[] = u"Open";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kAutoLoadName[] = u"AutoLoad";
constexpr std::int32_t kAffirmative = 5;
// Queued around the AutoLoad run and reset after it, so both calls must use the same id.
constexpr std::int32_t kAutoLoadGrayId = 215;
// What the document-file object's Open answers for a file that may run.
constexpr std::int32_t kOpenAccepted[] = {0, -16, -17};

struct AutoMacro {
  std::int32_t kind;
  const char16_t* name;
  std::int32_t grayId;
};
// Maps the four kinds that run from the system collection. A kind without a row makes
// RunSystemAutoMacro do nothing.
constexpr AutoMacro kAutoMacros[] = {
    {kAutoNew, u"AutoNew", 212}, {kAutoExec, u"AutoExec", 211}, {kAutoQuit, u"AutoQuit", 213},
    {kAutoExit, u"AutoExit", 214},
};

// Zero in the off switches means allowed. The values ending in AtStartup are the ones
// RESETAUTOMACROLOCALMODE copies back into the working pair.
struct ServiceState {
  IUvraObject* systemMacros = nullptr;  // one reference
  std::int32_t runningKind = kAutoNone;
  std::int32_t autoMacroOffAtStartup = 0;
  std::int32_t autoMacroOff = 0;
  std::int32_t autoLoadMessageOffAtStartup = 0;
  std::int32_t autoLoadMessageOff = 0;
  std::u16string startupMacroFile;
};
ServiceState gServices;

// Sets the running kind for its life and puts 0 back.
class RunningKind {
 public:
  explicit RunningKind(std::int32_t kind) { gServices.runningKind = kind; }
  // Puts back none, not the earlier kind, so a nested use would end the outer one's report early.
  ~RunningKind() { gServices.runningKind = kAutoNone; }
  RunningKind(const RunningKind&) = delete;
  RunningKind& operator=(const RunningKind&) = delete;
};

// The macro of a name in a collection into holder; null when the lookup
// gives none. A "SearchError" shows the missing-macro message, or with
// showMessage false raises object error 88; other errors go on.
IUvraObject* LookUpMacro(IUvraObject* macros, const MacroStringRef& name, bool showMessage, MacroObjectRef& holder) {
  MacroValue found;
  try {
    CallDefaultMember(macros, found, {MacroCallArg::String(name)});
  } catch (const MacroRuntimeError& e) {
    // The error is cleared once it is recognized, before a message box or a new error follows.
    // Whether a missing macro is shown or raised is the caller's choice through the second run
    // argument.
    if (!IsErrorOfClass(e, kSearchError)) throw;
    platform::MacroClearLastError();
    if (!showMessage) RaiseObjectError(kObjectErrorNoSuchMacro);
    static_cast<void>(ShowLibraryMessage(kMessageNoSuchMacro));
    return nullptr;
  }
  return TakeObject(found, holder);
}

// Arguments count from 0, so this is the second one; left out, it means that messages are shown.
bool ShowFlag(const MacroArgList& args) { return args.IsArgEmpty(1) ? true : args.GetArg(1)->ToBool(); }

void RecordRun(std::int32_t command, const std::u16string& name) {
  // RecordMacroCommand does not test the recording flags itself, so the test has to be here.
  if (!IsMacroRecording()) return;
  MacroValue array;
  array.MakeArray();
  SetArrayElement(array, MacroCallArg::Text(name.c_str()), {MacroCallArg::Long(1)});
  RecordMacroCommand(command, array);
}

bool PushMacroStack(const std::u16string& name, std::int32_t kind) {
  return CallGlobalBool(kPushMacroStack, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kind)});
}

// A failed run is shown with the engine's last error before it goes on.
void ShowRunError() {
  MacroObjectRef engine, error;
  // The error object is reached through the engine, and both holders must live until the message
  // box has returned.
  IUvraObject* last = GetObjectProperty(TakeGlobalObject(kHostMacroEngine, engine), kLastError, error);
  CallGlobalFunction(kShowErrMsgBox, nullptr, {MacroCallArg::Object(last)});
}

void RunSystemMacro(IUvraObject* macro, const std::u16string& name) {
  // Recording comes before the run, because RecordMacroCommand drops commands while a macro is
  // executing.
  RecordRun(kRecordRunSystemMacro, name);
  const bool pushed = PushMacroStack(name, kMacroStackSystem);
  try {
    RunMacroObject(macro, 0);
  } catch (const MacroRuntimeError&) {
    // The error is shown before the stack is popped and then passed on, so the caller still sees
    // the failure.
    ShowRunError();
    if (pushed) CallGlobalFunction(kPopMacroStack, nullptr);
    throw;
  }
  // Only what this call pushed comes off.
  if (pushed) CallGlobalFunction(kPopMacroStack, nullptr);
}

IUvraObject* CurrentDocumentMacros(MacroObjectRef& document, MacroObjectRef& macros) {
  return GetObjectProperty(TakeGlobalObject(kHostDocument, document), kDocumentMacros, macros);
}

// The macro of a run request (macro or name, show flag): the argument's
// object, or the macro of its text in the collection; null for none, or
// without an argument.
template <typename Collection>
IUvraObject* MacroOfArgument(const MacroArgList& args, Collection collection, MacroObjectRef& holder,
                             std::u16string& name) {
  if (args.GetCount() == 0) return nullptr;
  const bool showMessage = ShowFlag(args);
  // A macro object is used directly and its Name read for the stack. Otherwise the argument's text
  // is looked up, with owner and macros keeping the collection alive until the lookup is done.
  if (IUvraObject* macro = ArgumentObject(*args.GetArg(0), holder)) {
    name = GetTextProperty(macro, kName);
    return macro;
  }
  MacroObjectRef owner, macros;
  IUvraObject* found = collection(owner, macros);
  if (!found) return nullptr;
  MacroStringRef text;
  args.GetArg(0)->ToString(text);
  name.assign(text.GetText(), text.GetLength());
  return LookUpMacro(found, text, showMessage, holder);
}

// "AutoNew" .. "AutoExit" of the system macros, run by the start-up's rules.
void RunSystemAutoMacro(std::int32_t kind) {
  for (const AutoMacro& m : kAutoMacros) {
    if (m.kind == kind) RunAutomaticMacro(GetSystemMacros(), m.name, m.grayId, m.kind);
  }
}

bool WindowAllows(IUvraObject* window) {
  bool allowed = false;
  // The window remembers the first decision. If autoMacroOff is 1 at that time, false is stored
  // and later changes of the switch do not reach this window.
  if (IsPropertyEmpty(window, kCanAutoMacro)) {
    allowed = gServices.autoMacroOff == 0;
    static_cast<void>(PutPropertyByName(window, kCanAutoMacro, {MacroCallArg::Bool(allowed)}));
  } else {
    allowed = GetBoolProperty(window, kCanAutoMacro);
  }
  // These two conditions veto the present call but are not stored in CanAutoMacro, so they are
  // tested afresh each time.
  if (GetBoolProperty(window, kRunEmbedded)) allowed = false;
  MacroObjectRef document;
  if (GetBoolProperty(TakeGlobalObject(kHostDocument, document), kKebDocument)) allowed = false;
  return allowed;
}

void RunDocumentAutoLoad() {
  MacroObjectRef document, macros, holder;
  IUvraObject* collection = CurrentDocumentMacros(document, macros);
  if (!collection) return;
  MacroValue found;
  try {
    CallDefaultMember(collection, found, {MacroCallArg::Text(kAutoLoadName)});
  } catch (const MacroRuntimeError&) {
    // A document without an AutoLoad macro is the normal case, so a failed lookup ends quietly,
    // whatever the error.
    platform::MacroClearLastError();
    return;
  }
  IUvraObject* macro = TakeObject(found, holder);
  if (!macro) return;
  // Set before the question is shown, so ISAUTOMACRORUNNING already reports this kind while the
  // box is open. The destructor resets it on each way out.
  RunningKind running(kAutoLoad);
  MacroObjectRef windowRef;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
  bool ask = false;
  // As with CanAutoMacro, the window keeps the first decision on whether to ask.
  if (IsPropertyEmpty(window, kDispAutoLoadMsg)) {
    ask = gServices.autoLoadMessageOff == 0;
    static_cast<void>(PutPropertyByName(window, kDispAutoLoadMsg, {MacroCallArg::Bool(ask)}));
  } else {
    ask = GetBoolProperty(window, kDispAutoLoadMsg);
  }
  if (ask && ShowLibraryMessage(kMessageAskAutoLoad) != kAffirmative) return;
  SetGrayoutQueueIds({kAutoLoadGrayId});
  try {
    // The empty name makes RunDocumentMacro read it from the macro. A failure was already shown
    // there, so it is swallowed here and the grey-out reset below is still reached.
    RunDocumentMacro(macro, std::u16string());
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  ResetGrayoutQueueIds({kAutoLoadGrayId});
}

bool StartupFileAccepted(const std::u16string& file) {
  MacroObjectRef engine;
  // Without the macro engine the file cannot be tested, and it is let through to the run.
  if (!TakeGlobalObject(kHostMacroEngine, engine)) return true;
  MacroObjectRef documentFile;
  documentFile.Attach(CreateEngineObject(kDocumentFileProgId), false);
  MacroValue opened;
  static_cast<void>(CallMethodByName(documentFile.Get(), kOpen, &opened, {MacroCallArg::Text(file.c_str())}));
  // Closed whatever Open answered, before the answer is examined.
  static_cast<void>(CallMethodByName(documentFile.Get(), kClose, nullptr));
  const std::int32_t answer = opened.ToLong();
  for (const std::int32_t accepted : kOpenAccepted) {
    if (answer == accepted) return true;
  }
  static_cast<void>(ShowLibraryMessage(kMessageStartupFileUnusable));
  return false;
}

void RunStartupMacroFile() {
  if (gServices.startupMacroFile.empty()) return;
  // Consumed by this first try, whatever it gives.
  const std::u16string file = std::move(gServices.startupMacroFile);
  // A moved-from string has an unspecified value, so it is emptied explicitly. Because this
  // happens before the test, a refused file is not tried again.
  gServices.startupMacroFile.clear();
  if (!StartupFileAccepted(file)) return;
  RunningKind running(kAutoStartupFile);
  try {
    CallGlobalFunction(kRunFileMacro, nullptr, {MacroCallArg::Text(file.c_str())});
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// ---- By-name functions ------------------------------------------------------

void MavoExecuteAutoMacro(MacroArgList& args, MacroValue&) { RunAutoMacro(args.GetArg(0)->ToLong()); }
void IsAutoMacroRunning(MacroArgList&, MacroValue& result) { result.SetLong(gServices.runningKind); }

void GetSystemMacrosFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  // The result takes its own reference, since gServices keeps the one it holds. Without a
  // collection the result stays reset.
  if (IUvraObject* macros = GetSystemMacros()) result.SetObject(macros, automation::kObjectAddRef);
}

void ResetAutoMacroLocalMode(MacroArgList&, MacroValue&) {
  // Windows that already store CanAutoMacro or DispAutoLoadMsg keep their own value; the reset
  // affects those not yet asked.
  gServices.autoMacroOff = gServices.autoMacroOffAtStartup;
  gServices.autoLoadMessageOff = gServices.autoLoadMessageOffAtStartup;
}

}  // namespace

// Creates the collection on first demand and returns it borrowed: callers must not release it. If
// creation fails nothing is cached, and the next call tries again.
IUvraObject* GetSystemMacros() {
  if (gServices.systemMacros) return gServices.systemMacros;
  IUvraObject* macros = CreateMacroSiteObject();
  if (!macros) return nullptr;
  MacroObjectRef application;
  IUvraObject* app = TakeGlobalObject(kHostApplication, application);
  // The collection is tied to the application before it is cached, so later callers get it fully
  // set up.
  static_cast<void>(PutPropertyRefByName(macros, kApplicationMember, {MacroCallArg::Object(app)}));
  static_cast<void>(PutPropertyRefByName(macros, kParent, {MacroCallArg::Object(app)}));
  gServices.systemMacros = macros;
  return macros;
}

// For callers that must not cause the collection to be created.
IUvraObject* GetSystemMacrosIfMade() { return gServices.systemMacros; }

void ReleaseSystemMacros() {
  IUvraObject* macros = gServices.systemMacros;
  // Cleared before the release, so code run by it cannot pick up the dying object. A later
  // GetSystemMacros would make a new one.
  gServices.systemMacros = nullptr;
  if (macros) macros->Release();
}

IUvraObject* LoadedSystemMacros() {
  IUvraObject* macros = GetSystemMacros();
  // An empty FullName is taken as the sign that no file has been loaded yet. Once it is filled,
  // repeated calls do not load again.
  if (!macros || !GetTextProperty(macros, kFullName).empty()) return macros;
  MacroStringRef file;
  GetMacroFilePath(file);
  static_cast<void>(CallMethodByName(macros, kLoad, nullptr, {MacroCallArg::String(file)}));
  return macros;
}

void RunSystemMacroByName(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  std::u16string name;
  IUvraObject* macro = MacroOfArgument(args, [](MacroObjectRef&, MacroObjectRef&) { return LoadedSystemMacros(); },
                                       holder, name);
  if (macro) RunSystemMacro(macro, name);
}

void RunDocumentMacroByName(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  std::u16string name;
  IUvraObject* macro = MacroOfArgument(args, &CurrentDocumentMacros, holder, name);
  if (macro) RunDocumentMacro(macro, name);
}

void RunDocumentMacro(IUvraObject* macro, std::u16string name) {
  if (name.empty()) name = GetTextProperty(macro, kName);
  RecordRun(kRecordRunDocumentMacro, name);
  const bool pushed = PushMacroStack(name, kMacroStackDocument);
  {
    MacroObjectRef document;
    // The document goes on its stack even if the macro push was refused. The inner block ends
    // before the run, so no document reference is held here while the macro executes.
    CallGlobalFunction(kAddDocToStack, nullptr, {MacroCallArg::Object(TakeGlobalObject(kHostDocument, document))});
  }
  try {
    RunMacroObject(macro, 0);
  } catch (const MacroRuntimeError&) {
    ShowRunError();
    // Undone in reverse order: the document comes off in any case, the macro just if this call
    // pushed it.
    CallGlobalFunction(kRemoveDocFromStack, nullptr);
    if (pushed) CallGlobalFunction(kPopMacroStack, nullptr);
    throw;
  }
  CallGlobalFunction(kRemoveDocFromStack, nullptr);
  if (pushed) CallGlobalFunction(kPopMacroStack, nullptr);
}

void RunAutoMacro(std::int32_t kind) {
  // A negative key state means that Shift is down now, which lets the user skip automatic macros.
  // These tests come first, before any window is asked for.
  if (platform::GetAsyncKeyState(platform::VK_SHIFT) < 0 || IsStationaryManagerMode()) return;
  MacroObjectRef application;
  IUvraObject* app = TakeGlobalObject(kHostApplication, application);
  if (GetBoolProperty(app, kRunAutomation)) return;
  MacroObjectRef windows, window;
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windows), kCount) == 0) return;
  IUvraObject* current = TakeGlobalObject(kHostWindow, window);
  if (!current || !WindowAllows(current)) return;
  switch (kind) {
    case kAutoNew:
      // If AutoNew comes before start-up is complete, AutoExec runs first, through all the checks
      // above again. The kind test keeps an AutoNew raised while AutoExec is running from starting
      // AutoExec a second time.
      if (InitComplete() == 0 && gServices.runningKind != kAutoExec) RunAutoMacro(kAutoExec);
      RunSystemAutoMacro(kAutoNew);
      return;
    case kAutoExec:
    case kAutoQuit:
      RunSystemAutoMacro(kind);
      return;
    case kAutoExit:
      // AutoExit has two further conditions: the application must not be running embedded and must
      // not be in an edit-tool mode.
      if (!GetBoolProperty(app, kRunEmbedded) && EditToolMode() == 0) RunSystemAutoMacro(kAutoExit);
      return;
    case kAutoLoad:
      RunDocumentAutoLoad();
      return;
    case kAutoExecThenLoad:
      RunSystemAutoMacro(kAutoExec);
      RunDocumentAutoLoad();
      return;
    case kAutoStartupFile:
      RunStartupMacroFile();
      return;
    default:
      return;
  }
}

// Turns the raised error into an answer, 1 for success and 0 for failure, and clears it. The
// member's own result is dropped.
std::int32_t CallDefaultMemberChecked(IUvraObject* object, const char16_t* text) {
  MacroValue ignored;
  try {
    CallDefaultMember(object, ignored, {MacroCallArg::Text(text)});
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
  return 1;
}

std::int32_t RunningAutoMacroKind() { return gServices.runningKind; }
// Sets the kind directly, without the automatic reset of RunningKind, so whoever sets it must also
// put kAutoNone back.
void SetRunningAutoMacroKind(std::int32_t kind) { gServices.runningKind = kind; }
void SetAutoMacroOffAtStartup(std::int32_t value) { gServices.autoMacroOffAtStartup = value; }
void SetAutoMacroOff(std::int32_t value) { gServices.autoMacroOff = value; }
void SetAutoLoadMessageOffAtStartup(std::int32_t value) { gServices.autoLoadMessageOffAtStartup = value; }
void SetAutoLoadMessageOff(std::int32_t value) { gServices.autoLoadMessageOff = value; }
void SetStartupMacroFile(const std::u16string& file) { gServices.startupMacroFile = file; }
std::int32_t AutoMacroOff() { return gServices.autoMacroOff; }
std::int32_t AutoLoadMessageOff() { return gServices.autoLoadMessageOff; }

void BindMacroServiceFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_RUNSMAC", &RunSystemMacroByName));
  static_cast<void>(BindLibraryFunction(u"MAVO_RUNDMAC", &RunDocumentMacroByName));
  static_cast<void>(BindLibraryFunction(u"MAVO_EXECUTEAUTOMACRO", &MavoExecuteAutoMacro));
  static_cast<void>(BindLibraryFunction(u"ISAUTOMACRORUNNING", &IsAutoMacroRunning));
  static_cast<void>(BindLibraryFunction(u"GETSYSTEMMACROS", &GetSystemMacrosFunction));
  static_cast<void>(BindLibraryFunction(u"RESETAUTOMACROLOCALMODE", &ResetAutoMacroLocalMode));
}

}  // namespace mavo::mavolib
