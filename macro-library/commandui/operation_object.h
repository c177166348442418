#pragma once
// The operation object the command user interface keeps (set by its
// OPSETOBJECT): what starting and stopping a recording need.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Borrowed, or null while none is set.
[[nodiscard]] platform::IUvraObject* GetOperationObject();
// Until the function that sets it is built, the tests set one (a reference
// of its own; null drops it).
void SetOperationObjectForTests(platform::IUvraObject* object);

}  // namespace mavo::mavolib
