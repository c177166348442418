#pragma once
// A plain component object as a macro object value: the runtime keeps an
// object that offers no members of its own (a data object, a storage) behind
// an object without class tables that hands every other interface query on.

#include "platform/macro/uvra_object.h"

namespace mavo::platform {

// The object with one reference for the caller, holding one of unknown's;
// null for null or when memory runs out.
[[nodiscard]] IUvraObject* MacroObjectOfUnknown(IUnknown* unknown);

}  // namespace mavo::platform
