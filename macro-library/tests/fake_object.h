#pragma once
// A runtime object for the library's tests: members by name (any case), each
// a function of the call; a default member under the name ""; its reference
// count and the calls it saw are the test's to read.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib::testing {

class FakeObject final : public platform::MemberlessObject {
 public:
  using Member = std::function<void(std::uint32_t flags, platform::MacroArgFrame& args,
                                    platform::MacroValueRecord& result)>;
  struct Call {
    std::u16string name;
    std::uint32_t flags;
    std::uint32_t count;
  };

  void Add(std::u16string name, Member member) {
    for (auto& c : name) c = platform::UvraUpper(c);
    numbers_[name] = static_cast<std::int32_t>(members_.size());
    names_.push_back(name);
    members_.push_back(std::move(member));
  }

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    *out = nullptr;
    if (!(iid == platform::IID_IUnknown || iid == platform::IID_IUvraObject)) return platform::E_NOINTERFACE;
    *out = static_cast<platform::IUvraObject*>(this);
    AddRef();
    return platform::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    std::u16string n(name);
    for (auto& c : n) c = platform::UvraUpper(c);
    auto it = numbers_.find(n);
    return it == numbers_.end() ? kNoMember : it->second;
  }
  std::int32_t MemberKind(std::int32_t member) override {
    return member >= 0 && member < static_cast<std::int32_t>(members_.size()) ? 1 : kNoMember;
  }
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override {
    if (member < 0 || member >= static_cast<std::int32_t>(members_.size())) {
      platform::MacroRaise(platform::DISP_E_MEMBERNOTFOUND);
    }
    calls.push_back({names_[static_cast<std::size_t>(member)], flags, args.count});
    members_[static_cast<std::size_t>(member)](flags, args, result);
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(platform::MacroValueRecord&) override {}
  void* GetOwner() override { return this; }

  std::uint32_t refs = 1;
  std::vector<Call> calls;

 private:
  std::map<std::u16string, std::int32_t> numbers_;
  std::vector<std::u16string> names_;
  std::vector<Member> members_;
};

}  // namespace mavo::mavolib::testing
