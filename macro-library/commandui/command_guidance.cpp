/*
 * Drives the status bar around a command and takes down the display of a function mode when it
 * ends. GetCommandGuidance shows the history text when a command starts; RefreshStatusAfterCommand
 * or HideCommandHistory removes it and pops one help id. The help id functions are held in a
 * variable that SetHelpIdStackServices must fill before the first pop or clear, otherwise the call
 * raises. While a macro runs, GetCommandGuidance does nothing and RefreshStatusAfterCommand only
 * pops.
 */
#include "macro-library/commandui/command_guidance.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/function_modes.h"
#include "macro-library/files/links/unload_cleanup.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHistory[] = u"ComHistory";
constexpr char16_t kMenuHelp[] = u"OV_MENU_HELP";
constexpr std::int32_t kModalCommand = 131;

// The index is the prompt type that callers pass, so the order is fixed: type 2 asks for the start
// point and type 13 reports lost editing rights. Type 0 shows an empty text.
constexpr std::array<const char16_t*, 14> kPrompts{
    u"",
    u"しばらくお待ちください",
    u"始点を指定してください",
    u"終点を指定してください",
    u"実行位置を指定してください",
    u"移動先を指定してください",
    u"枠を指定してください",
    u"大きさを指定してください",
    u"図形を指定してください",
    u"位置を指定してください",
    u"マウス位置を指定してください",
    u"通常の速度で読み込みます",
    u"通常の速度で保存します",
    u"編集権が失われました",
};

std::int32_t gStopClearHelpId = 0;
// Any value but 0 keeps ShowOperationPrompt from showing its texts.
std::int32_t gGuidanceSuppressed = 0;
HelpIdStackServices gHelpIds;

void PopHelpId() {
  if (!gHelpIds.popHelpId) RaiseShellServiceNotDone();
  gHelpIds.popHelpId();
}

void SetWindowModalFlag(bool flag) {
  MacroObjectRef window;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, window), u"Modal", {MacroCallArg::Bool(flag)}));
}

void EndSummarizing() {
  MacroObjectRef document, summarizer;
  const std::int32_t status = GetLongProperty(
      GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"SummarizerInterface", summarizer), u"Status");
  if (status == 1 || status == 2) CallShellService(ShellServices().openSummarizeSearchDialog, 1, 1);
  // The bar list is left alone as long as the application is still in full screen.
  if (!IsAppFullScreen()) ClearFullScreenBarList();
}

// ---- The by-name functions ----------------------------------------------------

void DisplayComHistoryFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  // The copy gives GetCommandGuidance a terminated text that stays valid for the whole call.
  const std::u16string command(name.GetText(), name.GetLength());
  GetCommandGuidance(command.c_str());
}

void HideComHistoryFunction(MacroArgList&, MacroValue&) { RefreshStatusAfterCommand(); }
void HideComHistoryExFunction(MacroArgList&, MacroValue&) { HideCommandHistory(); }
void BeginOperationFunction(MacroArgList&, MacroValue&) { BeginOperation(); }
void EndOperationFunction(MacroArgList&, MacroValue&) { EndOperation(); }

}  // namespace

void GetCommandGuidance(const char16_t* command) {
  if (MacroExecuteState() != 0) return;
  if (IsNormalFunctionMode()) {
    MacroObjectRef status;
    MacroValue text;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetCommandGuidance", &text,
                                       {MacroCallArg::Text(command)}));
    SetStatusBarControl(kHistory, text, -1);
  }
  // Runs in the other function modes too, where no guidance text was fetched.
  ClearMenuHelp();
}

void RefreshStatusAfterCommand() {
  if (MacroExecuteState() != 0) {
    // The help id is popped on this path as well; returning without it would leave an entry on the
    // stack after each command a macro runs.
    PopHelpId();
    return;
  }
  if (IsNormalFunctionMode()) HideStatusBarControl(kHistory);
  PopHelpId();
  // In mode 1 the character summary is read afresh, all three parts, and takes the place of the
  // menu help.
  if (GetFunctionMode() == 1) ShowCharacterSummary(1, 1, 1);
}

// Unlike RefreshStatusAfterCommand, this hides the history whatever the macro state or function
// mode, and never brings the summary back.
void HideCommandHistory() {
  HideStatusBarControl(kHistory);
  PopHelpId();
}

void ClearMenuHelp() {
  MacroObjectRef application, bar, help;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* control = GetObjectProperty(GetObjectProperty(application.Get(), kHostStatusBar, bar), u"Controls", help,
                                           {MacroCallArg::Text(kMenuHelp)});
  // A text of one NUL, which a terminated text cannot carry.
  PutTextMember(control, "Caption", std::u16string(1, u'\0'));
  static_cast<void>(PutPropertyByName(control, u"Visible", {MacroCallArg::Bool(false)}));
}

void ClearHelpIdStack() {
  if (!gHelpIds.clearHelpIdStack) RaiseShellServiceNotDone();
  gHelpIds.clearHelpIdStack();
}

std::int32_t SetStopClearHelpId(std::int32_t flag) {
  gStopClearHelpId = flag;
  return flag;
}

std::int32_t StopClearHelpIdFlag() { return gStopClearHelpId; }

void ShowOperationPrompt(std::int32_t type) {
  // The range test comes before the suppression test, so -1 or 14 clears the guidance even while
  // prompts are suppressed.
  if (type < 0 || type >= static_cast<std::int32_t>(kPrompts.size())) {
    ClearGuidance();
    return;
  }
  if (gGuidanceSuppressed != 0) return;
  ShowGuidanceText(kPrompts[static_cast<std::size_t>(type)]);
}

// Runs the steps of the ending mode first, then drops the modal flag, then hides the history and
// the guidance. The last part pops a help id, so a second call for the same mode would pop another
// one.
void EndFunctionModeDisplay(std::int32_t mode) {
  switch (mode) {
    case 1:
      HideInputModeControl();
      ClearMenuHelp();
      break;
    case 2:
      EndRevolveAfterMacro();
      EndRuledLineMode();
      break;
    case 3:
      EndRevolveAfterMacro();
      ClearCursorV6Mode();
      break;
    case 6:
      ClearCursorV6Mode();
      break;
    case 10: {
      MacroValue ignored;
      CallGlobalFunction(u"FigureModeEnd", &ignored, {MacroCallArg::Bool(true)});
      break;
    }
    case 11:
      EndSummarizing();
      break;
    case 12:
      CallShellService(ShellServices().changeTbxScreenMode);
      CallShellService(ShellServices().changeTbxScreenType);
      break;
    default:
      break;
  }
  SetModalForFunctionMode(mode, false);
  // Modes 1, 4 and 5 keep the history and the guidance, and no help id is popped for them.
  if (mode == 1 || mode == 4 || mode == 5) return;
  HideCommandHistory();
  ClearGuidance();
}

// Acts only while a macro runs and TM_Revolve is 1. Both values are set back to 0, so a further
// call finds nothing to do.
void EndRevolveAfterMacro() {
  if (MacroExecuteState() <= 0) return;
  MacroObjectRef application, place;
  IUvraObject* a = TakeGlobalObject(u"APPLICATION", application);
  if (GetLongProperty(a, u"TM_Revolve") != 1) return;
  static_cast<void>(PutPropertyByName(GetObjectProperty(a, u"WorkPlace", place), u"Revolve", {MacroCallArg::Long(0)}));
  static_cast<void>(PutPropertyByName(a, u"TM_Revolve", {MacroCallArg::Long(0)}));
}

void SetModalForFunctionMode(std::int32_t mode, bool flag) {
  // Only modes 8, 9 and 12 to 15 touch the window's flag; for mode 10, for example, it stays as it
  // was.
  if (mode == 8 || mode == 9 || (mode >= 12 && mode <= 15)) SetWindowModalFlag(flag);
}

// Besides the window's flag, this puts the modal command's id into the grayout queue or takes it
// out again, so a call with true needs a later one with false. SetModalForFunctionMode changes the
// flag alone.
void SetWindowModal(bool flag) {
  SetWindowModalFlag(flag);
  MacroArgList ids(1);
  ids.Slot(0)->SetLong(kModalCommand);
  if (flag) {
    SetGrayoutQueueIds(ids);
  } else {
    ResetGrayoutQueueIds(ids);
  }
}

std::int32_t GuidanceEventsSuppressed() { return gGuidanceSuppressed; }
void SetGuidanceEventsSuppressed(std::int32_t value) { gGuidanceSuppressed = value; }

// Replaces the whole set: a function left empty in services makes the matching pop or clear raise.
void SetHelpIdStackServices(const HelpIdStackServices& services) { gHelpIds = services; }

void BindCommandGuidanceFunctions() {
  static_cast<void>(BindLibraryFunction(u"DISPLAYCOMHISTORY", &DisplayComHistoryFunction));
  static_cast<void>(BindLibraryFunction(u"HIDECOMHISTORY", &HideComHistoryFunction));
  static_cast<void>(BindLibraryFunction(u"HIDECOMHISTORYEX", &HideComHistoryExFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOBEGINOPERATION", &BeginOperationFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOENDOPERATION", &EndOperationFunction));
}

}  // namespace mavo::mavolib
