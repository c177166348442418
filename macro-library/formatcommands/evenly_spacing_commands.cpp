/*
 * Sets evenly spacing on a designated block, changes its width at the caret and takes it off
 * again. Each command catches macro errors itself and reports them as a command failure. Setting
 * runs in two stages: the ranges are designated first, then an editor manager is created and
 * shared while the user chooses a width. The shared designation state carries the outcome of that
 * wait, so it is cleared beforehand and read afterwards. Key mode, help setting, function mode and
 * grayed command are changed for a while and put back in the closing steps.
 */
#include "macro-library/formatcommands/evenly_spacing_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/editcommands/width_designation.h"
#include "macro-library/formatcommands/command_steps.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kSetKeyMode = 706;
constexpr std::int32_t kCancelKeyMode = 529;
constexpr std::int32_t kEvenlySpacingCommand = 1;
constexpr std::int32_t kCancelCommand = 260;
constexpr std::int32_t kWidthCommandId = 137;
constexpr std::int32_t kWidthKey = 615;
constexpr std::int32_t kWidthFunctionMode = 13;
constexpr std::int32_t kRecordEvenlySpacing = 554;
constexpr std::int32_t kRecordCancel = 552;
constexpr std::int32_t kRelativeWidth = 101;
constexpr std::int32_t kAbsoluteWidth = 1;
constexpr std::int32_t kShowMessage = 1;
constexpr std::int32_t kErrorButtons = 2;
constexpr std::int32_t kReleaseRestore = 1;
constexpr char16_t kWidthGuidance[] = u"割付範囲を指定してください";
constexpr char16_t kEvenlySpacingWidthKind[] = u"均等割付";

// 554 with the width the manager holds: relative (101) unless it has
// none, then absolute (1).
void RecordEvenlySpacing(IUvraObject* manager) {
  MacroValue width;
  static_cast<void>(GetPropertyByName(manager, u"RelWidth", width));
  std::int32_t kind = kRelativeWidth;
  // An empty RelWidth selects the absolute width, and the second read replaces the first value. A
  // relative width of 1.5 is recorded as 1.5 and 101; with RelWidth empty and AbsWidth 20, as 20
  // and 1.
  if (width.Type() == platform::kMacroEmpty) {
    static_cast<void>(GetPropertyByName(manager, u"AbsWidth", width));
    kind = kAbsoluteWidth;
  }
  // Arguments count from 1: the width, stored as a double for either kind, then the kind that
  // tells a replay how to read it.
  MacroValue arguments, w, k;
  arguments.MakeArray();
  w.SetDouble(width.ToDouble());
  k.SetLong(kind);
  automation::MacroArray::SetByIndex(arguments, 1, w);
  automation::MacroArray::SetByIndex(arguments, 2, k);
  RecordMacroCommand(kRecordEvenlySpacing, arguments);
}

// The width designation's own state back: no manager, the normal function
// mode, command 137 usable again.
void LeaveWidthDesignation() {
  SetWidthManager(nullptr);
  static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
  ResetGrayoutQueueIds({kWidthCommandId});
}

void SetEvenlySpacing(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    // Turned on for the whole designation and turned off again on both the normal and the error
    // path, so each new way out of this function needs the same reset.
    static_cast<void>(SetStopClearHelpId(1));
    static_cast<void>(SetKeyMode(kSetKeyMode));
    MacroValue units;
    // The unit list goes by reference, so it must live in this frame until the designation
    // returns. It holds the block unit alone.
    MakeLongArray(units, {kBlockUnit});
    const std::int32_t answer = CallPluralRange(
        {MacroCallArg::Long(kBlockUnit), MacroCallArg::Reference(&units), MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Long(1), MacroCallArg::Empty(), MacroCallArg::Long(kEvenlySpacingCommand), MacroCallArg::Empty(),
         MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Bool(false)});
    // Other answers skip the width stage but still pass through the steps below, which restore the
    // ranges, key mode and help setting.
    if (answer == kDesignationDone) RunEvenlySpacingWidth(kEvenlySpacingCommand);
    RestoreRangesAfterCommand(kReleaseRestore);
    static_cast<void>(SetKeyMode(kNormalKeyMode));
    static_cast<void>(SetStopClearHelpId(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // Run through Quietly so that another error during the reset does not keep the failure from
    // being shown.
    Quietly([] { static_cast<void>(SetStopClearHelpId(0)); });
    ShowCommandFailure();
  }
}

void ChangeEvenlySpacingWidth(const std::u16string& name) {
  try {
    // The element is looked for at the caret, so ranges left from earlier work are let go before
    // the search.
    ReleaseRanges();
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetStopClearHelpId(1));
    MacroObjectRef spacing;
    // The reference receives the element found, but only the answer is used: it decides whether
    // the width change starts. With no evenly spaced text at the point, the command just tidies
    // up.
    if (FindElementAtCaret(u"EvenlySpacing", FirstChangePoint(), spacing) == kDesignationDone) {
      ChangeWidthCommand(kEvenlySpacingWidthKind);
    }
    // This command sets no key mode of its own, so it returns to the normal one only when the
    // designation state says a shortcut was selected.
    if (Designation().shortcutSelected != 0) static_cast<void>(SetKeyMode(kNormalKeyMode));
    static_cast<void>(SetStopClearHelpId(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { static_cast<void>(SetStopClearHelpId(0)); });
    ShowCommandFailure();
  }
}

void CancelEvenlySpacing(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetKeyMode(kCancelKeyMode));
    MacroValue units;
    // Five units are accepted for taking spacing off, whereas setting it accepts the block unit
    // alone.
    MakeLongArray(units, {1, 2, 3, 4, 5});
    const std::int32_t answer = CallPluralRange(
        {MacroCallArg::Long(kBlockUnit), MacroCallArg::Reference(&units), MacroCallArg::Long(0), MacroCallArg::Empty(),
         MacroCallArg::Long(2), MacroCallArg::Empty(), MacroCallArg::Long(kCancelCommand), MacroCallArg::Empty(),
         MacroCallArg::Empty(), MacroCallArg::Text(u""), MacroCallArg::Long(1), MacroCallArg::Long(0)});
    // Kept in a local because it is needed twice: for the check before the cancel, and for the key
    // mode after the ranges have been restored.
    const bool advanced = Designation().advancedRange != 0;
    bool cancelled = false;
    if (answer == kDesignationDone) {
      // The editor is asked only for an advanced range; otherwise the answer counts as 0, meaning
      // go ahead. A non-zero answer is itself the number of the message to show, and nothing is
      // cancelled then.
      const std::int32_t refusal =
          advanced ? EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kCancelCommand)}) : 0;
      if (refusal != 0) {
        static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(refusal), nullptr, kErrorButtons, false));
      } else {
        // From the last range down: a range the editor lets go as its
        // spacing goes leaves the numbers of those still to do alone.
        for (std::int32_t i = EditorLong(EditorObject::kRanges, u"Count"); i >= 1; --i) {
          MacroObjectRef range;
          static_cast<void>(CallMethodByName(DesignatedRange(i, range), u"CancelEvenlySpacing", nullptr));
        }
        cancelled = true;
      }
    } else if (answer == kDesignationNoRange) {
      // With no range designated, the spacing is taken off through the edit object instead, and
      // this counts as a cancel that gets recorded.
      EditorCall(EditorObject::kEdit, u"CancelEvenlySpacing", nullptr);
      cancelled = true;
    }
    RestoreRangesAfterCommand(kReleaseRestore);
    if (advanced) static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
    // A replayed macro must not cancel what the user never cancelled.
    if (cancelled) RecordWithLongs(kRecordCancel);
  } catch (const platform::MacroRuntimeError&) {
    ShowCommandFailure();
  }
}

void SetEvenlySpacingFunction(MacroArgList& args, MacroValue&) { SetEvenlySpacing(ArgTextOrEmpty(args, 0)); }
void ChangeEvenlySpacingWidthFunction(MacroArgList& args, MacroValue&) {
  ChangeEvenlySpacingWidth(ArgTextOrEmpty(args, 0));
}
void CancelEvenlySpacingFunction(MacroArgList& args, MacroValue&) { CancelEvenlySpacing(ArgTextOrEmpty(args, 0)); }

}  // namespace

void RunEvenlySpacingWidth(std::int32_t command) {
  DispelWorkPlace();
  // A refused range leaves before any mode, key or manager has been set up, so there is nothing to
  // undo here.
  if (CheckRangeForCommand(command, 1, kShowMessage) != 0) return;
  MacroObjectRef range;
  MacroValue made;
  static_cast<void>(CallMethodByName(DesignatedRange(1, range), u"CreateEvenlySpacingManager", &made));
  MacroObjectRef manager;
  if (!TakeObject(made, manager)) {
    // The editor made no manager: there is no width to wait for.
    SetQueryResult(1);
    ReleaseRanges();
    return;
  }
  // Set before the Delete call, so that a Delete which itself raises is not tried a second time by
  // the handler below.
  bool deleted = false;
  const auto deleteManager = [&] {
    deleted = true;
    static_cast<void>(CallMethodByName(manager.Get(), u"Delete", nullptr));
  };
  try {
    // From here on the mode changes need undoing, which is why the try block starts at this point.
    // LeaveWidthDesignation reverses the graying, the function mode and the shared manager.
    SetGrayoutQueueIds({kWidthCommandId});
    CallGlobalFunction(u"SetKeyTableAssignEx", nullptr,
                       {MacroCallArg::Long(kWidthKey), MacroCallArg::Text(u"SetEvenlySpacingWidth")});
    SetWidthCommand(command);
    static_cast<void>(HideStatusBarControlChecked(u"RANGE"));
    static_cast<void>(SetTolvFunctionMode(kWidthFunctionMode));
    ShowGuidanceText(kWidthGuidance);
    // Cleared before the wait, so that a value left by an earlier designation cannot pass for a
    // confirmed width.
    Designation().rectangleUi = 0;
    SetWidthManager(manager.Get());
    static_cast<void>(WaitForAnswer());
    if (Designation().rectangleUi != 0) {
      // The width is read from the manager, so recording has to come before the manager is
      // deleted.
      if (IsMacroRecording()) RecordEvenlySpacing(manager.Get());
      static_cast<void>(CallMethodByName(manager.Get(), u"Reflect", nullptr));
      deleteManager();
    } else {
      deleteManager();
      SetQueryResult(1);
    }
    LeaveWidthDesignation();
    ReleaseRanges();
  } catch (const platform::MacroRuntimeError&) {
    // A raise while the user drags must leave no live manager and no width
    // mode behind for the commands after it.
    if (!deleted) Quietly(deleteManager);
    Quietly([] { LeaveWidthDesignation(); });
    // Rethrown after the local clean-up so that the calling command can reset its help setting and
    // show the failure; SetEvenlySpacing does both.
    throw;
  }
}

void BindEvenlySpacingCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SETEVENLYSPACING", &SetEvenlySpacingFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGEEVENLYSPACINGWIDTH", &ChangeEvenlySpacingWidthFunction));
  static_cast<void>(BindLibraryFunction(u"XOVTLCANCELEVENLYSPACING", &CancelEvenlySpacingFunction));
}

}  // namespace mavo::mavolib
