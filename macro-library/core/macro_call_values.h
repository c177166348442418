#pragma once
// Small by-name reads the macro services share: a member's value as an
// object, a truth value, a long or a text; a global function's answer the
// same ways; a global object into a holder; and the class test of a raised
// runtime error. An unknown member reads as empty (false, 0, "", null).

#include <cstdint>
#include <string>
#include <string_view>

#include "macro-library/core/call_helpers.h"
#include "platform/com/result.h"

namespace mavo::platform {
class MacroRuntimeError;
}

namespace mavo::mavolib {

[[nodiscard]] std::u16string ValueText(const MacroValueRecord& value);

// The property's object into holder; null (holder empty) for none.
IUvraObject* GetObjectProperty(IUvraObject* object, const char16_t* name, automation::MacroObjectRef& holder,
                               MacroCallArgs args = {});
[[nodiscard]] bool GetBoolProperty(IUvraObject* object, const char16_t* name);
[[nodiscard]] std::int32_t GetLongProperty(IUvraObject* object, const char16_t* name);
[[nodiscard]] std::u16string GetTextProperty(IUvraObject* object, const char16_t* name);
// A property read as it is, for an empty test: true when it holds nothing.
[[nodiscard]] bool IsPropertyEmpty(IUvraObject* object, const char16_t* name);

[[nodiscard]] bool CallGlobalBool(const char16_t* name, MacroCallArgs args = {});
[[nodiscard]] std::int32_t CallGlobalLong(const char16_t* name, MacroCallArgs args = {});

// The host's Windows Count, 0 without a Windows object.
[[nodiscard]] std::int32_t HostWindowCount();

// The host's global object of the name into holder, or null.
IUvraObject* TakeGlobalObject(const char16_t* name, automation::MacroObjectRef& holder);

// The macro object an argument holds (or refers to) into holder, or null.
IUvraObject* ArgumentObject(const MacroValueRecord& argument, automation::MacroObjectRef& holder);

[[nodiscard]] bool IsErrorOfClass(const platform::MacroRuntimeError& error, std::u16string_view className);
// Raises code in the runtime's class of the name (the general class for a
// name it has none of).
[[noreturn]] void RaiseInNamedClass(std::u16string_view className, platform::HRESULT code);

}  // namespace mavo::mavolib
