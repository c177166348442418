#include "macro-library/core/macro_debugging.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kMacroViewer[] = u"MacroVisor";
constexpr char16_t kDebuggerDialog[] = u"DBG_Main";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kActivation[] = u"DebuggerActivation";
constexpr char16_t kGetDebugState[] = u"GetDebugState";
constexpr char16_t kDebugProject[] = u"DebugProject";
constexpr char16_t kRefCount[] = u"RefCount";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kParent[] = u"Parent";
constexpr char16_t kDocumentMacros[] = u"DocumentMacros";
constexpr char16_t kTimers[] = u"Timers";
constexpr char16_t kAdd[] = u"Add";
constexpr char16_t kRemove[] = u"Remove";
constexpr char16_t kInterval[] = u"Interval";
constexpr char16_t kTag[] = u"Tag";
constexpr char16_t kEnable[] = u"Enable";
constexpr char16_t kPostTimer[] = u"DebugPost";
constexpr std::int32_t kPostInterval = 10;
constexpr std::int32_t kPostActionRun = 1;
constexpr std::int32_t kPostActionEdit = 3;
constexpr char16_t kSelectionDialog[] = u"MAC_Sel";
constexpr char16_t kMakeDebugger[] = u"MAVO_MakeDebugger";
constexpr char16_t kRemoveDebugger[] = u"MAVO_RemoveDebugger";
constexpr char16_t kSetDialogDataMac[] = u"SetDialogDataMac";
constexpr char16_t kDoSelectMacro[] = u"DoSelectMacro";
constexpr char16_t kEditMacro[] = u"ME_EditMac";
constexpr char16_t kShowErrMsgBox[] = u"ShowErrMsgBox";
constexpr char16_t kDebugMsgBox[] = u"DebugMsgBox";
constexpr char16_t kPushMacroStack[] = u"PushMacroStack";
constexpr char16_t kPopMacroStack[] = u"PopMacroStack";
constexpr char16_t kAddDocToStack[] = u"AddDocToStack";
constexpr char16_t kRemoveDocFromStack[] = u"RemoveDocFromStack";
constexpr char16_t kMacroExecLibraryProgId[] = u"OV.MacroExecLibrary.1";
constexpr char16_t kOpenMacroViewer[] = u"MACLIB_OpenMacroVisor";
constexpr char16_t kNotRepeatable[] = u"繰り返しの対象外です";

enum DebugState : std::int32_t { kStateRepeat = 1, kStateStopped = 2 };

std::int32_t StateLong(const MacroValueRecord& state, const char16_t* key) {
  MacroValue v;
  return GetArrayElement(state, v, {MacroCallArg::Text(key)}) ? v.ToLong() : 0;
}

void CloseMacroViewer() {
  try {
    MacroObjectRef dialogs, viewer;
    MacroValue found;
    CallDefaultMember(TakeGlobalObject(kHostDialogs, dialogs), found, {MacroCallArg::Text(kMacroViewer)});
    static_cast<void>(CallMethodByName(TakeObject(found, viewer), kClose, nullptr));
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// The debugger's loop: run, ask the state, run again while it says so.
void RunUnderDebugger(IUvraObject* macro, std::int32_t kind) {
  MacroObjectRef dialogs, dialogRef;
  MacroValue found;
  CallDefaultMember(TakeGlobalObject(kHostDebugDialogs, dialogs), found, {MacroCallArg::Text(kDebuggerDialog)});
  IUvraObject* debugger = TakeObject(found, dialogRef);
  for (;;) {
    RunMacroObject(macro, 1);
    MacroValue state;
    static_cast<void>(CallMethodByName(debugger, kGetDebugState, &state));
    const std::int32_t s = StateLong(state, u"state");
    if (s == kStateRepeat) continue;
    if (s == kStateStopped) {
      MacroValue object, line, column;
      static_cast<void>(GetArrayElement(state, object, {MacroCallArg::Text(u"object")}));
      static_cast<void>(GetArrayElement(state, line, {MacroCallArg::Text(u"line")}));
      static_cast<void>(GetArrayElement(state, column, {MacroCallArg::Text(u"column")}));
      MacroObjectRef stopped;
      CallGlobalFunction(kSetDialogDataMac, nullptr,
                         {MacroCallArg::Long(kStateStopped), MacroCallArg::Object(TakeObject(object, stopped)),
                          MacroCallArg::Long(kind), MacroCallArg::Bool(true), MacroCallArg::Long(line.ToLong()),
                          MacroCallArg::Long(column.ToLong()), MacroCallArg::Empty()});
    }
    return;
  }
}

// The macro a debug or run request names: the argument's object, or the
// collection's macro of its text; with a lookup error the missing-macro
// message shows and nothing is found.
IUvraObject* RequestedMacro(const MacroArgList& args, IUvraObject* macros, MacroObjectRef& holder, std::u16string& name) {
  if (IUvraObject* macro = ArgumentObject(*args.GetArg(0), holder)) {
    name = GetTextProperty(macro, kName);
    return macro;
  }
  if (!macros) return nullptr;
  MacroStringRef text;
  args.GetArg(0)->ToString(text);
  name.assign(text.GetText(), text.GetLength());
  MacroValue found;
  try {
    CallDefaultMember(macros, found, {MacroCallArg::String(text)});
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowLibraryMessage(kMessageNoSuchMacro));
    return nullptr;
  }
  return TakeObject(found, holder);
}

// ---- By-name functions ------------------------------------------------------

void MavoDoDebug(MacroArgList& args, MacroValue&) {
  DebugMacro(platform::MacroToObject(*args.GetArgNamed(0), true), args.GetArg(1)->ToLong());
}

void MavoDebugSMac(MacroArgList& args, MacroValue&) {
  if (args.GetCount() == 0) return;
  MacroObjectRef holder;
  std::u16string name;
  IUvraObject* macro = RequestedMacro(args, GetSystemMacros(), holder, name);
  if (!macro) return;
  CallGlobalFunction(kPushMacroStack, nullptr, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kMacroStackSystem)});
  DebugMacro(macro, kMacroStackSystem);
  CallGlobalFunction(kPopMacroStack, nullptr);
}

void MavoDebugDMac(MacroArgList& args, MacroValue&) {
  if (args.GetCount() == 0) return;
  MacroObjectRef document, macros, holder;
  IUvraObject* doc = TakeGlobalObject(kHostDocument, document);
  std::u16string name;
  IUvraObject* macro = nullptr;
  if (ArgumentObject(*args.GetArg(0), holder)) {
    macro = RequestedMacro(args, nullptr, holder, name);
  } else {
    IUvraObject* collection = GetObjectProperty(doc, kDocumentMacros, macros);
    if (!collection) return;
    macro = RequestedMacro(args, collection, holder, name);
  }
  if (!macro) return;
  CallGlobalFunction(kPushMacroStack, nullptr,
                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kMacroStackDocument)});
  CallGlobalFunction(kAddDocToStack, nullptr, {MacroCallArg::Object(doc)});
  DebugMacro(macro, kMacroStackDocument);
  CallGlobalFunction(kRemoveDocFromStack, nullptr);
  CallGlobalFunction(kPopMacroStack, nullptr);
}

void MavoPostRunMac(MacroArgList& args, MacroValue&) { PostRunMacro(platform::MacroToObject(*args.GetArgNamed(0), true)); }

IUvraObject* ApplicationTimers(MacroObjectRef& application, MacroObjectRef& timers) {
  return GetObjectProperty(TakeGlobalObject(kHostApplication, application), kTimers, timers);
}

void OnDebugPostTimer(MacroArgList& args, MacroValue&) {
  MacroObjectRef timerRef;
  IUvraObject* timer = ArgumentObject(*args.GetArg(0), timerRef);
  MacroValue tag;
  static_cast<void>(GetPropertyByName(timer, kTag, tag));
  MacroValue first, action;
  static_cast<void>(GetArrayElement(tag, first, {MacroCallArg::Long(1)}));
  static_cast<void>(GetArrayElement(tag, action, {MacroCallArg::Long(2)}));
  MacroObjectRef macroRef;
  IUvraObject* macro = TakeObject(first, macroRef);
  static_cast<void>(PutPropertyByName(timer, kEnable, {MacroCallArg::Bool(false)}));
  MacroObjectRef application, timers;
  const std::u16string timerName = GetTextProperty(timer, kName);
  static_cast<void>(CallMethodByName(ApplicationTimers(application, timers), kRemove, nullptr,
                                     {MacroCallArg::Text(timerName.c_str())}));
  MacroObjectRef parentRef;
  const bool system = GetObjectProperty(macro, kParent, parentRef) == application.Get() && application.Get();
  const std::int32_t number = action.ToLong();
  const std::u16string name = GetTextProperty(macro, kName);
  CallGlobalFunction(kSetDialogDataMac, nullptr,
                     {MacroCallArg::Long(number), MacroCallArg::Text(name.c_str()),
                      MacroCallArg::Long(system ? kMacroStackSystem : kMacroStackDocument), MacroCallArg::Bool(false),
                      MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty()});
  CallGlobalFunction(kDoSelectMacro, nullptr, {MacroCallArg::Long(0)});
  MacroValue dialog;
  dialog.MakeArray();
  SetArrayElement(dialog, MacroCallArg::Text(kSelectionDialog), {MacroCallArg::Long(1)});
  RestoreDialogData(dialog);
  if (number == kPostActionEdit) {
    CallGlobalFunction(kEditMacro, nullptr, {MacroCallArg::Object(macro), MacroCallArg::Empty(), MacroCallArg::Empty()});
  }
}

void MavoRepeatRunMac(MacroArgList&, MacroValue&) {
  MacroValue dialog;
  dialog.MakeArray();
  SetArrayElement(dialog, MacroCallArg::Text(kSelectionDialog), {MacroCallArg::Long(1)});
  RestoreDialogData(dialog);
  MacroValue kindValue, nameValue;
  static_cast<void>(GetArrayElement(dialog, kindValue, {MacroCallArg::Long(3), MacroCallArg::Long(3)}));
  static_cast<void>(GetArrayElement(dialog, nameValue, {MacroCallArg::Long(3), MacroCallArg::Long(2)}));
  MacroObjectRef document, macros;
  IUvraObject* collection = nullptr;
  switch (kindValue.ToLong()) {
    case kMacroStackSystem: collection = GetSystemMacros(); break;
    case kMacroStackDocument:
      collection = GetObjectProperty(TakeGlobalObject(kHostDocument, document), kDocumentMacros, macros);
      break;
    default:
      CallGlobalFunction(kDebugMsgBox, nullptr, {MacroCallArg::Text(kNotRepeatable)});
      return;
  }
  MacroValue found;
  try {
    CallDefaultMember(collection, found, {MacroCallArg::Text(ValueText(nameValue).c_str())});
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    return;
  }
  MacroObjectRef macro;
  if (TakeObject(found, macro)) PostRunMacro(macro.Get());
}

void XovOpenViser(MacroArgList&, MacroValue&) {
  MacroObjectRef application;
  IUvraObject* app = TakeGlobalObject(kHostApplication, application);
  if (!app) return;
  MacroObjectRef library;
  library.Attach(CreateEngineObject(kMacroExecLibraryProgId), false);
  static_cast<void>(CallMethodByName(library.Get(), kOpenMacroViewer, nullptr,
                                     {MacroCallArg::Object(app), MacroCallArg::Long(1), MacroCallArg::Long(2)}));
}

}  // namespace

void DebugMacro(IUvraObject* macro, std::int32_t kind) {
  MacroObjectRef engineRef;
  IUvraObject* engine = TakeGlobalObject(kHostMacroEngine, engineRef);
  try {
    PrepareMainMacroFrame(macro);
  } catch (const MacroRuntimeError&) {
    CallGlobalFunction(kShowErrMsgBox, nullptr);
    return;
  }
  CloseMacroViewer();
  bool queued = false;
  bool remembered = false;
  bool activation = false;
  try {
    SetGrayoutQueueIds({kDebugGrayId});
    queued = true;
    if (CallGlobalBool(kMakeDebugger)) {
      ResetGrayoutQueueIds({kDebugGrayId});
      return;
    }
    activation = GetBoolProperty(engine, kActivation);
    remembered = true;
    static_cast<void>(PutPropertyByName(engine, kActivation, {MacroCallArg::Long(kDebuggerActivationWhileDebugging)}));
    RunUnderDebugger(macro, kind);
    static_cast<void>(PutPropertyByName(engine, kActivation, {MacroCallArg::Long(activation ? 1 : 0)}));
    remembered = false;
    CallGlobalFunction(kRemoveDebugger, nullptr);
    queued = false;
    ResetGrayoutQueueIds({kDebugGrayId});
  } catch (...) {
    // The cleanup may itself fail; what it reaches is done, and the error
    // never goes to the caller.
    try {
      if (remembered) static_cast<void>(PutPropertyByName(engine, kActivation, {MacroCallArg::Long(activation ? 1 : 0)}));
      MacroObjectRef projects, debugProject;
      if (GetLongProperty(GetObjectProperty(TakeGlobalObject(kHostProjects, projects), kDebugProject, debugProject),
                          kRefCount) != 0) {
        CallGlobalFunction(kRemoveDebugger, nullptr);
      }
      // Command 209 comes off whenever this call queued it.
      if (queued) ResetGrayoutQueueIds({kDebugGrayId});
    } catch (...) {
    }
    platform::MacroClearLastError();
  }
}

void PostRunMacro(IUvraObject* macro) {
  MacroObjectRef application, timers, timerRef;
  MacroValue made;
  static_cast<void>(CallMethodByName(ApplicationTimers(application, timers), kAdd, &made, {MacroCallArg::Text(kPostTimer)}));
  IUvraObject* timer = TakeObject(made, timerRef);
  static_cast<void>(PutPropertyByName(timer, kInterval, {MacroCallArg::Long(kPostInterval)}));
  MacroValue tag;
  tag.MakeArray();
  SetArrayElement(tag, MacroCallArg::Object(macro), {MacroCallArg::Long(1)});
  SetArrayElement(tag, MacroCallArg::Long(kPostActionRun), {MacroCallArg::Long(2)});
  static_cast<void>(PutPropertyByName(timer, kTag, {MacroCallArg::Array(&tag)}));
  static_cast<void>(PutPropertyByName(timer, kEnable, {MacroCallArg::Bool(true)}));
}

void BindMacroDebuggingFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_DODEBUG", &MavoDoDebug));
  static_cast<void>(BindLibraryFunction(u"MAVO_DEBUGSMAC", &MavoDebugSMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_DEBUGDMAC", &MavoDebugDMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_POSTRUNMAC", &MavoPostRunMac));
  static_cast<void>(BindLibraryFunction(u"ONDEBUGPOSTTIMER", &OnDebugPostTimer));
  static_cast<void>(BindLibraryFunction(u"MAVO_REPEATRUNMAC", &MavoRepeatRunMac));
  static_cast<void>(BindLibraryFunction(u"XOVOPENVISER", &XovOpenViser));
}

}  // namespace mavo::mavolib
