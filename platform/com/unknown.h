#pragma once
// The two interfaces every component object and every module speaks: the
// base interface (identity, reference counting, interface query) and the class
// factory a module hands out for each of its classes.

#include "platform/com/guid.h"
#include "platform/com/result.h"

#include <cstdint>

namespace mavo::platform {

// An object is released, never deleted through an interface pointer.
class IUnknown {
 public:
  static constexpr IID kIid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // S_OK with an added reference, or E_NOINTERFACE with *out null.
  [[nodiscard]] virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  // The new count; for diagnostics only.
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  static constexpr IID kIid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  [[nodiscard]] virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
  // Keeps the module loaded while locked, even with no object alive.
  [[nodiscard]] virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::kIid;
inline constexpr IID IID_IClassFactory = IClassFactory::kIid;

}  // namespace mavo::platform
