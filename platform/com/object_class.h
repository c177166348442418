#pragma once
// Registration of a class that is not a control: the class's keys as a
// control's, without the "Control" subkey that marks one.

#include "platform/com/class_registry.h"

namespace mavo::platform {

// SELFREG_E_CLASS when a key cannot be written or removed.
[[nodiscard]] HRESULT RegisterObjectClass(const ControlClassRegistration& reg);

}  // namespace mavo::platform
