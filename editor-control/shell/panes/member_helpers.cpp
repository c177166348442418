/*
 * Converts between macro values and the plain types the pane members work with, keeping no state
 * of its own.
 */
#include "editor-control/shell/panes/member_helpers.h"

#include "editor-control/shell/automation/automation_target.h"
#include "editor-control/shell/automation/macro_arg_list.h"
#include "editor-control/shell/automation/macro_string_ref.h"
#include "editor-control/shell/automation/macro_value.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo::panes {

using automation::MacroValue;

const MacroValue& LastArg(const automation::MacroArgList& args) {
  // An empty list yields the shared empty value, so callers can convert the result without
  // checking the count.
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

void SetText(MacroValue& result, const std::u16string& text) {
  automation::MacroStringRef s(text.c_str());
  result.SetString(s);
}

std::u16string ArgText(const MacroValue& value) {
  automation::MacroStringRef text;
  value.ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

std::int32_t IndexArg(const MacroValue& value) {
  switch (value.Type()) {
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong: return value.ToLong();
    // Text is not converted: the string "2" gives -1, while a long 2 gives 2.
    default: return -1;
  }
}

void SetObjectResult(MacroValue& result, automation::CAutomationTarget& object) {
  // This added reference is the one handed over to the result; without it the result would later
  // drop a reference it never took.
  object.GetDispatch()->AddRef();
  result.SetObject(object.GetDispatch(), automation::kObjectHandOver);
}

}  // namespace mavo::ovmavo::panes
