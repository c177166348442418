// The icon and type name the registry gives an object's class.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/frames/icon_presentation.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/tests/search_path.h"
#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/ole_object.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

class IconItemDoc final : public COvClientDoc {
 public:
  using COvClientDoc::COvClientDoc;
  // No icon presentation is attached, since the registry answer comes back through the arguments
  // of GetRegistryIcon.
  std::unique_ptr<COvClientItem> CreateItem() override { return std::make_unique<COelFrameInfo>(this); }
};

// Each value becomes the unnamed default value of its key, and an empty one creates the key
// without a value. The function returns void because gtest's ASSERT macros need that.
void RegisterKeys(const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [path, value] : keys) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot, path, key), platform::ERROR_SUCCESS);
    if (!value.empty()) {
      ASSERT_EQ(key.SetString("", value), platform::ERROR_SUCCESS);
    }
  }
}

TEST(OleRegistryIconTest, TheClassKeysGiveTheIconElseTheOlderServerElseTheFirstFallbackFileThatIsThere) {
  platform::TempSettingsHome home;
  const std::string folder = home.folder();
  for (const char* sub : {"/both", "/progman"}) std::filesystem::create_directories(folder + sub);
  // Only the presence of these files matters, not their content.
  std::ofstream(folder + "/both/OLE2.DLL") << "x";
  std::ofstream(folder + "/both/PROGMAN.EXE") << "x";
  std::ofstream(folder + "/progman/PROGMAN.EXE") << "x";

  // Only the first field of the class id varies with n. The storage below is given an id built the
  // same way, and the two must stay equal for the keys to be found.
  const auto key = [](std::uint32_t n) {
    return "CLSID\\" + platform::GuidToString(platform::CLSID{0x5C1D0000u + n, 0x21, 0x43, {9, 8, 7, 6, 5, 4, 3, 2}});
  };
  RegisterKeys({{key(1), "Sample Sheet"},
                {key(1) + "\\DefaultIcon", "/apps/sheet.exe,12,3"},
                {key(2), "Plain Picture"},
                {key(2) + "\\DefaultIcon", "/apps/plain.ico"},
                {key(3), "Older Sheet"},
                {key(3) + "\\Ole1Class", "x"},
                {key(3) + "\\DefaultIcon", "/apps/never.exe,4"},
                {key(3) + "\\ProgID", "Older.Sheet"},
                {"Older.Sheet", "Older Sheet Document"},
                {"Older.Sheet\\protocol\\StdFileEditing\\server", "/apps/older.exe"},
                {key(4) + "\\DefaultIcon", "/apps/nameless.exe,5"},
                {key(4) + "\\ProgID", "Nameless.Thing"},
                {"Nameless.Thing\\protocol\\StdFileEditing\\server", "/apps/nameless-server.exe"},
                {key(5), "Without Icon"}});

  struct Case {
    std::uint32_t n;
    std::string path;
    std::u16string file;
    std::int32_t index;
    std::u16string type;
  };
  // Class 1 takes 12 after the first comma and ignores the 3. Class 3 has an Ole1Class key, so its
  // ProgID's server and name win over DefaultIcon. Class 4 has no name and goes to the server as
  // well. Class 5 has no icon: OLE2.DLL is preferred with index 0, then PROGMAN.EXE with 20, and
  // its own name is replaced by a single space. Class 6 has no keys and finds no file, so both
  // strings are a space.
  const Case cases[] = {
      {1, "", u"/apps/sheet.exe", 12, u"Sample Sheet"},
      {2, "", u"/apps/plain.ico", 0, u"Plain Picture"},
      {3, "", u"/apps/older.exe", 0, u"Older Sheet Document"},
      {4, "", u"/apps/nameless-server.exe", 0, u""},
      {5, folder + "/both", u"OLE2.DLL", 0, u" "},
      {5, folder + "/nowhere:" + folder + "/progman", u"PROGMAN.EXE", 20, u" "},
      {6, folder + "/nowhere", u" ", 0, u" "},
  };
  for (const Case& c : cases) {
    SearchPath path(c.path);
    IconItemDoc doc(nullptr);
    auto item = std::make_unique<COelFrameInfo>(&doc);
    ASSERT_EQ(platform::CreateMemoryCompoundFile(
                  platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE, &item->storage_),
              platform::S_OK);
    // The item learns its class from the storage, which is why each case needs one of its own.
    ASSERT_EQ(item->storage_->SetClass(platform::CLSID{0x5C1D0000u + c.n, 0x21, 0x43, {9, 8, 7, 6, 5, 4, 3, 2}}),
              platform::S_OK);
    // Starting values that no case expects, so an argument left unwritten shows up as a failure.
    std::u16string file = u"old";
    std::u16string type = u"old";
    std::int32_t index = -9;
    ASSERT_TRUE(item->GetRegistryIcon(file, index, type)) << c.n;
    EXPECT_EQ(file, c.file) << c.n << " " << c.path;
    EXPECT_EQ(index, c.index) << c.n << " " << c.path;
    EXPECT_EQ(type, c.type) << c.n << " " << c.path;
    // A static object has no class to ask about, so the same item that was just answered is now
    // refused.
    item->type_ = ItemType::kStatic;
    EXPECT_FALSE(item->GetRegistryIcon(file, index, type)) << c.n;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
