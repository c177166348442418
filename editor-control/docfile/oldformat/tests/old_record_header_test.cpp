/*
 * Checks that a block array goes into a stream as one record, a six-byte head with id and length
 * followed by the array's image, and that the head can be decoded again. The same stream is used
 * throughout, with bytes written before and after the record, so a wrong position or length would
 * show in the contents.
 */
#include "editor-control/docfile/oldformat/old_record_header.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole stream from the start and then puts the position back, so that the test's next
// write still lands at the end.
Bytes StreamContents(platform::Stream& stream) {
  platform::ElementStat stat;
  EXPECT_EQ(stream.Stat(&stat), platform::S_OK);
  Bytes out(static_cast<std::size_t>(stat.size));
  std::uint64_t at = 0;
  // Moving by 0 from the current place only reports the position; it must be taken before the
  // rewind.
  EXPECT_EQ(stream.Seek(0, platform::SeekOrigin::Current, &at), platform::S_OK);
  EXPECT_EQ(stream.Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  std::uint32_t got = 0;
  EXPECT_EQ(stream.Read(out.data(), static_cast<std::uint32_t>(out.size()), &got), platform::S_OK);
  EXPECT_EQ(stream.Seek(static_cast<std::int64_t>(at), platform::SeekOrigin::Set), platform::S_OK);
  return out;
}

TEST(OldRecordHeader, ABlockArrayIsWrittenAsOneRecord) {
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  ASSERT_EQ(stream->Write("pre", 3), platform::S_OK);

  auto block = platform::MovableBlock::Create(1);
  BlockArrayRef ref;
  ASSERT_EQ(ref.Attach(block.get(), 0), 1);
  // Starts at 99 so that the 0 after the failed call is known to be set by it.
  std::uint32_t written = 99;
  EXPECT_EQ(WriteBlockArrayRecord(*stream, 0x4001, ref, written), -9) << "no array";
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(StreamContents(*stream), (Bytes{'p', 'r', 'e'}));

  ASSERT_EQ(ref.EnsureArray(0, 1), 1);
  const char ab[] = {'a', 'b'};
  ASSERT_EQ(ref.Insert(0, 0, 2, ab), 2u);
  ASSERT_EQ(WriteBlockArrayRecord(*stream, 0x4001, ref, written), 1);
  // The length in the head counts the head too: 6 bytes and an image of 14, of which the last 2
  // are the text.
  EXPECT_EQ(written, 6u + 14u);
  ASSERT_EQ(stream->Write("z", 1), platform::S_OK) << "the next record follows the image";
  const Bytes expected = {'p', 'r', 'e', 0x01, 0x40, 20, 0, 0, 0,       // head: id, length with the head
                          1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b',  // the image
                          'z'};
  EXPECT_EQ(StreamContents(*stream), expected);

  OldRecordHeader header;
  ASSERT_EQ(DecodeOldRecordHeader(expected.data() + 3, 6, header), 6u);
  EXPECT_EQ(header.id, 0x4001);
  EXPECT_EQ(header.length, 20u);
  header.id = 7;
  // Five bytes are too few for a head, so the decoder returns 0 and leaves the caller's header as
  // it was.
  EXPECT_EQ(DecodeOldRecordHeader(expected.data() + 3, 5, header), 0u);
  EXPECT_EQ(header.id, 7);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
