/*
 * Checks how CSelectList writes its levels to the "AbstractLevel" stream of a compound file in
 * memory and reads them back. A byte image written by hand serves both ways: Load puts it into the
 * stream and has a list parse it, and Bytes fetches what WriteStream left there. Altered copies of
 * the image then show which lengths are accepted and that a refused load leaves the list as it
 * was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/model/select_list.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

class SelectListStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  }
  // Gives an empty vector when the stream cannot be opened, which is how the test below sees that
  // saving an empty list removed the stream.
  std::vector<std::uint8_t> Bytes() {
    StreamPtr stream;
    if (platform::Failed(StorageOpenStream(*storage, "AbstractLevel", kStreamOpenMode, &stream))) return {};
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    std::vector<std::uint8_t> bytes(stat.size);
    std::uint32_t read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
    return bytes;
  }
  int Load(CSelectList& list, const std::vector<std::uint8_t>& bytes) {
    StreamPtr stream;
    EXPECT_FALSE(platform::Failed(CreateStorageStream(*storage, "AbstractLevel", kStreamCreateMode, 1, &stream)));
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    // The writing stream is let go and the stream opened anew, so that the list reads from the
    // first byte and not from where the write ended.
    stream.reset();
    EXPECT_FALSE(platform::Failed(StorageOpenStream(*storage, "AbstractLevel", kStreamOpenMode, &stream)));
    return list.Load(*stream);
  }
  std::shared_ptr<platform::Storage> storage;
};

// Two levels of 1 and 3 characters, level 2 current, level 2 with the rule engine.
const std::vector<std::uint8_t> kTwoLevels = {0, 1, 0, 4, 0, 1, 0, 1, 0, 0, 0, 22, 0, 2, 0, 2,
                                              0, 1, 0, 'a', 0, 3, 0x67, 0x71, 0, 'b', 0x4E, 0xAC, 0, 2};

TEST_F(SelectListStreamTest, TheLengthCountsCharactersAndTheStreamHoldsTheLevels) {
  CSelectList list;
  list.SetEntryText(1, u"a");
  list.SetEntryText(2, u"\u6771b\u4EAC");
  list.SetCountAndLevel(2, 2);
  // The list already has these texts; loading adds the rule bits from the last two bytes, which
  // the write must then give back.
  ASSERT_EQ(Load(list, kTwoLevels), 1);
  EXPECT_EQ(list.UseRulesBits(), 2u);
  ASSERT_EQ(list.WriteStream(*storage), 1);
  // Each string counts two for its length field plus one per character, so 2 + 1 and 2 + 3,
  // although a character takes two bytes in the stream.
  EXPECT_EQ(Bytes(), kTwoLevels) << "L = 8 + 2 + 2 + 3 + 5 + 2 = 22 in a stream of 30 bytes";
  CSelectList back;
  ASSERT_EQ(Load(back, Bytes()), 1);
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Level(), 2);
  EXPECT_EQ(**back.EntryText(2), u"\u6771b\u4EAC");
  EXPECT_EQ(back.UseRulesBits(), 2u);
  // No levels: the stream goes.
  CSelectList empty;
  ASSERT_EQ(empty.WriteStream(*storage), 1);
  EXPECT_TRUE(Bytes().empty());
}

TEST_F(SelectListStreamTest, ALengthCountedInBytesLoadsWithoutRuleBitsAndAnOversizedListChangesNothing) {
  std::vector<std::uint8_t> bytes = kTwoLevels;
  // With characters counted as bytes the strings give 4 and 8 instead of 3 and 5, so L = 26. The
  // two bytes of rule bits are still in the stream but are not taken over.
  bytes[11] = 22 + 4;  // each string's characters counted twice
  CSelectList list;
  ASSERT_EQ(Load(list, bytes), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.UseRulesBits(), 0u);
  const struct {
    std::size_t at;
    std::uint8_t value;
    int result;
  } cases[] = {{13, 10, -2}, {17, 0xFF, -2}, {7, 0, -21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    std::vector<std::uint8_t> changed = kTwoLevels;
    changed[c.at] = c.value;
    if (c.at == 17) changed[16] = 0x01;  // 511 characters in the first string
    CSelectList kept;
    kept.SetEntryText(1, u"old");
    kept.SetCountAndLevel(1, 1);
    EXPECT_EQ(Load(kept, changed), c.result);
    if (c.result != 1) {
      EXPECT_EQ(kept.Count(), 1);
      EXPECT_EQ(**kept.EntryText(1), u"old");
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
