#pragma once
// The designated ranges walked through their collection's enumerator, each
// range's character style handed to a change. A failure inside a change
// ends the walk: the ranges changed before it stay changed.

#include <functional>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// False when a change or the walk raised (the runtime's error is cleared
// and the enumerator released).
[[nodiscard]] bool ForEachDesignatedCharStyle(const std::function<void(platform::IUvraObject* style)>& change);

}  // namespace mavo::mavolib
