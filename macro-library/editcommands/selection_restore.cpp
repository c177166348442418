/*
 * Ends a command that worked on ranges, and starts one chosen in the help. A start first asks
 * whether the command is enabled, cancelling the current mode once if it is not; a refusal is
 * shown and the pending help command cleared. When the command needs a designation, an existing
 * selection lets it run at once, otherwise the range dialog opens. Counts and status queries
 * wrapped in Swallowed turn a macro error into zero, while unwrapped calls let it reach the
 * caller. The designation state, the pending help command and one held object outlive the calls.
 */
#include "macro-library/editcommands/selection_restore.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/help.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/function_modes.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kRangeControl[] = u"RANGE";
constexpr std::int32_t kKindPoint = 7;
constexpr std::int32_t kKindFrameOrRange = 9;
constexpr std::int32_t kStatusGrayoutKind = 3;
constexpr std::int32_t kCommandNameKind = 2;
constexpr std::int32_t kRunByCommandName = 2;

// Owns one reference while not null; replace it only through SetSelectedContent, which keeps the
// count balanced.
platform::IUvraObject* gSelectedContent = nullptr;

template <typename Step>
auto Swallowed(Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Value-initialises the step's own return type: 0 for a count, false for a bool, nothing for
    // void. Exceptions of other types still pass through.
    return decltype(step())();
  }
}

// The grey-out question, asked again after one cancel of the current mode.
bool EnabledAfterCancel(std::int32_t id) {
  // The mode is cancelled only after a refusal, so an enabled command leaves it alone. A query
  // that raised reads as 0 and leads to the cancel too.
  if (QueryCommandEnabled(id) != 0) return true;
  CancelDocumentMode();
  return QueryCommandEnabled(id) != 0;
}

void PluralRangeEndFunction(MacroArgList& args, MacroValue&) {
  RestoreRangesAfterCommand(!args.IsArgEmpty(0) && args.GetArg(0)->ToBool() ? 1 : 0);
}

void IsAdvancedRangeFunction(MacroArgList&, MacroValue& result) { result.SetBool(IsRangeSelected()); }

void FrameDecorationValueFunction(MacroArgList&, MacroValue& result) { GetFrameDecorationValue(result); }

}  // namespace

void RestoreRangesAfterCommand(std::int32_t act) {
  DesignationState& s = Designation();
  // 2 releases the ranges, 1 restores the former selection and 0 leaves everything as it is. With
  // advancedRange set and KeyAssignment at 1, selectionAdded decides between 1 and 0; in every
  // other case 2 stands.
  std::int32_t action = 2;
  if (s.advancedRange == 0) {
    HideStatusBarControl(kRangeControl);
  } else if (GetGeneralOperationSetting(u"KeyAssignment") == 1) {
    action = s.selectionAdded == 1 ? 1 : 0;
  }
  // An act of 0 skips only the work on the ranges; the status bar control above and the undo group
  // below are still handled.
  if (act != 0) {
    if (action == 1) {
      EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
    } else if (action == 2) {
      ReleaseRanges();
    }
  }
  if (s.noUndo == 0 && s.undoGroupOpen != 0) {
    // Cleared before the call, so a second pass does not close the group again, even if GroupUndo
    // raises.
    s.undoGroupOpen = 0;
    GroupUndo(false);
  }
}

bool IsRangeSelected() { return CountSelection() != 0; }

std::int32_t ShowsCommandGuidance() { return IsNormalFunctionMode() ? 1 : 0; }

std::int32_t CountRanges() { return Swallowed([] { return EditorLong(EditorObject::kRanges, u"Count"); }); }

std::int32_t CountFrameSelections() {
  return Swallowed([] {
    MacroObjectRef frames;
    return GetLongProperty(TakeGlobalObject(u"FrameSelections", frames), u"Count");
  });
}

void ReleaseAllRanges() {
  Swallowed([] { ReleaseRanges(); });
}

std::int32_t QueryCommandEnabled(std::int32_t id) {
  return Swallowed([id] {
    MacroObjectRef status;
    MacroValue answer;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetGrayoutStatus", &answer,
                                       {MacroCallArg::Long(id), MacroCallArg::Long(kStatusGrayoutKind)}));
    return answer.ToLong();
  });
}

void RunCommandById(std::int32_t id) {
  if (!EnabledAfterCancel(id)) {
    ShowHelpCommandRefused();
    SetPendingHelpCommand(0);
    return;
  }
  MacroObjectRef status;
  MacroValue name;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetName", &name,
                                     {MacroCallArg::Long(id), MacroCallArg::Long(kCommandNameKind)}));
  // The local string keeps the characters alive for the pointer passed to RunCommandIfEnabled.
  const std::u16string text = ValueText(name);
  SetHelpCommandRunning(1);
  RunCommandIfEnabled(text.c_str(), kRunByCommandName);
}

void RunCommandAfterDesignation(std::int32_t id, std::int32_t kind) {
  if (!EnabledAfterCancel(id)) {
    ShowHelpCommandRefused();
    SetPendingHelpCommand(0);
    ReleaseHelpWindow();
    return;
  }
  // The count is the ranges plus one when the cursor reports a selection. For kind 7 one range is
  // released and the dialog opens; for kind 9 with no range, two selected frames give 2 and the
  // command runs.
  std::int32_t n = CountRanges();
  if (Swallowed([] { return EditorBool(EditorObject::kCursor, u"AsSelectRange"); })) ++n;
  if (kind == kKindPoint && n != 0) {
    ReleaseAllRanges();
    // Set by hand rather than counted again, so the dialog opens even if the release raised and
    // was swallowed.
    n = 0;
  } else if (kind == kKindFrameOrRange && n == 0) {
    n = CountFrameSelections();
  }
  if (n != 0) {
    // The id above serves the enabled check; what runs is the pending command, so it must be read
    // before the next line clears it.
    RunCommandById(PendingHelpCommand());
    SetPendingHelpCommand(0);
    ReleaseHelpWindow();
    return;
  }
  OpenHelpRangeDialog(kind);
}

void SetSelectedContent(platform::IUvraObject* object) {
  // The new reference is taken before the old one is dropped, so setting the object already held
  // cannot destroy it in between. The global is switched before Release, so code run by that
  // release sees the new object.
  if (object) object->AddRef();
  platform::IUvraObject* held = gSelectedContent;
  gSelectedContent = object;
  if (held) held->Release();
}

platform::IUvraObject* GetSelectedContent() { return gSelectedContent; }

void ReleaseSelectedContent() { SetSelectedContent(nullptr); }

void BindSelectionRestoreFunctions() {
  static_cast<void>(BindLibraryFunction(u"PLURALRANGEEND", &PluralRangeEndFunction));
  static_cast<void>(BindLibraryFunction(u"ISADVANCEDRANGE", &IsAdvancedRangeFunction));
  static_cast<void>(BindLibraryFunction(u"GETFIRSTVALUEOFWKZR", &FrameDecorationValueFunction));
}

}  // namespace mavo::mavolib
