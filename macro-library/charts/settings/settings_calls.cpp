/*
 * Small helpers for by-name access to objects, which follow references before they copy or test a
 * value and turn a missing object into a raised error.
 */
#include "macro-library/charts/settings/settings_calls.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;

void PutStoredValue(IUvraObject* object, const char* name, const MacroValueRecord& value) {
  MacroArgList list(1);
  platform::MacroCopyValue(*list.Slot(0), Dereferenced(value));
  static_cast<void>(PutPropertyByNameA(object, name, list));
}

void PutStoredValueAt(IUvraObject* object, const char* name, std::int32_t index, const MacroValueRecord& value) {
  MacroArgList list(2);
  // The index comes first and the value last, as in any indexed property put.
  list.Slot(0)->SetLong(index);
  platform::MacroCopyValue(*list.Slot(1), Dereferenced(value));
  static_cast<void>(PutPropertyByNameA(object, name, list));
}

IUvraObject* RequiredObject(IUvraObject* object, const char16_t* name, automation::MacroObjectRef& holder,
                            MacroCallArgs args) {
  // A null owner raises as well, so lookups can be chained without a test between them.
  if (!object) RaiseNotAvailable();
  IUvraObject* got = GetObjectProperty(object, name, holder, args);
  if (!got) RaiseNotAvailable();
  return got;
}

bool HoldsObject(const MacroValueRecord& value) {
  const MacroValueRecord& v = Dereferenced(value);
  // Nothing has the object type too, so the type alone does not decide; the pointer is compared as
  // well.
  return platform::MacroTypeOf(v.tag) == platform::kMacroObject && v.payload.object &&
         v.payload.object != platform::MacroNothing();
}

}  // namespace mavo::mavolib
