/*
 * Calls CMavoMacroFolder by member number and watches which of two fake function objects receives
 * the command. The fixture registers a fake MacroEngine before it builds the folder, so the
 * objects the folder asks for are the fakes, and these append what they saw to ran_. The tests
 * compare that text and the object-call flag, which outlives a single test and so is set
 * explicitly.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_folder.h"
#include "macro-library/core/object_errors.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The macro engine makes the two function objects: the macro object knows
// INSERT, the old-style one INSERT and SEARCHSTRING; each notes the
// object-call flag it ran under.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (FakeObject* target : {&macro_, &oldStyle_}) {
      target->Add(u"STD_Initialize", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
      target->Add(u"TM7_Initialize", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
      target->Add(u"INSERT", [this, target](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
        // Flag and argument count are written as one digit each: "macro 1 2" means the macro
        // object ran with flag 1 and two arguments.
        ran_ += (target == &macro_ ? u"macro " : u"old ") + std::u16string(1, char16_t(u'0' + ObjectCallFlag())) +
                u" " + std::u16string(1, char16_t(u'0' + a.count));
        static_cast<MacroValue&>(r).SetLong(5);
      });
    }
    oldStyle_.Add(u"SEARCHSTRING", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { ran_ += u"old search"; });
    engine_.Add(u"CreateObject", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      MacroStringRef id;
      static_cast<MacroArgList&>(a).GetArg(0)->ToString(id);
      // Any id other than the macro object's yields the old-style fake.
      FakeObject* made = std::u16string(id.GetText()) == u"OV.MAVOMACRO.1" ? &macro_ : &oldStyle_;
      static_cast<MacroValue&>(r).SetObject(made, automation::kObjectAddRef);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine_), S_OK);
    folder_ = new CMavoMacroFolder();
    folder_->InitForwardTargets();
  }
  void TearDown() override {
    folder_->ExternalRelease();
    // A shared object kept past this point would refer to a fake that dies with the fixture.
    ReleaseSharedFunctionObjects();
    EXPECT_TRUE(MacroApp().RemoveGlobal(u"MacroEngine"));
  }
  // A call as the dispatch interface makes it by number: no name given.
  MacroValue CallByNumber(const char16_t* name, std::uint16_t count) {
    IUvraObject* dispatch = folder_->GetDispatch();
    const std::int32_t member = dispatch->MemberNumberOfName(name);
    EXPECT_NE(member, kUvraNoMember);
    MacroArgList args(count);
    MacroValue result;
    // The null name forces the folder to find the name from the member number.
    dispatch->InvokeMember(member, nullptr, kInvokeMethod, args, result);
    return result;
  }
  FakeObject engine_, macro_, oldStyle_;
  CMavoMacroFolder* folder_ = nullptr;
  std::u16string ran_;
};

TEST_F(FolderTest, ACallByNumberTakesItsNameFromTheFoldersTable) {
  SetObjectCallFlag(0);
  // The flag is 0 outside, 1 while INSERT runs and 0 again afterwards; the 5 is the fake's own
  // result, passed back through the folder.
  EXPECT_EQ(CallByNumber(u"insert", 2).ToLong(), 5);
  EXPECT_EQ(ran_, u"macro 1 2");
  EXPECT_EQ(ObjectCallFlag(), 0);
  ran_.clear();
  // The macro object lacks this name, so the old-style one gets it.
  CallByNumber(u"SEARCHSTRING", 0);
  EXPECT_EQ(ran_, u"old search");
  ran_.clear();
  // CANCELMODE is in the folder's table, but neither fake knows it: the result is empty and
  // nothing is noted.
  EXPECT_EQ(CallByNumber(u"CANCELMODE", 0).Type(), MacroTypeOf(kTagEmpty));
  EXPECT_TRUE(ran_.empty());
}

TEST_F(FolderTest, AForwardedCommandInsideAnObjectCallLeavesItsFlagOn) {
  SetObjectCallFlag(1);
  CallByNumber(u"INSERT", 0);
  // The earlier value has to come back, so simply clearing the flag after a forwarded command
  // would fail here.
  EXPECT_EQ(ObjectCallFlag(), 1);
  SetObjectCallFlag(0);
}

}  // namespace
}  // namespace mavo::mavolib
