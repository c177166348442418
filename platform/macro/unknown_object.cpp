#include "platform/macro/unknown_object.h"

#include <atomic>
#include <new>

#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"

namespace mavo::platform {
namespace {

class UnknownObject final : public MemberlessObject {
 public:
  explicit UnknownObject(IUnknown* inner) : inner_(inner) { inner_->AddRef(); }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IUvraObject) {
      *out = static_cast<IUvraObject*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, MacroArgFrame&, MacroValueRecord&) override {
    MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord& result) override {
    AddRef();
    result.tag = kTagObjectKind | kTagOwned;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }
  void* GetOwner() override { return inner_; }

 private:
  ~UnknownObject() { inner_->Release(); }

  IUnknown* inner_;
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace

IUvraObject* MacroObjectOfUnknown(IUnknown* unknown) {
  if (!unknown) return nullptr;
  return new (std::nothrow) UnknownObject(unknown);
}

}  // namespace mavo::platform
