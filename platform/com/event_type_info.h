#pragma once
// An object's events as its class information describes them: the interface
// flagged default and source, and each of its functions with its names.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

namespace mavo::platform {

struct EventFunction {
  std::int32_t id = DISPID_UNKNOWN;
  std::uint32_t paramCount = 0;
  // The function's own name first, then its parameters'; empty when unreadable.
  std::vector<std::u16string> names;
};

// The type information of the object's default source interface; null when
// the object offers no class information or no such interface.
[[nodiscard]] ComPtr<ITypeInfo> DefaultSourceTypeInfo(IUnknown* object);

// The default source interface's identifier and functions, in the order the
// type information lists them. False (iid GUID_NULL, no functions) when there
// is none; when memory runs out the list ends where it did.
[[nodiscard]] bool ReadDefaultSourceEvents(IUnknown* object, IID& iid, std::vector<EventFunction>& functions);

}  // namespace mavo::platform
