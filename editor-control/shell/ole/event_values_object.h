#pragma once
// The parameters of an embedded object's event as the control passes them
// on to its container: an object whose default member answers the value at
// a position from 1 (empty past the last) and whose Count their number.

#include <vector>

#include "platform/com/dispatch.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::ovmavo {

// A new object with one reference for the caller; null when memory ran out.
[[nodiscard]] platform::IUvraObject* MakeEventValuesObject(std::vector<platform::DispValue> values);

}  // namespace mavo::ovmavo
