/*
 * Checks how results and errors travel when macro members call one another through
 * MacroCallByName. Calling supplies member names and an InvokeMember over MemberlessObject, whose
 * fixed answers serve the dispatch interface. A raise inside a member comes back to the caller as
 * a result code, and MacroLastError then describes the call that finished last.
 */
#include <gtest/gtest.h>

#include "platform/com/dispatch.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"

namespace mavo::platform {
namespace {

// Member 1 "Inner" raises; member 2 "Outer" calls Inner by name, ignores its
// failure and answers 7.
class Calling final : public MemberlessObject {
 public:
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count is constant because the tests keep the object on the stack, so no Release may ever
  // destroy it.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    const std::u16string_view n(name);
    // The comparison is exact, and -1 is the same answer the base class gives for a missing
    // member.
    return n == u"Inner" ? 1 : n == u"Outer" ? 2 : -1;
  }
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t, MacroArgFrame&,
                    MacroValueRecord& result) override {
    // MacroRaise must not return: falling through would have Inner call itself by name without
    // end.
    if (member == 1) MacroRaise(E_INVALIDARG);
    MacroValueRecord ignored{kTagEmpty, 0, {}};
    // Inner fails with E_INVALIDARG here, but the code is dropped and its result goes to a
    // separate record, so Outer's 7 is untouched.
    static_cast<void>(MacroCallByName(*this, u"Inner", kInvokeMethod, nullptr, 0, ignored));
    result.tag = kTagLong;
    result.payload.i32 = 7;
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord&) override {}
  void* GetOwner() override { return this; }
};

// An object of the runtime answers a container's dispatch with the codes the
// dispatch interface knows: the two speak one set of result codes.
TEST(MacroCall, AMemberlessObjectAnswersTheDispatchInterfacesCodes) {
  Calling object;
  // Starts non-null so that the null check below proves GetTypeInfo cleared it.
  void* info = &object;
  EXPECT_EQ(object.GetTypeInfo(0, 0, &info), MakeResult(0x8002000B));
  EXPECT_EQ(object.GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);
  EXPECT_EQ(info, nullptr);
  const char16_t* names[] = {u"Missing"};
  std::int32_t id = 0;
  EXPECT_EQ(object.GetIDsOfNames(IID{}, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(object.Invoke(1, IID{}, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST(MacroCall, AFailedInnerCallOfAMemberIsNotTheOuterCallsAnswer) {
  Calling object;
  MacroValueRecord result{kTagEmpty, 0, {}};
  EXPECT_EQ(MacroCallByName(object, u"Inner", kInvokeMethod, nullptr, 0, result), E_INVALIDARG);
  EXPECT_EQ(MacroLastError().member, u"Inner");
  ASSERT_EQ(MacroCallByName(object, u"Outer", kInvokeMethod, nullptr, 0, result), S_OK);
  EXPECT_EQ(result.payload.i32, 7);
  // The nested failure was recorded while Outer ran, yet Outer's own success must replace both the
  // code and the member name.
  EXPECT_EQ(MacroLastError().code, S_OK);
  EXPECT_EQ(MacroLastError().member, u"Outer");
}

}  // namespace
}  // namespace mavo::platform
