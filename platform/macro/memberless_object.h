#pragma once
// The dispatch side of a macro object that has no members of its own: every
// name is unknown and every member missing. Holders (Nothing, a wrapped plain
// component object) say only how they are referenced and what a call raises.

#include "platform/macro/macro_errors.h"
#include "platform/macro/uvra_object.h"

namespace mavo::platform {

class MemberlessObject : public IUvraObject {
 public:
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
  std::int32_t ExtendedQuery(void*, void*, void*) override { return 0; }
  void ForwardInvoke(std::int32_t m, const char16_t* n, std::uint32_t f, MacroArgFrame& a, MacroValueRecord& r,
                     void*) override {
    InvokeMember(m, n, f, a, r);
  }
  std::int32_t OffersCollection() override { return 0; }
  std::int32_t IsCollection() override { return 0; }

 protected:
  ~MemberlessObject() = default;
  static constexpr std::int32_t kNoMember = -1;
};

}  // namespace mavo::platform
