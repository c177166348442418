/*
 * Checks the table-driven codec for records of fixed size: a layout id picks the fields, Decode
 * fills a FixedRecord from bytes and Encode writes it out again. Fields are addressed by byte
 * offset and, within packed words, by the bit they start at. Because unkept bits are written as
 * zero, the tests compare either a second encoding with the first, or input that holds kept bits
 * alone with its own encoding. The last test runs the same records through a stream.
 */
#include "editor-control/docfile/oldformat/fixed_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Id = FixedLayoutId;

// The buffer starts as 0xEE, so a byte that Encode fails to write, padding included, stays visible
// in the comparison.
Bytes Encoded(const FixedRecord& record) {
  Bytes out(GetFixedLayout(record.Id()).size, 0xEE);
  EXPECT_EQ(record.Encode(out.data()), out.size());
  return out;
}

TEST(OldFixedRecords, EveryLayoutAddsUpToItsSize) {
  const struct {
    Id id;
    std::size_t size;
  } cases[] = {
      {Id::kPaper3061, 16},         {Id::kPageFormat3062, 64},      {Id::kSettings3069, 16},
      {Id::kSettings306A, 16},      {Id::kSettings306B, 16},        {Id::kSettings306C, 16},
      {Id::kCharSetHead3071, 10},   {Id::kCharSetStrings3072, 204}, {Id::kSettings3079, 240},
      {Id::kLineBreakSets3081, 124}, {Id::kLinePitches30B9, 16},    {Id::kPositions30C1, 34},
      {Id::kPositions30C2, 13},     {Id::kMarkTags30D1, 684},       {Id::kSettings3141, 26},
      {Id::kOldFont, 64},           {Id::kPageStyleSlotV3, 640},    {Id::kPageStyleSlotV4, 912},
      {Id::kStyleSlot, 128},        {Id::kBoxRecordA, 1052},        {Id::kBoxRecordB, 1052},
      {Id::kSideRecord21, 26},      {Id::kSideRecord22, 16},        {Id::kSideRecord13, 476},
      {Id::kSideRecord23, 16},
  };
  // A layout id added without a row here fails at once, so the size table cannot fall behind the
  // enum.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(Id::kCount));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(GetFixedLayout(c.id).size, c.size);
    // Decoding what was encoded gives the same bytes again, whatever came in.
    Bytes noise(c.size);
    // 37 is odd, so the byte pattern runs through 256 different values before it repeats, and flag
    // bytes get mixed bits.
    for (std::size_t i = 0; i < c.size; ++i) noise[i] = static_cast<std::uint8_t>(i * 37 + 11);
    FixedRecord record(c.id);
    ASSERT_EQ(record.Decode(noise.data(), noise.size()), c.size);
    // The first encoding may differ from the noise, since reserved bytes and dropped bits become
    // 0. From then on the bytes must be stable, which is why the second encoding is compared with
    // the first.
    const Bytes once = Encoded(record);
    FixedRecord again(c.id);
    ASSERT_EQ(again.Decode(once.data(), once.size()), c.size);
    EXPECT_EQ(Encoded(again), once);
  }
}

TEST(OldFixedRecords, HandWrittenRecordsRoundTrip) {
  // These rows set no dropped bits, so the encoding must equal the input itself, a stricter check
  // than the one on noise.
  const struct {
    const char* what;
    Id id;
    Bytes bytes;
  } cases[] = {
      {"0x3069", Id::kSettings3069, {1, 0, 0xFF, 0xFF, 0x34, 0x12, 0, 0x80, 0x03, 0, 0, 0, 0, 0, 0, 0}},
      {"0x306B", Id::kSettings306B, {0x05, 0, 0xFE, 0xFF, 0, 0, 0, 0, 0x7F, 0, 0, 0, 0, 0, 0, 0}},
      {"0x3141", Id::kSettings3141,
       {0x01, 0x80, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x10, 0x00}},
      {"stream 21", Id::kSideRecord21,
       {1, 0, 2, 0, 3, 0, 4, 0, 0x99, 0, 5, 0, 6, 0, 0x11, 0x22, 0x33, 0, 7, 0, 0x44, 0, 8, 0, 0x1F, 0x01}},
      {"stream 22", Id::kSideRecord22, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0x01, 0x11, 0, 0}},
      {"stream 23", Id::kSideRecord23, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixedRecord record(c.id);
    ASSERT_EQ(record.Decode(c.bytes.data(), c.bytes.size()), c.bytes.size());
    EXPECT_EQ(Encoded(record), c.bytes);
  }
  FixedRecord r3069(Id::kSettings3069);
  // Rows are picked by index here and for 0x3141 below, so a reordered table needs new indexes.
  const Bytes b3069 = cases[0].bytes;
  ASSERT_EQ(r3069.Decode(b3069.data(), b3069.size()), 16u);
  EXPECT_EQ(r3069.Value(2), -1);
  EXPECT_EQ(r3069.Value(6), -32768);
  // The byte at +8 is 0x03; bits 0 and 1 are separate one-bit fields, each reading 1.
  EXPECT_EQ(r3069.Value(8, 0), 1);
  EXPECT_EQ(r3069.Value(8, 1), 1);
  FixedRecord r3141(Id::kSettings3141);
  ASSERT_EQ(r3141.Decode(cases[2].bytes.data(), 26), 26u);
  // The first word, 0x8001, is signed and reads -32767, while the 0xFFFF at +14 stays 65535.
  // Signedness belongs to the field, not to the record.
  EXPECT_EQ(r3141.Value(0), -32767);
  EXPECT_EQ(r3141.Value(14), 0xFFFF) << "the seven values are unsigned";
  EXPECT_EQ(std::string(r3141.Raw(16).begin(), r3141.Raw(16).end()), "abcdefgh");
}

TEST(OldFixedRecords, DroppedBitsAndReservedBytesWriteAsZero) {
  // 0x3061: flag byte bit 7 and the byte after it are not kept.
  FixedRecord paper(Id::kPaper3061);
  const Bytes in = {0xFF, 0x77, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0xAA, 0xBB};
  ASSERT_EQ(paper.Decode(in.data(), in.size()), 16u);
  // The flag byte 0xFF is cut into four bits (15), one bit (1) and two bits (3). Put back, they
  // give 0x7F, with bit 7 lost.
  EXPECT_EQ(paper.Value(0, 0), 15);
  EXPECT_EQ(paper.Value(0, 4), 1);
  EXPECT_EQ(paper.Value(0, 5), 3);
  EXPECT_EQ(Encoded(paper), (Bytes{0x7F, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0}));

  const Bytes ones(912, 0xFF);
  FixedRecord slot(Id::kPageStyleSlotV4);
  ASSERT_EQ(slot.Decode(ones.data(), ones.size()), 912u);
  const Bytes v4 = Encoded(slot);
  EXPECT_EQ(Bytes(v4.begin() + 900, v4.end()), Bytes(12, 0)) << "the last 12 bytes";
  // The 16 bytes from 640 on are reserved as well, so ones in them must not survive.
  EXPECT_EQ(Bytes(v4.begin() + 640, v4.begin() + 656), Bytes(16, 0));

  FixedRecord style(Id::kStyleSlot);
  ASSERT_EQ(style.Decode(ones.data(), 128), 128u);
  const Bytes s = Encoded(style);
  EXPECT_EQ(Bytes(s.begin() + 90, s.end()), Bytes(38, 0)) << "bytes 114-127 among them";
  // The bytes at +48 and +50 keep their low four and low three bits; the byte at +49 is written as
  // 0.
  EXPECT_EQ(s[48], 0x0F);
  EXPECT_EQ(s[49], 0);
  EXPECT_EQ(s[50], 0x07);
  EXPECT_EQ(s[51], 0xFF) << "+51 is a byte of its own, not the flag byte's pad";
}

TEST(OldFixedRecords, BoxTableValuesWidenBySign) {
  Bytes box(1052, 0);
  // The table starts at 412: 96 for the layout block within the box record and 316 within that
  // block.
  constexpr std::size_t kTable = 96 + 316;
  for (std::size_t i = 0; i < 10; ++i) box[kTable + i] = 0xFF;
  // LineSpec's bits 10-11 stay in place.
  box[96 + 32] = 0x00;
  // The word is 0x0C00. Asked for at bit 10 it gives 12 and not 3, so the two bits are not shifted
  // down to 0; code that tests this field must expect them two places up.
  box[96 + 33] = 0x0C;
  FixedRecord record(Id::kBoxRecordA);
  ByteCursor in(box.data());
  ASSERT_EQ(DecodeBoxRecord(in, record), 1052u);
  EXPECT_EQ(in.Consumed(), 1052u);
  // The same FF FF reads as 65535 at +0 and +8 but as -1 at +2, because the table's fields differ
  // in sign.
  EXPECT_EQ(record.Value(kTable), 65535);
  EXPECT_EQ(record.Value(kTable + 2), -1);
  EXPECT_EQ(record.Value(kTable + 8), 65535);
  EXPECT_EQ(record.Value(96 + 32, 10), 12);
  Bytes out(1052, 0xEE);
  ByteCursor cursor(out.data());
  ASSERT_EQ(EncodeBoxRecord(cursor, record), 1052u);
  EXPECT_EQ(out, box);
}

TEST(OldFixedRecords, SecondFormBoxesGiveTheirPackedWords) {
  Bytes box(1052, 0);
  box[96 + 6] = 0xFE;  // -2
  box[96 + 7] = 0xFF;
  box[96 + 12] = 0x01;
  box[96 + 13] = 0x02;
  box[96 + 14] = 0x03;
  box[14] = 0x44;  // the two single bytes after the seven values
  box[15] = 0x55;
  FixedRecord record(Id::kBoxRecordB);
  ASSERT_EQ(record.Decode(box.data(), box.size()), 1052u);
  const BoxPackedWords words = PackedWordsOf(record);
  // The 16-bit -2 at +6 is widened by sign to 0xFFFFFFFE. The three bytes 01 02 03 from +12 are
  // joined low byte first to 0x030201.
  EXPECT_EQ(words.first, 0xFFFFFFFEu);
  EXPECT_EQ(words.second, 0x030201u);
  EXPECT_EQ(record.Value(14), 0x44);
  EXPECT_EQ(record.Value(15), 0x55);
  EXPECT_EQ(Encoded(record), box);
}

TEST(OldFixedRecords, AShortStreamLeavesTheRecordAsItWas) {
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  const std::uint8_t three[3] = {1, 2, 3};
  ASSERT_EQ(stream->Write(three, 3), platform::S_OK);
  // Writing left the position at the end; without the rewind the read would find no bytes at all
  // instead of three.
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  FixedRecord record(Id::kSideRecord23);
  // The preset 77 differs from the 0x0201 that the first two stream bytes would give, so a partial
  // decode would show.
  ASSERT_TRUE(record.SetValue(0, 77));
  EXPECT_EQ(ReadFixedRecord(*stream, record), 0u);
  EXPECT_EQ(record.Value(0), 77);

  // Written and read back whole.
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  // The 16 bytes of the record overwrite the three short ones from the start of the stream, and
  // the next rewind lets the second record read them.
  std::size_t written = 0;
  EXPECT_EQ(WriteFixedRecord(*stream, record, written), 16u);
  EXPECT_EQ(written, 16u);
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  FixedRecord back(Id::kSideRecord23);
  EXPECT_EQ(ReadFixedRecord(*stream, back), 16u);
  EXPECT_EQ(back.Value(0), 77);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
