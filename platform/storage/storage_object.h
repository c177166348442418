#pragma once
// A storage handed on as a component object: what a member gives a macro
// when its result is a storage, and what a receiver asks for to take it back.

#include <memory>

#include "platform/com/unknown.h"

namespace mavo::platform {

class Storage;

class IStorageObject : public IUnknown {
 public:
  static constexpr IID kIid{0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual std::shared_ptr<Storage> GetStorage() = 0;

 protected:
  ~IStorageObject() = default;
};

// A new object with one reference, owned by the caller; null for a null storage.
[[nodiscard]] IStorageObject* CreateStorageObject(std::shared_ptr<Storage> storage);

}  // namespace mavo::platform
