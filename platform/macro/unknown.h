#pragma once
// The reference-counting root of every interface the macro runtime hands out.
// Kept alone in this header so that it can be replaced by the component
// layer's own declaration without touching anything else.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::platform {

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

}  // namespace mavo::platform
