/*
 * Decides whether a tool button may act and runs the decoration buttons. A button is known by its
 * Name, which the host's status object turns into a command number; the decoration table then maps
 * that number to the command really run, and the status object says whether it is enabled. The
 * request functions bound at the end answer true to refuse a press, not to allow it. The status
 * object is fetched anew for each request.
 */
#include "macro-library/commandui/query_flags.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/beep.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

// The status object's code for a command given by its command name.
constexpr std::int32_t kByCommandName = 2;

// command is the number the button's name gives and the key of the search. runs is the command
// carried out in its place, recorded and form are handed out for recording, and position is the
// style index.
struct DecorationRow {
  std::int32_t command, runs, recorded, form, position;
};

constexpr DecorationRow kDecorations[] = {
    {588, 241, 828, 3, 3},  {589, 242, 614, 3, 5},  {590, 243, 1721, 3, 4}, {591, 244, 794, 3, 6},
    {592, 245, 815, 4, 7},  {593, 246, 606, 3, 11}, {594, 247, 813, 2, 8},  {595, 248, 819, 2, 9},
    {596, 249, 821, 5, 10}, {597, 250, 798, 2, 1},  {598, 251, 612, 2, 12},
};

// Null for a command that is no decoration; the callers take that as a normal case.
const DecorationRow* DecorationOf(std::int32_t command) {
  for (const DecorationRow& row : kDecorations) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

// The status object's command number of the button's name; 0 without one.
std::int32_t CommandOfButton(IUvraObject* status, IUvraObject* button) {
  const std::u16string name = GetText(button, u"Name");
  MacroValue id;
  static_cast<void>(CallMethodByName(status, u"GetCommandID", &id, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
  return id.Type() == kMacroEmpty ? 0 : id.ToLong();
}

// Whether the command is enabled; a status that does not answer says no.
bool IsEnabled(IUvraObject* status, std::int32_t command) {
  MacroValue state;
  static_cast<void>(CallMethodByName(status, u"GetGrayoutStatus", &state, {MacroCallArg::Long(command), MacroCallArg::Long(3)}));
  return state.Type() != kMacroEmpty && state.ToBool();
}

// The pointer is borrowed from holder, which must live as long as the button is used.
IUvraObject* ButtonArg(MacroArgList& args, MacroObjectRef& holder) { return TakeObject(ResolvedValue(*args.GetArg(0)), holder); }

// Beeps only on a refusal. The result is emptied before the flag is set, so nothing the caller
// left in it remains.
void Answer(MacroValue& result, bool refuse) {
  if (refuse) MessageBeep(0);
  result.Reset();
  result.SetBool(refuse ? 1 : 0);
}

void RequestWbtnFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef buttonHolder, statusHolder;
  IUvraObject* button = ButtonArg(args, buttonHolder);
  const std::int32_t kind = args.GetArg(1)->ToLong();
  // Refusal is the starting point: a missing button or a kind other than 1 and 2 is refused
  // without asking the status object.
  bool refuse = true;
  if ((kind == 1 || kind == 2) && button) {
    IUvraObject* status = RequireHostObject(kHostMavoStatus, statusHolder);
    const std::int32_t n = CommandOfButton(status, button);
    // Kind 1 tests the button's own command, kind 2 the one it is mapped to. A button with command
    // 588 is tested as 588 for kind 1 and as 241 for kind 2.
    refuse = !IsEnabled(status, kind == 1 ? n : MapDecorationCommand(n));
  }
  Answer(result, refuse);
}

// The hyperlink buttons: refused while greyed, the first also for the
// balloon icons; CancelPush takes the answer.
void FinishHyperlinkRequest(IUvraObject* button, bool refuse, MacroValue& result) {
  // The same flag goes to the button and to the macro's result, so the two can't disagree. Without
  // a button only the result is set.
  if (button) static_cast<void>(PutPropertyByName(button, u"CancelPush", {MacroCallArg::Bool(refuse)}));
  Answer(result, refuse);
}

void RequestHyperlink1Function(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* button = ButtonArg(args, holder);
  // The null test must stay first, since the greyed test reads the button's name.
  bool refuse = !button || IsHyperlinkButtonGreyed(button);
  if (!refuse) {
    const std::u16string icon = GetText(button, u"IconName");
    refuse = icon == u"BAL" || icon == u"BAJ";
  }
  FinishHyperlinkRequest(button, refuse, result);
}

// The second button moves through the history: refused too while the
// window's browse context has no step to move to.
void RequestHyperlink2Function(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* button = ButtonArg(args, holder);
  bool refuse = !button || IsHyperlinkButtonGreyed(button);
  // The browse context is asked for only when the button isn't refused already; 0 means there is
  // none and refuses too.
  const auto context = static_cast<std::uint32_t>(refuse ? 0 : GetBrowseContext());
  refuse = refuse || context == 0;
  if (!refuse) {
    const std::int32_t list = NavigateListOf(context);
    std::u16string name, title;
    GetCurrentDocumentNameAndTitle(name, title);
    std::int32_t count = 0;
    static_cast<void>(EntryCountOf(list, count));
    // The context must be live, the current document must be its current link target, and the list
    // needs at least two entries, as a single one leaves nowhere to move. count starts at 0, so a
    // lookup that fills in nothing also refuses.
    refuse = !IsLiveBrowseContext(context) || !IsCurrentLinkTarget(context, name, std::nullopt, title) || count <= 1;
  }
  FinishHyperlinkRequest(button, refuse, result);
}

}  // namespace

// 588 gives 241, while a number outside the table comes back unchanged, so any command can be
// passed through.
std::int32_t MapDecorationCommand(std::int32_t command) {
  const DecorationRow* row = DecorationOf(command);
  return row ? row->runs : command;
}

// Both outputs keep their values for a command outside the table, so the caller must set them
// beforehand.
void GetDecorationRecordInfo(std::int32_t command, std::int32_t& recorded, std::int32_t& form) {
  if (const DecorationRow* row = DecorationOf(command)) {
    recorded = row->recorded;
    form = row->form;
  }
}

void GetDecorationStyleIndex(std::int32_t command, std::int32_t& position) {
  // position is likewise left alone when the command has no row.
  if (const DecorationRow* row = DecorationOf(command)) position = row->position;
}

void RunDecorationButton(IUvraObject* control) {
  MacroObjectRef holder;
  IUvraObject* status = RequireHostObject(kHostMavoStatus, holder);
  const std::int32_t n = CommandOfButton(status, control);
  MacroValue name;
  // The number is mapped before its name is asked for: a button of command 588 runs under the name
  // the status object has for 241.
  static_cast<void>(CallMethodByName(status, u"GetName", &name,
                                     {MacroCallArg::Long(MapDecorationCommand(n)), MacroCallArg::Long(kByCommandName)}));
  const std::u16string command = ValueText(name);
  RunCommandIfEnabled(command.c_str(), kByCommandName);
}

void RunDecorationDialog(IUvraObject* control) {
  MacroObjectRef holder;
  const std::int32_t n = CommandOfButton(RequireHostObject(kHostMavoStatus, holder), control);
  // The shell service gets the button's own number, not the mapped one: 588 is passed as 588.
  CallShellService(ShellServices().runDecorationCommand, n);
}

bool IsHyperlinkButtonGreyed(IUvraObject* button) {
  MacroObjectRef holder;
  IUvraObject* status = RequireHostObject(kHostMavoStatus, holder);
  // A status object that gives no answer counts as not enabled, so the button is then taken as
  // greyed.
  return !IsEnabled(status, CommandOfButton(status, button));
}

void BindQueryFlagFunctions() {
  static_cast<void>(BindLibraryFunction(u"CANCELFUNCTIONMODEEX", [](MacroArgList&, MacroValue&) {
    CancelFunctionModeForClose();
  }));
  static_cast<void>(BindLibraryFunction(u"TBX_ONREQEXEWBTN", &RequestWbtnFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_ONREQEXEHLINKBTN1", &RequestHyperlink1Function));
  static_cast<void>(BindLibraryFunction(u"TBX_ONREQEXEHLINKBTN2", &RequestHyperlink2Function));
}

}  // namespace mavo::mavolib
