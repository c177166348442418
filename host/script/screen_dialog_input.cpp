/*
 * Adds the script methods that read or replace the input-method context of a dialog's control and
 * list the tab stops of its list.
 */
#include "host/script/screen_dialog_input.h"

#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "platform/ime/ime_library.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"

namespace mavo::host {

using namespace platform;

void AddDialogInputMembers(HostObject& dialog, std::function<HWND(const MacroValueRecord&)> control) {
  dialog.AddMethod(u"InputContext", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    const HIMC context = ImeGetContext(c);
    // The context is released at once, since the script gets its handle only as a number to
    // compare, with 0 for none.
    if (context) ImeReleaseContext(c, context);
    SetHostLong(r, static_cast<std::int32_t>(context));
  });
  dialog.AddMethod(u"GiveInputContext", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const HWND c = control(HostArg(args, 0));
    const HIMC context = ImeCreateContext();
    // The new context takes the place of the one the control had, so InputContext on the same id
    // can then be compared with this answer.
    static_cast<void>(ImeAssociateContext(c, context));
    SetHostLong(r, static_cast<std::int32_t>(context));
  });
  dialog.AddMethod(u"TabStops", [control](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    std::string text;
    for (const std::int32_t stop : ListTabStops(control(HostArg(args, 0)))) {
      if (!text.empty()) text += ' ';
      text += std::to_string(stop);
    }
    SetHostText(r, Utf8ToUtf16(text));
  });
}

}  // namespace mavo::host
