/*
 * Switches the ruled-line mode on and off, keeps its status-bar gadgets in step with the stored
 * settings and toggles the print-image screen. The setting "RuredState" is the record of the mode:
 * SetRuredMode compares against it, swaps the key assignment where needed, stores the new state
 * and then pushes the flag to the host's windows. The ruled-line values live in the dialog data of
 * "罫線01", so a toggling click reads them, changes one, stores the array and refreshes the gadgets
 * from the store. The screen type to return to is held in memory alone.
 */
#include "macro-library/commandui/compat_mode.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/screen_settings.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/message_functions.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kRuredMode[] = u"RuredMode";
constexpr char16_t kKeisenDrawing[] = u"xovRuredKeisenDrawing";
constexpr char16_t kForbidGadget[] = u"xovForbidDisplayRuredGadget";
constexpr char16_t kSizeGadget[] = u"Zudozu";
constexpr char16_t kKei1[] = u"ZudozuKei_1";
constexpr char16_t kKei2[] = u"ZudozuKei_2";
constexpr char16_t kKei3[] = u"ZudozuKei_3";
constexpr char16_t kKei4[] = u"ZudozuKei_4";
constexpr char16_t kKeisenDialog[] = u"罫線01";
constexpr char16_t kKeisenCaption[] = u"    罫線";
constexpr char16_t kLineSelectCommand[] = u"線選択";

// Key assignment 2 is the one the mode replaces with 1, and the one it puts back when it ends.
// Under a different assignment the mode leaves the keys as they are.
constexpr std::int32_t kSwitchedAssignment = 2;
constexpr std::int32_t kModeAssignment = 1;
constexpr std::int32_t kStateOff = 0;
// Positions inside element 2 of the "罫線01" array. The toggles write 1 or 2 at the spacing and
// width positions, and the gadget texts treat a value other than 1 like 2.
constexpr std::int32_t kElementStyle = 1;
constexpr std::int32_t kElementColour = 2;
constexpr std::int32_t kElementSpacing = 4;
constexpr std::int32_t kElementWidth = 5;
constexpr std::int32_t kPrintImageLibrary = 6;
constexpr std::uint32_t kMessagePickupRefused = 16977864;
constexpr std::int32_t kOwnButtons = 1;

// The screen type found just before print image was last asked for, so that the next toggle can
// return to it. It is not kept in a setting, so a restart begins again at 0.
std::int32_t gSavedScreenType = 0;

std::int32_t RuredState() { return GetGeneralOperationLong(kRuredStateSetting); }

// Every window's RuredMode, from the last down; a failing window ends the walk.
void PutRuredModeOnWindows(bool on) {
  try {
    MacroObjectRef windowsRef;
    IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsRef);
    for (std::int32_t i = GetLongProperty(windows, u"Count"); i >= 1; --i) {
      MacroValue got;
      if (!CallMethodByName(windows, u"Item", &got, {MacroCallArg::Long(i)})) break;
      MacroObjectRef holder;
      IUvraObject* window = TakeObject(got, holder);
      // Writes just the windows that differ, so a repeated call leaves the others untouched.
      if (window && GetBoolProperty(window, kRuredMode) != on) PutBoolMember(window, kRuredMode, on);
    }
  } catch (const MacroRuntimeError&) {
    // The error ends here because SetRuredMode has already stored the new state by now; a failing
    // window must not look like a failed mode change.
    platform::MacroClearLastError();
  }
}

// The ruled-line settings the mode keeps, as the dialog "罫線01" stored them.
void ReadKeisenSettings(MacroValue& dialog) {
  // The request is an array with just the dialog's name at element 1. The answer is the same array
  // with any stored values at element 2, so it can be changed and handed straight to
  // StoreDialogData, which finds the name at element 1 again.
  MacroValue caller;
  caller.MakeArray();
  SetArrayElement(caller, MacroCallArg::Text(kKeisenDialog), {MacroCallArg::Long(1)});
  CallLibraryFunction(u"GETDIALOGDATA", dialog, {MacroCallArg::Array(&caller)});
}

std::int32_t KeisenValue(const MacroValue& dialog, std::int32_t element) {
  MacroValue got;
  static_cast<void>(GetArrayElement(dialog, got, {MacroCallArg::Long(2), MacroCallArg::Long(element)}));
  return got.ToLong();
}

// A status-bar control shown or hidden; a bar, collection or control that
// is not there is passed over.
void SetStatusBarControlVisible(const char16_t* name, bool visible) {
  if (StatusBarHoldFlag() == 1) return;
  MacroObjectRef bar, controls, control;
  IUvraObject* collection = GetObjectProperty(TakeGlobalObject(kHostStatusBar, bar), u"Controls", controls);
  if (!collection) return;
  MacroValue found;
  try {
    // A lookup by name can raise an error; catching it here lets the loop in RefreshRuredGadgets
    // go on to the next control.
    CallDefaultMember(collection, found, {MacroCallArg::Text(name)});
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    return;
  }
  IUvraObject* c = TakeObject(found, control);
  if (c && GetBoolProperty(c, u"Visible") != visible) PutBoolMember(c, u"Visible", visible);
}

bool KeisenBeingDrawn(IUvraObject* window) { return GetBoolProperty(window, kKeisenDrawing); }

void ShiftRuredInputSize(std::int32_t steps) {
  MacroObjectRef documentRef, setupRef, styleRef;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentRef);
  // Without an EditSetup there is no input style to shift, so the step is dropped without an
  // error.
  if (!IsHostObjectPresent(document, u"EditSetup")) return;
  IUvraObject* style = GetObjectProperty(GetObjectProperty(document, u"EditSetup", setupRef), u"InputStyle", styleRef);
  static_cast<void>(CallMethodByName(style, u"xovShiftRuredInputSize", nullptr, {MacroCallArg::Long(steps)}));
}

// Flips one setting between 1 and 2; a value other than 1 becomes 1. A width of 1 turns to 2 and
// shows 全角, and the next click brings back 1 and 半角. The refresh comes last because it reads the
// settings back from the store: before StoreDialogData it would show the old value.
void ToggleRuredKeiSetting(std::int32_t element) {
  MacroValue dialog;
  ReadKeisenSettings(dialog);
  const std::int32_t next = KeisenValue(dialog, element) == 1 ? 2 : 1;
  SetArrayElement(dialog, MacroCallArg::Long(next), {MacroCallArg::Long(2), MacroCallArg::Long(element)});
  StoreDialogData(dialog);
  RefreshRuredKeiGadgets(1);
}

// A failure is cleared and shown as the window's last error; a room that is
// not built yet is "not done".
template <typename Body>
void ClearingFailures(Body body, bool show) {
  try {
    body();
  } catch (const MacroRuntimeError& e) {
    platform::MacroClearLastError();
    // E_NOTIMPL goes on to the caller whatever show says, but after the runtime's last error was
    // cleared. Other runtime errors end here, and the caller continues as if the body had
    // returned.
    if (e.code() == platform::E_NOTIMPL) throw;
    if (show) static_cast<void>(ShowWindowLastError());
  }
}

// Modes 2 to 6 and 10 count as restricted: 4 gives 1, 7 gives 0. If reading the mode fails, the
// answer stays 0 and the caller goes on as in an unrestricted mode.
std::int32_t IsRestrictedFunctionMode() {
  std::int32_t answer = 0;
  ClearingFailures(
      [&answer] {
        const std::int32_t mode = GetFunctionMode();
        answer = (mode >= 2 && mode <= 6) || mode == 10 ? 1 : 0;
      },
      true);
  return answer;
}

// Stands in for ChangeScreenType when the wanted type is already in force, so the screen controls
// are still brought up to date.
void RefreshScreenControls() {
  CallShellService(ShellServices().changeTbxScreenMode);
  CallShellService(ShellServices().changeTbxScreenType);
}

// Relies on the caller having put the current type into gSavedScreenType: if that is already the
// print screen, just the controls are refreshed. Pickup mode together with a restricted function
// mode is refused with a message, and the screen stays as it is.
void EnterPrintImage() {
  ClearingFailures(
      [] {
        if (CallGlobalBool(u"IsPickupMode") && IsRestrictedFunctionMode() == 1) {
          static_cast<void>(ShowErrorMessage(kMessagePickupRefused, nullptr, kOwnButtons, false));
          return;
        }
        if (gSavedScreenType == kPrintScreen) {
          RefreshScreenControls();
        } else {
          ChangeScreenType(kPrintScreen);
        }
      },
      true);
}

// Failures on the way back are cleared without being shown, unlike those on the way into print
// image.
void SwitchScreenTypeBack(IUvraObject* panes, std::int32_t type) {
  ClearingFailures(
      [panes, type] {
        if (GetLongProperty(panes, u"ScreenType") == type) {
          RefreshScreenControls();
        } else {
          ChangeScreenType(type);
        }
      },
      false);
}

std::u16string TextArg(MacroArgList& args, std::uint16_t i) {
  MacroStringRef text;
  args.GetArg(i)->ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

// ---- By name ---------------------------------------------------------------------------------

void ExecuteChangeBungoMode(MacroArgList& args, MacroValue&) {
  const std::u16string name = TextArg(args, 0);
  GetCommandGuidance(name.c_str());
  // A non-zero state counts as on, so 1 and 3 both lead to switching off; bit 1 then tells
  // SetRuredMode whether to put the keys back.
  SetRuredMode(RuredState() == 0 ? 1 : 0);
  RefreshStatusAfterCommand();
}

void RefreshZudozuKeisenGadget(MacroArgList& args, MacroValue&) {
  if (args.GetCount() == 0) return;
  RefreshRuredKeiGadgets(args.GetArg(0)->ToBool() ? 1 : 0);
}

void ExecuteXPrintImage(MacroArgList& args, MacroValue&) {
  const std::u16string name = TextArg(args, 0);
  GetCommandGuidance(name.c_str());
  IUvraObject* panes = FindGlobalObjectA("Panes");
  IUvraObject* window = FindGlobalObjectA("Window");
  if (IsHostObjectPresent(panes, u"ScreenType") && IsHostObjectPresent(window, kRuredMode)) {
    const std::int32_t type = GetLongProperty(panes, u"ScreenType");
    // The way back is taken only from the print screen with the window's mode on. Starting from
    // draft, the first call saves draft and enters print image, and the second returns to draft. A
    // saved type other than draft leads to the image screen.
    if (type == kPrintScreen && GetBoolProperty(window, kRuredMode)) {
      SwitchScreenTypeBack(panes, gSavedScreenType == kDraftScreen ? kDraftScreen : kImageScreen);
    } else {
      // Must be set before EnterPrintImage, which decides by it whether a change is needed.
      gSavedScreenType = type;
      AcquireSystemLibrary(kPrintImageLibrary);
      EnterPrintImage();
      ReleaseSystemLibrary(kPrintImageLibrary);
    }
  }
  RefreshStatusAfterCommand();
}

}  // namespace

// Asking for the state already in force neither touches the keys nor rewrites the setting. Turning
// on under assignment 2 applies assignment 1 and stores 1 | 2 = 3; turning off from 3 applies 2
// again and stores 0. Under another assignment 1 is stored, and turning off from 1 leaves the keys
// alone.
void SetRuredMode(std::int32_t on) {
  const std::int32_t state = RuredState();
  const bool isOn = (state & kRuredOn) != 0;
  if ((on == 1 && !isOn) || (on == 0 && isOn)) {
    std::int32_t next = kStateOff;
    if (on == 1) {
      next = kRuredOn;
      if (GetKeyAssignmentSetting() == kSwitchedAssignment) {
        ApplyKeyAssignment(kModeAssignment);
        next = kRuredOn | kRuredKeysSwitched;
      }
    } else if ((RuredState() & kRuredKeysSwitched) != 0) {
      ApplyKeyAssignment(kSwitchedAssignment);
    }
    // Written after the key change, so an error thrown by ApplyKeyAssignment leaves the earlier
    // state on record.
    SetGeneralOperationLong(kRuredStateSetting, next);
  }
  // Runs even when the state did not change, because a new window may still differ from it;
  // ApplyStoredRuredState depends on this.
  PutRuredModeOnWindows(on == 1);
}

void ApplyStoredRuredState() { SetRuredMode(RuredState() != 0 ? 1 : 0); }

void RefreshRuredGadgets() {
  try {
    MacroObjectRef windowRef;
    IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
    // A window without the property leaves the gadgets as they are. The property says "forbid",
    // hence the inverted value below.
    if (!IsHostObjectPresent(window, kForbidGadget)) return;
    const bool shown = !GetBoolProperty(window, kForbidGadget);
    for (const char16_t* name : {kSizeGadget, kKei4, kKei3, kKei2, kKei1}) SetStatusBarControlVisible(name, shown);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// Hiding covers the four ruled-line gadgets and leaves "Zudozu" alone. Showing fills them from the
// stored dialog values, read anew here, so a change made through the dialog is picked up as well
// as one made by a click.
void RefreshRuredKeiGadgets(std::int32_t on) {
  if (on != 1) {
    for (const char16_t* name : {kKei4, kKei3, kKei2, kKei1}) static_cast<void>(HideStatusBarControlChecked(name));
    return;
  }
  SetStatusControlText(kKei1, kKeisenCaption);
  MacroValue dialog;
  ReadKeisenSettings(dialog);
  CallGlobalFunction(u"DisplayMode2", nullptr,
                     {MacroCallArg::Text(kKei2), MacroCallArg::Long(KeisenValue(dialog, kElementStyle)),
                      MacroCallArg::Long(KeisenValue(dialog, kElementColour))});
  SetStatusControlText(kKei3, KeisenValue(dialog, kElementSpacing) == 1 ? u"通常" : u"行間");
  SetStatusControlText(kKei4, KeisenValue(dialog, kElementWidth) == 1 ? u"半角" : u"全角");
}

void RuredSizeGadgetClick() {
  MacroObjectRef windowRef;
  if (KeisenBeingDrawn(TakeGlobalObject(kHostWindow, windowRef))) return BeepDefault();
  ShiftRuredInputSize(1);
}

// While a ruled line is being drawn a click just beeps, so the settings cannot change under the
// line. "ZudozuKei_2" runs the line selection command, the next two toggle their setting, and
// "ZudozuKei_1", a plain caption, matches no branch.
void RuredKeiGadgetClick(const std::u16string& name) {
  MacroObjectRef windowRef;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
  if (!IsHostObjectPresent(window, kKeisenDrawing)) return;
  if (KeisenBeingDrawn(window)) return BeepDefault();
  if (name == kKei2) {
    RunCommandIfEnabled(kLineSelectCommand, 1);
  } else if (name == kKei3) {
    ToggleRuredKeiSetting(kElementSpacing);
  } else if (name == kKei4) {
    ToggleRuredKeiSetting(kElementWidth);
  }
}

std::int32_t SavedScreenType() { return gSavedScreenType; }

// Until this has run, neither the macro names nor the shell slots lead to the mode, so it has to
// come before either is used.
void BindCompatModeFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTECHANGEBUNGOMODE", &ExecuteChangeBungoMode));
  static_cast<void>(BindLibraryFunction(u"XOVREFRESHZUDOZUKEISENGADGET", &RefreshZudozuKeisenGadget));
  static_cast<void>(BindLibraryFunction(u"EXECUTEXPRINTIMAGE", &ExecuteXPrintImage));
  ShellServiceSlots& s = ShellServices();
  s.applySavedRuredMode = &ApplyStoredRuredState;
  s.refreshRuredGadgets = &RefreshRuredGadgets;
  // The character-scale event shows and hides the ruled-line gadgets.
  HostEventServices().showRuredKeisenGadgets = &RefreshRuredKeiGadgets;
}

void ResetCompatModeForTests() { gSavedScreenType = 0; }

}  // namespace mavo::mavolib
