/*
 * Quiets the window while a menu is open and restores it afterwards: two status bar controls, the
 * function key bar and the caret are hidden, and the host's grayout cache mode is on for that
 * time. EnterMenuLoop and ExitMenuLoop work as a pair, joined by the remembered function key
 * setting and by one begun and ended operation. What comes back on leaving depends on the function
 * mode at that moment, which may differ from the one on entry.
 */
#include "macro-library/appshell/menu_loop.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStatusBar[] = u"StatusBar";
constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kGrayoutCacheMode[] = u"GrayoutCacheMode";
constexpr char16_t kCursor[] = u"Cursor";
constexpr const char16_t* kQuietControls[] = {u"ComHistory", u"Guidance"};

// The setting as the last EnterMenuLoop found it. Leaving does not clear it, so
// MenuLoopFunctionKeyShown still answers it afterwards.
std::int32_t gFunctionKeyShown = 0;

// A control that is not there, or a bar that fails, leaves the rest going.
void ShowStatusControls(bool visible) {
  for (const char16_t* name : kQuietControls) {
    // The try stands inside the loop, so a failure with ComHistory does not keep Guidance from its
    // turn.
    try {
      MacroObjectRef application, bar, control;
      MacroValue got;
      application.Attach(GetApplicationObject(), false);
      IUvraObject* status = GetObjectProperty(application.Get(), kStatusBar, bar);
      if (!GetPropertyByName(status, kControls, got, {MacroCallArg::Text(name)})) continue;
      PutBoolMember(TakeObject(got, control), kVisible, visible);
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
    }
  }
}

// Unlike the two helpers around it this one catches nothing, so an error reaches the caller.
void PutGrayoutCacheMode(bool on) {
  MacroObjectRef status;
  PutBoolMember(TakeGlobalObject(kHostMavoStatus, status), kGrayoutCacheMode, on);
}

void ShowCaret(bool visible) {
  try {
    MacroObjectRef cursor;
    PutBoolMember(TakeGlobalObject(kCursor, cursor), kVisible, visible);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void EnterMenuLoopFunction(MacroArgList&, MacroValue&) { EnterMenuLoop(); }
void ExitMenuLoopFunction(MacroArgList&, MacroValue&) { ExitMenuLoop(); }

}  // namespace

std::int32_t MenuLoopFunctionKeyShown() { return gFunctionKeyShown; }

void EnterMenuLoop() {
  ShowStatusControls(false);
  gFunctionKeyShown = DisplayFunctionKeySetting();
  if (gFunctionKeyShown != 0) HideFunctionKeyBar();
  BeginOperation();
  if (HostWindowCount() > 0) ShowCaret(false);
  PutGrayoutCacheMode(true);
}

void ExitMenuLoop() {
  PutGrayoutCacheMode(false);
  ShowStatusControls(true);
  const std::int32_t mode = GetFunctionMode();
  // A bar that was off on entry stays off; one that was hidden comes back unless the mode is now
  // kFunctionModeSummarize.
  if (gFunctionKeyShown != 0 && mode != kFunctionModeSummarize) ShowFunctionKeyBar(0);
  EndOperation();
  if (HostWindowCount() > 0 && mode != kFunctionModeFigure) ShowCaret(true);
  if (mode == kFunctionModeEdit) CallShellService(ShellServices().showPresentStyle, 1, 1, 1);
}

void BindMenuLoopFunctions() {
  static_cast<void>(BindLibraryFunction(u"EVENT_ENTERMENULOOP", &EnterMenuLoopFunction));
  static_cast<void>(BindLibraryFunction(u"EVENT_EXITMENULOOP", &ExitMenuLoopFunction));
}

}  // namespace mavo::mavolib
