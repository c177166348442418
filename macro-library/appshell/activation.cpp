/*
 * Answers the host's events for a window, a pane or the application gaining or losing activation,
 * and carries an unfinished function mode across the gap. EventDeactivate notes the mode in
 * gState, puts its work aside and cancels it in the document; EventActivate starts it again from
 * that note and then clears it. Panes do the same for figure drawing with a field of their own.
 * Work owned elsewhere is reached through the shell service slots and by-name calls on host
 * objects, and BindActivationFunctions gives the handlers the names scripts call.
 */
#include "macro-library/appshell/activation.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/files/links/unload_cleanup.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

// Member names are looked up at run time, so a wrong spelling here is not found by the compiler.
constexpr char16_t kWindowHandle[] = u"WindowHandle";
constexpr char16_t kInformActivate[] = u"InformActivate";
constexpr char16_t kCancelMode[] = u"CancelMode";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kCurrent[] = u"Current";
constexpr char16_t kCursor[] = u"Cursor";
constexpr char16_t kFigureModeEnd[] = u"FigureModeEnd";
constexpr char16_t kFigureStartCheck[] = u"FigureStartCheck2";

// The first argument of InformActivate, which says what changed. Window and resize messages carry
// a window handle as third argument; the application's does not.
constexpr std::int32_t kInformWindow = 2;
constexpr std::int32_t kInformApplication = 1;
constexpr std::int32_t kInformResize = 3;
constexpr std::int32_t kRecordActivateWindow = 1349;
// The kinds written by SuspendKeisen and read back by ResumeKeisen.
constexpr std::int32_t kKeisenMake = 1;
constexpr std::int32_t kKeisenModify = 2;
constexpr std::int32_t kKeyModeEdit = 1;
constexpr std::int32_t kKeyModeFrame = 705;
constexpr std::int32_t kKeyModeTolv = 614;
constexpr std::int32_t kKeyModeTwelve = 708;
constexpr std::int32_t kRangeCommand = 203;
constexpr std::int32_t kPointCommand = 205;
// The saved frame-making mode that restarts chart making instead of the layout box.
constexpr std::int32_t kChartFrameMode = 3;

// The status-bar controls hidden while summarizing is re-entered.
constexpr const char16_t* kSummarizeHiddenControls[] = {
    u"RIGHT", u"RIGHT2", u"ComHistory", u"Guidance", u"Guidance2", u"Kei_1", u"Kei_2", u"Kei_LCO", u"Kei_3",
    u"Kei_4", u"Kei_5", u"LINE", u"PATTERN", u"FUNC2_COL", u"FUNC2_1", u"FUNC2_2", u"FUNC2_3", u"RANGE"};

// Shared by all handlers of this file. ResetActivationForTests writes the same start values, so
// the two lines change together.
ActivationState gState{0, 0, 0, 1};

// The pending ruled-line state: {1: {kind, operation[, exec mode]}}.
MacroValue& KeisenState() {
  // Built once in static storage and never destroyed, so no destructor runs at process exit;
  // ReleasePendingKeisenState empties it while the values can still be released.
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* state = new (storage) MacroValue;
  return *state;
}

ShellServiceSlots& S() { return ShellServices(); }

// The holder keeps the object, so the pointer is good only as long as the holder lives. A document
// counts as present when its Name passes the check; otherwise the answer is null.
IUvraObject* CurrentDocument(MacroObjectRef& holder) {
  IUvraObject* document = TakeGlobalObject(kHostDocument, holder);
  return IsHostObjectPresent(document, kName) ? document : nullptr;
}

// The same check as for the document, made with the window's Caption.
IUvraObject* CurrentWindow(MacroObjectRef& holder) {
  IUvraObject* window = TakeGlobalObject(kHostWindow, holder);
  return IsHostObjectPresent(window, kCaption) ? window : nullptr;
}

// Without a handle the call has two arguments; no zero is passed in the third place, so the
// receiver can tell the two forms apart by count.
void InformActivate(std::int32_t what, std::int32_t value, const MacroCallArg* handle) {
  MacroObjectRef status;
  IUvraObject* s = TakeGlobalObject(kHostMavoStatus, status);
  if (handle) {
    static_cast<void>(CallMethodByName(s, kInformActivate, nullptr, {MacroCallArg::Long(what), MacroCallArg::Long(value), *handle}));
  } else {
    static_cast<void>(CallMethodByName(s, kInformActivate, nullptr, {MacroCallArg::Long(what), MacroCallArg::Long(value)}));
  }
}

// Tells the status object about the current window: losing activation sends 2, 0 and the window's
// handle.
void InformWindowActivate(std::int32_t active) {
  MacroObjectRef window;
  const MacroCallArg handle = MacroCallArg::Long(GetLongProperty(CurrentWindow(window), kWindowHandle));
  InformActivate(kInformWindow, active, &handle);
}

// Takes two holders because the part is reached through the document, and both stay held while the
// caller uses the part.
IUvraObject* DocumentPart(const char16_t* name, MacroObjectRef& document, MacroObjectRef& part) {
  return GetObjectProperty(CurrentDocument(document), name, part);
}

void CallFigure(const char16_t* name, bool value, MacroValue* answer) {
  CallGlobalFunction(name, answer, {MacroCallArg::Bool(value)});
}

// The callers in this file act on 1 and 2 and treat other values as no summarizer to show or hide.
std::int32_t SummarizerStatus() {
  MacroObjectRef document, summarizer;
  return GetLongProperty(DocumentPart(u"SummarizerInterface", document, summarizer), u"Status");
}

// Stores {1: {kind, operation}}, with the exec mode as third element for a modification. Modifying
// with Operation 1 and ExecMode 3 is kept as {1: {2, 1, 3}}.
void KeepKeisenState(std::int32_t kind, IUvraObject* object) {
  MacroValue entry;
  entry.MakeArray();
  MacroValue k, op;
  k.SetLong(kind);
  op.SetLong(GetLongProperty(object, u"Operation"));
  automation::MacroArray::SetByIndex(entry, 1, k);
  automation::MacroArray::SetByIndex(entry, 2, op);
  if (kind == kKeisenModify) {
    MacroValue exec;
    exec.SetLong(GetLongProperty(object, u"ExecMode"));
    automation::MacroArray::SetByIndex(entry, 3, exec);
  }
  // The earlier state is dropped first, so at most one ruled-line operation is pending.
  KeisenState().Reset();
  KeisenState().MakeArray();
  automation::MacroArray::SetByIndex(KeisenState(), 1, entry);
}

void SuspendKeisen() {
  // Saved before anything is cancelled; ResumeKeisen puts the cursor mode back at its end.
  SaveCursorV6Mode();
  MacroObjectRef document, edit, window, object;
  IUvraObject* e = DocumentPart(u"Edit", document, edit);
  IUvraObject* w = CurrentWindow(window);
  if (GetBoolProperty(e, u"KeisenMakeExist")) KeepKeisenState(kKeisenMake, GetObjectProperty(w, u"KeisenMakeObject", object));
  // Checked second and not as an alternative: should both objects exist, the modification replaces
  // the making just kept.
  if (GetBoolProperty(e, u"KeisenModifyExist")) {
    KeepKeisenState(kKeisenModify, GetObjectProperty(w, u"KeisenModifyObject", object));
  }
}

// Puts aside what the mode needs later, before EventDeactivate cancels it in the document. A mode
// added here usually needs its counterpart in RestartSuspended.
void SuspendMode(std::int32_t mode) {
  switch (mode) {
    case kFunctionModeKeisen:
      SuspendKeisen();
      break;
    case kFunctionModeFrameMake:
      CallShellService(S().saveFrameMakeMode);
      SaveCursorV6Mode();
      break;
    case kFunctionModeRange:
      CallShellService(S().endRangeDesignation);
      break;
    case kFunctionModePoint:
      CallShellService(S().endPointDesignation);
      break;
    case kFunctionModeTolv:
      // The frame selection is ended only if the tool-level mode is also Tolv; RestartSuspended
      // asks the same question on return.
      if (GetTolvFunctionMode() == kFunctionModeTolv) CallShellService(S().endFrameSelection);
      SaveCursorV6Mode();
      break;
    case kFunctionModeFigure:
      CallFigure(kFigureModeEnd, false, nullptr);
      break;
    case kFunctionModeSummarize:
      CallShellService(S().hideComHistoryControl);
      break;
    default:
      break;
  }
}

// Runs one step whose macro error must not stop the steps after it: the error is swallowed and the
// last-error record cleared. Other exception types pass through.
template <typename Step>
void Cleared(Step step) {
  try {
    step();
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// The chart frame active in place, when a chart object is kept, is told.
void DeactivateCachedChartFrame() {
  ChartObjectCache& cache = ChartCache();
  // Both a kept object and its frame are needed; with one of them missing there is nothing to
  // tell.
  if (!cache.object || !cache.frame) return;
  CallShellService(S().deactivateChartFrame);
}

// The order matters: the mode is noted, its work put aside, the dialogs and gadgets dealt with,
// and only then is the document's mode cancelled.
void EventDeactivate(MacroArgList&, MacroValue&) {
  MacroObjectRef documentRef;
  IUvraObject* document = CurrentDocument(documentRef);
  if (!document) {
    // With no document an older note is wiped, so that the next activation does not resume a mode
    // from before.
    gState.suspendedFunctionMode = 0;
    return;
  }
  try {
    InformWindowActivate(0);
    const std::int32_t mode = GetFunctionMode();
    gState.suspendedFunctionMode = mode;
    // Raised while the mode is put aside and cancelled: EnterFunctionMode then skips its edit-mode
    // display work, and StatusBarHoldFlag reports it. The range test relies on the modes from
    // Keisen to Tolv having consecutive values.
    gState.functionModeSuspended = (mode >= kFunctionModeKeisen && mode <= kFunctionModeTolv) || mode == kFunctionModeFigure;
    SuspendMode(mode);
    // 0 is passed on leaving the window and 1 on coming back. A failing dialog does not keep the
    // mode from being cancelled.
    if (GetLongProperty(document, u"SGMLMode") != 0) Cleared([] { CallShellService(S().openSgmlSearchDialog, 0); });
    Cleared([] {
      const std::int32_t status = SummarizerStatus();
      if (status == 1 || status == 2) CallShellService(S().openSummarizeSearchDialog, 0, 1);
    });
    static_cast<void>(HideStatusBarControlChecked(u"Bef_Range1"));
    static_cast<void>(HideStatusBarControlChecked(u"Bef_Range2"));
    // Summarizing is left running, since EventActivate recognises it by the mode still being in
    // force.
    if (mode != 0 && mode != kFunctionModeSummarize) CancelDocumentMode();
    gState.functionModeSuspended = 0;
  } catch (const MacroRuntimeError&) {
    // The flag is lowered after an error as well; left at 1, it would make later entries into edit
    // mode skip their display work. The noted mode stays.
    gState.functionModeSuspended = 0;
    platform::MacroClearLastError();
  }
  // Stands outside the try block, so the chart frame is told even when a step above failed.
  DeactivateCachedChartFrame();
}

// Called when the window comes back with summarizing still in force, and sets up its key mode and
// bars again.
void ReenterSummarize() {
  // A range or point designation put aside earlier is given up here: its command's id is taken
  // back in the grayout queue and Revolve is set to 0.
  if (gState.suspendedFunctionMode == kFunctionModeRange || gState.suspendedFunctionMode == kFunctionModePoint) {
    if (gState.suspendedFunctionMode == kFunctionModeRange) {
      ResetGrayoutQueueIds({kRangeCommand});
    } else {
      ResetGrayoutQueueIds({kPointCommand});
    }
    MacroObjectRef application, place;
    application.Attach(GetApplicationObject(), false);
    static_cast<void>(PutPropertyByName(GetObjectProperty(application.Get(), u"WorkPlace", place), u"Revolve",
                                        {MacroCallArg::Long(0)}));
  }
  // RestartSuspended has no case for summarizing, so this value makes the call that follows in
  // EventActivate do nothing.
  gState.suspendedFunctionMode = kFunctionModeSummarize;
  CallShellService(S().clearMenuHelp);
  CallShellService(S().setKeyMode, kKeyModeEdit);
  HideFunctionKeyBar();
  for (const char16_t* name : kSummarizeHiddenControls) static_cast<void>(HideStatusBarControlChecked(name));
  CallShellService(S().refreshActiveChartState);
}

// Reads the elements KeepKeisenState wrote under index 1. The third exists for a modification
// alone and is used only in that branch.
void ResumeKeisen() {
  MacroValue kind, operation, exec;
  static_cast<void>(GetArrayElement(KeisenState(), kind, {MacroCallArg::Long(1), MacroCallArg::Long(1)}));
  static_cast<void>(GetArrayElement(KeisenState(), operation, {MacroCallArg::Long(1), MacroCallArg::Long(2)}));
  static_cast<void>(GetArrayElement(KeisenState(), exec, {MacroCallArg::Long(1), MacroCallArg::Long(3)}));
  if (kind.ToLong() == kKeisenMake) {
    CallShellService(S().resumeKeisenMake, operation.ToLong());
  } else if (kind.ToLong() == kKeisenModify) {
    // Operation and exec mode are folded into one number: ExecMode 2 stays 2 with Operation 1 and
    // becomes 4 with another operation.
    CallShellService(S().resumeKeisenModify, operation.ToLong() == 1 ? exec.ToLong() : exec.ToLong() + 2);
  }
  RestoreCursorV6Mode();
}

// The counterpart of SuspendMode, choosing by the noted mode and not by the one now in force.
// Modes without a case need nothing restarted.
void RestartSuspended() {
  switch (gState.suspendedFunctionMode) {
    case kFunctionModeEdit: {
      CallShellService(S().refreshInputModeDisplay);
      CallShellService(S().showPresentStyle, 1, 1, 1);
      CharacterInformationFlags all;
      // All sections are asked for, where EventSetFocus asks for three.
      all.fill(1);
      CallShellService(S().showCharacterInformation, all);
      break;
    }
    case kFunctionModeKeisen:
      ResumeKeisen();
      break;
    case kFunctionModeFrameMake: {
      const bool recording = IsMacroRecording();
      // Recording is stopped around the restart, so that going back into the mode is not recorded
      // as a command of the user's macro.
      if (recording) StopMacroRecording();
      // 3 restarts the making of a chart object; other saved modes go back to making a layout box.
      if (CallShellService(S().savedFrameMakeMode) == kChartFrameMode) {
        CallShellService(S().restartChartObjectMaking);
      } else {
        CallShellService(S().enterLayoutboxMake);
      }
      if (recording) StartMacroRecording();
      RestoreCursorV6Mode();
      break;
    }
    case kFunctionModeRange:
      CallShellService(S().restartRangeDesignation);
      break;
    case kFunctionModePoint:
      CallShellService(S().restartPointDesignation);
      CallShellService(S().objectFrameMakeSetup);
      break;
    case kFunctionModeTolv:
      RestoreCursorV6Mode();
      // If the tool-level mode changed in the meantime, there is no selection to restart and
      // editing is entered instead.
      if (GetTolvFunctionMode() == kFunctionModeTolv) {
        CallShellService(S().restartFrameSelection);
      } else {
        EnterFunctionMode(kFunctionModeEdit);
      }
      break;
    case kFunctionModeFigure: {
      MacroValue answer;
      // The figure functions decide whether drawing can go on; a false answer leads to edit mode.
      CallFigure(kFigureStartCheck, true, &answer);
      if (answer.ToBool()) {
        CallShellService(S().restartFigureDrawing);
      } else {
        EnterFunctionMode(kFunctionModeEdit);
      }
      break;
    }
    default:
      break;
  }
}

void RefreshToolBox() {
  CallShellService(S().changeTbxScreenMode);
  CallShellService(S().changeTbxScreenType);
  CallShellService(S().setTbxCtrlTableParaStyle);
}

// Two gadgets with two conditions: two ranges and AsSelectRange 0 show only Bef_Range1, while
// AsSelectRange 1 shows Bef_Range2 with the unit as well, even with no range yet.
void ShowRangeGadgets() {
  MacroObjectRef document, ranges, cursor;
  const std::int32_t count = GetLongProperty(DocumentPart(u"Ranges", document, ranges), u"Count");
  const std::int32_t selecting = GetLongProperty(TakeGlobalObject(kCursor, cursor), u"AsSelectRange");
  if (count < 1 && selecting != 1) return;
  CallShellService(S().setStatusControlText, u"Bef_Range1", std::u16string(u"範囲"));
  if (selecting != 1) return;
  std::u16string unit;
  CallShellService(S().rangeUnitText, unit);
  CallShellService(S().setStatusControlText, u"Bef_Range2", unit);
}

// Restarts the noted mode first and refreshes dialogs, tool boxes and captions after it, so that
// they show the mode resumed.
void EventActivate(MacroArgList&, MacroValue&) {
  InformWindowActivate(1);
  // A window change during recording becomes a command of the macro, with the window's caption as
  // its one argument.
  if (IsMacroRecording()) {
    IUvraObject* window = FindGlobalObjectA("Window");
    if (!IsHostObjectPresent(window, kCaption)) return;
    MacroValue args;
    args.MakeArray();
    MacroValue caption;
    MacroStringRef text(GetTextProperty(window, kCaption).c_str());
    caption.SetString(text);
    automation::MacroArray::SetByIndex(args, 1, caption);
    RecordMacroCommand(kRecordActivateWindow, args);
  }
  if (GetFunctionMode() == kFunctionModeSummarize) {
    ReenterSummarize();
  } else if (gState.suspendedFunctionMode == kFunctionModeSummarize) {
    gState.suspendedFunctionMode = kFunctionModeEdit;
    CallShellService(S().setKeyMode, kKeyModeEdit);
  }
  RestartSuspended();
  MacroObjectRef documentRef;
  IUvraObject* document = CurrentDocument(documentRef);
  const std::int32_t was = gState.suspendedFunctionMode;
  // In field mode a ruled-line, frame-making or figure mode is not kept: it is cancelled right
  // after its restart. The flag is lowered first, so that entering edit mode does its full display
  // work.
  if (GetBoolProperty(document, u"FieldMode") &&
      (was == kFunctionModeKeisen || was == kFunctionModeFrameMake || was == kFunctionModeFigure)) {
    gState.functionModeSuspended = 0;
    CancelDocumentMode();
  }
  if (GetLongProperty(document, u"SGMLMode") != 0) Cleared([] { CallShellService(S().openSgmlSearchDialog, 1); });
  Cleared([] {
    const std::int32_t status = SummarizerStatus();
    if (status != 1 && status != 2) return;
    // With status 1 or 2 the dialog slot is called with 0, 0, and outside summarizing a second
    // time with 1, 1.
    CallShellService(S().openSummarizeSearchDialog, 0, 0);
    if (GetFunctionMode() != kFunctionModeSummarize) CallShellService(S().openSummarizeSearchDialog, 1, 1);
  });
  // Cleared after the last step that reads it, so that a further activation does not resume the
  // same drawing or frame mode.
  gState.suspendedFunctionMode = 0;
  RefreshToolBox();
  CallShellService(S().checkPostcardToolBox, 1);
  ShowRangeGadgets();
  MacroObjectRef frameSetup;
  IUvraObject* setup = GetObjectProperty(document, u"FrameSetup", frameSetup);
  MacroValue decoration;
  CallShellService(S().frameDecorationDialogData, decoration);
  // The value is passed by reference, so the local has to live until the call returns.
  static_cast<void>(PutPropertyByName(setup, u"Decoration", {MacroCallArg::Reference(&decoration)}));
  CallShellService(S().refreshDocumentCommandCaption);
  CallShellService(S().refreshHyperlinkCommandImages);
  // A chart the window's document left active in place is edited again.
  CallShellService(S().reactivateActiveChart);
}

void EventApplicationActivate(MacroArgList&, MacroValue&) {
  InformActivate(kInformApplication, 1, nullptr);
  gState.applicationActive = 1;
}

void EventApplicationDeactivate(MacroArgList&, MacroValue&) {
  InformActivate(kInformApplication, 0, nullptr);
  gState.applicationActive = 0;
}

void GetApplicationActive(MacroArgList&, MacroValue& result) { result.SetBool(gState.applicationActive != 0); }

void EventSetFocus(MacroArgList&, MacroValue&) {
  MacroObjectRef documentRef;
  IUvraObject* document = CurrentDocument(documentRef);
  if (!document) return;
  // The global function is called by name and only when the document reports the mode; the
  // character information below is refreshed either way.
  if (GetBoolProperty(document, u"KelmoMode")) CallGlobalFunction(u"KelmoHonbun", nullptr);
  CharacterInformationFlags flags{};
  // Sections 0, 1 and 4 are refreshed; the braces above set the others to 0.
  flags[0] = flags[1] = flags[4] = 1;
  CallShellService(S().showCharacterInformation, flags);
}

// Changing panes inside a window interrupts figure drawing alone. The mode goes into the pane's
// own field, so the note for the window stays as it was.
void BeforeDeactivatePane(MacroArgList&, MacroValue&) {
  gState.paneSuspendedFunctionMode = GetFunctionMode();
  MacroObjectRef documentRef;
  if (!CurrentDocument(documentRef) || gState.paneSuspendedFunctionMode != kFunctionModeFigure) return;
  CallFigure(kFigureModeEnd, false, nullptr);
  CallGlobalFunction(u"CancelFucntionMode", nullptr);
}

void ActivatePane(MacroArgList&, MacroValue&) {
  MacroObjectRef documentRef;
  if (!CurrentDocument(documentRef)) return;
  if (gState.paneSuspendedFunctionMode == kFunctionModeFigure) {
    MacroValue answer;
    CallFigure(kFigureStartCheck, true, &answer);
    if (answer.ToBool()) {
      CallShellService(S().restartFigureDrawing);
    } else {
      // Where EventActivate would enter edit mode, the pane cancels the mode in the document.
      CancelDocumentMode();
    }
  }
  // Cleared even when no figure was pending, so that each note serves one activation.
  gState.paneSuspendedFunctionMode = 0;
  RefreshToolBox();
}

void EventFunctionIn(MacroArgList& args, MacroValue&) { EnterFunctionMode(args.GetArg(0)->ToLong()); }

void EventDemandActivate(MacroArgList& args, MacroValue&) {
  MacroObjectRef window;
  MakeWindowCurrent(ObjectOfEventArgument(*args.GetArg(0), window));
}

// Argument 0 names the window and argument 1 is passed on unchanged; without a window nothing is
// sent.
void EventResize(MacroArgList& args, MacroValue&) {
  MacroObjectRef window;
  IUvraObject* w = ObjectOfEventArgument(*args.GetArg(0), window);
  if (!w) return;
  const MacroCallArg handle = MacroCallArg::Long(GetLongProperty(w, kWindowHandle));
  InformActivate(kInformResize, args.GetArg(1)->ToLong(), &handle);
}

void CancelFunctionModeFunction(MacroArgList&, MacroValue&) { CancelDocumentMode(); }

}  // namespace

std::int32_t StatusBarHoldFlag() { return gState.functionModeSuspended; }

void CancelDocumentMode() {
  MacroObjectRef document;
  if (IUvraObject* d = CurrentDocument(document)) static_cast<void>(CallMethodByName(d, kCancelMode, nullptr));
}

// Leaves the document alone when no mode is in force or when it is summarizing, the same
// exceptions EventDeactivate makes.
void CancelFunctionModeForClose() {
  MacroObjectRef document;
  if (!CurrentDocument(document)) return;
  const std::int32_t mode = GetFunctionMode();
  if (mode != 0 && mode != kFunctionModeSummarize) CancelDocumentMode();
}

std::int32_t ApplicationActive() { return gState.applicationActive; }

std::int32_t FunctionModeSuspended() { return gState.functionModeSuspended; }

// Sets keys, help and gadgets for the mode entered; the document's own mode is not changed here.
// EVENT_FUNCTIONIN passes its first argument straight in.
void EnterFunctionMode(std::int32_t mode) {
  MacroObjectRef document, ranges;
  switch (mode) {
    case kFunctionModeEdit:
      // Leaves the switch but not the function, so the captions at the end are still set while a
      // mode is being put aside.
      if (gState.functionModeSuspended == 1) break;
      CallShellService(S().setKeyMode, kKeyModeEdit);
      // The help id is cleared only when the other slot answers 0, so it can hold the help in
      // place.
      if (CallShellService(S().stopClearHelpId) == 0) CallShellService(S().clearHelpId);
      CallShellService(S().refreshInputModeDisplay);
      CallShellService(S().showPresentStyle, 1, 1, 1);
      CallShellService(S().refreshRuredGadgets);
      break;
    case kFunctionModeKeisen:
      // Marked ranges are released before ruled lines are drawn; the argument is passed explicitly
      // as an empty value.
      static_cast<void>(CallMethodByName(DocumentPart(u"Ranges", document, ranges), u"Release", nullptr, {MacroCallArg::Empty()}));
      break;
    case kFunctionModeFrameMake:
      static_cast<void>(CallMethodByName(DocumentPart(u"Ranges", document, ranges), u"Release", nullptr, {MacroCallArg::Empty()}));
      CallShellService(S().setKeyMode, kKeyModeFrame);
      break;
    case kFunctionModeRange:
    case kFunctionModePoint:
      CallShellService(S().clearMenuHelp);
      break;
    case kFunctionModeTolv:
      CallShellService(S().setKeyMode, GetTolvFunctionMode() == kFunctionModeTolv ? kKeyModeFrame : kKeyModeTolv);
      break;
    case kFunctionModeSummarize: {
      const std::int32_t status = SummarizerStatus();
      if (status == 1 || status == 2) CallShellService(S().openSummarizeSearchDialog, 0, 0);
      // In full screen the tool bars are left as they are; the function-key bar is hidden in both
      // cases.
      if (!IsAppFullScreen()) HideVisibleToolBars(0);
      HideFunctionKeyBar();
      break;
    }
    case kFunctionModeTwelve:
      CallShellService(S().setKeyMode, kKeyModeTwelve);
      break;
    default:
      break;
  }
  CallShellService(S().setFunctionModeCaptions, mode, 1);
}

// Current is set as an object reference and not as a plain value, hence the separate put call.
void MakeWindowCurrent(IUvraObject* window) {
  MacroObjectRef windows;
  static_cast<void>(PutPropertyRefByName(TakeGlobalObject(kHostWindows, windows), kCurrent, {MacroCallArg::Object(window)}));
}

// Answers 0 and does nothing until the status bar's gadgets are built, so the handlers can call it
// at any time; 1 means the hide was asked for.
std::int32_t HideStatusBarControlChecked(const char16_t* name) {
  if (!CallShellService(S().statusBarGadgetsBuilt)) return 0;
  CallShellService(S().hideStatusBarControl, name);
  return 1;
}

// Has to run before a script or event uses these names; the result of each binding is ignored.
void BindActivationFunctions() {
  static_cast<void>(BindLibraryFunction(u"EVENT_ACTIVATE", &EventActivate));
  static_cast<void>(BindLibraryFunction(u"EVENT_DEACTIVATE", &EventDeactivate));
  static_cast<void>(BindLibraryFunction(u"EVENT_APLACTIVATE", &EventApplicationActivate));
  static_cast<void>(BindLibraryFunction(u"EVENT_APLDEACTIVATE", &EventApplicationDeactivate));
  static_cast<void>(BindLibraryFunction(u"GETAPLACTIVATE", &GetApplicationActive));
  static_cast<void>(BindLibraryFunction(u"EVENTSETFOCUS", &EventSetFocus));
  static_cast<void>(BindLibraryFunction(u"EVENT_BEFOREDEACTIVATEPANE", &BeforeDeactivatePane));
  static_cast<void>(BindLibraryFunction(u"EVENT_ACTIVATEPANE", &ActivatePane));
  static_cast<void>(BindLibraryFunction(u"EVENT_FUNCTIONIN", &EventFunctionIn));
  static_cast<void>(BindLibraryFunction(u"EVENT_DEMANDACTIVATE", &EventDemandActivate));
  static_cast<void>(BindLibraryFunction(u"EVENT_RESIZE", &EventResize));
  static_cast<void>(BindLibraryFunction(u"CANCELFUNCTIONMODE", &CancelFunctionModeFunction));
}

// Returns a copy, so a test can look at the state but not change it through the result.
ActivationState ActivationStateForTests() { return gState; }

void ReleasePendingKeisenState() { KeisenState().Reset(); }

// Covers the saved cursor mode and the pending ruled-line state too, which live outside gState.
void ResetActivationForTests() {
  gState = ActivationState{0, 0, 0, 1};
  ResetSavedCursorV6ModeForTests();
  KeisenState().Reset();
}

}  // namespace mavo::mavolib
