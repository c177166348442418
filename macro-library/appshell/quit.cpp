#include "macro-library/appshell/quit.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/close_results.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/unload_application.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/message_box.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kMavoProject[] = u"Mavo";
constexpr char16_t kTemporaryChangeCurrent[] = u"TemporaryChangeCurrent";
constexpr char16_t kModal[] = u"Modal";
constexpr char16_t kLock[] = u"Lock";
constexpr char16_t kEscMenuOpen[] = u"xovIsEscMenuOpen";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kItem[] = u"Item";
constexpr char16_t kDocument[] = u"Document";
constexpr char16_t kSaved[] = u"Saved";
constexpr char16_t kOleObjects[] = u"OLEObjects";
constexpr char16_t kIsServerActive[] = u"IsServerActive";
constexpr char16_t kCanUnload[] = u"CanUnload";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kCurrent[] = u"Current";
constexpr char16_t kIsRecursive[] = u"MAVO_IsRecursive";
constexpr char16_t kEndEdit[] = u"MAVO_EndEditQ";
constexpr char16_t kWorkPlace[] = u"WorkPlace";
constexpr char16_t kRevolve[] = u"Revolve";
constexpr char16_t kEngineInited[] = u"IsME_Inited";
constexpr char16_t kQueryEndSession[] = u"ME_QueryEndSessionMacApps";
constexpr char16_t kCloseDocMacroApps[] = u"ME_CloseDocMacApps";
constexpr char16_t kSgmlDuplicate[] = u"SGMLDuplicate";
constexpr char16_t kSgmlClose[] = u"SGMLClose";
constexpr char16_t kFreeGrayoutLibrary[] = u"FreeGrayoutLibrary";
constexpr char16_t kTitle[] = u"Mavo";
constexpr char16_t kDialogOpenText[] =
    u"作業中のダイアログがあるためMavoを終了できません。\nMavoに切り替えてダイアログを閉じてください。";
constexpr char16_t kServerActiveText[] =
    u"オブジェクト枠の編集ツールを起動中はMavoを終了できません。\n編集ツールを終了してください。";
constexpr char16_t kUnsavedText[] = u"すべての文書の内容を保存せずに終了します。よろしいですか？";

constexpr std::int32_t kCommandQuit = 15;
constexpr std::int32_t kMessageEndRecursiveEdit = 0x1052794;
constexpr std::int32_t kRecordQuit = 542;
constexpr std::int32_t kRevolveEnd = 2;

CloseState& S() { return CloseQueryState(); }

void RecordCode(std::int32_t code) { RecordGroupCode(code); }

void ChangeToMavoProject() {
  try {
    MacroObjectRef projects, project;
    MacroValue found;
    CallDefaultMember(TakeGlobalObject(kHostProjects, projects), found, {MacroCallArg::Text(kMavoProject)});
    static_cast<void>(CallMethodByName(TakeObject(found, project), kTemporaryChangeCurrent, nullptr));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

IUvraObject* HostWindowItem(IUvraObject* windows, std::int32_t i, MacroObjectRef& holder) {
  MacroValue got;
  if (!CallMethodByName(windows, kItem, &got, {MacroCallArg::Long(i)})) return nullptr;
  return TakeObject(got, holder);
}

IUvraObject* ApplicationObject(MacroObjectRef& holder) {
  holder.Attach(GetApplicationObject(), false);
  return holder.Get();
}

int DirectBox(const char16_t* text, std::uint32_t style) { return platform::MessageBox(platform::HWND{}, text, kTitle, style); }

bool QueryQuitAll() {
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  const std::int32_t n = GetLongProperty(all, kCount);
  S().docCloseResult = kCloseNotStopped;
  if (CallGlobalBool(kIsRecursive) &&
      ShowLibraryMessage(kMessageEndRecursiveEdit) == kAnswerYes) {
    CallGlobalFunction(kEndEdit, nullptr);
    MacroObjectRef application, workPlace;
    PutLongMember(GetObjectProperty(ApplicationObject(application), kWorkPlace, workPlace), kRevolve, kRevolveEnd);
  }
  if (IsRecorderDialogOpen()) {
    if (IsMacroRecording()) {
      RecordCode(kRecordBeginGroup);
      RecordCode(kRecordQuit);
    }
    if (!ConfirmCloseWhileRecording(0, 1, 0)) {
      if (IsMacroRecording()) RecordCode(kRecordDiscardGroup);
      S().docCloseResult = kCloseCancelled;
      return false;
    }
  }
  bool answer = true;
  if (n != 0) {
    MacroObjectRef activeHolder;
    IUvraObject* active = TakeGlobalObject(kHostWindow, activeHolder);
    if (QueryCloseWindow(active, 1, 0) == 0) {
      answer = false;
    } else {
      for (std::int32_t i = n; i >= 1 && answer; --i) {
        MacroObjectRef holder;
        IUvraObject* w = HostWindowItem(all, i, holder);
        if (!w || w == active) continue;
        PutBoolMember(w, kVisible, true);
        if (QueryCloseWindow(w, 1, 0) == 0) answer = false;
      }
    }
    PutBoolMember(active, kVisible, true);
  }
  if (answer && !QueryCloseSystemMacroApps(S().quitType)) {
    answer = false;
    S().docCloseResult = kCloseCancelled;
  }
  if (IsMacroRecording()) RecordCode(answer ? kRecordKeepGroup : kRecordDiscardGroup);
  return answer;
}

bool QueryUnloadApplication(std::int32_t quitType) {
  ChangeToMavoProject();
  S().quitType = quitType;
  S().docCloseResult = kCloseNotStopped;
  if (S().forceQuit != 0) {
    S().forceQuit = 0;
    return true;
  }
  if (!IsCommandEnabled(kCommandQuit)) {
    S().docCloseResult = kCloseCommandDisabled;
    return false;
  }
  if (IsApplicationModal()) {
    S().docCloseResult = kCloseSaveFailedOrModal;
    return false;
  }
  const bool answer = QueryQuitAll();
  S().quitType = kQuitAsk;
  return answer;
}

// The answer of the unsaved-documents question; a failing look at the
// documents asks it rather than quitting over unsaved work.
bool AskUnsavedQuestion() {
  return DirectBox(kUnsavedText, platform::MB_ICONEXCLAMATION | platform::MB_YESNO | platform::MB_DEFBUTTON2) ==
         platform::IDYES;
}

bool QueryQuitApplicationBody() {
  MacroObjectRef dialogs;
  const bool dialogOpen = (GetLongProperty(TakeGlobalObject(kHostDialogs, dialogs), kCount) & 0xFFFF) != 0;
  if (dialogOpen || IsEscMenuOpen()) {
    static_cast<void>(DirectBox(kDialogOpenText, platform::MB_ICONHAND | platform::MB_OK));
    return false;
  }
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  bool serverActive = false;
  ForEachHostItem(all, [&](IUvraObject* w) {
    MacroObjectRef document, objects;
    MacroValue active;
    IUvraObject* oles = GetObjectProperty(GetObjectProperty(w, kDocument, document), kOleObjects, objects);
    if (CallMethodByName(oles, kIsServerActive, &active) && active.ToBool()) serverActive = true;
    return !serverActive;
  });
  if (serverActive) {
    static_cast<void>(DirectBox(kServerActiveText, platform::MB_ICONHAND | platform::MB_OK));
    return false;
  }
  CancelFunctionModeForClose();
  bool unsaved = false;
  try {
    const std::int32_t count = GetLongProperty(all, kCount);
    for (std::int32_t i = 1; i <= count && !unsaved; ++i) {
      MacroObjectRef holder, document;
      IUvraObject* w = HostWindowItem(all, i, holder);
      if (w && !GetBoolProperty(GetObjectProperty(w, kDocument, document), kSaved)) unsaved = true;
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    unsaved = true;
  }
  return unsaved ? AskUnsavedQuestion() : true;
}

bool QueryQuitApplication() {
  BeginOperation();
  bool answer = false;
  try {
    answer = QueryQuitApplicationBody();
  } catch (...) {
    EndOperation();
    throw;
  }
  EndOperation();
  return answer;
}

bool QueryQuitForLogoff() {
  if (!IsCommandEnabled(kCommandQuit)) return false;
  if (IsRecorderDialogOpen()) {
    std::int32_t nothing = 1;
    if (IsMacroRecording()) {
      RecordCode(kRecordBeginGroup);
      RecordCode(kRecordQuit);
      nothing = 0;
    }
    if (!ConfirmCloseWhileRecording(kRecordQuit, nothing, 0)) {
      if (IsMacroRecording()) RecordCode(kRecordDiscardGroup);
      return false;
    }
  }
  const bool answer = QueryQuitApplication();
  if (IsMacroRecording()) RecordCode(answer ? kRecordKeepGroup : kRecordDiscardGroup);
  return answer;
}

void QueryLogoff() {
  MacroObjectRef application;
  IUvraObject* app = ApplicationObject(application);
  PutBoolMember(app, kCanUnload, true);
  if (CallGlobalBool(kEngineInited)) {
    AcquireSystemLibrary(kSystemLibraryMacro);
    if (CallGlobalLong(kQueryEndSession) == 3) {
      PutBoolMember(app, kCanUnload, false);
      SetQueryResult(kAnswerYes);
      return;
    }
    ReleaseSystemLibrary(kSystemLibraryMacro);
  }
  if (QueryQuitForLogoff()) {
    S().loggingOff = 1;
    UnloadApplication();
  } else {
    PutBoolMember(app, kCanUnload, false);
  }
}


void QueryUnloadDocument(IUvraObject* window, std::int32_t quitType) {
  ChangeToMavoProject();
  S().quitType = quitType;
  MacroObjectRef currentHolder, windows;
  if (TakeGlobalObject(kHostWindow, currentHolder) != window) {
    static_cast<void>(PutPropertyRefByName(TakeGlobalObject(kHostWindows, windows), kCurrent,
                                           {MacroCallArg::Object(window)}));
  }
  if (GetBoolProperty(window, kVisible)) {
    const std::u16string before = GetTextProperty(window, kCaption);
    const std::int32_t r = QueryCloseWindow(window, 1, 1);
    const std::u16string after = GetTextProperty(window, kCaption);
    CallGlobalFunction(kSgmlDuplicate, nullptr, {MacroCallArg::Text(before.c_str()), MacroCallArg::Text(after.c_str())});
    CallGlobalFunction(kSgmlClose, nullptr, {MacroCallArg::Text(before.c_str())});
    if (r != 0) {
      if (CallGlobalBool(kEngineInited)) {
        MacroObjectRef document;
        CallGlobalFunction(kCloseDocMacroApps, nullptr,
                           {MacroCallArg::Object(GetObjectProperty(window, kDocument, document))});
      }
      CallGlobalFunction(kSgmlClose, nullptr, {MacroCallArg::Text(after.c_str())});
    } else {
      PutBoolMember(window, kCanUnload, false);
    }
  }
  S().quitType = kQuitAsk;
}

void OnQueryUnloadApp(MacroArgList& args, MacroValue& result) {
  result.SetBool(QueryUnloadApplication(args.GetArg(0)->ToLong()) ? 1 : 0);
}
void CanIQuit(MacroArgList&, MacroValue& result) { result.SetBool(QueryQuitAll() ? 1 : 0); }
void CanIQuit2(MacroArgList&, MacroValue& result) { result.SetBool(QueryQuitForLogoff() ? 1 : 0); }
void QueryAplQuit(MacroArgList&, MacroValue& result) { result.SetBool(QueryQuitApplication() ? 1 : 0); }
void IsAppModal(MacroArgList&, MacroValue& result) { result.SetBool(IsApplicationModal() ? 1 : 0); }
void OnQueryLogoff(MacroArgList&, MacroValue&) { QueryLogoff(); }
void UnloadAppProc(MacroArgList&, MacroValue&) { UnloadApplication(); }
void OnUnloadApp(MacroArgList&, MacroValue&) {
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kFreeGrayoutLibrary, nullptr));
}
void OnQueryUnloadDoc(MacroArgList& args, MacroValue&) {
  MacroObjectRef window;
  QueryUnloadDocument(ArgumentObject(*args.GetArg(0), window), args.GetArg(1)->ToLong());
}
void SetForceQuit(MacroArgList& args, MacroValue&) { S().forceQuit = args.GetArg(0)->ToBool() ? 1 : 0; }
void SetMacroFileLoadFailed(MacroArgList&, MacroValue&) { S().macroFileLoadFailed = 1; }
void SavePaperInformations(MacroArgList&, MacroValue&) { SavePaperInformation(); }

}  // namespace

bool IsEscMenuOpen() {
  MacroObjectRef application;
  MacroValue open;
  static_cast<void>(CallMethodByName(ApplicationObject(application), kEscMenuOpen, &open));
  return open.ToBool();
}

bool IsApplicationModal() {
  MacroObjectRef dialogs;
  IUvraObject* all = TakeGlobalObject(kHostDialogs, dialogs);
  bool modal = false;
  if (all) {
    ForEachHostItem(all, [&](IUvraObject* dialog) {
      modal = GetBoolProperty(dialog, kModal) || GetBoolProperty(dialog, kLock);
      return !modal;
    });
  }
  return modal || IsEscMenuOpen();
}

void BindQuitFunctions() {
  static_cast<void>(BindLibraryFunction(u"ONQUERYUNLOADAPP", &OnQueryUnloadApp));
  static_cast<void>(BindLibraryFunction(u"CANIQUIT?", &CanIQuit));
  static_cast<void>(BindLibraryFunction(u"CANIQUIT2?", &CanIQuit2));
  static_cast<void>(BindLibraryFunction(u"QUERYAPLQUIT", &QueryAplQuit));
  static_cast<void>(BindLibraryFunction(u"ISAPPMODAL", &IsAppModal));
  static_cast<void>(BindLibraryFunction(u"ONQUERYLOGOFF", &OnQueryLogoff));
  static_cast<void>(BindLibraryFunction(u"UNLOADAPPPROC", &UnloadAppProc));
  static_cast<void>(BindLibraryFunction(u"ONUNLOADAPP", &OnUnloadApp));
  static_cast<void>(BindLibraryFunction(u"ONQUERYUNLOADDOC", &OnQueryUnloadDoc));
  static_cast<void>(BindLibraryFunction(u"SETFORCEQUIT", &SetForceQuit));
  static_cast<void>(BindLibraryFunction(u"SETMACROFILELOADFAILED", &SetMacroFileLoadFailed));
  static_cast<void>(BindLibraryFunction(u"LAPPAPERSAVE", &SavePaperInformations));
}

}  // namespace mavo::mavolib
