// The empty-range question on ranges of the test's own: the first range's
// unit and the command the index asks about decide, and the message of the
// index is shown through the message box the module binds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The box service is a plain function pointer and cannot carry the fixture along, so the recorded
// numbers sit in one list for the whole process, which SetUp and every row of the table empty.
std::vector<std::uint32_t>& ShownMessages() {
  static std::vector<std::uint32_t> shown;
  return shown;
}

// Notes the message number and returns at once with 1, so no real box waits for a user.
std::int32_t RecordBox(std::uint32_t number, const MacroValueRecord*, std::int32_t, bool) {
  ShownMessages().push_back(number);
  return 1;
}

class EmptyRangeQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = MessageServices();
    // A copy of the bound services is changed in one entry, so the others go on working, and
    // saved_ stays as it was for TearDown.
    MessageBoxServices services = saved_;
    services.errorMessageBox = &RecordBox;
    SetMessageBoxServices(services);
    ShownMessages().clear();
    // The members read unit_, answer_ and count_ when they are called, so a row can change them
    // without registering anything again.
    range_.Add(u"Unit", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(unit_);
    });
    range_.Add(u"IsExecutable", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      asked_.push_back(static_cast<MacroArgList&>(a).GetArg(0)->ToLong());
      static_cast<MacroValue&>(r).SetLong(answer_);
    });
    ranges_.Add(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(count_);
    });
    ranges_.Add(u"Item", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&range_, automation::kObjectAddRef);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"Ranges", &ranges_), S_OK);
  }
  void TearDown() override {
    static_cast<void>(MacroApp().RemoveGlobal(u"Ranges"));
    SetMessageBoxServices(saved_);
  }
  bool Ask(std::int32_t index) {
    MacroValue result;
    // Goes through the library's function table by name, as a macro would, so the registration is
    // tested along with the answer.
    CallLibraryFunction(u"EXIST_ENPTYRANGEQ", result, {MacroCallArg::Long(index)});
    return result.ToBool();
  }

  FakeObject ranges_, range_;
  std::int32_t count_ = 1, unit_ = 5, answer_ = 0;
  std::vector<std::int32_t> asked_;
  MessageBoxServices saved_;
};

TEST_F(EmptyRangeQuestion, AUnitFiveRangeThatRefusesTheCommandShowsTheIndexsMessage) {
  // In the first row the range has unit 5, index 1 asks about command 255, and the nonzero answer
  // shows message 0x10110FE and gives true. An answer of 0 stops after the question. Another unit,
  // no ranges, or an index other than 1 and 2 ends it before the command is asked, so asked stays
  // empty.
  struct Case {
    std::int32_t count, unit, answer, index;
    bool expected;
    std::vector<std::int32_t> asked;
    std::vector<std::uint32_t> shown;
  } cases[] = {
      {1, 5, 0x01010FDA, 1, true, {255}, {0x10110FE}},
      {2, 5, 0x01010FDA, 2, true, {254}, {0x1011130}},
      {1, 5, 0, 1, false, {255}, {}},
      {1, 2, 0x01010FDA, 1, false, {}, {}},
      {0, 5, 0x01010FDA, 1, false, {}, {}},
      {1, 5, 0x01010FDA, 3, false, {}, {}},
      {1, 5, 0x01010FDA, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    count_ = c.count;
    unit_ = c.unit;
    answer_ = c.answer;
    asked_.clear();
    ShownMessages().clear();
    EXPECT_EQ(Ask(c.index), c.expected) << c.index << " " << c.unit;
    // The lists are compared as well as the answer, because a false alone would not tell whether
    // the command had been asked.
    EXPECT_EQ(asked_, c.asked) << c.index << " " << c.unit;
    EXPECT_EQ(ShownMessages(), c.shown) << c.index << " " << c.unit;
  }
}

}  // namespace
}  // namespace mavo::mavolib
