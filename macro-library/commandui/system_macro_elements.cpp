/*
 * Fetches one element of the current system project by its code and passes what its Get method
 * answers to the macro collection of the given control.
 */
#include "macro-library/commandui/system_macro_elements.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

void ReadSystemMacrosInto(IUvraObject* control, const char16_t* code) {
  MacroObjectRef application, projects, system, element, macros;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* current = GetObjectProperty(GetObjectProperty(application.Get(), u"Projects", projects), u"SystemCurrent", system);
  IUvraObject* found = GetObjectProperty(current, u"Elements", element, {MacroCallArg::Text(code)});
  MacroValue contents;
  // Get answers with a value, so the object has to be taken out of it before it can be ReadFrom's
  // argument; source holds it during that call.
  static_cast<void>(CallMethodByName(found, u"Get", &contents));
  MacroObjectRef source;
  static_cast<void>(CallMethodByName(GetObjectProperty(control, u"Macros", macros), u"ReadFrom", nullptr,
                                     {MacroCallArg::Object(TakeObject(contents, source))}));
}

}  // namespace mavo::mavolib
