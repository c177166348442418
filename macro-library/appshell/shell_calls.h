#pragma once
// The few by-name moves the application shell's rooms make over and over:
// a long or a truth value put on a member, the count of the host's windows,
// the active document's idle seconds, and a walk over the items of a host
// collection by index (a walk that raises ends there, the error cleared).

#include <cstdint>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

void PutLongMember(IUvraObject* object, const char16_t* name, std::int32_t value);
void PutBoolMember(IUvraObject* object, const char16_t* name, bool value);
[[nodiscard]] std::int32_t ActiveDocumentPassedTime();

// The library's own function of that name (a settings group's getter or
// setter) called with (name or empty, second value or empty); "not done"
// while it is not bound.
void CallLibrarySetting(const char16_t* function, const char16_t* name, const platform::MacroValueRecord* second,
                        automation::MacroValue& result);
// The same with the second value the long 1: a group's values, or one of them.
void ReadLibrarySetting(const char16_t* function, const char16_t* name, automation::MacroValue& result);

// A length the host gave moved by some pixels, held in the 32-bit range.
[[nodiscard]] std::int32_t HeldLength(std::int64_t value);

// The object of a project element (the element collection's default member
// by name, then its Get) into holder; a name the collection has not raises.
IUvraObject* ProjectElementObject(IUvraObject* elements, const char16_t* name, automation::MacroObjectRef& holder);

// The object an event's argument holds, a by-reference value followed
// first; null (holder empty) when it holds none.
IUvraObject* ObjectOfEventArgument(const platform::MacroValueRecord& argument, automation::MacroObjectRef& holder);

// visit(item) for items 1 .. Count; visit answers false to stop the walk.
template <typename Visit>
void ForEachHostItem(IUvraObject* collection, Visit visit) {
  try {
    const std::int32_t count = GetLongProperty(collection, u"Count");
    for (std::int32_t i = 1; i <= count; ++i) {
      automation::MacroValue got;
      if (!CallMethodByName(collection, u"Item", &got, {MacroCallArg::Long(i)})) return;
      automation::MacroObjectRef holder;
      IUvraObject* item = TakeObject(got, holder);
      if (item && !visit(item)) return;
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

}  // namespace mavo::mavolib
