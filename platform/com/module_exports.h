#pragma once
// The exports every module defines, with C linkage, and the function types
// the loader looks them up as.

#include "platform/com/guid.h"
#include "platform/com/result.h"

#define MAVO_EXPORT __attribute__((visibility("default")))

extern "C" {
MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out);
MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow();
MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer();
MAVO_EXPORT mavo::platform::HRESULT DllUnregisterServer();
}

namespace mavo::platform {

using DllGetClassObjectFn = HRESULT (*)(const GUID* clsid, const GUID* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

inline constexpr char kDllGetClassObjectName[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNowName[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServerName[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServerName[] = "DllUnregisterServer";

}  // namespace mavo::platform
