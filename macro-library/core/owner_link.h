#pragma once
// A checked handle on an owner that a child refers to without a reference
// (a document's window collection, a collection's wrappers): the owner keeps
// the slot and empties it when it goes, so a child a macro still holds finds
// nothing instead of reaching freed memory.

#include <memory>

namespace mavo::mavolib {

template <typename T>
class OwnerLink {
 public:
  explicit OwnerLink(T* owner) : slot_(std::make_shared<T*>(owner)) {}
  ~OwnerLink() { *slot_ = nullptr; }
  OwnerLink(const OwnerLink&) = delete;
  OwnerLink& operator=(const OwnerLink&) = delete;

  // What a child keeps.
  [[nodiscard]] std::shared_ptr<T* const> Handle() const { return slot_; }

 private:
  std::shared_ptr<T*> slot_;
};

// The owner a handle names, or null once it went (or for no handle).
template <typename T>
[[nodiscard]] T* Owner(const std::shared_ptr<T* const>& handle) {
  return handle ? *handle : nullptr;
}

}  // namespace mavo::mavolib
