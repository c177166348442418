/*
 * Inserts columns at a position the user points at. RunColumnSetCommand settles the dialog values,
 * waits for the position and then calls ExecuteColumnSet by name with a copy of those values.
 * ExecuteColumnSet does the insertion and its recording inside one undo group. Its errors travel
 * back through that call to RunColumnSetCommand, which shows them and returns normally.
 */
#include "macro-library/formatcommands/column_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::int32_t kRecordColumnSet = 625;
constexpr std::int32_t kPointKeyMode = 704;
// The pointed position is tested for the column insertion.
constexpr std::int32_t kColumnPointCommand = 100;
constexpr std::int32_t kPointTaken = 1;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kDialogCancelled = 1;
constexpr char16_t kColumnSetRepeat[] = u"ColumnSet";

// The editor's release without a kind lets only the open range go; the
// designated ones go with the release of them all.
void ReleaseStandingRanges() {
  // AsSelectRange is read only when no range is designated; if it is false as well, there is
  // nothing to let go.
  if (EditorLong(EditorObject::kRanges, u"Count") <= 0 && !EditorBool(EditorObject::kCursor, u"AsSelectRange")) return;
  ReleaseRanges();
}

void ExecuteColumnSetFunction(MacroArgList& args, MacroValue&) { ExecuteColumnSet(*args.GetArg(0)); }
void ColumnSetFunction(MacroArgList& args, MacroValue&) {
  RunColumnSetCommand(ArgTextOrEmpty(args, 0), u"段組01", ArgLongOr(args, 1));
}
void ColumnSet2Function(MacroArgList& args, MacroValue&) {
  RunColumnSetCommand(ArgTextOrEmpty(args, 0), u"段組01_2", ArgLongOr(args, 1));
}

}  // namespace

// The index pair 2, 1 reaches the column count in the dialog data. A stored count of 3 calls
// InsertColumns with 3 and is recorded as 625 with 3. Recording follows the insertion, so a failed
// insertion leaves no statement.
void ExecuteColumnSet(const platform::MacroValueRecord& dialogData) {
  GroupUndo(true);
  MacroValue count;
  static_cast<void>(GetArrayElement(ResolvedValue(dialogData), count, {MacroCallArg::Long(2), MacroCallArg::Long(1)}));
  const std::int32_t columns = count.ToLong();
  try {
    static_cast<void>(EditorCallLong(EditorObject::kEdit, u"InsertColumns", {MacroCallArg::Long(columns)}));
    RecordWithLongs(kRecordColumnSet, {columns});
  } catch (const platform::MacroRuntimeError&) {
    // The error goes on to the caller; the group it opened must not stay
    // open over the user's next edits.
    Quietly([] { GroupUndo(false); });
    throw;
  }
  GroupUndo(false);
}

void RunColumnSetCommand(const std::u16string& commandName, const char16_t* dialogName, std::int32_t dialogSwitch) {
  try {
    GetCommandGuidance(commandName.c_str());
    ReleaseStandingRanges();
    // A switch other than 0 counts as a confirmed dialog, so the values stored last are used
    // without opening it.
    const std::int32_t answer = dialogSwitch != 0 ? kDialogConfirmed : OpenAttributeDialog(dialogName);
    if (answer == kDialogConfirmed) {
      StoreAttributeRepeatCommand(commandName, kColumnSetRepeat);
      MacroValue data;
      // Read before the pointing starts, so the insertion uses the values as they stood when the
      // dialog was settled.
      ReadAttributeDialogData(dialogName, data);
      static_cast<void>(SetKeyMode(kPointKeyMode));
      MacroValue point;
      CallLibraryFunction(u"XOVTLPOINTQQ", point,
                          {MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                           MacroCallArg::Long(kColumnPointCommand), MacroCallArg::Text(commandName.c_str())});
      // Any other answer inserts nothing; the command still goes on to the status refresh.
      if (point.ToLong() == kPointTaken) {
        MacroValue copy;
        platform::MacroCopyValue(copy, data);
        CallGlobalFunction(u"ExecuteColumnSet", nullptr, {MacroCallArg::Array(&copy)});
      }
    } else if (answer == kDialogCancelled) {
      // A cancelled dialog stores the command without a repeat name. An answer that is neither
      // confirmed nor cancelled leaves the repeat entry untouched.
      StoreAttributeRepeatCommand(commandName, nullptr);
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // Cleared once before the window's error is shown and once after, so that neither the caught
    // error nor one raised by the showing stays behind for the caller.
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
  }
}

void BindColumnCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTECOLUMNSET", &ExecuteColumnSetFunction));
  static_cast<void>(BindLibraryFunction(u"COLUMNSET", &ColumnSetFunction));
  static_cast<void>(BindLibraryFunction(u"COLUMNSET2", &ColumnSet2Function));
}

}  // namespace mavo::mavolib
