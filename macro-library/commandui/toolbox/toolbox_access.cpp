/*
 * Wraps the by-name member calls that tool-box code makes on bars and controls. The lookups leave
 * the object they find in the caller's holder, so the pointer they return is to be used while that
 * holder lives. The setters discard the call's answer.
 */
#include "macro-library/commandui/toolbox/toolbox_access.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

IUvraObject* ToolBarByName(IUvraObject* bars, std::u16string_view name, MacroObjectRef& holder) {
  // Copied because a string_view need not end in a null, while the call takes c_str().
  const std::u16string text(name);
  MacroValue bar;
  static_cast<void>(CallMethodByName(bars, u"Item", &bar, {MacroCallArg::Text(text.c_str())}));
  return TakeObject(bar, holder);
}

IUvraObject* ToolBarAt(IUvraObject* bars, std::int32_t i, MacroObjectRef& holder) {
  MacroValue bar;
  static_cast<void>(CallMethodByName(bars, u"Item", &bar, {MacroCallArg::Long(i)}));
  return TakeObject(bar, holder);
}

IUvraObject* DemandAddToolBarObject(IUvraObject* bars, std::u16string_view name, std::int32_t number,
                                    MacroObjectRef& holder) {
  const std::u16string text(name);
  MacroValue made;
  static_cast<void>(
      CallMethodByName(bars, u"DemandAdd", &made, {MacroCallArg::Text(text.c_str()), MacroCallArg::Long(number)}));
  return TakeObject(made, holder);
}

// Null bars count as none, so a loop from 1 to the count does not run.
std::int32_t ToolBarCount(IUvraObject* bars) { return bars ? GetLongProperty(bars, u"Count") : 0; }

void PutBool(IUvraObject* object, const char16_t* name, bool value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Bool(value)}));
}

IUvraObject* ControlArgument(automation::MacroArgList& args, std::uint32_t i, automation::MacroObjectRef& holder) {
  // The count is tested before GetArg; i is zero-based, so with two arguments i = 2 gives null.
  return args.GetCount() > i ? ArgumentObject(*args.GetArg(i), holder) : nullptr;
}

void SetToolHint(IUvraObject* control, const std::u16string& name) {
  automation::MacroObjectRef status;
  automation::MacroValue hint;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetToolHint", &hint,
                                     {MacroCallArg::Text(name.c_str())}));
  // Kept in a local so that the pointer from c_str() stays valid through the property call.
  const std::u16string text = ValueText(hint);
  static_cast<void>(PutPropertyByName(control, u"HintText", {MacroCallArg::Text(text.c_str())}));
}

void PutObject(IUvraObject* object, const char16_t* name, IUvraObject* value) {
  static_cast<void>(PutPropertyRefByName(object, name, {MacroCallArg::Object(value)}));
}

}  // namespace mavo::mavolib
