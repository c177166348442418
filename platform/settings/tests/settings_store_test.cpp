/*
 * Tests the settings files themselves: what stands on disk after a change, what happens to damaged
 * files, which folder is used and when a batch writes. Keys are changed through RegistryKey, while
 * ReadFile and WriteFile reach the files directly. Since the store keeps loaded trees, a file
 * overwritten from outside counts only after ResetSettingsForTests or a switch of folder. Tests
 * that change the environment finish with home_.Use() to return to the fixture's folder.
 */
#include "platform/settings/settings_store.h"

#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mavo::platform {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  // A file that cannot be opened reads as an empty string, so comparing with non-empty expected
  // bytes also proves that the file exists.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path UserFile() const { return fs::path(home_.folder()) / "current_user.json"; }
  TempSettingsHome home_;
};

TEST_F(SettingsStoreTest, EachChangeLeavesOneCompleteFileAndNoTemporaryFiles) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Maker", key), ERROR_SUCCESS);
  for (std::uint32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(key.SetDword("Count", i), ERROR_SUCCESS);
    // The exact list matters: a leftover temporary file, or a file for a root that was not
    // touched, would fail it.
    EXPECT_EQ(FolderEntries(home_.folder()), std::vector<std::string>{"current_user.json"});
    auto doc = nlohmann::json::parse(ReadFile(UserFile()));  // throws on a torn file
    // Walks root, Software, Maker, Count by index, which works because each level holds a single
    // entry.
    EXPECT_EQ(doc["root"]["keys"][0]["keys"][0]["values"][0]["data"], i);
  }
  // Text that is not UTF-8 is kept as hex beside readable UTF-8 text.
  ASSERT_EQ(key.SetString("Sjis", "\x83\x5C"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Plain", "hello"), ERROR_SUCCESS);
  const std::string text = ReadFile(UserFile());
  // The searched text includes the blank after the colon that the indented dump writes; the bytes
  // 83 5C become the digits 835c.
  EXPECT_NE(text.find("\"hex\": \"835c\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"data\": \"hello\""), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideAndItsRootStartsEmpty) {
  RegistryKey key;
  // Lives in the other root, to show that damage to current_user.json leaves local_machine.json
  // alone.
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, "Machine", key), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("Kept", 1), ERROR_SUCCESS);

  const std::string valid = R"({"format":1,"root":{"name":"","values":[],"keys":[]}})";
  // The first two fail in the JSON parser, the others in the loader's own checks: 4294967296 is
  // one past the largest dword, "0g" holds a bad digit, and the single digit "8" is half a byte.
  const std::string damaged[] = {
      "{\"format\":1,\"root\":",                                                           // torn
      "not json at all",                                                                   //
      R"({"format":2,"root":{"name":"","values":[],"keys":[]}})",                           // unknown format
      R"({"format":1,"root":{"name":"","values":[{"name":"d","type":"dword","data":4294967296}],"keys":[]}})",
      R"({"format":1,"root":{"name":"","values":[{"name":"b","type":"binary","data":"0g"}],"keys":[]}})",
      R"({"format":1,"root":{"name":"","values":[],"keys":[{"name":"K","values":[],"keys":[]},)"
      R"({"name":"k","values":[],"keys":[]}]}})",                                          // same key twice
      R"({"format":1,"root":{"name":"","values":[{"name":"s","type":"string","data":{"hex":"8"}}],"keys":[]}})",
  };
  ASSERT_EQ(nlohmann::json::parse(valid)["format"], 1);
  int n = 0;
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteFile(UserFile(), bytes);
    ResetSettingsForTests();
    RegistryKey k;
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Anything", k), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(SettingsLoadError(RegistryRoot::CurrentUser), "");
    EXPECT_EQ(SettingsLoadError(RegistryRoot::LocalMachine), "");
    // The files set aside earlier remain, so pass 0 ends as .bad, pass 1 as .bad.1 and so on.
    // Reading the file back proves that its bytes were kept unchanged.
    const std::string aside = UserFile().string() + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
    EXPECT_EQ(ReadFile(aside), bytes);
    EXPECT_FALSE(fs::exists(UserFile()));
    ++n;
  }
  // The root works again, and the other root lost nothing.
  RegistryKey fresh;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Fresh", fresh), ERROR_SUCCESS);
  EXPECT_EQ(ReadFile(UserFile().string() + ".bad"), damaged[0]);
  std::uint32_t kept = 0;
  EXPECT_EQ(key.GetDword("Kept", kept), ERROR_SUCCESS);
  EXPECT_EQ(kept, 1u);

  WriteFile(UserFile(), valid);
  ResetSettingsForTests();
  // A good load has to clear the error that the damaged one left.
  EXPECT_EQ(SettingsLoadError(RegistryRoot::CurrentUser), "");
}

TEST_F(SettingsStoreTest, ChangingMavoHomeSwitchesToThatFoldersSettings) {
  TempSettingsHome other;  // now the settings folder
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "InOther", key), ERROR_SUCCESS);

  home_.Use();
  // No reset is needed: the store compares folders on each access and drops trees that came from
  // another one.
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "InOther", key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SettingsFolder(), home_.folder());
  other.Use();
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "InOther", key), ERROR_SUCCESS);
  home_.Use();
}

TEST_F(SettingsStoreTest, FolderDefaultsFollowXdgThenHome) {
  ::unsetenv("MAVO_HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Copied, because setenv may invalidate the text that getenv points to; xdg itself serves later
  // just as a test for null.
  const std::string savedXdg = xdg ? xdg : "";
  const char* homeEnv = std::getenv("HOME");
  const std::string savedHome = homeEnv ? homeEnv : "";

  ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(SettingsFolder(), "/xdg/config/mavo");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(SettingsFolder(), "/home/someone/.config/mavo");
  ::setenv("MAVO_HOME", "/chosen", 1);
  // MAVO_HOME is taken as it stands, with no "mavo" added, and wins over the other two variables.
  EXPECT_EQ(SettingsFilePath(RegistryRoot::ClassesRoot), "/chosen/classes_root.json");

  ::setenv("HOME", savedHome.c_str(), 1);
  if (xdg) {
    ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  home_.Use();
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndNotKeptInMemory) {
  // A settings folder below a plain file can never be created.
  const std::string blocker = home_.folder() + "/plain-file";
  WriteFile(blocker, "x");
  ::setenv("MAVO_HOME", (blocker + "/settings").c_str(), 1);

  RegistryKey key;
  // With no folder the temporary file cannot be created, so the write fails. The store then
  // reloads the root, finds no file and starts empty, which is why Open below does not find
  // "Lost".
  EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Lost", key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Lost", key), ERROR_FILE_NOT_FOUND);
  home_.Use();
}

// Many values set in a batch are written once, when the outermost batch
// commits; what was set is read back meanwhile, and a reload finds it after.
TEST_F(SettingsStoreTest, ABatchWritesTheFileOnceWhenItsOutermostScopeCommits) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Maker", key), ERROR_SUCCESS);
  const std::string before = ReadFile(UserFile());
  {
    SettingsBatch outer;
    {
      SettingsBatch inner;
      for (std::uint32_t i = 0; i < 500; ++i) ASSERT_EQ(key.SetDword("V" + std::to_string(i), i), ERROR_SUCCESS);
      // Takes the depth from 2 to 1, so it answers success with nothing written yet.
      EXPECT_EQ(inner.Commit(), ERROR_SUCCESS);
    }
    EXPECT_EQ(ReadFile(UserFile()), before);
    std::uint32_t v = 0;
    ASSERT_EQ(key.GetDword("V499", v), ERROR_SUCCESS);
    EXPECT_EQ(v, 499u);
    EXPECT_EQ(outer.Commit(), ERROR_SUCCESS);
    // The batch is already marked done, so this answers success without lowering the depth again;
    // the destructor at the end of the scope relies on the same check.
    EXPECT_EQ(outer.Commit(), ERROR_SUCCESS);  // once only
  }
  EXPECT_NE(ReadFile(UserFile()), before);
  ResetSettingsForTests();
  RegistryKey again;
  ASSERT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Software\\Maker", again), ERROR_SUCCESS);
  std::uint32_t v = 0;
  ASSERT_EQ(again.GetDword("V250", v), ERROR_SUCCESS);
  EXPECT_EQ(v, 250u);
  // Without a batch every change is written at once again.
  ASSERT_EQ(again.SetDword("Last", 1), ERROR_SUCCESS);
  EXPECT_NE(ReadFile(UserFile()).find("Last"), std::string::npos);
}

}  // namespace
}  // namespace mavo::platform
