#pragma once
// Result codes of dispatch calls and the errors the macro runtime raises.

#include "platform/com/result.h"

namespace mavo::platform {

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeResult(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeResult(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeResult(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeResult(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeResult(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = MakeResult(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = MakeResult(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = MakeResult(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = MakeResult(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = MakeResult(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeResult(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeResult(0x8002000F);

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
