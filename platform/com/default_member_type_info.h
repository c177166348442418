#pragma once
// The type information an automation object offers about its default member
// (identifier 0): its name, or TYPE_E_ELEMENTNOTFOUND when the object has
// none. Callers ask it to tell an object whose value can be read from one
// that has no value of its own.

#include <optional>
#include <string>

namespace mavo::platform {

class ITypeInfo;

// A new type information with one reference for the caller; a name of
// nullopt makes an object without a default member.
[[nodiscard]] ITypeInfo* MakeDefaultMemberTypeInfo(std::optional<std::u16string> defaultName);

}  // namespace mavo::platform
