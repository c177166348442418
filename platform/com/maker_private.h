#pragma once
// The interface the maker's own objects answer beside the standard ones: a
// container reads from it whether the object is busy, its status and the
// name of what it is working on, and lets the object take its user
// interface in place only while it is idle.

#include "platform/com/unknown.h"

#include <cstdint>
#include <string>

namespace mavo::platform {

class IMakerPrivate : public IUnknown {
 public:
  static constexpr IID kIid{0x4D41564F, 0x0C01, 0x4001, {0x8A, 0x10, 0x4F, 0x56, 0x50, 0x52, 0x49, 0x56}};
  // Each answers S_OK with its value; a failure answers nothing.
  [[nodiscard]] virtual HRESULT IsBusy(bool* busy) = 0;
  // 1 while the object holds work of its own open.
  [[nodiscard]] virtual HRESULT GetStatus(std::int32_t* status) = 0;
  // Empty while the object works on nothing named.
  [[nodiscard]] virtual HRESULT GetName(std::u16string* name) = 0;

 protected:
  ~IMakerPrivate() = default;
};

}  // namespace mavo::platform
