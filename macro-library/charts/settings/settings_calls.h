#pragma once
// The by-name calls the chart settings' routines share: a stored value put
// into a member as it is, an object member that must be there, and the
// test for a value that holds an object.

#include <cstdint>

#include "macro-library/core/call_helpers.h"

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// object.name = value, or object.name(index) = value; the value goes with its type.
void PutStoredValue(IUvraObject* object, const char* name, const MacroValueRecord& value);
void PutStoredValueAt(IUvraObject* object, const char* name, std::int32_t index, const MacroValueRecord& value);
// The member's object into holder; raises "not available" when it gives none.
IUvraObject* RequiredObject(IUvraObject* object, const char16_t* name, automation::MacroObjectRef& holder,
                            MacroCallArgs args = {});
// An object other than Nothing.
[[nodiscard]] bool HoldsObject(const MacroValueRecord& value);

}  // namespace mavo::mavolib
