#include "platform/com/class_registry.h"

#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

const CLSID kClsid = *GuidFromString("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
const GUID kLibId = *GuidFromString("{1A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
const CLSID kOtherClsid = *GuidFromString("{2A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

class ClassRegistryTest : public ::testing::Test {
 protected:
  static ControlClassRegistration Control() {
    ControlClassRegistration reg;
    reg.modulePath = "/opt/mavo/libovtest.so";
    reg.clsid = kClsid;
    reg.progId = "OV.TestCtrl.1";
    reg.typeName = "OVTest Control";
    reg.miscStatus = 0x20191;
    reg.typeLibId = kLibId;
    reg.versionMajor = 1;
    reg.versionMinor = 0;
    return reg;
  }
  // Default value of a key of the classes root, or "<missing>".
  static std::string Default(std::string_view path) {
    RegistryKey key;
    std::string value;
    if (RegistryKey::Open(RegistryRoot::ClassesRoot, path, key) != ERROR_SUCCESS) return "<missing>";
    if (key.GetString("", value) != ERROR_SUCCESS) return "<no default>";
    return value;
  }
  static std::vector<std::string> SubKeys(std::string_view path) {
    RegistryKey key;
    std::vector<std::string> names;
    if (RegistryKey::Open(RegistryRoot::ClassesRoot, path, key) != ERROR_SUCCESS) return names;
    std::string name;
    for (std::uint32_t i = 0; key.EnumKey(i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  TempSettingsHome home_;
};

TEST_F(ClassRegistryTest, ControlClassIsWrittenInTheRegistryShape) {
  ASSERT_EQ(RegisterControlClass(Control()), S_OK);
  const std::string cls = "CLSID\\{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
  struct Case {
    std::string path;
    std::string value;
  };
  const Case cases[] = {
      {cls, "OVTest Control"},
      {cls + "\\InprocServer32", "/opt/mavo/libovtest.so"},
      {cls + "\\ProgID", "OV.TestCtrl.1"},
      {cls + "\\MiscStatus", "0"},
      {cls + "\\MiscStatus\\1", "131473"},
      {cls + "\\TypeLib", "{1A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"},
      {cls + "\\Version", "1.0"},
      {cls + "\\Control", "<no default>"},
      {cls + "\\ToolboxBitmap32", "/opt/mavo/libovtest.so, 1"},
      {cls + "\\Insertable", "<missing>"},
      {"OV.TestCtrl.1", "OVTest Control"},
      {"OV.TestCtrl.1\\CLSID", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Default(c.path), c.value) << c.path;

  CLSID found;
  ASSERT_EQ(CLSIDFromProgID("ov.testctrl.1", found), S_OK);
  EXPECT_EQ(found, kClsid);
  std::string progId;
  ASSERT_EQ(ProgIDFromCLSID(kClsid, progId), S_OK);
  EXPECT_EQ(progId, "OV.TestCtrl.1");
  std::string module;
  ASSERT_EQ(InprocServerPath(kClsid, module), S_OK);
  EXPECT_EQ(module, "/opt/mavo/libovtest.so");
}

TEST_F(ClassRegistryTest, RegisteringTwiceLeavesOneRegistration) {
  ControlClassRegistration first = Control();
  first.flags = kRegInsertable;
  ASSERT_EQ(RegisterControlClass(first), S_OK);
  ControlClassRegistration second = Control();
  second.miscStatus = 5;
  ASSERT_EQ(RegisterControlClass(second), S_OK);

  EXPECT_EQ(SubKeys("CLSID"), std::vector<std::string>{"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"});
  EXPECT_EQ(SubKeys("CLSID\\{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"),
            (std::vector<std::string>{"Control", "InprocServer32", "MiscStatus", "ProgID", "ToolboxBitmap32",
                                      "TypeLib", "Version"}));
  EXPECT_EQ(SubKeys("OV.TestCtrl.1"), std::vector<std::string>{"CLSID"});
  EXPECT_EQ(Default("CLSID\\{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\\MiscStatus\\1"), "5");
}

TEST_F(ClassRegistryTest, UnregisteringWhatIsNotRegisteredFails) {
  EXPECT_EQ(UnregisterClass(kClsid, "OV.TestCtrl.1"), static_cast<HRESULT>(0x80040154));
  EXPECT_EQ(UnregisterTypeLibrary(kLibId, 1, 0), static_cast<HRESULT>(0x8002801C));

  ASSERT_EQ(RegisterControlClass(Control()), S_OK);
  EXPECT_EQ(UnregisterClass(kClsid, "OV.TestCtrl.1"), S_OK);
  EXPECT_EQ(Default("OV.TestCtrl.1"), "<missing>");
  EXPECT_TRUE(SubKeys("CLSID").empty());
  EXPECT_EQ(UnregisterClass(kClsid, "OV.TestCtrl.1"), static_cast<HRESULT>(0x80040154));
  CLSID found;
  EXPECT_EQ(CLSIDFromProgID("OV.TestCtrl.1", found), CO_E_CLASSSTRING);
  std::string progId;
  EXPECT_EQ(ProgIDFromCLSID(kClsid, progId), REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, UnregisteringLeavesAProgIdAnotherClassTookOver) {
  ASSERT_EQ(RegisterControlClass(Control()), S_OK);
  ControlClassRegistration other = Control();
  other.clsid = kOtherClsid;
  ASSERT_EQ(RegisterControlClass(other), S_OK);  // same ProgID, now the other class

  EXPECT_EQ(UnregisterClass(kClsid, "OV.TestCtrl.1"), S_OK);
  CLSID found;
  ASSERT_EQ(CLSIDFromProgID("OV.TestCtrl.1", found), S_OK);
  EXPECT_EQ(found, kOtherClsid);
}

TEST_F(ClassRegistryTest, TypeLibraryVersionsRegisterAndGoOneByOne) {
  ASSERT_EQ(RegisterTypeLibrary(kLibId, 1, 0, "OVTest Library", "/opt/mavo/libovtest.so"), S_OK);
  ASSERT_EQ(RegisterTypeLibrary(kLibId, 1, 0, "OVTest Library", "/opt/mavo/libovtest.so"), S_OK);
  ASSERT_EQ(RegisterTypeLibrary(kLibId, 2, 10, "OVTest Library 2", "/opt/mavo/libovtest2.so"), S_OK);
  const std::string lib = "TypeLib\\{1A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
  EXPECT_EQ(SubKeys(lib), (std::vector<std::string>{"1.0", "2.a"}));
  EXPECT_EQ(Default(lib + "\\1.0"), "OVTest Library");
  EXPECT_EQ(Default(lib + "\\1.0\\0\\win32"), "/opt/mavo/libovtest.so");
  EXPECT_EQ(Default(lib + "\\1.0\\FLAGS"), "0");
  EXPECT_EQ(Default(lib + "\\1.0\\HELPDIR"), "/opt/mavo");
  EXPECT_EQ(Default(lib + "\\2.a\\0\\win32"), "/opt/mavo/libovtest2.so");

  EXPECT_EQ(UnregisterTypeLibrary(kLibId, 1, 0), S_OK);
  EXPECT_EQ(SubKeys(lib), std::vector<std::string>{"2.a"});
  EXPECT_EQ(UnregisterTypeLibrary(kLibId, 2, 10), S_OK);
  EXPECT_TRUE(SubKeys("TypeLib").empty());
}

TEST_F(ClassRegistryTest, BadRegistrationsAreRefused) {
  ControlClassRegistration reg = Control();
  reg.progId = "Bad\\ProgId";
  EXPECT_EQ(RegisterControlClass(reg), E_INVALIDARG);
  reg = Control();
  reg.modulePath.clear();
  EXPECT_EQ(RegisterControlClass(reg), E_INVALIDARG);
  EXPECT_TRUE(SubKeys("CLSID").empty());
}

}  // namespace
}  // namespace mavo::platform
