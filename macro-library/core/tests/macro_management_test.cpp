/*
 * Calls MAVO_ADDSMAC against a fake system macro collection and checks which number the macro gets
 * back when the name check raises and Add either succeeds or raises too. The fixture installs the
 * site object, the engine and the host function finder through process-wide hooks, so TearDown has
 * to take them out again before the fakes are destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// A system collection whose Add raises the class the test names, and a
// name check that raises with the engine's last error 77.
FakeObject* gSite = nullptr;
// Null lets Add succeed. It is read when Add runs, so a test can change it between calls.
const char16_t* gAddRaises = nullptr;

class AddMacroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    site_.Add(u"FullName", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetString(MacroStringRef(u"system.omf"));
    });
    site_.Add(u"Add", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      if (gAddRaises) MacroRaiseInClass(*MacroErrorClassByName(gAddRaises), DISP_E_EXCEPTION);
    });
    site_.Add(u"APPLICATION", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
    site_.Add(u"Parent", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
    error_.Add(u"Code", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetLong(77); });
    engine_.Add(u"LastError", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&error_, automation::kObjectAddRef);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine_), S_OK);
    gSite = &site_;
    // Each call hands out a reference of its own, which the receiver has to release.
    MacroNeighbours().createMacroSiteObject = []() -> IUvraObject* {
      gSite->AddRef();
      return gSite;
    };
    // Only the name check is answered; every other name gets an empty function, meaning this layer
    // does not have it.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view name) -> MacroGlobalFunction {
      if (name != u"MAVO_CheckMacroName") return {};
      return [](MacroArgFrame&, MacroValueRecord&) { MacroRaise(E_FAIL); };
    });
    ReleaseSystemMacros();
  }
  void TearDown() override {
    // Released while the hooks and the site object are still in place.
    ReleaseSystemMacros();
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    MacroNeighbours().createMacroSiteObject = nullptr;
    EXPECT_TRUE(MacroApp().RemoveGlobal(u"MacroEngine"));
    gAddRaises = nullptr;
  }
  // MAVO_ADDSMAC (name, script, comments) as a macro calls it.
  static MacroValue AddSystemMacro() {
    // The fakes never look at the arguments, so the same text serves for all three.
    MacroArgList args(3);
    for (std::uint32_t i = 0; i < 3; ++i) args.Slot(i)->SetString(MacroStringRef(u"x"));
    MacroValue result;
    BoundLibraryFunction(u"MAVO_ADDSMAC")(args, result);
    return result;
  }
  FakeObject site_, engine_, error_;
};

TEST_F(AddMacroTest, ASyntaxErrorKeepsTheChecksCodeAndAnyOtherAddErrorGivesNotAdded) {
  // The name check raises in all four calls, and the engine's last error makes that 77. A
  // SyntaxError from Add leaves the 77 standing, while the two other classes replace it with
  // 0x103240B.
  gAddRaises = u"SyntaxError";
  EXPECT_EQ(AddSystemMacro().ToLong(), 77);
  gAddRaises = u"ConstraintError";
  EXPECT_EQ(AddSystemMacro().ToLong(), 0x103240B);
  gAddRaises = u"RuntimeError";
  EXPECT_EQ(AddSystemMacro().ToLong(), 0x103240B);
  // With Add succeeding, the code of the name check is still what the macro receives.
  gAddRaises = nullptr;
  EXPECT_EQ(AddSystemMacro().ToLong(), 77);
}

}  // namespace
}  // namespace mavo::mavolib
