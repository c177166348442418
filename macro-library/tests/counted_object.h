#pragma once
// A runtime object for the library's tests that has no members of its own:
// it counts its references (the test owns it), answers IUnknown and the
// object interface, and raises "member not found" for any call. Tests
// derive from it to answer one more interface or their type information.

#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"

namespace mavo::mavolib::testing {

class CountedObject : public platform::MemberlessObject {
 public:
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    *out = nullptr;
    if (!(iid == platform::IID_IUnknown || iid == platform::IID_IUvraObject)) return platform::E_NOINTERFACE;
    *out = static_cast<platform::IUvraObject*>(this);
    AddRef();
    return platform::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, platform::MacroArgFrame&,
                    platform::MacroValueRecord&) override {
    platform::MacroRaise(platform::DISP_E_MEMBERNOTFOUND);
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(platform::MacroValueRecord&) override {}
  void* GetOwner() override { return this; }

  std::uint32_t refs = 1;

 protected:
  ~CountedObject() = default;
};

}  // namespace mavo::mavolib::testing
