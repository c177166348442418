#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/view_hosts/decoration_outline.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/registered_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

TEST(ControlModule, StartupClearsTheLibraryTableAndStartsTheTextLibrary) {
  CVantorControlModule module;
  OutsideLibraryTable[3] = 77;
  const int inits = TextWindowCacheInitCount();
  ASSERT_EQ(module.InitInstance(), 1);
  EXPECT_TRUE(module.IsLoaded());
  EXPECT_EQ(OutsideLibraryTable[3], 0u);
  EXPECT_EQ(TextWindowCacheInitCount(), inits + 1);
  EXPECT_EQ(std::u16string(TextLibraryDefaultFont().faceName), u"IPA明朝");
  EXPECT_NE(TextLibraryAlternateFont().faceName[0], u'\0');
  EXPECT_EQ(PrintErrorDispMessage(), platform::RegisterWindowMessage("WM_PRINTERRORDISP"));
  module.ExitInstance();
}

TEST(ControlModule, FailingTextLibraryFailsTheLoadAndShutdownDeletesTheLockOnce) {
  for (int step : {1, 2}) {
    CVantorControlModule module;
    platform::TexFailNextStartupForTests(step);
    const int deletes = TextWindowCacheDeleteCount();
    EXPECT_EQ(module.InitInstance(), 0) << step;
    EXPECT_FALSE(module.IsLoaded());
    module.ExitInstance();  // what the loader does after a failed start
    EXPECT_EQ(TextWindowCacheDeleteCount(), deletes + 1);
  }
}

TEST(ControlModule, FixedTables) {
  EXPECT_EQ(kControlMiscStatus, 0x20191u);
  ASSERT_EQ(kDecorationOutline.size(), 8u);
  EXPECT_EQ(kDecorationOutline[0].x, 10);
  EXPECT_EQ(kDecorationOutline[0].y, -22);
  EXPECT_EQ(kDecorationOutline[3].x, 40);
  EXPECT_EQ(kDecorationOutline[7].x, 90);
  EXPECT_EQ(kDecorationOutline[7].y, -22);
  EXPECT_EQ(OutsideLibraryNames[6], "version.dll");
}

TEST(ControlModule, ClassObjectOnlyForTheControlClass) {
  void* out = reinterpret_cast<void*>(1);
  platform::GUID other = kControlTypeLibId;
  EXPECT_EQ(DllGetClassObject(&other, &platform::IID_IClassFactory, &out), platform::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);

  platform::IClassFactory* factory = nullptr;
  ASSERT_EQ(DllGetClassObject(&kControlClsid, &platform::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            platform::S_OK);
  EXPECT_EQ(DllCanUnloadNow(), platform::S_OK) << "a factory alone keeps nothing alive";

  platform::IUnknown* control = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, platform::IID_IUnknown, reinterpret_cast<void**>(&control)),
            platform::S_OK);
  EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);
  control->Release();
  EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);

  EXPECT_EQ(factory->LockServer(true), platform::S_OK);
  EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);
  EXPECT_EQ(factory->LockServer(false), platform::S_OK);
  EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);

  platform::IUnknown* outer = control;
  EXPECT_EQ(factory->CreateInstance(outer, platform::IID_IUnknown, reinterpret_cast<void**>(&control)),
            platform::CLASS_E_NOAGGREGATION);
  factory->Release();
}

class ControlRegistration : public ::testing::Test {
 protected:
  platform::TempSettingsHome home_;
};

TEST_F(ControlRegistration, RegisterTwiceLeavesOneRegistrationNamingThisModule) {
  ASSERT_EQ(DllRegisterServer(), platform::S_OK);
  ASSERT_EQ(DllRegisterServer(), platform::S_OK);
  platform::CLSID clsid;
  ASSERT_EQ(platform::CLSIDFromProgID(kControlProgId, clsid), platform::S_OK);
  EXPECT_EQ(clsid, kControlClsid);
  std::string path;
  ASSERT_EQ(platform::InprocServerPath(kControlClsid, path), platform::S_OK);
  EXPECT_EQ(path, platform::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
  EXPECT_EQ(std::filesystem::path(path).filename(), "libovmavo.so");

  EXPECT_EQ(DllUnregisterServer(), platform::S_OK);
  EXPECT_EQ(platform::CLSIDFromProgID(kControlProgId, clsid), platform::CO_E_CLASSSTRING);
}

TEST_F(ControlRegistration, UnregisteringWhatIsNotRegisteredNamesTheFailingStep) {
  EXPECT_EQ(static_cast<std::uint32_t>(DllUnregisterServer()), 0x80040200u);
  // The type library alone: the class step is the one that fails.
  ASSERT_EQ(platform::RegisterTypeLibrary(kControlTypeLibId, kControlTypeLibMajor, kControlTypeLibMinor,
                                          kControlTypeName, "/nowhere/libovmavo.so"),
            platform::S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(DllUnregisterServer()), 0x80040201u);
}

}  // namespace
}  // namespace mavo::ovmavo
