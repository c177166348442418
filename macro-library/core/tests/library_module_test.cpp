#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/mavo_lib.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/uvra_object.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "macro-library/tests/fake_object.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

IUvraObject* Create(const char* progId) {
  void* made = nullptr;
  if (Failed(CreateObject(progId, IID_IUvraObject, &made))) return nullptr;
  return static_cast<IUvraObject*>(made);
}

class LibraryModule : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DllRegisterServer(), S_OK); }
  void TearDown() override { ResetPrefetchForTests(); }
  TempSettingsHome home_;
};

TEST_F(LibraryModule, TheMessageFileProgIdMakesAMessageFileObject) {
  IUvraObject* file = Create("OV.ErrorMessage.1");
  ASSERT_NE(file, nullptr);
  EXPECT_NE(file->MemberNumberOfName(u"AddFile"), -1);
  EXPECT_NE(file->MemberNumberOfName(u"GetErrorMessage"), -1);
  EXPECT_EQ(file->MemberNumberOfName(u"GetRegEditSetup"), -1);  // not the library object
  MacroValueRecord result{kTagEmpty, 0, {}};
  MacroValueRecord name{kTagLong, 0, {}};
  // A name that is no file is kept until it is looked up; nothing holds 0.
  EXPECT_EQ(MacroCallByName(*file, u"AddFile", kInvokeMethod, &name, 1, result), S_OK);
  EXPECT_EQ(result.payload.i32, 0);
  MacroResetValue(result);
  EXPECT_EQ(MacroCallByName(*file, u"GetErrorMessage", kInvokeMethod, &name, 1, result), S_OK);
  EXPECT_EQ(MacroTypeOf(result.tag), kMacroEmpty);
  MacroResetValue(result);
  file->Release();
  IUvraObject* lib = Create("OV.MavoLibrary.1");
  ASSERT_NE(lib, nullptr);
  EXPECT_NE(lib->MemberNumberOfName(u"GetRegEditSetup"), -1);
  lib->Release();
}

// Every class of the module is built now: the ruled-table sample list, the
// last to come, is made by its factory and holds the module while it lives.
TEST_F(LibraryModule, TheSampleListProgIdMakesASampleListThatHoldsTheModule) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  IUvraObject* list = Create("Mavo.KeisenTableList.1");
  ASSERT_NE(list, nullptr);
  for (const char16_t* member : {u"Open", u"Close", u"ItemName", u"Add", u"_NewEnum"}) {
    EXPECT_NE(list->MemberNumberOfName(member), -1);
  }
  EXPECT_EQ(list->MemberNumberOfName(u"GetRegEditSetup"), -1);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  list->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(LibraryModule, TheModuleStaysWhileALibraryObjectOrAMessageFileLives) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  auto* lib = new CMavoLib;
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  IUvraObject* file = Create("OV.ErrorMessage.1");
  lib->ExternalRelease();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  file->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// The converter and the shortcut object are made by their factories and
// hold the module while they live.
TEST_F(LibraryModule, TheConverterAndTheShortcutObjectHoldTheModule) {
  for (const char* progId : {"OV.ExtConvertFile", "OV.ShortCut.1"}) {
    ASSERT_EQ(DllCanUnloadNow(), S_OK);
    IUvraObject* object = Create(progId);
    ASSERT_NE(object, nullptr) << progId;
    EXPECT_NE(object->MemberNumberOfName(u"ERRORCODE"), -1);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    object->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
  }
}

// A key table holds the module while it lives.
TEST_F(LibraryModule, TheModuleStaysWhileAKeyTableLives) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  IUvraObject* table = Create("OV.KeyTable.1");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  MacroValueRecord result{kTagEmpty, 0, {}};
  EXPECT_EQ(MacroCallByName(*table, u"DeleteAll", kInvokeMethod, nullptr, 0, result), S_OK);
  EXPECT_EQ(result.tag, kTagBool);
  MacroResetValue(result);
  table->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// The settings folder is a file's child: nothing can be written there.
TEST(LibraryModuleRegistration, RegisteringAnswersZeroWhenTheSettingsCannotBeWritten) {
  const std::filesystem::path blocker = std::filesystem::temp_directory_path() / ("mavo-blocker-" + std::to_string(::getpid()));
  { std::ofstream(blocker) << "x"; }
  ::setenv("MAVO_HOME", (blocker / "home").c_str(), 1);
  ResetSettingsForTests();
  ControlClassRegistration probe;
  probe.modulePath = "/x/probe.so";
  probe.progId = "Mavo.Probe.1";
  probe.typeName = "probe";
  EXPECT_TRUE(Failed(RegisterControlClass(probe)));  // the writes do fail there
  EXPECT_EQ(DllRegisterServer(), S_OK);
  ::unsetenv("MAVO_HOME");
  ResetSettingsForTests();
  std::filesystem::remove(blocker);
}

// Whatever a library object's rooms held goes with it; the next one starts
// from empty tool-box bindings.
TEST_F(LibraryModule, AfterTheLibraryObjectEveryCacheIsEmptyAndANewObjectStartsEmpty) {
  testing::FakeObject formats;
  auto* lib = new CMavoLib;
  ToolBoxBindings()[0].controls.push_back(&formats);
  formats.AddRef();
  ChartCache().formats = &formats;
  lib->ExternalRelease();
  EXPECT_EQ(ChartCache().formats, nullptr);
  EXPECT_EQ(formats.refs, 1u);
  EXPECT_EQ(ChartCache().frame, nullptr);
  EXPECT_FALSE(PrefetchStateForTests().bound);
  auto* next = new CMavoLib;
  const auto bindings = ToolBoxBindings();
  ASSERT_EQ(bindings.size(), 139u);
  EXPECT_EQ(bindings[0].command, 384);
  EXPECT_EQ(bindings[22].command, 799);
  EXPECT_EQ(bindings[138].command, 796);
  for (const ToolBoxBinding& b : bindings) EXPECT_TRUE(b.controls.empty()) << b.command;
  EXPECT_EQ(ToolBoxResetCommands().size(), 122u);
  EXPECT_EQ(ToolBoxResetCommands()[18], 705);
  next->ExternalRelease();
}

}  // namespace
}  // namespace mavo::mavolib
