#pragma once
// A global that stands for whatever object its target answers at each call
// (the current window, its document, one of the document's children): the
// global keeps its name while what it names moves.

#include <functional>
#include <utility>

#include "host/script/host_object.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::host {

class LiveProxy final : public HostObject {
 public:
  using Target = std::function<platform::IUvraObject*()>;  // borrowed, or null
  explicit LiveProxy(Target target) : target_(std::move(target)) {}
  // Interfaces of what it stands for (the document's report interface) are
  // asked of that object.
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    const platform::HRESULT own = HostObject::QueryInterface(iid, out);
    if (platform::Succeeded(own) || !out) return own;
    platform::IUvraObject* t = target_();
    return t ? t->QueryInterface(iid, out) : own;
  }
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    platform::IUvraObject* t = target_();
    return t ? t->MemberNumberOfName(name) : kNoMember;
  }
  std::int32_t MemberKind(std::int32_t member) override {
    platform::IUvraObject* t = target_();
    return t ? t->MemberKind(member) : kNoMember;
  }
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    platform::IUvraObject* t = target_();
    if (!t) platform::MacroRaise(platform::DISP_E_MEMBERNOTFOUND);
    t->InvokeMember(member, name, flags, args, result);
  }

 private:
  Target target_;
};

}  // namespace mavo::host
