/*
 * Switches the application and its editor windows between normal and full-screen display, and
 * stores the application's placement. SetFullScreen returns early when the application's flag
 * already matches; otherwise it holds back redrawing, changes each window, treats the bars and
 * sets the application's flag. The full-screen bar list links the two directions: leaving reads it
 * to show the bars by name and then clears it. SaveAppState can also be run by itself from a macro
 * and hands the placement to whichever function is bound under the setter's name.
 */
#include "macro-library/appshell/full_screen.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kDisplayFullScreen[] = u"DisplayFullScreen";
constexpr char16_t kAutoRedraw[] = u"AutoRedraw";
constexpr char16_t kWindowState[] = u"WindowState";
constexpr char16_t kToolBars[] = u"ToolBars";
constexpr char16_t kStatusBar[] = u"StatusBar";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kEnabled[] = u"Enabled";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kAppStateSetter[] = u"SETREGAPPSTATE";
constexpr std::int32_t kNormalWindowState = 1;

// The placement's names, in the order they are written.
constexpr const char16_t* kPlacement[] = {u"WindowState", u"Left", u"Top", u"Width", u"Height"};

void ShowStatusBar(IUvraObject* application, bool visible) {
  MacroValue bar;
  static_cast<void>(CallMethodByName(application, kStatusBar, &bar));
  MacroObjectRef holder;
  PutBoolMember(TakeObject(bar, holder), kVisible, visible);
}

void ShowBarsAgain(IUvraObject* toolBars) {
  const platform::MacroValueRecord& list = FullScreenBarList();
  // A list that is not an array counts as having no elements, so leaving full screen then shows no
  // tool bar again.
  const std::int32_t count = platform::MacroTypeOf(list.tag) == platform::kMacroArray ? static_cast<std::int32_t>(platform::MacroArrayCount(list)) : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue element;
    static_cast<void>(GetArrayElement(list, element, {MacroCallArg::Long(i)}));
    const std::u16string name = ValueText(element);
    ForEachHostItem(toolBars, [&](IUvraObject* bar) {
      // Returning true goes on to the next bar. The walk does not stop at a match either, so two
      // bars of one name are both shown, and a listed name that no bar has is passed over.
      if (GetTextProperty(bar, kName) != name) return true;
      PutBoolMember(bar, kVisible, true);
      PutBoolMember(bar, kEnabled, true);
      return true;
    });
  }
}

void SaveAppStateFunction(MacroArgList&, MacroValue&) { SaveAppState(); }

}  // namespace

bool IsAppFullScreen() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return GetBoolProperty(application.Get(), kDisplayFullScreen);
}

void SaveAppState() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  MacroValue values;
  values.MakeArray();
  for (const char16_t* name : kPlacement) {
    MacroValue v;
    static_cast<void>(GetPropertyByName(application.Get(), name, v));
    // Each value is stored under its property name, so the receiver finds "Left" by key and does
    // not depend on the order of kPlacement.
    automation::MacroArray::SetByKey(values, name, v);
  }
  // The setter is looked up by name at the time of the call. If nothing is bound there, this
  // raises after the placement was read but before anything was stored.
  const LibraryFunction store = BoundLibraryFunction(kAppStateSetter);
  if (!store) RaiseNotDone();
  MacroArgList args(2);
  // Slot 1 alone is filled with the array; the other slot stays as the list's constructor left it.
  platform::MacroCopyValue(*args.Slot(1), values);
  MacroValue ignored;
  store(args, ignored);
}

void SetFullScreen(bool on) {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* app = application.Get();
  // Without this return a second call with true would save the placement and hide the bars again
  // on a display that is already full screen.
  if (GetBoolProperty(app, kDisplayFullScreen) == on) return;
  MacroObjectRef windowsRef, windowRef, toolBarsRef;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsRef);
  IUvraObject* window = nullptr;
  // A current window is optional. A raised error, or an object without a caption to ask for,
  // leaves window null, and the redraw steps are skipped while the rest still runs.
  try {
    window = TakeGlobalObject(kHostWindow, windowRef);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  if (!IsHostObjectPresent(window, kCaption)) window = nullptr;
  // The tool bars come with the command user interface's host objects.
  IUvraObject* toolBars = GetObjectProperty(app, kToolBars, toolBarsRef);
  // This check comes before the first property is written, so raising here leaves the display as
  // it was.
  if (!toolBars) RaiseNotDone();
  bool redrew = true;
  if (window) {
    static_cast<void>(PutPropertyByName(window, kWindowState, {MacroCallArg::Long(kNormalWindowState)}));
    // The earlier redraw setting is read before it is switched off, because the end of the
    // function has to restore it.
    redrew = GetBoolProperty(window, kAutoRedraw);
    PutBoolMember(window, kAutoRedraw, false);
    // The null rectangle marks the whole client area for painting, and false leaves its background
    // unerased.
    if (const platform::HWND main = HostMainWindow()) static_cast<void>(platform::InvalidateRect(main, nullptr, false));
  }
  ForEachHostItem(windows, [&](IUvraObject* w) {
    PutBoolMember(w, kDisplayFullScreen, on);
    return true;
  });
  if (on) {
    // The placement is saved while the application's own flag is still off, and before the bars
    // are hidden.
    SaveAppState();
    HideVisibleToolBars(1);
    ShowStatusBar(app, false);
  } else {
    // The list has to be read before it is cleared, since it holds the names of the bars to show.
    ShowBarsAgain(toolBars);
    ClearFullScreenBarList();
    ShowStatusBar(app, true);
  }
  // The flag is written after the bars. If an earlier step raises, it keeps its old value, so a
  // repeated call with the same argument is not turned away by the early return.
  PutBoolMember(app, kDisplayFullScreen, on);
  if (window) {
    // Redrawing is switched on even if it was off before: a window that began with false goes
    // through false, true and false again.
    PutBoolMember(window, kAutoRedraw, true);
    if (!redrew) PutBoolMember(window, kAutoRedraw, false);
  }
}

void BindFullScreenFunctions() { static_cast<void>(BindLibraryFunction(u"SAVEAPPSTATE", &SaveAppStateFunction)); }

}  // namespace mavo::mavolib
