/*
 * Walks by property name from the application to its status bar and on to one named control, then
 * sets that control's caption and hides it.
 */
#include "macro-library/commandui/status_guidance.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;

namespace {
constexpr char16_t kStatusBar[] = u"StatusBar";
constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kMenuHelp[] = u"OV_MENU_HELP";
}  // namespace

void ClearMenuHelp() {
  // The holders are declared out here so that they outlive both puts below, since control is only
  // a plain pointer.
  MacroObjectRef application, bar, help;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* control =
      GetObjectProperty(GetObjectProperty(application.Get(), kStatusBar, bar), kControls, help, {MacroCallArg::Text(kMenuHelp)});
  // A text of one NUL, which a terminated text cannot carry.
  MacroStringRef nul;
  nul.AssignChar(u'\0');
  // The caption goes through an argument list because its text is a counted string object, not a
  // terminated literal.
  automation::MacroArgList caption(1);
  caption.Slot(0)->SetString(nul);
  static_cast<void>(PutPropertyByNameA(control, "Caption", caption));
  static_cast<void>(PutPropertyByName(control, u"Visible", {MacroCallArg::Bool(false)}));
}

}  // namespace mavo::mavolib
