#pragma once
// Result codes of the component-object layer, written once here. Values are the
// 32-bit codes callers and stored data compare against.

#include <cstdint>

namespace mavo::platform {

using HRESULT = std::int32_t;

[[nodiscard]] constexpr HRESULT MakeResult(std::uint32_t v) { return static_cast<HRESULT>(v); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeResult(0x80004002);
constexpr HRESULT E_POINTER = MakeResult(0x80004003);
constexpr HRESULT E_ABORT = MakeResult(0x80004004);
constexpr HRESULT E_FAIL = MakeResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeResult(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeResult(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeResult(0x80070057);

constexpr HRESULT CLASS_E_NOAGGREGATION = MakeResult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeResult(0x80040111);
constexpr HRESULT REGDB_E_WRITEREGDB = MakeResult(0x80040151);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeResult(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = MakeResult(0x800401F3);
constexpr HRESULT CO_E_ERRORINDLL = MakeResult(0x800401F9);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeResult(0x8004F011);
constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeResult(0x8002801C);
constexpr HRESULT SELFREG_E_TYPELIB = MakeResult(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = MakeResult(0x80040201);

[[nodiscard]] inline bool Succeeded(HRESULT hr) { return hr >= 0; }
[[nodiscard]] inline bool Failed(HRESULT hr) { return hr < 0; }

}  // namespace mavo::platform
