#include "macro-library/appshell/editor_windows.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_services.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/system/system_measures.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kCount[] = u"Count";
constexpr char16_t kNew[] = u"New";
constexpr char16_t kCurrent[] = u"Current";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kDocument[] = u"Document";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kKeb[] = u"xovKEB";
constexpr char16_t kMainWindow[] = u"hWnd";
constexpr char16_t kCommandLine[] = u"CommandLine";
constexpr char16_t kActive[] = u"Active";
constexpr char16_t kWindowState[] = u"WindowState";
constexpr char16_t kWorkPlace[] = u"WorkPlace";
constexpr char16_t kQueueMode[] = u"QueueMode";
constexpr char16_t kGrayoutStatus[] = u"GetGrayoutStatus";
constexpr char16_t kSetHostNames[] = u"SetHostNames";
constexpr char16_t kMacroRecording[] = u"MacroRecording";
constexpr char16_t kSystemFunction[] = u"System";
constexpr char16_t kProgramName[] = u"MAVO.EXE";
constexpr char16_t kExistOption[] = u"/EXIST";
constexpr char16_t kOfDocument[] = u"の";
constexpr char16_t kResetAutoMacroFlags[] = u"RESETAUTOMACROLOCALMODE";
constexpr char16_t kGeneralOperation[] = u"GETREGGENERALOPERATION";
constexpr char16_t kUndoSettings[] = u"GETREGUNDO";

constexpr std::int32_t kFirstWindowMode = 3;
constexpr std::int32_t kMinimized = 2;
constexpr std::int32_t kParsePassOpen = 1;
constexpr std::int32_t kParsePassDocuments = 2;
constexpr std::int32_t kRecordedWindowCommand = 1439;
constexpr std::int32_t kAutoRedrawPart = 2;

EditorWindowState gState{};

std::int16_t WindowCount16(IUvraObject* windows) {
  return static_cast<std::int16_t>(GetLongProperty(windows, kCount));
}

const MacroValue& Element(const MacroValueRecord& values, const char16_t* key) {
  const MacroValueRecord* v = FindSettingValue(values, key);
  return v ? *static_cast<const MacroValue*>(v) : MacroValue::SharedEmpty();
}

// The text without any "/EXIST", compared without regard to case: the rest
// keeps its case, since file names on this system tell case apart.
std::u16string WithoutExistOption(const std::u16string& line) {
  std::u16string upper = line;
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  const std::u16string option = kExistOption;
  if (line.size() < option.size()) return line;
  std::u16string out;
  std::size_t from = 0;
  for (std::size_t at = upper.find(option); at != std::u16string::npos; at = upper.find(option, from)) {
    out.append(line, from, at - from);
    from = at + option.size();
  }
  out.append(line, from, std::u16string::npos);
  return out;
}

void ForwardStartWhileBusy(IUvraObject* application, const std::u16string& line) {
  std::u16string upper = line;
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  if (CallShellService(ShellServices().splitHyperlinkOption, upper)) {
    PutBoolMember(application, kActive, true);
    static_cast<void>(ShowErrorMessage(kMessageNoHyperlinkStart, nullptr, kButtonSetOwn, false));
    return;
  }
  std::u16string start = std::u16string(kProgramName) + u" ";
  start += WithoutExistOption(line);
  MacroValue ignored;
  CallGlobalFunction(kSystemFunction, &ignored, {MacroCallArg::Text(start.c_str())});
}

void TakeStartNow(IUvraObject* application, const std::u16string& line) {
  MacroObjectRef workPlace;
  IUvraObject* place = GetObjectProperty(application, kWorkPlace, workPlace);
  PutLongMember(place, kQueueMode, 1);
  try {
    PutBoolMember(application, kActive, true);
    if (GetLongProperty(application, kWindowState) == kMinimized) PutLongMember(application, kWindowState, 0);
    CallShellService(ShellServices().parseCommandLine, kParsePassOpen, line);
    if (!OpenRequested()) {
      static_cast<void>(CreateEditorWindow(kAutoNew, nullptr));
    } else if (SgmlRequested()) {
      CallShellService(ShellServices().markSgmlStart, 1);
      static_cast<void>(CreateEditorWindow(kAutoNone, nullptr));
    }
    CallShellService(ShellServices().parseCommandLine, kParsePassDocuments, line);
    if (const LibraryFunction reset = BoundLibraryFunction(kResetAutoMacroFlags)) {
      MacroArgList none(0);
      MacroValue ignored;
      reset(none, ignored);
    }
  } catch (const MacroRuntimeError&) {
  }
  PutLongMember(place, kQueueMode, 0);
}

// ---- By name --------------------------------------------------------------------

void MavoFileNewOnExec(MacroArgList&, MacroValue& result) { result.SetLong(OpenStartupWindow()); }

void OnExecuted(MacroArgList&, MacroValue&) {
  MacroObjectRef application, status;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* mavoStatus = TakeGlobalObject(kHostMavoStatus, status);
  const std::u16string line = GetTextProperty(application.Get(), kCommandLine);
  MacroValue free;
  static_cast<void>(
      CallMethodByName(mavoStatus, kGrayoutStatus, &free, {MacroCallArg::Long(0), MacroCallArg::Long(3)}));
  if (free.ToLong() != 0) {
    TakeStartNow(application.Get(), line);
  } else {
    ForwardStartWhileBusy(application.Get(), line);
  }
}

IUvraObject* ActivateWindowByCaption(const std::u16string& caption) {
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (caption.empty()) {
    MacroObjectRef current;
    IUvraObject* window = GetObjectProperty(all, kCurrent, current);
    static_cast<void>(PutPropertyRefByName(all, kCurrent, {MacroCallArg::Object(window)}));
    if (window) window->AddRef();
    return window;
  }
  IUvraObject* found = nullptr;
  ForEachHostItem(all, [&](IUvraObject* window) {
    if (GetTextProperty(window, kCaption) != caption) return true;
    static_cast<void>(PutPropertyRefByName(all, kCurrent, {MacroCallArg::Object(window)}));
    found = window;
    found->AddRef();
    return false;
  });
  return found;
}

void ActivateDocument(MacroArgList& args, MacroValue& result) {
  MacroStringRef caption;
  args.GetArg(0)->ToString(caption);
  IUvraObject* window = ActivateWindowByCaption(std::u16string(caption.GetText(), caption.GetLength()));
  if (!window) return;
  result.SetObject(window, automation::kObjectAddRef);
  window->Release();
}

void OnSetHostNames(MacroArgList& args, MacroValue&) {
  ApplyHostNames(ValueText(*args.GetArg(0)), ValueText(*args.GetArg(1)));
}

}  // namespace

std::int32_t HasEnoughSystemResources() { return platform::FreeResourcePercent() >= kLeastFreeResources ? 1 : 0; }

std::int32_t HasEnoughMemory() { return platform::AvailableMemoryBytes() >= kLeastAvailableMemory ? 1 : 0; }

platform::HWND HostMainWindow() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  const std::int32_t id = GetLongProperty(application.Get(), kMainWindow);
  return platform::HWND::FromParam(id);
}

std::int32_t CanOpenAnotherWindow(std::uint32_t* error) {
  std::uint32_t message = 0;
  std::int32_t buttons = kButtonSetOwn;
  if (!HasEnoughSystemResources()) {
    message = kMessageLowResources;
  } else if (!HasEnoughMemory()) {
    message = kMessageLowMemory;
    buttons = kButtonSetPlainOk;
  } else {
    MacroObjectRef windows;
    // The count as the window limit reads it: 16 bits, signed.
    if (WindowCount16(TakeGlobalObject(kHostWindows, windows)) <= kMostWindows) return 1;
    message = kMessageTooManyWindows;
  }
  static_cast<void>(ShowErrorMessage(message, nullptr, buttons, false));
  if (error) *error = message;
  return 0;
}

std::int32_t NewEditorWindow(std::int32_t kind, std::uint32_t* error) {
  if (EditToolMode() != 0) kind = kAutoNone;
  if (!CanOpenAnotherWindow(error)) return 0;
  ShellServiceSlots& s = ShellServices();
  MacroObjectRef windows;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (GetLongProperty(all, kCount) > 0) {
    CallShellService(s.openSgmlSearchDialog, 0);
    CallShellService(s.openSummarizeSearchDialog, 0, 1);
    CancelFunctionModeForClose();
    static_cast<void>(CallMethodByName(all, kNew, nullptr, {MacroCallArg::Empty(), MacroCallArg::Text(kEditorControlProgId)}));
  } else {
    static_cast<void>(CallMethodByName(all, kNew, nullptr,
                                       {MacroCallArg::Empty(), MacroCallArg::Text(kEditorControlProgId),
                                        MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                                        MacroCallArg::Empty(), MacroCallArg::Long(kFirstWindowMode)}));
    static_cast<void>(ReportPrefetchStage(kPrefetchStageNewWindow));
  }
  CallShellService(s.applySavedRuredMode);
  CallShellService(s.changeTbxScreenMode);
  CallShellService(s.changeTbxScreenType);
  if (kind != kAutoNone) RunAutoMacro(kind);
  windows.Release();
  if (IsMacroRecording()) {
    MacroObjectRef window;
    PutBoolMember(TakeGlobalObject(kHostWindow, window), kMacroRecording, true);
    for (const std::int32_t code : {kRecordDiscardGroup, kRecordKeepGroup, kRecordBeginGroup, kRecordedWindowCommand}) {
      MacroValue none;
      none.MakeArray();
      RecordMacroCommand(code, none);
    }
  }
  return 1;
}

std::int32_t CreateEditorWindow(std::int32_t kind, std::uint32_t* error) { return NewEditorWindow(kind, error); }

std::int32_t OpenStartupWindow() {
  if (SgmlRequested()) {
    CallShellService(ShellServices().markSgmlStart, 0);
    static_cast<void>(NewEditorWindow(kAutoNone, nullptr));
  } else if (EditToolMode() != 0) {
    static_cast<void>(NewEditorWindow(kAutoNone, nullptr));
    gState.editToolStartWindowOpen = 1;
  } else {
    static_cast<void>(NewEditorWindow(OpenRequested() ? kAutoExecThenLoad : kAutoNew, nullptr));
  }
  return CallShellService(ShellServices().autoExecRan);
}

bool EditToolStartWindowOpened() { return gState.editToolStartWindowOpen != 0; }

void ApplyHostNames(const std::u16string& application, const std::u16string& object) {
  // Kept whether or not a window is there yet: the container may name
  // itself before its window is loaded, whose set-up takes the names then.
  gState.hostContainerApp = application;
  gState.hostContainerObject = object;
  MacroObjectRef windowRef, documentRef;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
  if (!IsHostObjectPresent(window, kCaption)) return;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentRef);
  if (!IsHostObjectPresent(document, kName)) return;
  std::u16string shown = object;
  if (!GetBoolProperty(document, kKeb)) {
    shown += kOfDocument;
    shown += GetTextProperty(document, kName);
    static_cast<void>(PutPropertyByName(window, kCaption, {MacroCallArg::Text(shown.c_str())}));
  }
  if (gState.hostSessionEstablished) {
    MacroObjectRef status;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kSetHostNames, nullptr,
                                       {MacroCallArg::Text(application.c_str()), MacroCallArg::Text(shown.c_str())}));
  }
}

void SetCharInformationDisplay(bool on) {
  MacroObjectRef windowRef, memo;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
  if (!IsHostObjectPresent(window, kCaption)) return;
  IUvraObject* memoObject = GetObjectProperty(window, u"Memo", memo);
  PutBoolMember(memoObject, u"DisplayCharInformation", on);
  CallShellService(ShellServices().showPresentStyle, 1, 1, 1);
}

void LoadEditSetup(MacroArgList& args, MacroValue& result) {
  MacroArgList list(2);
  const MacroValue* first = args.GetCount() > 0 ? args.GetArg(0) : nullptr;
  if (first && first->Type() == platform::kMacroString) {
    MacroStringRef text;
    first->ToString(text);
    if (text.GetLength() > 0) list.Slot(0)->SetString(text);
  }
  list.Slot(1)->SetLong(1);
  try {
    CallGlobalFunctionA("GetRegEditSetup", &list, &result);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    result.Reset();
  }
}

void ApplyWindowSettings(IUvraObject* window) {
  if (!window) return;
  MacroValue operation;
  ReadLibrarySetting(kGeneralOperation, nullptr, operation);
  static_cast<void>(PutPropertyByName(window, u"DisplayFullScreen", {MacroCallArg::Bool(IsAppFullScreen())}));
  MacroArgList none(0);
  MacroValue editSetup;
  LoadEditSetup(none, editSetup);
  MacroObjectRef documentRef, setupRef;
  IUvraObject* document = GetObjectProperty(window, kDocument, documentRef);
  IUvraObject* setup = GetObjectProperty(document, u"EditSetup", setupRef);
  PutBoolMember(setup, u"ReplaceSelected", Element(editSetup, u"ReplaceSelected").ToBool());
  PutLongMember(setup, u"InputReference", Element(editSetup, u"InputReference").ToLong());
  PutLongMember(window, u"KeyAssign", Element(operation, u"KeyAssignment").ToLong());
  SetCharInformationDisplay(Element(operation, u"DisplayCharInformation").ToBool());
  MacroValue undo;
  ReadLibrarySetting(kUndoSettings, nullptr, undo);
  PutLongMember(document, u"MaxUndoCount", Element(undo, u"Count").ToLong());
  MacroValue stopLineEdge;
  ReadLibrarySetting(kGeneralOperation, u"StopLineEdge", stopLineEdge);
  MacroObjectRef cursorRef;
  IUvraObject* cursor = TakeGlobalObject(u"Cursor", cursorRef);
  PutLongMember(cursor, u"StopLineEdge", stopLineEdge.ToLong());
  PutLongMember(cursor, u"FreeMode", Element(operation, u"FreeCursor").ToLong());
  try {
    MacroObjectRef application, current;
    application.Attach(GetApplicationObject(), false);
    const std::int32_t redraw = GetLongProperty(application.Get(), u"AutoRedraw");
    static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, current), u"AutoRedraw",
                                        {MacroCallArg::Long(kAutoRedrawPart), MacroCallArg::Long(redraw)}));
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

HostContainerNames HostContainerNamesStored() { return {gState.hostContainerApp, gState.hostContainerObject}; }

void SetHostSessionEstablished(std::int32_t value) { gState.hostSessionEstablished = value; }

void BindEditorWindowFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVOFILENEWONEXEC", &MavoFileNewOnExec));
  static_cast<void>(BindLibraryFunction(u"ONEXECUTED", &OnExecuted));
  static_cast<void>(BindLibraryFunction(u"ACTIVATEDOCUMENT", &ActivateDocument));
  static_cast<void>(BindLibraryFunction(u"ONSETHOSTNAMES", &OnSetHostNames));
}

EditorWindowState EditorWindowStateForTests() { return gState; }

void ResetEditorWindowsForTests() { gState = EditorWindowState{}; }

}  // namespace mavo::mavolib
