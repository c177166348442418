/*
 * Tests a block stream that stores integers high byte first, saves them to a byte stream and reads
 * them back. Writing needs Create first; an in-memory stream plays the other side of saving and
 * loading. The first test sends one 17-byte image through writing, overwriting, saving, loading
 * and reading, so its later checks depend on the bytes its earlier steps wrote.
 */
#include "editor-control/textstore/block_stream.h"

#include "editor-control/textstore/byte_stream.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace mavo::ovmavo {
namespace {

class MemoryStream : public ByteStream {
 public:
  std::vector<std::uint8_t> bytes;
  std::size_t readAt = 0;
  std::size_t Read(void* out, std::size_t n) override {
    // The subtraction is unsigned and would wrap if readAt passed the end. Read advances it by k
    // at most, so it stops at bytes.size() and further reads return 0.
    const std::size_t k = std::min(n, bytes.size() - readAt);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(readAt), k, static_cast<std::uint8_t*>(out));
    readAt += k;
    return k;
  }
  std::size_t Write(const void* data, std::size_t n) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
    return n;
  }
};

TEST(BlockStreamTest, ValuesAreWrittenBigEndianAndReadBack) {
  CBlockStream s;
  EXPECT_EQ(s.Write16(1), 0);  // no block yet
  ASSERT_EQ(s.Create(), 1);
  const std::uint16_t arr[2] = {0xA1B2, 0xC3D4};
  ASSERT_EQ(s.Write16(0x1234), 1);
  ASSERT_EQ(s.Write32(0x01020304), 1);
  ASSERT_EQ(s.WriteByte(0xEE), 1);
  ASSERT_EQ(s.Write16Array(arr, 2), 1);
  ASSERT_EQ(s.Write16And32(0x0506, 0x0708090A), 1);
  const std::uint32_t over[1] = {0xCAFEBABE};
  // Offset 2 is where Write32 put 01 02 03 04. Those four bytes are replaced in place and the
  // length stays 17.
  ASSERT_EQ(s.Overwrite32Array(2, over, 1), 1);
  // Four bytes from offset 15 would end at 19, past the 17 written: an overwrite does not extend
  // the block.
  EXPECT_EQ(s.Overwrite32Array(s.Length() - 2, over, 1), 0);
  MemoryStream out;
  ASSERT_EQ(s.CopyToStream(out, true), 17u);
  EXPECT_EQ(out.bytes, (std::vector<std::uint8_t>{0x12, 0x34, 0xCA, 0xFE, 0xBA, 0xBE, 0xEE, 0xA1, 0xB2, 0xC3, 0xD4,
                                                  0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}));
  EXPECT_EQ(s.Length(), 0u);
  ASSERT_EQ(s.LoadFromStream(out, 17), 17u);
  std::uint16_t a = 0, b = 0;
  std::uint32_t c = 0;
  std::uint8_t d = 0;
  ASSERT_EQ(s.Read16Pair(a, b), 1);
  EXPECT_EQ(a, 0x1234);
  EXPECT_EQ(b, 0xCAFE);
  ASSERT_EQ(s.Read16(a), 1);
  ASSERT_EQ(s.ReadByte(d), 1);
  EXPECT_EQ(d, 0xEE);
  std::uint16_t back[2];
  ASSERT_EQ(s.Read16Array(back, 2), 1);
  EXPECT_EQ(back[1], 0xC3D4);
  ASSERT_EQ(s.Read16And32(a, c), 1);
  EXPECT_EQ(c, 0x0708090Au);
  EXPECT_EQ(s.Read32(c), 0);  // past the end
}

// A load into a block that holds bytes already reads the loaded section
// alone: the length is what was loaded, not the sum.
TEST(BlockStreamTest, ALoadedSectionSetsTheLength) {
  CBlockStream s;
  ASSERT_EQ(s.Create(), 1);
  ASSERT_EQ(s.Write32(0xAAAAAAAA), 1);
  MemoryStream in;
  in.bytes = {0x12, 0x34};
  ASSERT_EQ(s.LoadFromStream(in, 2), 2u);
  EXPECT_EQ(s.Length(), 2u);
  EXPECT_EQ(s.Position(), 0u);
  std::uint16_t v = 0;
  ASSERT_EQ(s.Read16(v), 1);
  EXPECT_EQ(v, 0x1234);
}

TEST(BlockStreamTest, AShortStreamLoadsNothing) {
  CBlockStream s;
  ASSERT_EQ(s.Create(), 1);
  MemoryStream in;
  in.bytes = {1, 2, 3};
  // Eight bytes are asked for and three are there. The partial read must not stay behind in the
  // block.
  EXPECT_EQ(s.LoadFromStream(in, 8), 0u);
  EXPECT_EQ(s.Length(), 0u);
  EXPECT_EQ(s.Block()->Count(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
