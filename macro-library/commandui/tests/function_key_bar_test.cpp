// Whether the function-key bar is shown, against status bars made in the
// test: one whose controls answer, one that lacks the key controls and one
// whose Controls raises for them.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// Registers a status bar whose Controls member behaves as mode_ says, with one key control whose
// Visible follows tenShown_. Both fields are read at call time, so one test can step through all
// three kinds of bar without registering it again.
class FunctionKeyBarState : public ::testing::Test {
 protected:
  void SetUp() override {
    tenKey_.Add(u"Visible", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetBool(tenShown_ ? 1 : 0);
    });
    bar_.Add(u"Controls", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      automation::MacroStringRef name;
      static_cast<MacroArgList&>(a).GetArg(0)->ToString(name);
      const std::u16string n(name.GetText(), name.GetLength());
      // The raise comes before the name is looked at, so it hits any control asked for. In kLacks,
      // or for a name other than F1_10, the callback returns without setting an answer.
      if (mode_ == Mode::kRaises) MacroRaise(DISP_E_BADINDEX);
      if (mode_ == Mode::kAnswers && n == u"F1_10") static_cast<MacroValue&>(r).SetObject(&tenKey_, automation::kObjectAddRef);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"StatusBar", &bar_), S_OK);
  }
  void TearDown() override {
    static_cast<void>(MacroApp().RemoveGlobal(u"StatusBar"));
    MacroClearLastError();
  }

  enum class Mode { kAnswers, kLacks, kRaises };
  Mode mode_ = Mode::kAnswers;
  bool tenShown_ = false;
  FakeObject bar_, tenKey_;
};

TEST_F(FunctionKeyBarState, ABarWithoutItsKeyControlsReadsAsNotShownAndRaisesNothing) {
  tenShown_ = true;
  EXPECT_TRUE(IsFunctionKeyBarVisible());
  tenShown_ = false;
  EXPECT_FALSE(IsFunctionKeyBarVisible());
  // Set back to true, so the two false answers below can come only from the control that is
  // missing or raises, not from a hidden one.
  tenShown_ = true;
  mode_ = Mode::kLacks;
  EXPECT_FALSE(IsFunctionKeyBarVisible());
  mode_ = Mode::kRaises;
  EXPECT_FALSE(IsFunctionKeyBarVisible());
  // The DISP_E_BADINDEX raised by Controls must be both caught and cleared, since a later reader
  // of the last error would otherwise see it.
  EXPECT_EQ(MacroLastError().code, S_OK);
  // Nothing has set the user's choice yet.
  EXPECT_EQ(FunctionKeyBarShown(), 0);
}

}  // namespace
}  // namespace mavo::mavolib
