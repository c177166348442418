/*
 * Drives CChunkedStream over streams of a memory compound file and compares the result with images
 * built by hand. An image is a header, the blocks, one directory entry per chunk and a free list;
 * Header starts it and the tests append the rest. Writing tests open with false for a new layout,
 * fill chunks and call Close(true) before the bytes are compared. Reading tests open with true,
 * which checks the directory first. The last tests cover the readers and writers that turn chunk
 * or stream bytes into big-endian values.
 */
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class ChunkedStreamTest : public testing::CompoundFixture {};

// Values wrap at 256: Sequence(300, 1) runs from 1 to 255, then 0, then from 1 again.
Bytes Sequence(std::size_t n, std::uint8_t first) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
  return b;
}

// Chunks 0 to count - 1 of one full block each.
void WriteOneBlockChunks(CChunkedStream& cs, const Bytes& block, std::uint32_t count) {
  // An ASSERT in a helper returns from the helper alone, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test too. Closing a chunk before the next is opened gives
  // back its reserved blocks, so chunk k ends up in block k.
  for (std::uint32_t id = 0; id < count; ++id) {
    ASSERT_TRUE(cs.OpenChunkForWrite(id));
    ASSERT_EQ(cs.WriteChunk(block.data(), 256), 256u);
    ASSERT_TRUE(cs.CloseChunk());
  }
}

// Header: "Ssmg" "V.01" C S B.
ImageBuilder Header(std::uint32_t chunks, std::uint32_t blockSize, std::uint32_t blocks) {
  // Five 32-bit values make 20 bytes, so block b starts at 20 + b * blockSize and the directory at
  // 20 + blocks * blockSize.
  ImageBuilder b;
  b.D(0x53736D67).D(0x562E3031).D(chunks).D(blockSize).D(blocks);
  return b;
}

TEST_F(ChunkedStreamTest, EmptyStreamWritesTheTwentyFourByteDirectory) {
  auto s = NewStream(u"DocumentText");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  std::uint32_t id = 0;
  // A chunk created and deleted again must leave no trace: what remains is the 20-byte header and
  // a free count of 0.
  ASSERT_TRUE(cs.CreateChunk(id));
  ASSERT_TRUE(cs.DeleteChunk(id));
  ASSERT_TRUE(cs.Close(true));
  RoundTrip();
  EXPECT_EQ(ReadAll(u"DocumentText"), Header(0, 256, 0).D(0).bytes);
}

TEST_F(ChunkedStreamTest, ChunkOfThreeHundredBytesKeepsTwoBlocksAfterClose) {
  const Bytes data = Sequence(300, 1);
  auto s = NewStream(u"DocumentText");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  ASSERT_TRUE(cs.OpenChunkForWrite(0));
  ASSERT_EQ(cs.WriteChunk(data.data(), 300), 300u);
  std::vector<std::int32_t> blocks;
  std::int32_t inUse = 0;
  // At 256 bytes a block, 300 bytes use two blocks, but the chunk holds five while it is open; the
  // other three are in reserve for further writing.
  ASSERT_TRUE(cs.ChunkBlocks(0, blocks, inUse));
  EXPECT_EQ(inUse, 2);
  EXPECT_EQ(blocks, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  ASSERT_TRUE(cs.CloseChunk());
  EXPECT_EQ(cs.BlockCount(), 2);  // the three reserved blocks were the last ones
  EXPECT_TRUE(cs.FreeBlocks().empty());
  ASSERT_TRUE(cs.Close(true));
  RoundTrip();

  ImageBuilder expected = Header(1, 256, 2);
  expected.Raw(data).Fill(512 - 300, 0);
  // The chunk's entry reads id 0, a zero, length 300, two blocks in use, two listed, then the
  // numbers 0 and 1. The final 0 is the count of free blocks.
  expected.D(0).D(0).D(300).D(2).D(2).D(0).D(1).D(0);
  EXPECT_EQ(ReadAll(u"DocumentText"), expected.bytes);

  CChunkedStream in;
  auto back = OpenStream(u"DocumentText");
  ASSERT_TRUE(in.Open(back.get(), true, CChunkedStream::kReadOnly));
  ASSERT_TRUE(in.OpenChunkForRead(0));
  Bytes got(400);
  // Asking for more than the chunk holds is no error: the answer is the 300 bytes up to the
  // chunk's length, without the zeros that pad its second block.
  EXPECT_EQ(in.ReadChunk(got.data(), 400), 300u);
  got.resize(300);
  EXPECT_EQ(got, data);
}

TEST_F(ChunkedStreamTest, CreateChunkTakesTheSmallestFreeId) {
  auto s = NewStream(u"S");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  // Opening an id for write creates the chunk when there is none. Leaving out 2 makes a gap below
  // the highest id.
  for (std::uint32_t id : {0u, 1u, 3u}) {
    ASSERT_TRUE(cs.OpenChunkForWrite(id));
  }
  // The starting value 99 shows up if CreateChunk succeeds without setting the id.
  std::uint32_t id = 99;
  ASSERT_TRUE(cs.CreateChunk(id));
  EXPECT_EQ(id, 2u);
  ASSERT_TRUE(cs.Close(true));
  // Four empty chunks listed in id order, no blocks.
  EXPECT_EQ(ReadAll(u"S"), Header(4, 256, 0)
                               .D(0).D(0).D(0).D(0).D(0)
                               .D(1).D(0).D(0).D(0).D(0)
                               .D(2).D(0).D(0).D(0).D(0)
                               .D(3).D(0).D(0).D(0).D(0)
                               .D(0)
                               .bytes);
}

TEST_F(ChunkedStreamTest, RewritingThroughWriteShortensButThroughReadKeepsTheLength) {
  const Bytes data = Sequence(100, 0);
  auto s = NewStream(u"S");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  ASSERT_TRUE(cs.OpenChunkForWrite(0));
  ASSERT_EQ(cs.WriteChunk(data.data(), 100), 100u);
  // Opening for read goes back to the start of the chunk but does not bar writing. The ten bytes
  // replace the first ten and the other ninety stay, so the length is still 100.
  ASSERT_TRUE(cs.OpenChunkForRead(0));
  EXPECT_EQ(cs.WriteChunk(data.data(), 10), 10u);
  EXPECT_EQ(cs.OpenChunkLength(), 100u);
  // Opened for write, the chunk is as long as what is written from here on, so the same ten bytes
  // now give a length of 10.
  ASSERT_TRUE(cs.OpenChunkForWrite(0));
  ASSERT_EQ(cs.WriteChunk(data.data(), 10), 10u);
  EXPECT_EQ(cs.OpenChunkLength(), 10u);
  EXPECT_TRUE(cs.Close(true));
}

TEST_F(ChunkedStreamTest, DeletedChunkBlocksGoToTheFreeListAndAreReusedSmallestFirst) {
  const Bytes data = Sequence(256, 0);
  auto s = NewStream(u"S");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  ASSERT_NO_FATAL_FAILURE(WriteOneBlockChunks(cs, data, 3));
  // Chunk 2 still holds block 2, the last one, so blocks 0 and 1 cannot be cut off the end and
  // have to wait in the free list.
  ASSERT_TRUE(cs.DeleteChunk(0));
  ASSERT_TRUE(cs.DeleteChunk(1));
  EXPECT_EQ(cs.FreeBlocks(), (std::vector<std::int32_t>{0, 1}));
  // One byte needs one block. It comes from the free list, lowest number first, and what was
  // reserved beside it is back by the time the chunk is closed, which leaves block 1 free.
  ASSERT_TRUE(cs.OpenChunkForWrite(5));
  ASSERT_EQ(cs.WriteChunk(data.data(), 1), 1u);
  ASSERT_TRUE(cs.CloseChunk());
  std::vector<std::int32_t> blocks;
  std::int32_t inUse = 0;
  ASSERT_TRUE(cs.ChunkBlocks(5, blocks, inUse));
  EXPECT_EQ(blocks, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(cs.FreeBlocks(), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(cs.Close(true));
}

TEST_F(ChunkedStreamTest, FreeBlocksAtTheEndOfTheFileAreGivenBackWhateverTheirOrder) {
  const Bytes data = Sequence(256, 0);
  auto s = NewStream(u"S");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  ASSERT_NO_FATAL_FAILURE(WriteOneBlockChunks(cs, data, 5));
  ASSERT_EQ(cs.BlockCount(), 5);
  // Deleting in the order 2, 0, 3 frees the blocks out of sequence, so a check of just the newest
  // or the first free entry would miss some that lie at the end. The count stays 5 as long as
  // chunk 4 holds block 4.
  ASSERT_TRUE(cs.DeleteChunk(2));
  ASSERT_TRUE(cs.DeleteChunk(0));
  ASSERT_TRUE(cs.DeleteChunk(3));
  EXPECT_EQ(cs.BlockCount(), 5);
  // Block 4 was the last; 3 and 2 then are, and go with it; 0 stays free.
  ASSERT_TRUE(cs.DeleteChunk(4));
  // Block 1 still belongs to chunk 1, so the cutting stops there and two blocks remain.
  EXPECT_EQ(cs.BlockCount(), 2);
  EXPECT_EQ(cs.FreeBlocks(), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(cs.Close(true));
}

TEST_F(ChunkedStreamTest, IncrementalWriteLeavesOtherChunksBlocksAlone) {
  const Bytes a = Sequence(300, 10);
  const Bytes b = Sequence(600, 50);
  auto s = NewStream(u"S");
  {
    CChunkedStream cs;
    ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
    ASSERT_TRUE(cs.OpenChunkForWrite(0));
    ASSERT_EQ(cs.WriteChunk(a.data(), 300), 300u);
    ASSERT_TRUE(cs.OpenChunkForWrite(1));
    ASSERT_EQ(cs.WriteChunk(a.data(), 300), 300u);
    ASSERT_TRUE(cs.Close(true));
  }
  {
    CChunkedStream cs;
    // Opening with true takes up the directory already in the stream; false, as above, would start
    // without the two chunks.
    ASSERT_TRUE(cs.Open(s.get(), true, CChunkedStream::kWritable));
    ASSERT_TRUE(cs.OpenChunkForWrite(0));
    // 600 bytes need three blocks where 300 needed two, so chunk 0 has to take a block from
    // elsewhere and must not run on into those of chunk 1.
    ASSERT_EQ(cs.WriteChunk(b.data(), 600), 600u);
    ASSERT_TRUE(cs.Close(true));
  }
  RoundTrip();
  auto back = OpenStream(u"S");
  CChunkedStream in;
  ASSERT_TRUE(in.Open(back.get(), true, CChunkedStream::kReadOnly));
  Bytes got(600);
  ASSERT_TRUE(in.OpenChunkForRead(1));
  // The buffer has room for 600 bytes but chunk 1 ends at 300, so the comparison covers the length
  // of a.
  ASSERT_EQ(in.ReadChunk(got.data(), 600), 300u);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), got.begin()));
  ASSERT_TRUE(in.OpenChunkForRead(0));
  ASSERT_EQ(in.ReadChunk(got.data(), 600), 600u);
  EXPECT_EQ(got, b);
}

// One stream image and whether Open must accept it; the text names the case when a check fails.
struct DirectoryCase {
  const char* what;
  Bytes image;
  bool opens;
};

std::vector<DirectoryCase> DirectoryCases() {
  const Bytes block(4, 0xAA);
  // Writes one directory entry. The listed count is taken from the list itself, so an entry whose
  // count does not match its list has to be written out by hand.
  auto chunk = [](ImageBuilder& b, std::uint32_t id, std::uint32_t length, std::uint32_t inUse,
                  std::initializer_list<std::uint32_t> list) -> ImageBuilder& {
    b.D(id).D(0).D(length).D(inUse).D(static_cast<std::uint32_t>(list.size()));
    for (auto n : list) b.D(n);
    return b;
  };
  std::vector<DirectoryCase> cases;
  // Block size 4 keeps the images small; two blocks follow every header.
  {
    ImageBuilder b = Header(2, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 0, 0, {});
    // Length 3 fits the one block in use; block 1 is listed beyond it as a reserve, which is
    // legal.
    chunk(b, 1, 3, 1, {0, 1});
    cases.push_back({"empty chunk and a chunk with a reserved block", b.D(0).bytes, true});
  }
  {
    ImageBuilder b = Header(1, 0, 0);
    chunk(b, 0, 0, 0, {});
    cases.push_back({"block size 0", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    // With two blocks the valid numbers are 0 and 1, so 2 is the first one out of range.
    chunk(b, 0, 4, 1, {2});
    cases.push_back({"block number beyond the count", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(2, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 4, 1, {1});
    // Two chunks claim block 1; writing to one would change the other.
    chunk(b, 1, 4, 1, {1});
    cases.push_back({"block in two chunks", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 4, 1, {0});
    // The free list has one entry, block 0. Accepting it would let the block be given out again
    // while chunk 0 still keeps its bytes there.
    cases.push_back({"block in a chunk and free", b.D(1).D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(2, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 4, 1, {0});
    chunk(b, 0, 4, 1, {1});
    cases.push_back({"same id twice", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 4, 1, {0});
    // The image stops after the chunk's entry, without even a free count of 0.
    cases.push_back({"free list missing", b.bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    // The list claims 0x40000000 numbers of four bytes. That product is 2^32, which becomes 0 in
    // 32-bit arithmetic, so a size check done in 32 bits would let it pass.
    b.D(0).D(0).D(4).D(1).D(0x40000000);
    cases.push_back({"block list longer than the stream", b.bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    // Two blocks of 4 bytes hold 8, one fewer than the length claims.
    chunk(b, 0, 9, 2, {0, 1});
    cases.push_back({"length beyond the blocks in use", b.D(0).bytes, false});
  }
  {
    // The length and the blocks in use written over with 0: the text's blocks are still listed.
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 0, 0, {0, 1});
    cases.push_back({"blocks listed with none in use", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(0, 4, 2);
    // The header promises two blocks, 8 bytes, and the stream ends after 4.
    cases.push_back({"truncated before the blocks end", b.Raw(block).bytes, false});
  }
  {
    ImageBuilder b = Header(0, 4, 0);
    // No blocks and no chunks is a consistent state, unlike the cases below, where blocks exist
    // that neither a chunk nor the free list accounts for.
    cases.push_back({"no chunk and no block", b.D(0).bytes, true});
  }
  {
    // A directory written over: the text's blocks are there, no chunk names them.
    ImageBuilder b = Header(0, 4, 1);
    b.Raw(block);
    cases.push_back({"no chunk and a block no one owns", b.D(0).bytes, false});
  }
  {
    ImageBuilder b = Header(1, 4, 2);
    b.Raw(block).Raw(block);
    chunk(b, 0, 0, 0, {});
    cases.push_back({"an empty chunk beside blocks no one owns", b.D(0).bytes, false});
  }
  {
    ImageBuilder b;
    // The second value ends in 0x32, the character 2, where Header writes 1; the rest would be a
    // valid empty stream.
    b.D(0x53736D67).D(0x562E3032).D(0).D(256).D(0).D(0);
    cases.push_back({"wrong version", b.bytes, false});
  }
  return cases;
}

TEST_F(ChunkedStreamTest, DirectoryChecksRefuseDamageAndAcceptWhatTheWriterMakes) {
  for (const auto& c : DirectoryCases()) {
    SCOPED_TRACE(c.what);
    auto s = NewStream(u"S", c.image);
    CChunkedStream cs;
    EXPECT_EQ(cs.Open(s.get(), true, CChunkedStream::kReadOnly), c.opens);
    if (!c.opens) {
      // A refused Open leaves no half-read state: chunks taken in before the fault are gone, and
      // the block size is 256 again, not the 4 that most images carry.
      EXPECT_EQ(cs.ChunkCount(), 0u);
      EXPECT_EQ(cs.BlockSize(), 256);
    }
  }
}

TEST_F(ChunkedStreamTest, ChunkReaderThrowsForAShortValueButReadUnitsAnswersWhatCame) {
  auto s = NewStream(u"S");
  CChunkedStream cs;
  ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
  ASSERT_TRUE(cs.OpenChunkForWrite(0));
  const Bytes three = {0x00, 0x41, 0x42};
  ASSERT_EQ(cs.WriteChunk(three.data(), 3), 3u);
  {
    ASSERT_TRUE(cs.OpenChunkForRead(0));
    CStreamChunkReader r(&cs);
    // Three bytes are left where four are needed, and a value cannot be returned in part, so the
    // reader throws.
    EXPECT_THROW(static_cast<void>(r.ReadInt32()), StreamFileError);
  }
  {
    // The failed read may have used up bytes, so the chunk is opened again to start from its first
    // byte.
    ASSERT_TRUE(cs.OpenChunkForRead(0));
    CStreamChunkReader r(&cs);
    char16_t units[4] = {};
    // The bytes 00 41 make the unit A. The single 42 after it is half a unit and is not counted,
    // so the answer is 1 with no exception.
    EXPECT_EQ(r.ReadUnits(units, 4), 1);
    EXPECT_EQ(units[0], u'A');
  }
}

TEST_F(ChunkedStreamTest, StreamWriterIsBigEndianAcrossBufferBoundaries) {
  auto s = NewStream(u"S");
  {
    CStreamWriter w(s.get());
    w.WriteByte(0x01);
    w.WriteInt16(0x0203);
    w.WriteInt32(0x04050607);
    // Seven bytes come before the units, so each unit starts at an odd offset, and a buffer
    // boundary at an even offset falls between its two bytes.
    std::vector<char16_t> units(200, u'\x0809');
    w.WriteUnits(units.data(), units.size());
    w.FlushAndDetach();
  }
  ImageBuilder expected;
  expected.B(1).W(0x0203).D(0x04050607);
  for (int i = 0; i < 200; ++i) expected.W(0x0809);
  EXPECT_EQ(ReadAll(u"S"), expected.bytes);

  // Writing moved the stream's position, so it goes back to 0 before the reader takes over.
  ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  CStreamReader r(s.get());
  EXPECT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadInt16(), 0x0203);
  EXPECT_EQ(r.ReadInt32(), 0x04050607);
  std::vector<char16_t> back(300);
  // 200 units are left of the 300 asked for, and the count says so. The single byte read after
  // them has no such way to report the end and throws.
  EXPECT_EQ(r.ReadUnits(back.data(), 300), 200);
  EXPECT_EQ(back[199], u'\x0809');
  EXPECT_THROW(r.ReadByte(), StreamFileError);
}

}  // namespace
}  // namespace mavo::ovmavo
