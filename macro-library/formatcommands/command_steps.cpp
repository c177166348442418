/*
 * Fetches a designated range, ends the host's input wait and closes a failed command, each through
 * calls by name on the editor or application object.
 */
#include "macro-library/formatcommands/command_steps.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

// The returned pointer goes with holder, which the caller must keep alive while using the range.
IUvraObject* DesignatedRange(std::int32_t i, MacroObjectRef& holder) {
  MacroValue item;
  EditorCall(EditorObject::kRanges, u"Item", &item, {MacroCallArg::Long(i)});
  return TakeObject(item, holder);
}

void DispelWorkPlace() {
  MacroObjectRef application, place;
  application.Attach(GetApplicationObject(), false);
  // Without a work place there is no wait to end, and the call is skipped.
  if (IUvraObject* p = GetObjectProperty(application.Get(), u"WorkPlace", place)) {
    static_cast<void>(CallMethodByName(p, u"Dispel", nullptr));
  }
}

void ShowCommandFailure() {
  platform::MacroClearLastError();
  static_cast<void>(ShowWindowLastError());
  platform::MacroClearLastError();
  // Runs last and quietly: the message has been shown by then, and a failing refresh must not
  // raise out of a caller's handler.
  Quietly([] { RefreshStatusAfterCommand(); });
}

}  // namespace mavo::mavolib
