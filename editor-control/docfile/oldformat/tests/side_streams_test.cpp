/*
 * Checks the smaller streams kept beside the main records: link records, object descriptions and
 * placements, and ruled line pieces. Most tests build a stream by hand or let the codec write one,
 * then compare counts, single fields and total sizes. The streams differ in how they state their
 * length, by a total that includes itself, a count in half of the head, or a trailing count, and
 * the tests pin down each form. The last test stays in memory and follows a link record's value
 * into a box record.
 */
#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// Stores the bytes and opens them for exclusive reading. Callers pass get() of the returned
// pointer straight into a read: the temporary lives to the end of that statement, and the handle
// is gone before the same index is stored again.
std::shared_ptr<platform::Stream> StreamWith(platform::Storage& storage, std::uint32_t index, const Bytes& bytes,
                                             std::uint32_t group = 1) {
  PutStream(storage, index, bytes, group);
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(storage.OpenStream(platform::Utf8ToUtf16(MakeRecordStreamName(group, index)),
                               platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  return stream;
}

// Fills the fields at offsets 0, 4 and 6 and leaves the others at their initial values.
FixedRecord LinkRecord(std::int16_t first, std::int16_t kind, std::int16_t target) {
  FixedRecord record(FixedLayoutId::kSideRecord21);
  static_cast<void>(record.SetValue(0, first));
  static_cast<void>(record.SetValue(4, kind));
  static_cast<void>(record.SetValue(6, target));
  return record;
}

TEST(OldSideStreams, LinkRecordsReadSortedAndAStreamThatDoesNotAddUpFails) {
  auto storage = NewStorage();
  Bytes stream;
  // The total counts its own 4 bytes: 4 + 3 * 26 = 82.
  Put32(stream, 4 + 3 * 26);
  // Stored out of order on purpose: reading sorts by the first field, and the value at offset 12
  // must move along with its record.
  for (const std::int16_t first : {30, 10, 20}) {
    Bytes record(26, 0);
    record[0] = static_cast<std::uint8_t>(first);
    record[12] = static_cast<std::uint8_t>(first + 1);  // a value carried unchanged
    stream.insert(stream.end(), record.begin(), record.end());
  }
  CRecordCodec codec(nullptr);
  ASSERT_EQ(codec.ReadLinkRecords(StreamWith(*storage, 21, stream).get()), kCodecOk);
  ASSERT_EQ(codec.LinkRecordCount(), 3);
  FixedRecord record(FixedLayoutId::kSideRecord21);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(codec.GetLinkRecord(record, i), 1);
    EXPECT_EQ(record.Value(0), 10 * (i + 1));
    EXPECT_EQ(record.Value(12), 10 * (i + 1) + 1);
  }
  EXPECT_EQ(codec.GetLinkRecord(record, 3), 0);
  EXPECT_EQ(codec.GetLinkRecord(record, -1), 0);

  Bytes odd = stream;
  // 81 - 4 = 77, which is not a multiple of 26.
  odd[0] = static_cast<std::uint8_t>(odd[0] - 1);  // total - 4 is no multiple of 26
  CRecordCodec other(nullptr);
  EXPECT_EQ(other.ReadLinkRecords(StreamWith(*storage, 21, odd).get()), kCodecCannotCreate);
  Bytes cut(stream.begin(), stream.end() - 5);  // the total promises more than there is
  EXPECT_EQ(other.ReadLinkRecords(StreamWith(*storage, 21, cut).get()), kCodecCannotCreate);
  // A missing stream gives 0, not the error code of a damaged one.
  EXPECT_EQ(other.ReadLinkRecords(nullptr), 0);
}

TEST(OldSideStreams, DescriptionsTakeTheirCountFromTheLowHalfOfTheHead) {
  auto storage = NewStorage();
  Bytes stream;
  // The high half is filler that the reader must ignore; the count is 3.
  Put32(stream, 0xABCD0003u);
  for (int i = 0; i < 3; ++i) {
    Bytes record(476, static_cast<std::uint8_t>(i));
    stream.insert(stream.end(), record.begin(), record.end());
  }
  CRecordCodec codec(nullptr);
  ASSERT_EQ(codec.ReadObjectDescriptions(StreamWith(*storage, 13, stream, 0).get()), kCodecOk);
  Bytes placements;
  // Placements are 16 bytes each under a total that includes itself, here 52. Descriptions and
  // placements describe the same objects and agree on the count of 3.
  Put32(placements, 4 + 3 * 16);
  placements.insert(placements.end(), 48, 0);
  ASSERT_EQ(codec.ReadObjectPlacements(StreamWith(*storage, 22, placements).get()), kCodecOk);
  EXPECT_EQ(codec.ObjectCount(), 3);
  FixedRecord description(FixedLayoutId::kSideRecord13);
  ASSERT_EQ(codec.GetObjectDescription(description, 2), 1);
  // Each byte of record 2 is 2, so a 16-bit field reads 0x0202.
  EXPECT_EQ(description.Value(0), 0x0202);

  // Written back with the shared count: 476 in the high half.
  auto out = NewStorage();
  {
    auto made = codec.CreateStream(*out, 13, 0);
    ASSERT_EQ(codec.WriteObjectDescriptions(made.get()), kCodecOk);
  }
  const Bytes written = StreamBytes(*out, 13, 0);
  ASSERT_EQ(written.size(), 4u + 3 * 476);
  // 476 is 0x01DC, so the filler read earlier is not carried over.
  EXPECT_EQ(Get32(written, 0), 0x01DC0003u);

  // One byte less leaves the third record incomplete, and the whole read fails.
  Bytes short3(stream.begin(), stream.end() - 1);
  CRecordCodec other(nullptr);
  EXPECT_EQ(other.ReadObjectDescriptions(StreamWith(*storage, 13, short3, 0).get()), kCodecCannotCreate);
}

TEST(OldSideStreams, RuledLinePiecesEndWithTheirCountAndAreOmittedWhenEmpty) {
  CRecordCodec codec(nullptr);
  FixedRecord piece(FixedLayoutId::kSideRecord23);
  for (int i = 0; i < 2; ++i) {
    static_cast<void>(piece.SetValue(0, 100 + i));
    EXPECT_EQ(codec.AddRuledLinePiece(0, piece), i);
  }
  auto storage = NewStorage();
  {
    auto made = codec.CreateStream(*storage, 23);
    ASSERT_EQ(codec.WriteRuledLinePieces(0, made.get()), 1);
  }
  const Bytes written = StreamBytes(*storage, 23);
  // A total of 4 bytes, two pieces of 16 and a count of 2 make 38; the total covers all of it.
  ASSERT_EQ(written.size(), 38u);
  EXPECT_EQ(Get32(written, 0), 38u);
  EXPECT_EQ(Get16(written, 4), 100);
  EXPECT_EQ(Get16(written, 20), 101);
  EXPECT_EQ(Get16(written, 36), 2) << "the count ends the stream";

  CRecordCodec back(nullptr);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(storage->OpenStream(platform::Utf8ToUtf16(MakeRecordStreamName(1, 23)),
                                platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  // Written from list 0 but read into list 1, which shows that the list is chosen by the caller
  // and is not stored in the stream.
  ASSERT_EQ(back.ReadRuledLinePieces(stream.get(), 1), 1);
  EXPECT_EQ(back.RuledLinePieceCount(1), 2);
  EXPECT_EQ(back.RuledLinePieceCount(0), 0);
  // No stream is needed, because an empty list returns success before one is used.
  EXPECT_EQ(back.WriteRuledLinePieces(0, nullptr), 1) << "an empty list writes nothing";
}

TEST(OldSideStreams, ALinkRecordsValueReachesTheBoxItNames) {
  CRecordCodec codec(nullptr);
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  ASSERT_EQ(codec.AddBoxRecord(box), 0);
  ASSERT_EQ(codec.AddBoxRecord(box), 1);
  // Kind 4 with target 1 points at the second box; the next record has kind 9, which does not pass
  // its value on to a box.
  EXPECT_EQ(codec.AddLinkRecord(LinkRecord(5, 4, 1)), 0);
  EXPECT_EQ(codec.AddLinkRecord(LinkRecord(6, 9, 0)), 1);
  FixedRecord link(FixedLayoutId::kSideRecord21);
  ASSERT_EQ(codec.GetLinkRecord(link, 1), 1);
  EXPECT_EQ(link.Value(2), 1) << "a record added keeps its own index";
  // The value lands in the field at offset 6 of box 1, and box 0 keeps its 0.
  ASSERT_EQ(codec.SetLinkRecordValue(0, 777), 1);
  ASSERT_EQ(codec.LoadBoxRecord(box, 1), true);
  EXPECT_EQ(box.Value(6), 777);
  ASSERT_EQ(codec.LoadBoxRecord(box, 0), true);
  EXPECT_EQ(box.Value(6), 0);
  EXPECT_EQ(codec.SetLinkRecordValue(1, 5), 1) << "another kind keeps the value itself";
  // There are two link records, so index 2 is out of range and gives 0.
  EXPECT_EQ(codec.SetLinkRecordValue(2, 5), 0);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
