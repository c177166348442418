/*
 * Opens a dialog through the host and merges its two ways of answering, the return value and the
 * "Result" entry of the options, into one end code and one array. The values array is input and
 * output at once: it goes in by reference, is emptied, and is refilled from the result.
 */
#include "macro-library/charts/chart_dialog_runner.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;

namespace {

bool IsArray(const platform::MacroValueRecord& v) { return platform::MacroTypeOf(v.tag) == platform::kMacroArray; }

// Zero for anything but an array, so contents can be tested without a type check first.
std::uint32_t CountOf(const platform::MacroValueRecord& v) { return IsArray(v) ? platform::MacroArrayCount(v) : 0; }

void MakeEmptyArray(platform::MacroValueRecord& v) {
  platform::MacroResetValue(v);
  static_cast<MacroValue&>(v).MakeArray();
}

}  // namespace

std::int32_t RunChartDialog(const char16_t* name, platform::MacroValueRecord& values, bool remember) {
  MacroValue options;
  options.MakeArray();
  SetArrayElement(options, MacroCallArg::Text(kChartProject), {MacroCallArg::Text(u"PROJECT")});
  if (!IsArray(values)) MakeEmptyArray(values);
  if (remember) {
    MacroValue caller, remembered;
    caller.MakeArray();
    SetArrayElement(caller, MacroCallArg::Text(name), {MacroCallArg::Long(1)});
    CallLibraryFunction(u"GETDIALOGDATA", remembered, {MacroCallArg::Array(&caller)});
    // With remember, the caller's own values are dropped even when nothing was remembered.
    MakeEmptyArray(values);
    if (IsArray(remembered)) {
      platform::MacroResetValue(values);
      platform::MacroCopyValue(values, remembered);
    }
  }
  MacroValue answer;
  // The values travel as the seventh argument; an empty array takes the short call instead.
  if (CountOf(values) > 0) {
    CallGlobalFunction(u"OpenDialog", &answer,
                       {MacroCallArg::Text(name), MacroCallArg::Reference(&options), MacroCallArg::Empty(),
                        MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                        MacroCallArg::Reference(&values)});
  } else {
    CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(name), MacroCallArg::Reference(&options)});
  }
  std::int32_t code = answer.ToLong();
  // Emptied before the result is read, so the input can't pass for an answer.
  MakeEmptyArray(values);
  MacroValue result;
  if (ArrayPathExists(options, {MacroCallArg::Text(u"Result")}) &&
      GetArrayElement(options, result, {MacroCallArg::Text(u"Result")}) && CountOf(result) > 0) {
    platform::MacroResetValue(values);
    platform::MacroCopyValue(values, result);
  }
  // Element 1 wins over the return value: an answer of 0 with 1 in element 1 gives 1.
  if (const platform::MacroValueRecord* first = IsArray(values) ? platform::MacroArrayFindIndex(values, 1) : nullptr) {
    code = static_cast<const MacroValue&>(*first).ToLong();
  }
  if (remember && CountOf(values) > 0) {
    // Replaces the end code, already read above, with the name that GETDIALOGDATA is asked for.
    SetArrayElement(values, MacroCallArg::Text(name), {MacroCallArg::Long(1)});
    StoreDialogData(values);
  }
  return code;
}

}  // namespace mavo::mavolib
