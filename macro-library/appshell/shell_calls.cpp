/*
 * Wraps calls made by member or function name so that the rest of the shell passes plain C++
 * values instead of building macro arguments itself. Functions that hand out an object pointer
 * also take a holder from the caller, and the object found goes into that holder. The settings
 * calls all pass through one two-slot argument list.
 */
#include "macro-library/appshell/shell_calls.h"

#include <algorithm>
#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

void PutLongMember(IUvraObject* object, const char16_t* name, std::int32_t value) {
  // The put's answer is dropped, so a caller learns of a failure only when the put raises.
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Long(value)}));
}

void PutBoolMember(IUvraObject* object, const char16_t* name, bool value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Bool(value)}));
}

std::int32_t ActiveDocumentPassedTime() {
  automation::MacroObjectRef document;
  return GetLongProperty(TakeGlobalObject(kHostDocument, document), u"PassedTime");
}

namespace {
// A by-reference value's type code, and the flags its view checks.
constexpr std::uint32_t kByReference = 22;
constexpr std::uint32_t kReferenceMask = 0x300000;
}  // namespace

IUvraObject* ObjectOfEventArgument(const platform::MacroValueRecord& argument, automation::MacroObjectRef& holder) {
  automation::MacroValue view;
  if (platform::MacroTypeOf(argument.tag) == kByReference) {
    view.ViewChecked(argument, kReferenceMask);
  } else {
    view.CopyViewDeref(argument);
  }
  return TakeObject(view, holder);
}

std::int32_t HeldLength(std::int64_t value) {
  // The caller must do its sum in 64 bits for this to help: 2147483647 + 10 arrives as 2147483657
  // and leaves as 2147483647, where a 32-bit sum would already have overflowed. After the clamp
  // the cast loses nothing.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

IUvraObject* ProjectElementObject(IUvraObject* elements, const char16_t* name, automation::MacroObjectRef& holder) {
  automation::MacroValue element;
  CallDefaultMember(elements, element, {MacroCallArg::Text(name)});
  // Two holders are needed: this one keeps the element for the length of the Get call, while the
  // object Get answers goes into the caller's holder.
  automation::MacroObjectRef elementHolder;
  automation::MacroValue got;
  static_cast<void>(CallMethodByName(TakeObject(element, elementHolder), u"Get", &got));
  return TakeObject(got, holder);
}

void CallLibrarySetting(const char16_t* function, const char16_t* name, const platform::MacroValueRecord* second,
                        automation::MacroValue& result) {
  // The list has two slots whatever is passed. A null name or second value leaves its slot
  // untouched, so the second value stays in slot 1 even without a name.
  automation::MacroArgList args(2);
  if (name) {
    automation::MacroStringRef text(name);
    args.Slot(0)->SetString(text);
  }
  if (second) platform::MacroCopyValue(*args.Slot(1), *second);
  CallLibraryFunction(function, args, result);
}

void ReadLibrarySetting(const char16_t* function, const char16_t* name, automation::MacroValue& result) {
  automation::MacroValue one;
  one.SetLong(1);
  CallLibrarySetting(function, name, &one, result);
}

}  // namespace mavo::mavolib
