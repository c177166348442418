#pragma once
// The one class of the test module (libmavotestmodule.so), shared by the
// module and the tests that load it.

#include "platform/com/unknown.h"

#include <cstdint>

namespace mavo::platform::testmodule {

inline constexpr char kModuleFileName[] = "libmavotestmodule.so";
inline constexpr char kProgId[] = "Mavo.TestCounter.1";
inline constexpr char kTypeName[] = "Mavo Test Counter";
inline constexpr CLSID kClsid{0x6A1C44E0, 0x52B1, 0x4D7E, {0x9A, 0x10, 0x3C, 0x21, 0x55, 0x7B, 0x08, 0xE4}};
inline constexpr GUID kLibId{0x6A1C44E1, 0x52B1, 0x4D7E, {0x9A, 0x10, 0x3C, 0x21, 0x55, 0x7B, 0x08, 0xE4}};
inline constexpr std::uint32_t kMiscStatus = 0x20191;

class ICounter : public IUnknown {
 public:
  static constexpr IID kIid{0x6A1C44E2, 0x52B1, 0x4D7E, {0x9A, 0x10, 0x3C, 0x21, 0x55, 0x7B, 0x08, 0xE4}};

  virtual std::int32_t Increment() = 0;
  // What the module's DllCanUnloadNow would answer now.
  virtual HRESULT ModuleCanUnloadNow() = 0;

 protected:
  ~ICounter() = default;
};

}  // namespace mavo::platform::testmodule
