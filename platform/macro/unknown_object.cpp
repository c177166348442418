#include "platform/macro/unknown_object.h"

#include <atomic>
#include <new>

#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
namespace {

class UnknownObject final : public IUvraObject {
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
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, void** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const*, std::uint32_t count, std::uint32_t,
                        std::int32_t* ids) override {
    for (std::uint32_t i = 0; ids && i < count; ++i) ids[i] = kNoMember;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(std::int32_t, const IID&, std::uint32_t, std::uint16_t, MacroDispParams*, MacroValueRecord*,
                 MacroExcepInfo*, std::uint32_t*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  const UvraClassInfo* GetClassInfo() override { return nullptr; }
  std::int32_t MemberOfIndex(std::uint32_t) override { return kNoMember; }
  std::int32_t MemberNumberOfName(const char16_t*) override { return kNoMember; }
  std::int32_t MemberKind(std::int32_t) override { return kNoMember; }
  HRESULT RuntimeSlot11() override { return E_NOTIMPL; }
  HRESULT RuntimeSlot12() override { return E_NOTIMPL; }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, MacroArgFrame&, MacroValueRecord&) override {
    MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
  std::int32_t ExtendedQuery(void*, void*, void*) override { return 0; }
  void ForwardInvoke(std::int32_t m, const char16_t* n, std::uint32_t f, MacroArgFrame& a, MacroValueRecord& r,
                     void*) override {
    InvokeMember(m, n, f, a, r);
  }
  std::int32_t OffersCollection() override { return 0; }
  std::int32_t IsDispatchHelper() override { return 0; }
  std::int32_t IsCollection() override { return 0; }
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

  static constexpr std::int32_t kNoMember = -1;
  IUnknown* inner_;
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace

IUvraObject* MacroObjectOfUnknown(IUnknown* unknown) {
  if (!unknown) return nullptr;
  return new (std::nothrow) UnknownObject(unknown);
}

}  // namespace mavo::platform
