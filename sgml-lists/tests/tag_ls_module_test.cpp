// The control module's frame: its registration, done and undone twice in a
// row, its classes found by ProgID, its help path beside the module, and
// its dialog and string tables.

#include <gtest/gtest.h>

#include <string>

#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/text/codepage.h"
#include "platform/com/class_registry.h"
#include "sgml-ui/common/help_path.h"

namespace mavo::tagls {
namespace {

std::string ModuleFile() { return platform::ProgramFolder() + "/libovtagls.so"; }

TEST(TagLSModule, RegistersAndUnregistersTwiceInARow) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(platform::RegisterServer(ModuleFile()), platform::S_OK) << round;
    platform::CLSID clsid;
    EXPECT_EQ(platform::CLSIDFromProgID("OV.SGMLCheckListCtrl.1", clsid), platform::S_OK);
    EXPECT_EQ(platform::GuidToString(clsid), "{A0A0FF68-08BA-11D1-A162-00C04FDB64B2}");
    EXPECT_EQ(platform::CLSIDFromProgID("OV.SGMLErrorListPropPage.1", clsid), platform::S_OK);
    EXPECT_EQ(platform::GuidToString(clsid), "{A0A0FF6D-08BA-11D1-A162-00C04FDB64B2}");
    EXPECT_EQ(platform::UnregisterServer(ModuleFile()), platform::S_OK) << round;
    EXPECT_NE(platform::CLSIDFromProgID("OV.SGMLCheckListCtrl.1", clsid), platform::S_OK);
  }
  EXPECT_EQ(platform::UnregisterServer(ModuleFile()), platform::S_OK);
  EXPECT_EQ(platform::RegisterServer(ModuleFile()), platform::S_OK);
}

// The four controls are made; the property pages, not built yet, answer
// "not done".
TEST(TagLSModule, TheControlsAreMadeAndThePagesAreNotDoneYet) {
  ASSERT_EQ(platform::RegisterServer(ModuleFile()), platform::S_OK);
  for (const char* progId : {"OV.SGMLCheckListCtrl.1", "OV.SGMLTagListCtrl.1", "OV.SGMLErrorListCtrl.1", "OV.TagLSCtrl.1"}) {
    platform::IUnknown* made = nullptr;
    ASSERT_EQ(platform::CreateObject(progId, platform::IID_IUnknown, reinterpret_cast<void**>(&made)), platform::S_OK) << progId;
    ASSERT_NE(made, nullptr);
    made->Release();
  }
  for (const char* progId : {"OV.SGMLTagListPropPage.1", "OV.SGMLCheckListPropPage.1", "OV.SGMLErrorListPropPage.1"}) {
    platform::IUnknown* made = nullptr;
    EXPECT_EQ(platform::CreateObject(progId, platform::IID_IUnknown, reinterpret_cast<void**>(&made)), platform::E_NOTIMPL)
        << progId;
    EXPECT_EQ(made, nullptr);
  }
  platform::FreeUnusedLibraries();
}

// The help path the module installs: its own folder, then the SGML help
// file and its window.
TEST(TagLSModule, TheHelpPathIsBesideTheModule) {
  EXPECT_EQ(sgml::HelpPathOf(ModuleFile()), platform::Utf8ToUtf16(platform::ProgramFolder() + "/OVSGML.HLP>proc1"));
  EXPECT_EQ(sgml::HelpPathOf("C:\\X\\OVTAGLS.OCX"), u"C:\\X\\OVSGML.HLP>proc1");
}

}  // namespace
}  // namespace mavo::tagls
