/*
 * Routes the host's window events to the routines that act on them. OnWindowsDelegate unpacks a
 * delegate call, DispatchWindowEvent finds the event's name in kRows, and the row reads its
 * arguments through WindowEvent and passes them on. Rows reach their handlers by a direct call,
 * through a service slot, or by the name of a library or global function. The functions bound at
 * the end give macros a second way to many of the same handlers. Runtime errors raised in a row
 * stop at the dispatcher, while those of the bound functions go on to their caller.
 */
#include "macro-library/appshell/host_events.h"

#include <iterator>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/progress_and_fitting.h"
#include "macro-library/appshell/quit.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/status_handlers.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// The table is fetched at each call and returned by reference, so a slot that is bound after these
// functions were registered is used from the next event on.
HostEventServiceSlots& E() { return HostEventServices(); }
ShellServiceSlots& S() { return ShellServices(); }

constexpr char16_t kZudozu[] = u"Zudozu";

// ---- One event's arguments ---------------------------------------------------

struct WindowEvent {
  // May be null: LoadRow and ResizeRow test for that before they use it.
  IUvraObject* window;
  // The number the host reported, not one measured from arguments. Arg does not check an index
  // against it.
  std::int32_t count;
  // A reference to the caller's record, so a WindowEvent is good for the length of one dispatch
  // and must not be kept by a row.
  const MacroValueRecord& arguments;

  // Argument i (from 1): the default member of an argument object, the
  // element of an array; empty past what there is.
  void Arg(std::int32_t i, MacroValue& out) const {
    MacroValue view;
    // The type is tested on the dereferenced view, so an argument list that was passed by
    // reference is recognised as the object or array behind it.
    view.CopyViewDeref(arguments);
    if (view.Type() == platform::kMacroObject) {
      MacroObjectRef holder;
      // If no object is behind the view, out stays as the caller made it, as it does for a type
      // that is neither object nor array.
      if (IUvraObject* object = TakeObject(view, holder)) CallDefaultMember(object, out, {MacroCallArg::Long(i)});
      return;
    }
    if (view.Type() == platform::kMacroArray) static_cast<void>(GetArrayElement(view, out, {MacroCallArg::Long(i)}));
  }
  std::int32_t Long(std::int32_t i) const {
    MacroValue v;
    Arg(i, v);
    return v.ToLong();
  }
  std::int32_t Truth(std::int32_t i) const {
    MacroValue v;
    Arg(i, v);
    // Reduces the value to 1 or 0 for handlers that take an integer flag. An argument of 5 gives 1
    // here and 5 through Long.
    return v.ToBool() ? 1 : 0;
  }
  std::u16string Text(std::int32_t i) const {
    MacroValue v;
    Arg(i, v);
    return ValueText(v);
  }
};

// For library functions called for their effect; whatever they answer is dropped with the local
// value.
void CallLibrary(const char16_t* name, MacroCallArgs args) {
  MacroValue ignored;
  CallLibraryFunction(name, ignored, args);
}

// ---- The delegate's rows ---------------------------------------------------------

void LoadRow(const WindowEvent& e) {
  // A window that is not one has no macros and no handle to ask for.
  if (e.window) CallShellService(E().loadEditorWindow, e.window);
}
void UnloadRow(const WindowEvent& e) { CallLibrary(u"ONUNLOADDOC", {MacroCallArg::Object(e.window)}); }
void QueryUnloadRow(const WindowEvent& e) {
  // The quit type is taken from the event just when exactly one argument came. With a count of 0
  // or 2 the library function gets 1.
  const std::int32_t quitType = e.count == 1 ? e.Long(1) : 1;
  CallLibrary(u"ONQUERYUNLOADDOC", {MacroCallArg::Object(e.window), MacroCallArg::Long(quitType)});
}
void FunctionInRow(const WindowEvent& e) { EnterFunctionMode(e.Long(1)); }
void FunctionOutRow(const WindowEvent& e) { CallShellService(E().leaveFunctionMode, e.Long(1)); }
void GuidanceRow(const WindowEvent& e) { CallShellService(E().showGuidanceMessage, e.Long(1)); }
void WaitGuidanceRow(const WindowEvent& e) { CallShellService(E().showWaitGuidance, e.Long(1)); }
void OperationGuidanceRow(const WindowEvent& e) { ShowOperationGuidance(e.Long(1)); }
void KeyEventRow(const WindowEvent& e) { HandleKeyEvent(e.Long(1), e.Long(2), e.window); }
void KeisenModifyGuidanceRow(const WindowEvent& e) {
  CallLibrary(u"KEISENMODIFYGUIDANCE", {MacroCallArg::Long(e.Long(1)), MacroCallArg::Long(e.Long(2))});
}
void KeisenStatusRow(const WindowEvent& e) {
  CallLibrary(u"KEISENSTATUSCHANGED", {MacroCallArg::Long(e.Long(1)), MacroCallArg::Long(e.Long(2))});
}
void LockRow(const WindowEvent& e) { CallShellService(E().setWindowModal, e.Truth(1)); }
// The arguments go on unopened together with their count, so the slot's routine has to unpack them
// itself.
void ShortcutMenuRow(const WindowEvent& e) { CallShellService(E().showContextShortcutMenu, e.count, e.arguments); }
void PresentStyleRow(const WindowEvent& e) {
  CallShellService(S().showPresentStyle, e.Truth(1), e.Truth(2), e.Truth(3));
}
// The event's sixteen flags (font, point, bold, italic, paragraph style,
// underline, pattern, upper line, strike-through, border, open face,
// reverse, rotate angle, colour, shadow, aside dot) in the display's order.
void InputStyleRow(const WindowEvent& e) {
  // The first ten flags and the last keep their place; those between are rearranged. flags[10],
  // the open face, comes from argument 14, and flags[14], the shadow, from argument 11.
  constexpr std::int32_t kOrder[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 13, 12, 11, 16};
  CharacterInformationFlags flags{};
  // The loop runs to the size of the display's flag set, so kOrder must have at least as many
  // entries if that set grows.
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = e.Truth(kOrder[i]);
  CallShellService(S().showCharacterInformation, flags);
}
void SelectFramePointRow(const WindowEvent& e) { CallLibrary(u"ONSELECTFRAMEPOINT", {MacroCallArg::Long(e.Long(1))}); }
void FrameRectStatusRow(const WindowEvent& e) {
  CallLibrary(u"ONFRAMERECTSTATUSCHANGED", {MacroCallArg::Long(e.Long(1))});
}
void DropFilesRow(const WindowEvent& e) {
  // The second argument is handed on whole and by reference, so this local has to live until the
  // library call returns.
  MacroValue files;
  e.Arg(2, files);
  CallLibrary(u"FILERDROPFILES", {MacroCallArg::Long(e.Long(1)), MacroCallArg::Reference(&files),
                                  MacroCallArg::Long(e.Long(3)), MacroCallArg::Long(e.Long(4)),
                                  MacroCallArg::Object(e.window)});
}
void ActivatePaneRow(const WindowEvent&) { CallLibrary(u"EVENT_ACTIVATEPANE", {}); }
void BeforeDeactivatePaneRow(const WindowEvent&) { CallLibrary(u"EVENT_BEFOREDEACTIVATEPANE", {}); }
void RangeStatusRow(const WindowEvent& e) { CallShellService(E().onRangeStatusChanged, e.Long(1), e.Long(2)); }
void RectStatusRow(const WindowEvent& e) { CallLibrary(u"NOTICERECTSTATUSCHANGED", {MacroCallArg::Long(e.Long(1))}); }
void PointStatusRow(const WindowEvent& e) { CallLibrary(u"NOTICEPOINTSTATUSCHANGED", {MacroCallArg::Long(e.Long(1))}); }
void EnterRangeModeRow(const WindowEvent& e) { OnEnterRangeMode(e.Long(1)); }
// The second argument is fixed at 1, as it is in the macro entry point RangeUnitChanged.
void RangeUnitRow(const WindowEvent& e) { OnRangeUnitChanged(e.Long(1), 1); }
void HostNamesRow(const WindowEvent& e) { ApplyHostNames(e.Text(1), e.Text(2)); }
void ErrorRow(const WindowEvent&) { CallGlobalFunction(u"OnError_Window", nullptr); }
void DemandActivateRow(const WindowEvent& e) { MakeWindowCurrent(e.window); }
void ResizeRow(const WindowEvent& e) {
  const std::int32_t first = e.Long(1);
  // Arguments 2 and 3 are not passed on, but they are still read and converted. If that raises,
  // the row ends before EVENT_RESIZE is called.
  static_cast<void>(e.Long(2));
  static_cast<void>(e.Long(3));
  if (e.window) CallLibrary(u"EVENT_RESIZE", {MacroCallArg::Object(e.window), MacroCallArg::Long(first)});
}
void DrawEditModeRow(const WindowEvent& e) { OnDrawEditModeChanged(e.Long(1)); }
// Gives a known event a row without any action.
void NothingRow(const WindowEvent&) {}
void MacroRecordRow(const WindowEvent& e) {
  MacroValue value;
  e.Arg(2, value);
  RecordMacroCommand(e.Long(1), value);
}
void DrawModeStartRow(const WindowEvent&) {
  // This call supplies a place for an answer and ignores it, whereas the one at the end of the
  // draw mode passes none.
  MacroValue ignored;
  CallGlobalFunction(u"FigureStartCheck2", &ignored, {MacroCallArg::Bool(true)});
}
void DrawModeEndRow(const WindowEvent&) { CallGlobalFunction(u"FigureModeEnd", nullptr, {MacroCallArg::Bool(true)}); }
void MessageSlotRow(const WindowEvent& e) { OnMessageSlotClicked(e.Long(1)); }
void MoveCursorStatusRow(const WindowEvent& e) { OnMoveCursorStatusChanged(e.Long(1)); }
void FrameUiActiveRow(const WindowEvent& e) {
  MacroValue frame;
  e.Arg(2, frame);
  CallShellService(E().chartFrameActivation, e.Truth(1), frame);
}
void OleObjectMadeRow(const WindowEvent& e) {
  MacroValue object;
  e.Arg(1, object);
  CallShellService(E().chartInsertionDone, object);
}
void ProgressRow(const WindowEvent& e) { ShowProgressMeter(e.Long(1), e.Long(2)); }
void InquirePasswordRow(const WindowEvent& e) {
  MacroValue document;
  e.Arg(1, document);
  InquireDocumentPassword(document);
}
void UnknownTagRow(const WindowEvent& e) { ShowUnknownTagInStatusBar(e.Text(1)); }
void RuredScaleRow(const WindowEvent& e) {
  // Turning on sets the text before the gadgets are shown; turning off hides the gadgets first and
  // then the control. The text in argument 2 is read just when the flag is set. As an unbound slot
  // raises, the second step of either branch runs only after the first has succeeded.
  if (e.Truth(1)) {
    CallShellService(S().setStatusControlText, kZudozu, e.Text(2));
    CallShellService(E().showRuredKeisenGadgets, 1);
    return;
  }
  CallShellService(E().showRuredKeisenGadgets, 0);
  static_cast<void>(HideStatusBarControlChecked(kZudozu));
}

// Pairs an event name with its handler. The handlers share one signature, so a row that needs no
// arguments still takes the event.
struct Row {
  const char16_t* event;
  void (*run)(const WindowEvent&);
};

// Names are compared whole and with regard to case, and the search stops at the first match, so a
// second row with the same name would not be reached. The order of the rows has no other effect.
constexpr Row kRows[] = {
    {u"Load", &LoadRow},
    {u"Unload", &UnloadRow},
    {u"QueryUnload", &QueryUnloadRow},
    {u"xovFunctionIn", &FunctionInRow},
    {u"xovFunctionOut", &FunctionOutRow},
    {u"xovGuidance", &GuidanceRow},
    {u"xovWaitGuidance", &WaitGuidanceRow},
    {u"xovOperationGuidance", &OperationGuidanceRow},
    {u"xovKeyEvent", &KeyEventRow},
    {u"xovKeisenModifyGuidance", &KeisenModifyGuidanceRow},
    {u"xovKeisenStatusChanged", &KeisenStatusRow},
    {u"xovLock", &LockRow},
    {u"xovShortcutMenuRequired", &ShortcutMenuRow},
    {u"xovPresentStyleChanged", &PresentStyleRow},
    {u"xovInputStyleChanged", &InputStyleRow},
    {u"xovSelectFramePoint", &SelectFramePointRow},
    {u"xovFrameRectStatusChanged", &FrameRectStatusRow},
    {u"xovDropFiles", &DropFilesRow},
    {u"xovActivatePane", &ActivatePaneRow},
    {u"xovBeforeDeactivatePane", &BeforeDeactivatePaneRow},
    {u"xovRangeStatusChanged", &RangeStatusRow},
    {u"xovRectStatusChanged", &RectStatusRow},
    {u"xovPointStatusChanged", &PointStatusRow},
    {u"xovEnterRangeMode", &EnterRangeModeRow},
    {u"xovRangeUnitChanged", &RangeUnitRow},
    {u"SetHostNames", &HostNamesRow},
    {u"Error", &ErrorRow},
    {u"xovDemandActivate", &DemandActivateRow},
    {u"Resize", &ResizeRow},
    {u"xovDrawEditModeChanged", &DrawEditModeRow},
    {u"xovBeforeInplaceClient", &NothingRow},
    {u"xovMacroRecord", &MacroRecordRow},
    {u"xovDrawModeStart", &DrawModeStartRow},
    {u"xovDrawModeEnd", &DrawModeEndRow},
    {u"xovMessageSlotClicked", &MessageSlotRow},
    {u"xovMoveCursorStatusChanged", &MoveCursorStatusRow},
    {u"xovFrameUIActiveChanged", &FrameUiActiveRow},
    {u"xovOLEObjectMakeOnSuccess", &OleObjectMadeRow},
    {u"xovProgress", &ProgressRow},
    {u"xovInquirePassword", &InquirePasswordRow},
    {u"xovCursorOnUnknownTag", &UnknownTagRow},
    {u"xovRuredCharScaleChanged", &RuredScaleRow},
};
// Adding or removing a row stops the build until kWindowEventRows is changed to match.
static_assert(std::size(kRows) == kWindowEventRows);

// ---- Entry points ----------------------------------------------------------------

std::int32_t ArgLong(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToLong(); }
// Macro arguments are counted from 0, event arguments from 1. The range status, for example, is
// e.Long(2) in RangeStatusRow and ArgLong(a, 1) in RangeStatusChanged.
std::int32_t ArgTruth(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToBool() ? 1 : 0; }
std::u16string ArgText(MacroArgList& args, std::uint32_t i) { return ValueText(*args.GetArg(i)); }

// Lets macros go on calling a bound name that has nothing to do; neither the arguments nor the
// result are touched.
void Nothing(MacroArgList&, MacroValue&) {}
void FunctionOut(MacroArgList& a, MacroValue&) { CallShellService(E().leaveFunctionMode, ArgLong(a, 0)); }
void Guidance(MacroArgList& a, MacroValue&) { CallShellService(E().showGuidanceMessage, ArgLong(a, 0)); }
// Sets a flag kept with the guidance code. It outlasts this call, which is why
// ResetHostEventsForTests sets it back to 0.
void GuidanceDisappear(MacroArgList& a, MacroValue&) { SetGuidanceEventsSuppressed(ArgTruth(a, 0)); }
void WaitGuidance(MacroArgList& a, MacroValue&) { CallShellService(E().showWaitGuidance, ArgLong(a, 0)); }
void OperationGuidance(MacroArgList& a, MacroValue&) { ShowOperationGuidance(ArgLong(a, 0)); }
void StopClearHelpId(MacroArgList& a, MacroValue&) { CallShellService(E().setStopClearHelpId, ArgLong(a, 0)); }
// FORBIDCHANGEDOCUMENT and EVENT_LOCK: the window modal by the first flag;
// the lock's menu flag is not used.
void WindowModal(MacroArgList& a, MacroValue&) { CallShellService(E().setWindowModal, ArgTruth(a, 0)); }
void KeyEventApplication(MacroArgList& a, MacroValue&) { HandleApplicationKeyEvent(ArgLong(a, 0), ArgLong(a, 1)); }
void DrawEditModeChanged(MacroArgList& a, MacroValue&) { OnDrawEditModeChanged(ArgLong(a, 0)); }
void InquireInstruction(MacroArgList& a, MacroValue&) {
  AnswerInquireInstruction(ArgLong(a, 0), ArgLong(a, 1), ArgLong(a, 2));
}
void EnterRangeMode(MacroArgList& a, MacroValue&) { OnEnterRangeMode(ArgLong(a, 0)); }
void RangeUnitChanged(MacroArgList& a, MacroValue&) { OnRangeUnitChanged(ArgLong(a, 0), 1); }
void RangeStatusChanged(MacroArgList& a, MacroValue&) {
  CallShellService(E().onRangeStatusChanged, ArgLong(a, 0), ArgLong(a, 1));
}
void DemandJob(MacroArgList& a, MacroValue&) { RunDemandedJob(ArgLong(a, 0)); }
void MessageSlotClicked(MacroArgList& a, MacroValue&) { OnMessageSlotClicked(ArgLong(a, 0)); }
// Takes the text first and three numbers after it, all converted before ReceiveMessage is entered.
void ReceiveMessageEvent(MacroArgList& a, MacroValue&) {
  ReceiveMessage(ArgText(a, 0), ArgLong(a, 1), ArgLong(a, 2), ArgLong(a, 3));
}
void IsStationary(MacroArgList&, MacroValue& result) { result.SetBool(IsStationaryManagerMode()); }
void EscMenuState(MacroArgList&, MacroValue& result) { result.SetBool(IsEscMenuOpen()); }
void OnLoadDoc(MacroArgList& a, MacroValue&) {
  MacroObjectRef window;
  // An argument that yields no window is passed over, as in LoadRow. Unlike there, an error from
  // the slot reaches the macro that called.
  if (IUvraObject* w = ObjectOfEventArgument(*a.GetArg(0), window)) CallShellService(E().loadEditorWindow, w);
}
void OnWindowsDelegate(MacroArgList& a, MacroValue&) {
  MacroObjectRef window;
  IUvraObject* w = ArgumentObject(*a.GetArg(0), window);
  // Arguments 0 to 3 are the window, the event name, the count and the argument list. The name and
  // count are converted here, outside the dispatcher's try, so an error in them goes to the
  // caller. The fourth is passed by reference and stays valid because the argument list outlives
  // the dispatch.
  DispatchWindowEvent(w, ArgText(a, 1), ArgLong(a, 2), *a.GetArg(3));
}

}  // namespace

void DispatchWindowEvent(IUvraObject* window, const std::u16string& event, std::int32_t count,
                         const MacroValueRecord& arguments) {
  try {
    // With no editor window in the host, events are dropped before the table is searched, Load
    // included. The count is asked inside the try because that call goes to the host too.
    if (HostWindowCount() == 0) return;
    for (const Row& row : kRows) {
      if (event != row.event) continue;
      row.run(WindowEvent{window, count, arguments});
      // One event runs at most one row. A name without a row falls out of the loop and is ignored
      // silently.
      return;
    }
  } catch (const platform::MacroRuntimeError&) {
    // The failed row is given up here and the host sees a normal return. Steps the row had
    // finished are not undone, and exceptions of other types still pass through.
    platform::MacroClearLastError();
  }
}

void BindHostEventFunctions() {
  struct Binding {
    const char16_t* name;
    LibraryFunction function;
  };
  // Several names may share a function: FORBIDCHANGEDOCUMENT and EVENT_LOCK both lead to
  // WindowModal, so a change there affects both.
  const Binding bindings[] = {
      {u"EVENTKILLFOCUS", &Nothing},
      {u"CLEAREMBEDFLAG", &Nothing},
      {u"EVENT_FUNCTIONOUT", &FunctionOut},
      {u"EVENT_GUIDANCE", &Guidance},
      {u"GUIDANCEEVENTDISAPPEAR", &GuidanceDisappear},
      {u"EVENT_WAITGUIDANCE", &WaitGuidance},
      {u"EVENT_OPERATIONGUIDANCE", &OperationGuidance},
      {u"STOPCLEARHELPID", &StopClearHelpId},
      {u"FORBIDCHANGEDOCUMENT", &WindowModal},
      {u"EVENT_LOCK", &WindowModal},
      {u"EVENT_KEYEVENTAPL", &KeyEventApplication},
      {u"EVENT_DRAWEDITMODECHANGED", &DrawEditModeChanged},
      {u"EVENT_INQUIREINSTRUCTION", &InquireInstruction},
      {u"EVENT_ENTERRANGEMODE", &EnterRangeMode},
      {u"EVENT_RANGEUNITCHANGED", &RangeUnitChanged},
      {u"EVENT_RANGESTATUSCHANGED", &RangeStatusChanged},
      {u"EVENT_DEMANDJOB", &DemandJob},
      {u"EVENT_MESSAGESLOTCLICKED", &MessageSlotClicked},
      {u"EVENT_RECEIVEMESSAGE", &ReceiveMessageEvent},
      {u"ISSTATIONARY", &IsStationary},
      {u"ESCMENUSTATE", &EscMenuState},
      {u"ONLOADDOC", &OnLoadDoc},
      {u"ONWINDOWSDELEGATE", &OnWindowsDelegate},
  };
  // The result of each bind is ignored, so the loop goes on to the next name whatever a single
  // bind returns. The table itself can be local because its names are literals and its functions
  // are static code.
  for (const Binding& b : bindings) static_cast<void>(BindLibraryFunction(b.name, b.function));
}

// The row and binding tables are constant, so the guidance flag is the state to put back here.
// Bound names and service slots are left as they are.
void ResetHostEventsForTests() { SetGuidanceEventsSuppressed(0); }

}  // namespace mavo::mavolib
