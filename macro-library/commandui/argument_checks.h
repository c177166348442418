#pragma once
// The checks the chart and formatting commands make on the values a macro
// passes them: whether an optional argument was left out, holds a number or
// a text, may be written back, and how many elements an array argument has.
// None of them raises: a value that cannot be resolved answers false.
//
// A by-reference argument is checked by the value it refers to (the runtime
// passes a macro's variable that way).

#include <cstdint>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// False only for an object without a default member (its type information
// answers TYPE_E_ELEMENTNOTFOUND for member 0) or a value the runtime
// refuses; true for every other value.
[[nodiscard]] bool ResolveDefaultValue(const platform::MacroValueRecord& value);
// A value marked for checking passes the gate only when its default resolves.
[[nodiscard]] bool IsEmptyArgument(const platform::MacroValueRecord& value);
[[nodiscard]] bool IsNumericArgument(const platform::MacroValueRecord& value);
[[nodiscard]] bool IsStringArgument(const platform::MacroValueRecord& value);
// An array (types 18, 19); an object is asked for its default value first,
// and one without a default, or whose default is no array, is none.
[[nodiscard]] bool IsArrayArgument(const platform::MacroValueRecord& value);
// False for a value not marked for checking; kind 2 asks the object's
// by-reference query, any other kind is true.
[[nodiscard]] bool IsVariableArgument(const platform::MacroValueRecord& value, std::int32_t kind);
// The element count of an array for the array type codes (18, 19), else 0.
[[nodiscard]] std::int32_t GetArrayElementCount(const platform::MacroValueRecord& value, std::uint32_t type);
// A new array with a copy of the argument's elements (an array, or a
// reference to one); false with out untouched for any other value.
[[nodiscard]] bool CopyArrayArgument(const platform::MacroValueRecord& value, platform::MacroValueRecord& out);

}  // namespace mavo::mavolib
