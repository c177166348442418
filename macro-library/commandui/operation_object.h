#pragma once
// The operation object the command user interface keeps (set by its
// OPSETOBJECT): what starting and stopping a recording need, and what macro
// commands hand each other.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Borrowed, or null while none is set.
[[nodiscard]] platform::IUvraObject* GetOperationObject();
// Keeps a reference of its own and releases the one before; null drops it.
void SetOperationObject(platform::IUvraObject* object);

}  // namespace mavo::mavolib
