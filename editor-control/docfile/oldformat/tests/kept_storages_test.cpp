/*
 * Checks that record data can be parked in a storage of its own and put back later through a
 * shared handle, which is all the caller has to keep while the owning array is rebuilt.
 * ParkRecordData fills the handle from one array of a block and RestoreRecordData writes it back.
 * The last test drives the KeptStorage calls directly in their order: create, write, commit,
 * close, open again. The first tests pin stream names, opening by kind and status words.
 */
#include "editor-control/docfile/oldformat/kept_storages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/stream_values.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using testing::Bytes;

TEST(OldKeptStorages, RecordAndFrameStreamNames) {
  // The side storages' record streams go by 1, kind, 1, 1.
  EXPECT_EQ(MakeRecordStreamName(1, 42, 1, 1), "OVSG_0001002A00011");
  // The name keeps the low four hex digits of the number, padded with zeros, so 0x12345 becomes
  // 2345 and the digit above is lost.
  EXPECT_EQ(MakeFrameStreamName(0x12345), "OVFM_2345");
  EXPECT_EQ(MakeFrameStreamName(7), "OVFM_0007");
  EXPECT_EQ(MakeFrameStreamName(0xBEEF), "OVFM_BEEF");
}

TEST(OldKeptStorages, ARecordStreamIsOpenedByItsKind) {
  auto root = testing::NewStorage();
  testing::PutStream(*root, 42, Bytes{1, 2, 3});
  auto stream = OpenRecordStream(*root, 42);
  ASSERT_NE(stream, nullptr);
  std::uint8_t got[3] = {};
  std::uint32_t read = 0;
  ASSERT_EQ(stream->Read(got, 3, &read), platform::S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(got[2], 3);
  EXPECT_EQ(OpenRecordStream(*root, 29), nullptr);
}

TEST(OldKeptStorages, StatusWordsOfCodecResults) {
  const struct {
    int code;
    std::uint16_t status;
  } cases[] = {{0, 9}, {1, 0}, {-43, 14}, {-11, 10}, {-7, 3}, {-1, 15}, {-32, 8}, {-2, 8}, {5, 8}};
  // Codes and status words run in opposite senses: code 1 becomes status 0, while code 0 becomes
  // 9. A code must therefore go through this mapping and not be stored as it is.
  for (const auto& c : cases) EXPECT_EQ(RecordStatusOfCode(c.code), c.status) << c.code;
}

// A block with one array of the given bytes after their 4-byte count.
std::unique_ptr<platform::MovableBlock> BlockWithRecord(const Bytes& data) {
  auto block = platform::MovableBlock::Create(1);
  BlockArrayRef ref;
  // ASSERT_ macros return without a value, so a helper that returns something has to use EXPECT_
  // and carries on after a failure.
  EXPECT_EQ(ref.Attach(block.get(), 0), 1);
  EXPECT_EQ(ref.EnsureArray(0, 1), 1);
  Bytes record;
  // The count covers the data without its own four bytes: three data bytes make a record of seven.
  testing::Put32(record, static_cast<std::uint32_t>(data.size()));
  record.insert(record.end(), data.begin(), data.end());
  EXPECT_EQ(ref.Insert(0, 0, static_cast<std::uint32_t>(record.size()), record.data()), record.size());
  return block;
}

Bytes ArrayBytes(BlockArrayRef& ref, std::uint16_t i) {
  Bytes out(ref.GetByteLength(i));
  EXPECT_EQ(ref.ReadBytes(i, 0, static_cast<std::uint32_t>(out.size()), out.data()), out.size());
  return out;
}

TEST(OldKeptStorages, AParkedRecordComesBackWholeWithItsCountInFront) {
  // 2496 bytes after the count: two whole pieces and a shorter last one.
  Bytes data(2496);
  // i * 7 alone repeats after 256 bytes. Adding i / 256 shifts each run by one (byte 0 is 0, byte
  // 256 is 1), so a piece restored at the wrong place shows up in the comparison.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  auto block = BlockWithRecord(data);
  BlockArrayRef ref;
  ASSERT_EQ(ref.Attach(block.get(), 1), 1);
  const Bytes before = ArrayBytes(ref, 0);
  ASSERT_EQ(before.size(), 2500u);

  std::shared_ptr<platform::Storage> handle;
  // Parking copies and does not take away: the array still holds its 2500 bytes when it is emptied
  // below.
  ASSERT_TRUE(ParkRecordData(ref, 0, handle));
  ASSERT_NE(handle, nullptr);
  // The owner is rebuilt meanwhile: the array is emptied.
  ASSERT_EQ(ref.RemoveAll(0), 2500u);
  ASSERT_EQ(ref.GetByteLength(0), 0u);

  ASSERT_EQ(RestoreRecordData(ref, 0, handle), 1);
  const Bytes after = ArrayBytes(ref, 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(testing::Get32(after, 0), 2496u);
}

TEST(OldKeptStorages, ARestoreIntoAMissingArrayMakesIt) {
  auto block = BlockWithRecord(Bytes{9, 8, 7});
  BlockArrayRef ref;
  ASSERT_EQ(ref.Attach(block.get(), 1), 1);
  std::shared_ptr<platform::Storage> handle;
  ASSERT_TRUE(ParkRecordData(ref, 0, handle));
  // The block was made with array 0 alone, so the restore has to create array 3 before it can
  // write. The count comes back low byte first.
  ASSERT_EQ(RestoreRecordData(ref, 3, handle), 1);
  EXPECT_EQ(ArrayBytes(ref, 3), (Bytes{3, 0, 0, 0, 9, 8, 7}));
}

TEST(OldKeptStorages, NothingIsParkedFromAnArrayThatIsNotThere) {
  auto block = BlockWithRecord(Bytes{1});
  BlockArrayRef ref;
  ASSERT_EQ(ref.Attach(block.get(), 1), 1);
  std::shared_ptr<platform::Storage> handle;
  EXPECT_FALSE(ParkRecordData(ref, 5, handle));
  EXPECT_EQ(handle, nullptr);
  // Nor restored from a handle that keeps nothing.
  EXPECT_EQ(RestoreRecordData(ref, 0, nullptr), 0);
  // The failed restore must leave the array untouched: four count bytes and one data byte.
  EXPECT_EQ(ref.GetByteLength(0), 5u);
}

TEST(OldKeptStorages, AKeptStorageOpensByItsHandleAndAFailedOpenClosesAll) {
  KeptStorage made;
  ASSERT_TRUE(CreateKeptStorage(made));
  ASSERT_TRUE(made.IsOpen());
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(made.storage->CreateStream(u"S", testing::kStorageMode, &stream), platform::S_OK);
  ASSERT_TRUE(WriteUInt32LE(*stream, 0xA1B2C3D4));
  stream.reset();
  ASSERT_TRUE(CommitKeptStorage(made));
  // Closing empties the holder's own handle, so a copy has to be taken first; it is what opens the
  // storage again below.
  const std::shared_ptr<platform::Storage> handle = made.handle;
  CloseKeptStorage(made);
  EXPECT_FALSE(made.IsOpen());
  EXPECT_EQ(made.handle, nullptr);

  KeptStorage again;
  ASSERT_TRUE(OpenKeptStorage(handle, again));
  ASSERT_EQ(again.storage->OpenStream(u"S", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  std::uint32_t value = 0;
  ASSERT_TRUE(ReadUInt32LE(*stream, value));
  EXPECT_EQ(value, 0xA1B2C3D4u);

  // An open by a handle that keeps nothing leaves nothing open, also what
  // the holder had open before.
  EXPECT_FALSE(OpenKeptStorage(nullptr, again));
  EXPECT_FALSE(again.IsOpen());
  EXPECT_EQ(again.handle, nullptr);
  // Committing a closed holder reports failure, so the result has to be checked.
  EXPECT_FALSE(CommitKeptStorage(again));
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
