#include <gtest/gtest.h>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/mavo_lib.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The host's "CreateCursor": one cursor object, shown while any reference
// the host did not keep lives; the arguments it was given are noted.
class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [this](std::u16string_view name) -> MacroGlobalFunction {
      if (name != u"CreateCursor") return {};
      return [this](MacroArgFrame& a, MacroValueRecord& r) {
        auto& list = static_cast<MacroArgList&>(a);
        arguments_ = list.GetArg(0)->ToLong() * 100 + list.GetArg(1)->ToLong();
        if (makes_) static_cast<MacroValue&>(r).SetObject(&cursor_, automation::kObjectAddRef);
      };
    });
  }
  void TearDown() override { MacroSetFunctionFinder(MacroFunctionLayer::kHost, {}); }
  bool Shown() const { return cursor_.refs > 1; }

  FakeObject cursor_;
  std::int32_t arguments_ = 0;
  bool makes_ = true;
};

TEST_F(Host, NestedHoldersKeepTheCursorUntilTheOuterOneGoes) {
  IUvraObject* outer = CreateWaitCursor();
  EXPECT_EQ(arguments_, 1102);  // 11 and 2, as they are
  IUvraObject* inner = CreateWaitCursor();
  EXPECT_TRUE(Shown());
  inner->Release();
  EXPECT_TRUE(Shown());
  outer->Release();
  EXPECT_FALSE(Shown());
}

TEST_F(Host, NoObjectFromTheHostHoldsNothing) {
  makes_ = false;
  EXPECT_EQ(CreateWaitCursor(), nullptr);
}

// Through the library object, as a macro calls it.
TEST_F(Host, ClearingTheStartupCursorTwiceReleasesItOnce) {
  auto* lib = new CMavoLib;
  IUvraObject* made = CreateWaitCursor();
  HoldStartupWaitCursor(made);
  made->Release();
  EXPECT_TRUE(Shown());
  MacroValueRecord result{kTagEmpty, 0, {}};
  ASSERT_EQ(MacroCallByName(*lib->GetDispatch(), u"ClearWaitCursor", kInvokeMethod, nullptr, 0, result), S_OK);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(cursor_.refs, 1u);
  ASSERT_EQ(MacroCallByName(*lib->GetDispatch(), u"CLEARWAITCURSOR", kInvokeMethod, nullptr, 0, result), S_OK);
  EXPECT_EQ(cursor_.refs, 1u);
  lib->ExternalRelease();
}

TEST_F(Host, TheMacrosWaitCursorEndsWhenItsValueGoes) {
  auto* lib = new CMavoLib;
  {
    MacroValue cursor;
    ASSERT_EQ(MacroCallByName(*lib->GetDispatch(), u"GetWaitCursorObject", kInvokeMethod, nullptr, 0, cursor), S_OK);
    EXPECT_EQ(cursor.Type(), kMacroObject);
    EXPECT_EQ(cursor.payload.object, &cursor_);
    EXPECT_EQ(cursor_.refs, 2u);  // the value's alone
  }
  EXPECT_FALSE(Shown());
  lib->ExternalRelease();
}

TEST_F(Host, AnErrorOfTheHostsFunctionReachesTheCaller) {
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view) -> MacroGlobalFunction {
    return [](MacroArgFrame&, MacroValueRecord&) { MacroRaise(E_FAIL); };
  });
  EXPECT_THROW(static_cast<void>(CreateWaitCursor()), MacroRuntimeError);
}

}  // namespace
}  // namespace mavo::mavolib
