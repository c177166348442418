// Automation objects held by a script: references taken when wrapped and
// given back when the script lets go or its state closes.

#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/script/lua_binding.h"
#include "host/script/script_engine.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/modules/uvra_test_module/uvra_test_module.h"

namespace mavo::host {
namespace {

using namespace platform;

class ScriptObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServer(module_), S_OK);
    ASSERT_EQ(CreateObject(tests::uvratest::kProgId, IID_IUvraObject, reinterpret_cast<void**>(&test_)), S_OK);
  }
  void TearDown() override {
    MacroApp().Clear();
    if (test_) test_->Release();
    FreeUnusedLibraries();
    EXPECT_FALSE(IsModuleLoaded(module_)) << "an object of the module was never released";
  }
  std::uint32_t Refs() {
    test_->AddRef();
    return test_->Release();
  }
  std::int32_t LiveObjects() {
    MacroValueRecord v{};
    v.tag = kTagEmpty;
    EXPECT_EQ(MacroGetProperty(*test_, u"LiveObjects", v), S_OK);
    return v.payload.i32;
  }
  void Run(ScriptEngine& engine, const char* code) {
    std::string error;
    EXPECT_TRUE(engine.RunString(code, "=test", error)) << error;
  }

  TempSettingsHome home_;
  std::string module_ = ProgramFolder() + "/" + tests::uvratest::kModuleFileName;
  IUvraObject* test_ = nullptr;
};

TEST_F(ScriptObjects, ClosingTheStateReleasesEveryObjectTheScriptHeld) {
  {
    ScriptEngine engine;
    PushMacroObject(engine.State(), test_);
    lua_setglobal(engine.State(), "t");
    EXPECT_EQ(Refs(), 2u);
    Run(engine,
        "kept = t.Child; again = t.Child; made = {t:MakeChild(), t:MakeChild()}\n"
        "walk = t._NewEnum; walk()\n"
        "add = t.Add; out = ByRef(); add(t, 1, 2, out); held = ByRef(t)");
    EXPECT_EQ(LiveObjects(), 4);  // the test object, its child, two made ones
    EXPECT_EQ(Refs(), 3u);        // ours, t and the box; the method holds t's wrapper, not a reference
  }
  EXPECT_EQ(Refs(), 1u);
  EXPECT_EQ(LiveObjects(), 2);  // the test object keeps its child
}

TEST_F(ScriptObjects, ReleasedWhenCollectedOrClosed) {
  ScriptEngine engine;
  PushMacroObject(engine.State(), test_);
  lua_setglobal(engine.State(), "t");
  Run(engine, "local a = t:MakeChild(); local b = t:MakeChild()");
  EXPECT_EQ(LiveObjects(), 3);
  Run(engine, "collectgarbage()");
  EXPECT_EQ(LiveObjects(), 1);
  Run(engine,
      "do local c <close> = t:MakeChild(); assert(t.LiveObjects == 2) end\n"
      "assert(t.LiveObjects == 1)\n"
      "t = nil; collectgarbage()");
  EXPECT_EQ(Refs(), 1u);
}

TEST_F(ScriptObjects, GlobalsOfTheApplicationAreReachedByName) {
  ASSERT_EQ(MacroApp().AddGlobal(u"Tester", test_), S_OK);
  ScriptEngine engine;
  Run(engine,
      "assert(Tester.Name == 'Test')\n"
      "TESTER.Name = 'renamed'\n"  // global names, like member names, in any case
      "assert(Tester.name == 'renamed')\n"
      "assert(Nobody == nil)\n"
      "Tester = 5; assert(Tester == 5)");  // a script's own global hides the application's
  MacroValueRecord v{};
  v.tag = kTagEmpty;
  ASSERT_EQ(MacroGetProperty(*test_, u"Name", v), S_OK);
  EXPECT_EQ(std::u16string(v.payload.string->Chars(), v.payload.string->Length()), u"renamed");
  MacroClearPayload(v);
  engine.Close();
  EXPECT_EQ(Refs(), 2u);  // ours and the application's
}

}  // namespace
}  // namespace mavo::host
