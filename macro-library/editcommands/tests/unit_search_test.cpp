// The next allowed range unit when none qualifies, against a document made
// in the test: block alone allowed, a range made and a further block range
// refused. The search must end, on the unit it started from.

#include <gtest/gtest.h>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/function_modes.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::mavolib {
namespace {

using testing::FakeObject;
using namespace platform;

class NextUnitSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDesignationForTests();
    document_.Add(u"UnitRange", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<automation::MacroValue&>(r).SetLong(unit_);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"Document", &document_), S_OK);
    static_cast<void>(SetTolvFunctionMode(kRangeDesignationMode));
  }
  void TearDown() override {
    static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
    static_cast<void>(MacroApp().RemoveGlobal(u"Document"));
    ResetDesignationForTests();
    MacroClearLastError();
  }
  FakeObject document_;
  std::int32_t unit_ = 5;
};

TEST_F(NextUnitSearch, WithNoUnitAllowedTheSearchEndsOnTheUnitItStartedFrom) {
  const struct {
    std::vector<std::int32_t> allowed;
    std::int32_t rangeCount, invalidate, current, next;
  } cases[] = {
      {{5}, 1, 2, 5, 5},           // nothing qualifies
      {{5, 5}, 1, 2, 5, 5},        // nor twice over
      {{1, 2, 5}, 0, 2, 2, 5},     // block allowed before a range
      {{1, 2, 5}, 1, 2, 2, 1},     // and skipped after one
      {{1, 2, 5}, 1, 0, 2, 5},     // unless continuing in block is allowed
      {{1, 2, 5}, 1, 2, 5, 1},     // from block itself, on to the next
  };
  for (const auto& c : cases) {
    DesignationState& s = Designation();
    s.allowedUnits = c.allowed;
    s.rangeCount = c.rangeCount;
    s.invalidateContinuation = c.invalidate;
    unit_ = c.current;
    EXPECT_EQ(NextAllowedRangeUnit(), c.next) << c.allowed.size() << " " << c.rangeCount << " " << c.current;
  }
}

TEST_F(NextUnitSearch, OutsideRangeDesignationTheNextUnitIsTheCharacter) {
  static_cast<void>(SetTolvFunctionMode(kIdleFunctionMode));
  Designation().allowedUnits = {2, 3};
  unit_ = 2;
  EXPECT_EQ(NextAllowedRangeUnit(), 1);
  EXPECT_EQ(ChangeRangeUnit(3), 0);
}

}  // namespace
}  // namespace mavo::mavolib
