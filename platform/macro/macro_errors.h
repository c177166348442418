#pragma once
// The errors the macro runtime raises, among the result codes of dispatch calls.

#include "platform/com/dispatch_errors.h"

namespace mavo::platform {

// What the runtime raises. A value that does not convert to the wanted type:
constexpr HRESULT kMacroErrorTypeMismatch = DISP_E_TYPEMISMATCH;
// A number that does not fit the wanted width:
constexpr HRESULT kMacroErrorOverflow = DISP_E_OVERFLOW;
// A value that fails validation (a dead object, a reference to nothing), and an
// argument outside the range its parameter record allows:
constexpr HRESULT kMacroErrorInvalidValue = E_INVALIDARG;
constexpr HRESULT kMacroErrorOutOfRange = E_INVALIDARG;
// The value stack or a string would pass the runtime's size limits:
constexpr HRESULT kMacroErrorOutOfMemory = E_OUTOFMEMORY;

}  // namespace mavo::platform
