#pragma once
// The dispatch side both classes of the document-utility module share
// (internal to the module): members found by name (any case) in a table
// whose positions from 1 are their numbers, a reference count, and a token
// that keeps the module loaded while the object lives.

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/module_lifetime.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::platform::docutil {

struct MemberName {
  std::u16string_view name;
  std::int32_t kind;  // 1 method, 0 property
};

class NamedMemberObject : public MemberlessObject {
 public:
  NamedMemberObject(std::span<const MemberName> members, ModuleLifetime& module) : members_(members), token_(module) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch)) return E_NOINTERFACE;
    *out = static_cast<IUvraObject*>(this);
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const* names, std::uint32_t count, std::uint32_t,
                        std::int32_t* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
      ids[i] = NumberOf(names[i]);
      if (ids[i] < 0) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(std::int32_t id, const IID&, std::uint32_t, std::uint16_t flags, MacroDispParams* params,
                 MacroValueRecord* result, MacroExcepInfo* excep, std::uint32_t* argErr) override {
    return UvraDispatchInvoke(*this, id, flags, params, result, excep, argErr);
  }
  std::int32_t MemberNumberOfName(const char16_t* name) override { return NumberOf(name); }
  std::int32_t MemberKind(std::int32_t member) override {
    return member >= 1 && member <= static_cast<std::int32_t>(members_.size()) ? members_[member - 1].kind : -1;
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void* GetOwner() override { return this; }
  void ToValue(MacroValueRecord& result) override {
    AddRef();
    result.tag = kTagObjectOwned;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }

 protected:
  virtual ~NamedMemberObject() = default;

 private:
  std::int32_t NumberOf(const char16_t* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (UvraSameName(members_[i].name, name)) return static_cast<std::int32_t>(i + 1);
    }
    return -1;
  }

  std::span<const MemberName> members_;
  std::atomic<std::uint32_t> count_{1};
  ModuleObjectToken token_;
};

}  // namespace mavo::platform::docutil
