// An object a script adds through the document's object collection is saved
// with its frame's record, and read back and saved again unchanged.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

namespace to = platform::testobject;
constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

std::vector<std::uint8_t> ItemList(const std::string& path) {
  std::shared_ptr<platform::Storage> root;
  std::shared_ptr<platform::Storage> items;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::OpenCompoundFile(path, kRead, &root)) ||
      platform::Failed(root->OpenStorage(u"EmbedItems", kRead, &items)) ||
      platform::Failed(items->OpenStream(u"EmbeddingInfo", kRead, &stream))) {
    return {};
  }
  platform::ElementStat stat;
  EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  return bytes;
}

std::u16string Utf16At(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t count) {
  std::u16string out;
  for (std::size_t i = 0; i + 2 < count; i += 2) out.push_back(static_cast<char16_t>(platform::GetLe16(&bytes[at + i])));
  return out;
}

class ScriptEmbeddedRecords : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=records"); }
  std::string Path(const char* name) const { return Folder() + "/" + name; }
};

TEST_F(ScriptEmbeddedRecords, AnAddedObjectIsSavedWithItsProgIdAndFrameAndComesBackUnchanged) {
  const std::string first = Path("first.omd");
  const std::string second = Path("second.omd");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
      "out(o.FrameID, o.ProgID)\n"
      "out(doc:SaveAs('" + first + "'))\n");
  ASSERT_EQ(out, "0\tMavo.TestObject.1\n0\n");
  const std::vector<std::uint8_t> saved = ItemList(first);
  const std::u16string progId = u"Mavo.TestObject.1";
  const std::size_t n = 2 * (progId.size() + 1);
  // The list's head, then one record of its own length.
  ASSERT_EQ(saved.size(), 16 + 46 + n + 32 + 4 + 12 + 32);
  EXPECT_EQ(platform::GetLe32(&saved[0]), 1u);
  const std::size_t r = 16;
  EXPECT_EQ(platform::GetLe32(&saved[r]), 256u);
  EXPECT_EQ(platform::GetLe32(&saved[r + 4]), 2u);  // embedded
  EXPECT_EQ(platform::GetLe32(&saved[r + 8]), 1u);  // item number
  EXPECT_EQ(platform::GetLe32(&saved[r + 42]), n);
  EXPECT_EQ(Utf16At(saved, r + 46, n), progId);
  const std::size_t frame = r + 46 + n;
  EXPECT_EQ(platform::GetLe32(&saved[frame]), 0u);  // frame index
  // A new object's presentation is its own size, with no offset.
  EXPECT_EQ(platform::GetLe32(&saved[frame + 4]), platform::GetLe32(&saved[r + 14]));
  EXPECT_EQ(platform::GetLe32(&saved[frame + 8]), platform::GetLe32(&saved[r + 18]));
  EXPECT_EQ(platform::GetLe32(&saved[frame + 12]), 0u);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 20]), 0u);  // not an icon
  EXPECT_EQ(platform::GetLe32(&saved[frame + 28]), 0u);  // no icon file
  EXPECT_EQ(platform::GetLe32(&saved[frame + 32]), 0u);  // nor label
  EXPECT_EQ(platform::GetLe32(&saved[frame + 36]), 1u);  // automatic

  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + first + "'))\n"
      "local o = doc.OleObjects:Item(1)\n"
      "out(o.FrameID, o.ProgID, o.OLEType, o.VerbCount, o.DataWidth)\n"
      "out(doc:SaveAs('" + second + "'))\n");
  // The loaded frame finds its object again: its class, type, verbs and size.
  EXPECT_EQ(again, "0\n0\tMavo.TestObject.1\t2\t2\t30.0\n0\n");
  EXPECT_EQ(ItemList(second), saved);
}

}  // namespace
}  // namespace mavo::host
