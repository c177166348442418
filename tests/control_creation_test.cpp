// The editor module as a host meets it: registered, then created by ProgID
// through the class registry, loaded from the program folder and unloaded
// when nothing of it is alive.

#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mavo {
namespace {

using platform::HRESULT;

class ControlCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() /
            ("mavo-cross-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    setenv("MAVO_HOME", home_.c_str(), 1);
    platform::ResetSettingsForTests();
    module_ = platform::ProgramFolder() + "/libovmavo.so";
  }
  void TearDown() override {
    platform::FreeUnusedLibraries();
    platform::ResetSettingsForTests();
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;
  std::string module_;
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
