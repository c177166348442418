#pragma once
// The reference-counted base of our component objects: an atomic count that
// deletes the object at zero, and an interface query answering IUnknown and
// each listed interface (each must declare its kIid). An object is born with
// one reference, owned by whoever created it.
//
// A class answering more identifiers (for example the base interface of a
// listed one) overrides QueryInterface and falls back to this one.

#include "platform/com/unknown.h"

#include <atomic>
#include <cstdint>

namespace mavo::platform {

template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IUnknown::kIid) {
      *out = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (iid == First::kIid) {
      *out = static_cast<First*>(this);
    } else {
      static_cast<void>(((iid == Rest::kIid ? (*out = static_cast<Rest*>(this), true) : false) || ...));
    }
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  std::uint32_t AddRef() override { return ++count_; }

  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace mavo::platform
