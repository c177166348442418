/*
 * Answers type-information queries for an object that has at most one describable member, the
 * default one with identifier 0. The optional name decides everything: with it there is one
 * function at index 0, without it the count is 0 and lookups fail with TYPE_E_ELEMENTNOTFOUND.
 * Implemented interfaces are never reported.
 */
#include "platform/com/default_member_type_info.h"

#include <utility>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"

namespace mavo::platform {

namespace {

constexpr std::int32_t kDefaultMemberId = 0;

class DefaultMemberTypeInfo final : public ComObject<ITypeInfo> {
 public:
  explicit DefaultMemberTypeInfo(std::optional<std::u16string> name) : name_(std::move(name)) {}

  HRESULT GetTypeAttr(TypeAttr* out) override {
    if (!out) return E_POINTER;
    *out = TypeAttr{};
    out->funcCount = name_ ? 1 : 0;
    return S_OK;
  }
  HRESULT GetFuncDesc(std::uint32_t index, FuncDesc* out) override {
    if (!out) return E_POINTER;
    if (!name_ || index != 0) return TYPE_E_ELEMENTNOTFOUND;
    *out = FuncDesc{kDefaultMemberId, 0};
    return S_OK;
  }
  HRESULT GetNames(std::int32_t memberId, std::uint32_t max, std::vector<std::u16string>* out) override {
    if (!out) return E_POINTER;
    out->clear();
    if (!name_ || memberId != kDefaultMemberId) return TYPE_E_ELEMENTNOTFOUND;
    // A max of 0 still succeeds with an empty list, so a caller can test whether the member exists
    // without taking its name.
    if (max > 0) out->push_back(*name_);
    return S_OK;
  }
  HRESULT GetImplTypeFlags(std::uint32_t, std::int32_t*) override { return TYPE_E_ELEMENTNOTFOUND; }
  HRESULT GetRefTypeOfImplType(std::uint32_t, std::uint32_t*) override { return TYPE_E_ELEMENTNOTFOUND; }
  HRESULT GetRefTypeInfo(std::uint32_t, ITypeInfo** out) override {
    // Cleared even though the call fails, so the caller is not left with a stale pointer to
    // release.
    if (out) *out = nullptr;
    return TYPE_E_ELEMENTNOTFOUND;
  }

 private:
  std::optional<std::u16string> name_;
};

}  // namespace

ITypeInfo* MakeDefaultMemberTypeInfo(std::optional<std::u16string> defaultName) {
  return new DefaultMemberTypeInfo(std::move(defaultName));
}

}  // namespace mavo::platform
