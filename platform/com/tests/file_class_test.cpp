/*
 * Checks how the class of a file is found. A compound file that stores a class is answered with
 * that class; for any other path the extension leads through the registry to a program name and
 * from there to its class. The test writes both registry entries and files first, then runs a
 * table of paths against them.
 */
#include "platform/com/file_class.h"

#include "platform/com/ole_object.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace mavo::platform {
namespace {

const CLSID kTyped = *GuidFromString("{6D1E2F31-4152-4637-8899-AABBCCDDEEFF}");
const CLSID kStored = *GuidFromString("{6D1E2F32-4152-4637-8899-AABBCCDDEEFF}");

// A failed ASSERT leaves only this helper, not the test that called it; the failure is still
// recorded.
void SetDefault(const std::string& path, const std::string& value) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::ClassesRoot, path, key), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("", value), ERROR_SUCCESS);
}

TEST(FileClassTest, ACompoundFileNamesItsOwnClassAndAnyOtherFileItsExtensionsClass) {
  TempSettingsHome home;
  SetDefault(".tsv", "Sample.Typed.1");
  SetDefault("Sample.Typed.1\\CLSID", GuidToString(kTyped));
  // This program name gets no CLSID key, so the search stops halfway and must fail.
  SetDefault(".bad", "Sample.Unregistered.1");

  const std::string folder = home.folder();
  const std::string stored = folder + "/stored.tsv";
  {
    // Opened for exclusive use, so the block lets the storage go before the file is looked up.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(stored, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &root), S_OK);
    ASSERT_EQ(root->SetClass(kStored), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  const std::string classless = folder + "/classless.tsv";
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(classless, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &root), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk for the
  // lookup. The upper-case extension must still match the .tsv entry.
  std::ofstream(folder + "/plain.TSV") << "text";

  struct Case {
    std::string path;
    HRESULT result;
    CLSID clsid;
  };
  // The first path also ends in .tsv, so kStored shows that the stored class wins. The file
  // not-yet.tsv does not exist: its extension is enough. In the last path the dot belongs to a
  // folder and must not be taken for an extension.
  const Case cases[] = {
      {stored, S_OK, kStored},
      {classless, S_OK, kTyped},
      {folder + "/plain.TSV", S_OK, kTyped},
      {folder + "/not-yet.tsv", S_OK, kTyped},
      {folder + "/a.bad", MK_E_INVALIDEXTENSION, GUID_NULL},
      {folder + "/a.unknown", MK_E_INVALIDEXTENSION, GUID_NULL},
      {folder + "/dotted.dir/noextension", MK_E_INVALIDEXTENSION, GUID_NULL},
  };
  for (const Case& c : cases) {
    // Starts as a real class, so a failure has to overwrite it with GUID_NULL to pass.
    CLSID clsid = kTyped;
    EXPECT_EQ(GetClassFile(std::u16string(c.path.begin(), c.path.end()), clsid), c.result) << c.path;
    EXPECT_EQ(clsid, c.clsid) << c.path;
  }
  CLSID clsid{};
  EXPECT_EQ(GetClassFile(u"", clsid), E_INVALIDARG);
}

}  // namespace
}  // namespace mavo::platform
