/*
 * Checks how a class's data formats, status bits and display name are read from its key under
 * CLSID. Each test writes default values into a temporary settings home and reads them back
 * through the OleReg functions.
 */
#include "platform/com/ole_registry.h"

#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

const CLSID kClass = *GuidFromString("{6D1E2F30-4152-4637-8899-AABBCCDDEEFF}");

void SetDefault(const std::string& path, const std::string& value) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::ClassesRoot, path, key), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("", value), ERROR_SUCCESS);
}

std::string ClassPath() { return "CLSID\\" + GuidToString(kClass); }

TEST(OleRegistryTest, DataFormatsAreReadForTheirDirection) {
  // Must exist before the first key is written; with a home for each test, the other one can still
  // expect kClass to be unregistered.
  TempSettingsHome home;
  std::vector<FormatEtc> formats;
  EXPECT_EQ(OleRegEnumFormatEtc(kClass, DATADIR_GET, formats), REGDB_E_CLASSNOTREG);
  SetDefault(ClassPath(), "Sample");
  const char* lines[] = {"3,1,32,1", "8,1,1,2", "Sample Native,1,1,3", "bad line", "0,1,1,1", "2,1,16"};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SetDefault(ClassPath() + "\\DataFormats\\GetSet\\" + std::to_string(i), lines[i]);
  }
  ASSERT_EQ(OleRegEnumFormatEtc(kClass, DATADIR_GET, formats), S_OK);
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0].format, CF_METAFILEPICT);
  EXPECT_EQ(formats[0].tymed, TYMED_MFPICT);
  EXPECT_EQ(formats[1].format, RegisterClipboardFormat(u"Sample Native"));
  ASSERT_EQ(OleRegEnumFormatEtc(kClass, DATADIR_SET, formats), S_OK);
  // The same vector is passed again: 2 entries, not 4, shows that the call replaces its content.
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0].format, CF_DIB);
}

TEST(OleRegistryTest, MiscStatusOfTheAspectElseOfTheClass) {
  TempSettingsHome home;
  std::uint32_t status = 0;
  EXPECT_EQ(OleRegGetMiscStatus(kClass, DVASPECT_CONTENT, status), REGDB_E_CLASSNOTREG);
  SetDefault(ClassPath() + "\\MiscStatus", "16");
  SetDefault(ClassPath() + "\\MiscStatus\\1", "131473");
  ASSERT_EQ(OleRegGetMiscStatus(kClass, DVASPECT_CONTENT, status), S_OK);
  EXPECT_EQ(status, 131473u);
  // Only aspect 1, the content, has a subkey, so the icon aspect falls back to the class's 16.
  ASSERT_EQ(OleRegGetMiscStatus(kClass, DVASPECT_ICON, status), S_OK);
  EXPECT_EQ(status, 16u);
  std::u16string type;
  // Writing MiscStatus has already created the class key, but without a default value it still
  // counts as not registered.
  EXPECT_EQ(OleRegGetUserType(kClass, type), REGDB_E_CLASSNOTREG) << "no name given";
  SetDefault(ClassPath(), "Sample Picture");
  ASSERT_EQ(OleRegGetUserType(kClass, type), S_OK);
  EXPECT_EQ(type, u"Sample Picture");
}

}  // namespace
}  // namespace mavo::platform
