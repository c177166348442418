// The editor module as a host meets it: registered, then created by ProgID
// through the class registry, loaded from the program folder and unloaded
// when nothing of it is alive.

#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo {
namespace {

using platform::HRESULT;

class ControlCreation : public ::testing::Test {
 protected:
  void TearDown() override { platform::FreeUnusedLibraries(); }
  platform::TempSettingsHome home_;
  std::string module_ = platform::ProgramFolder() + "/libovmavo.so";
};

TEST_F(ControlCreation, CreatedByProgIdAfterRegistrationAndUnloadedAfterRelease) {
  platform::IUnknown* control = nullptr;
  EXPECT_EQ(platform::CreateObject("OV.MavoCtrl.1", platform::IID_IUnknown, reinterpret_cast<void**>(&control)),
            platform::CO_E_CLASSSTRING);

  ASSERT_EQ(platform::RegisterServer(module_), platform::S_OK);
  for (int round = 0; round < 2; ++round) {  // the second round loads the module afresh
    ASSERT_EQ(platform::CreateObject("OV.MavoCtrl.1", platform::IID_IUnknown, reinterpret_cast<void**>(&control)),
              platform::S_OK);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(platform::IsModuleLoaded(module_));
    platform::FreeUnusedLibraries();
    EXPECT_TRUE(platform::IsModuleLoaded(module_)) << "a live control keeps its module";
    control->Release();
    platform::FreeUnusedLibraries();
    EXPECT_FALSE(platform::IsModuleLoaded(module_));
  }
}

TEST_F(ControlCreation, LoadAndUnloadWithNoControl) {
  ASSERT_EQ(platform::RegisterServer(module_), platform::S_OK);
  EXPECT_TRUE(platform::IsModuleLoaded(module_));
  platform::FreeUnusedLibraries();
  EXPECT_FALSE(platform::IsModuleLoaded(module_));
  EXPECT_EQ(platform::UnregisterServer(module_), platform::S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(platform::UnregisterServer(module_)), 0x80040200u);
}

}  // namespace
}  // namespace mavo
