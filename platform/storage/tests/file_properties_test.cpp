/*
 * Checks that a FileProperties set survives being written to a storage and read back, and that
 * malformed streams are refused. All of it runs on in-memory compound files made by NewRoot. The
 * round trip uses Write and Read on the same root, while the malformed cases go round Write:
 * PutBytes stores raw bytes under the stream name that Read looks for.
 */
#include "platform/storage/file_properties.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

std::shared_ptr<Storage> NewRoot() {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  return root;
}

// A failed ASSERT returns from this helper alone; the calling test records the failure but carries
// on.
void PutBytes(Storage& storage, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> s;
  ASSERT_EQ(storage.CreateStream(FileProperties::kStreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s),
            S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
}

TEST(FileProperties, EveryKindComesBackFromTheStorage) {
  auto root = NewRoot();
  FileProperties out;
  out.SetInt(0x31000015, 2);
  out.SetString(0x31000002, u"題名");
  // The empty string in the middle must keep its place, so the list has to come back with three
  // entries and not two.
  out.SetStrings(0x31000014, {u"a", u"", u"tag"});
  out.SetBytes(0x1000000F, {1, 0x10, 0x81, 0x17});
  ASSERT_EQ(out.Write(*root), S_OK);

  FileProperties in;
  ASSERT_EQ(in.Read(*root), S_OK);
  std::int32_t i = 0;
  std::u16string s;
  std::vector<std::u16string> list;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(in.GetInt(0x31000015, i));
  ASSERT_TRUE(in.GetString(0x31000002, s));
  ASSERT_TRUE(in.GetStrings(0x31000014, list));
  ASSERT_TRUE(in.GetBytes(0x1000000F, bytes));
  EXPECT_EQ(i, 2);
  EXPECT_EQ(s, u"題名");
  EXPECT_EQ(list, (std::vector<std::u16string>{u"a", u"", u"tag"}));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0x10, 0x81, 0x17}));
  // A value asked for as another kind is not there.
  EXPECT_FALSE(in.GetString(0x31000015, s));
  EXPECT_FALSE(in.GetInt(0x12345678, i));
}

TEST(FileProperties, AnEmptySetRemovesTheStreamAndNoneReadsAsNotFound) {
  auto root = NewRoot();
  FileProperties props;
  props.SetInt(1, 1);
  // This first write matters: without it there would be no stream for the empty set to remove.
  ASSERT_EQ(props.Write(*root), S_OK);
  props.Clear();
  ASSERT_EQ(props.Write(*root), S_OK);
  FileProperties in;
  EXPECT_EQ(in.Read(*root), STG_E_FILENOTFOUND);
}

TEST(FileProperties, DamagedStreamsAreRefusedAndLeaveTheSetEmpty) {
  // Shared by the damaged cases and the good one at the end. As the good one is accepted with it,
  // the refusals are owed to the tails.
  const std::vector<std::uint8_t> header = {'M', 'V', 'F', 'P', 1, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> tail;
  } cases[] = {
      {"count past the data", {0xFF, 0xFF, 0, 0}},
      {"string longer than the stream", {1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0, 0, 'a', 0}},
      {"unknown kind", {1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 0, 0}},
      {"bytes left over", {1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0xAA}},
      {"short value", {1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    // A new root for each case keeps one case's stream from reaching the next.
    auto root = NewRoot();
    std::vector<std::uint8_t> bytes = header;
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    PutBytes(*root, bytes);
    FileProperties in;
    // Put in beforehand so that its absence after the refused read shows the set was emptied, not
    // left as it was.
    in.SetInt(3, 3);
    EXPECT_EQ(in.Read(*root), STG_E_DOCFILECORRUPT) << c.what;
    EXPECT_FALSE(in.Has(3)) << c.what;
  }
  // A good one made by hand.
  auto root = NewRoot();
  std::vector<std::uint8_t> bytes = header;
  // Must read back as the integer 5 under the id 7.
  const std::vector<std::uint8_t> one = {1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 5, 0, 0, 0};
  bytes.insert(bytes.end(), one.begin(), one.end());
  PutBytes(*root, bytes);
  FileProperties in;
  ASSERT_EQ(in.Read(*root), S_OK);
  std::int32_t v = 0;
  ASSERT_TRUE(in.GetInt(7, v));
  EXPECT_EQ(v, 5);
}

}  // namespace
}  // namespace mavo::platform
