#pragma once
// The reference counting and interface answer every enumerator of the
// library's collections shares: Base is the runtime's enumeration interface
// (a collection that keeps its own position) or its enumerator base (one
// that walks items by index). Made with one reference; deleted with the last.

#include <cstdint>

#include "platform/macro/macro_enumerator.h"

namespace mavo::mavolib {

template <typename Base>
class CountedEnumerator : public Base {
 public:
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (!(iid == platform::IID_IUnknown || iid == platform::IID_IMacroEnum)) return platform::E_NOINTERFACE;
    *out = static_cast<platform::IMacroEnum*>(this);
    AddRef();
    return platform::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Virtual for the interface base, whose destructor is not.
  virtual ~CountedEnumerator() = default;

 private:
  std::uint32_t refs_ = 1;
};

}  // namespace mavo::mavolib
