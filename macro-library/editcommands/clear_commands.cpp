#include "macro-library/editcommands/clear_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kClearDialog[] = u"消去";
constexpr char16_t kTargetControl[] = u"FUNC2_1";
constexpr char16_t kOpenClearDialog[] = u"OpenClearDialog";
constexpr std::int32_t kCutKeyMode = 529;
constexpr std::int32_t kClearKeyMode = 530;
constexpr std::int32_t kRecordCut = 1223;
constexpr std::int32_t kRecordClear = 1216;
constexpr std::int32_t kLumpSameChange = 2;

constexpr std::array<const char16_t*, 4> kTargetNames{u"全部", u"文字", u"罫線", u"作図"};

const char16_t* TargetName(std::int32_t target) {
  return target >= 1 && target <= 4 ? kTargetNames[static_cast<std::size_t>(target - 1)] : u"";
}

void MakeClearData(MacroValue& data) {
  data.Reset();
  data.MakeArray();
  MacroValue name;
  const MacroStringRef text(kClearDialog);
  name.SetString(text);
  automation::MacroArray::SetByIndex(data, 1, name);
}

// Value 1 of the kept "消去" data (0 when there is none).
std::int32_t KeptTarget() {
  MacroValue request, data;
  MakeClearData(request);
  CallGlobalFunction(u"GetDialogData", &data, {MacroCallArg::Array(&request)});
  if (data.Type() != platform::kMacroArray) return 0;
  const platform::MacroValueRecord* values = platform::MacroArrayFindIndex(data, 2);
  if (!values || platform::MacroTypeOf(values->tag) != platform::kMacroArray) return 0;
  const platform::MacroValueRecord* first = platform::MacroArrayFindIndex(*values, 1);
  return first ? static_cast<const MacroValue*>(first)->ToLong() : 0;
}

void StoreTarget(std::int32_t target) {
  MacroValue data, values;
  MakeClearData(data);
  MakeLongArray(values, {target});
  automation::MacroArray::SetByIndex(data, 2, values);
  StoreDialogData(data);
}


void DeleteAllFunction(MacroArgList& args, MacroValue&) { CutDesignatedRanges(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }
void ClearAllFunction(MacroArgList& args, MacroValue&) { ClearDesignatedRange(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }

void OpenClearDialogFunction(MacroArgList&, MacroValue&) {
  if (CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(kClearDialog), MacroCallArg::Empty()}) == 0) ShowClearTarget();
}

}  // namespace

void CutDesignatedRanges(const std::u16string& command, std::int32_t unit) {
  bool designated = false;
  try {
    GetCommandGuidance(command.c_str());
    if (CountSelection() < 1) static_cast<void>(SetKeyMode(kCutKeyMode));
    MacroValue units;
    MakeLongArray(units, {1, 2, 3, 4, 5});
    designated = true;
    const std::int32_t answer = CallPluralRange({MacroCallArg::Long(unit), MacroCallArg::Reference(&units), MacroCallArg::Long(0),
                                                 MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(1),
                                                 MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty()});
    if (answer == 1) {
      BusyWork busy;
      std::int32_t code = 0;
      {
        LumpedRanges lump(EditorLong(EditorObject::kRanges, u"Count"), kLumpSameChange);
        code = EditorCallLong(EditorObject::kRanges, u"Cut");
      }
      if (code != 0) static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty()));
      RecordWithLongs(kRecordCut);
    }
    RestoreRangesAfterCommand(1);
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // The undo group the designation opened closes and the ranges go as
    // after a finished cut, so that the document is not left mid-command.
    if (designated) {
      try {
        RestoreRangesAfterCommand(1);
      } catch (const platform::MacroRuntimeError&) {
      }
    }
    Quietly([] { ShowGuidancePanel(); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

void ClearDesignatedRange(const std::u16string& command, std::int32_t target) {
  try {
    GetCommandGuidance(command.c_str());
    if (target != 0) StoreTarget(target);
    std::int32_t first = 0;
    if (CountSelection() < 1) {
      ShowClearTarget();
      static_cast<void>(SetKeyMode(kClearKeyMode));
      first = 1;
    }
    MacroValue units;
    MakeLongArray(units, {5});
    const std::int32_t answer = CallPluralRange({MacroCallArg::Long(5), MacroCallArg::Reference(&units), MacroCallArg::Long(0),
                                                 MacroCallArg::Long(0), MacroCallArg::Long(first), MacroCallArg::Long(1),
                                                 MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty()});
    const std::int32_t kept = KeptTarget();
    if (answer == 1) {
      BusyWork busy;
      MacroObjectRef range;
      MacroValue firstRange;
      // The collection's default member is its Item.
      EditorCall(EditorObject::kRanges, u"Item", &firstRange, {MacroCallArg::Long(1)});
      MacroValue code;
      static_cast<void>(CallMethodByName(TakeObject(firstRange, range), u"Clear", &code, {MacroCallArg::Long(kept)}));
      if (code.ToLong() != 0) {
        static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code.ToLong()), MacroValue::SharedEmpty()));
      }
      RecordWithLongs(kRecordClear, {kept});
    }
    RestoreRangesAfterCommand(1);
    RefreshStatusAfterCommand();
    StoreGuidanceText(u"");
    static_cast<void>(HideStatusBarControlChecked(kTargetControl));
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { ShowGuidancePanel(); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

void ShowClearTarget() {
  StoreGuidanceText(u"");
  static_cast<void>(HideStatusBarControlChecked(kTargetControl));
  const char16_t* name = TargetName(KeptTarget());
  StoreGuidanceText(kOpenClearDialog);
  SetStatusControlText(kTargetControl, name);
}

void BindClearCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVTLDELETEALL", &DeleteAllFunction));
  static_cast<void>(BindLibraryFunction(u"CLEARALL", &ClearAllFunction));
  static_cast<void>(BindLibraryFunction(u"OPENCLEARDIALOG", &OpenClearDialogFunction));
}

}  // namespace mavo::mavolib
