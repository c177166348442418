#pragma once
// The enumeration of a host collection ("_NewEnum"): the items as they stand
// at each step, so that a collection may change while a macro walks it.

#include <functional>
#include <vector>

#include "host/script/host_object.h"

namespace mavo::host {

using HostItems = std::function<std::vector<platform::IUvraObject*>()>;  // borrowed

// The body of a "_NewEnum" property over items.
[[nodiscard]] HostObject::Body EnumeratorBody(HostItems items);

}  // namespace mavo::host
