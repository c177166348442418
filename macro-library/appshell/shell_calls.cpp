#include "macro-library/appshell/shell_calls.h"

#include "macro-library/appshell/host_objects.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

void PutLongMember(IUvraObject* object, const char16_t* name, std::int32_t value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Long(value)}));
}

void PutBoolMember(IUvraObject* object, const char16_t* name, bool value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Bool(value)}));
}

std::int32_t HostWindowCount() {
  automation::MacroObjectRef windows;
  return GetLongProperty(TakeGlobalObject(kHostWindows, windows), u"Count");
}

std::int32_t ActiveDocumentPassedTime() {
  automation::MacroObjectRef document;
  return GetLongProperty(TakeGlobalObject(kHostDocument, document), u"PassedTime");
}

}  // namespace mavo::mavolib
