#pragma once
// Holds one reference to an interface. Built from a raw pointer it adds a
// reference of its own; Attach takes over a reference the caller owns.

#include "platform/com/unknown.h"

#include <utility>

namespace mavo::platform {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void Reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void Attach(T* p) {
    Reset();
    p_ = p;
  }
  T* Detach() { return std::exchange(p_, nullptr); }

  // For an out parameter: drops what is held and hands out the slot.
  void** PutVoid() {
    Reset();
    return reinterpret_cast<void**>(&p_);
  }

  // Queries the held object for U.
  template <typename U>
  [[nodiscard]] HRESULT As(ComPtr<U>& out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(U::kIid, out.PutVoid());
  }

 private:
  T* p_ = nullptr;
};

}  // namespace mavo::platform
