/*
 * Tests BlockArrayRef, which keeps several arrays in one byte block, against byte images built by
 * hand. An image is a 2-byte count, a 10-byte entry for each array (element size, offset, length
 * in bytes) and then the data; offsets count from the end of the directory, and element size 0
 * marks an absent array. Tests that edit check the accessor's answers and then the raw block, so a
 * wrong offset shows even where reads agree. SkipListEntries, which needs only a stream, is tested
 * here too.
 */
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;

using Le = testing::LittleEndianBuilder;

// Gives each test an empty byte block with ref attached to it, and a way to load an image from the
// middle of a stream.
class BlockArrayRefTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    block = platform::MovableBlock::Create(1);
    ASSERT_EQ(ref.Attach(block.get(), 0), 1);
  }
  // The image sits between three bytes before it and two after it.
  std::uint32_t Load(const Bytes& image, std::uint32_t size, int& code) {
    Bytes content{0xEE, 0xEE, 0xEE};
    content.insert(content.end(), image.begin(), image.end());
    content.insert(content.end(), {0xDD, 0xDD});
    stream = NewStream(u"Records", content);
    // Loading has to start at the stream's current position; from the beginning it would take the
    // 0xEE bytes as the count.
    EXPECT_TRUE(platform::Succeeded(stream->Seek(3, platform::SeekOrigin::Set)));
    return ref.LoadImage(*stream, size, code);
  }

  // Declared before ref, so that the accessor is destroyed before the block it works on.
  std::unique_ptr<platform::MovableBlock> block;
  BlockArrayRef ref;
  std::shared_ptr<platform::Stream> stream;
};

TEST_F(BlockArrayRefTest, ImageLoadsAsItsBlockAndArraysReadByElement) {
  // Three arrays: bytes "abc", an absent one, two bytes "xy".
  const Bytes image = Le().W(3).W(1).D(0).D(3).W(0).D(3).D(0).W(1).D(3).D(2).Raw({'a', 'b', 'c', 'x', 'y'}).bytes;
  // 2 bytes of count, 3 entries of 10 bytes and 5 bytes of data.
  ASSERT_EQ(image.size(), 37u);
  int code = 0;
  ASSERT_EQ(Load(image, 37, code), 37u);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(block->Count(), 37u);
  std::uint8_t after[2] = {};
  std::uint32_t got = 0;
  // set-up; the checks below read the outcome
  static_cast<void>(stream->Read(after, 2, &got));
  EXPECT_EQ(after[0], 0xDD) << "nothing past the image is taken";

  EXPECT_EQ(ref.GetCount(), 3);
  EXPECT_TRUE(ref.Exists(0));
  EXPECT_FALSE(ref.Exists(1));
  EXPECT_TRUE(ref.Exists(2));
  // Index 3 is past the count; it answers like an absent array.
  EXPECT_FALSE(ref.Exists(3));
  EXPECT_EQ(ref.GetElementCount(0), 3u);
  EXPECT_EQ(ref.GetElementCount(1), 0u);
  char text[4] = {};
  EXPECT_EQ(ref.Read(0, 1, 10, text), 2u) << "only what the array holds";
  EXPECT_EQ(std::string(text, 2), "bc");
  EXPECT_EQ(ref.Read(2, 0, 2, text), 2u);
  EXPECT_EQ(std::string(text, 2), "xy");
  EXPECT_EQ(ref.Read(0, 3, 1, text), 0u) << "start at the end";
  EXPECT_EQ(ref.Read(1, 0, 1, text), 0u);

  // Attaching again with the count read from the block sees the same arrays.
  BlockArrayRef again;
  ASSERT_EQ(again.Attach(block.get(), 1), 1);
  EXPECT_EQ(again.GetCount(), 3);
  EXPECT_EQ(again.GetElementCount(2), 2u);
  EXPECT_EQ(again.Detach(), block.get());
  EXPECT_EQ(again.GetCount(), 0);
}

// Each case must end with an empty block, not with part of an image, and the cases share one
// accessor, so a refused load must not disturb the next.
TEST_F(BlockArrayRefTest, DamagedImagesLeaveAnEmptyBlock) {
  struct Case {
    const char* what;
    Bytes image;
    std::uint32_t size;
  } cases[] = {
      {"below the count", Le().W(0).bytes, 1},
      {"directory cut by the size", Le().W(2).W(1).D(0).D(0).W(1).D(0).D(0).bytes, 15},
      {"stream ends before the size", Le().W(1).W(1).D(0).D(4).Raw({1, 2}).bytes, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int code = 0;
    EXPECT_EQ(Load(c.image, c.size, code), 0u);
    EXPECT_EQ(code, BlockArrayRef::kShortImage);
    EXPECT_EQ(block->Count(), 0u);
    EXPECT_EQ(ref.GetCount(), 0);
  }
}

TEST_F(BlockArrayRefTest, ArraysWhoseDataLiesOutsideTheBlockAreAbsent) {
  // Array 0 claims 9 bytes where 2 follow; array 1 starts past the end.
  const Bytes image = Le().W(2).W(1).D(0).D(9).W(1).D(50).D(1).Raw({7, 8}).bytes;
  int code = 0;
  // The load itself succeeds, since the directory is complete; the bad ranges show only when an
  // array is asked for.
  ASSERT_EQ(Load(image, static_cast<std::uint32_t>(image.size()), code), image.size());
  std::uint8_t out[16];
  for (std::uint16_t i : {0, 1}) {
    EXPECT_FALSE(ref.Exists(i)) << i;
    EXPECT_EQ(ref.GetElementCount(i), 0u) << i;
    EXPECT_EQ(ref.Read(i, 0, 16, out), 0u) << i;
  }
}

// Copies the whole block, count and directory included, so that a comparison also covers the
// offsets.
Bytes Contents(const platform::MovableBlock& block) {
  Bytes out(block.Count());
  EXPECT_EQ(block.Read(0, out.size(), out.data()), out.size());
  return out;
}

TEST_F(BlockArrayRefTest, EnsureArrayFillsTheIndexesBelowWithAbsentArrays) {
  ASSERT_EQ(ref.EnsureArray(3, 1), 1);
  EXPECT_EQ(ref.GetCount(), 4);
  EXPECT_FALSE(ref.Exists(1));
  EXPECT_TRUE(ref.Exists(3));
  // An array can exist and be empty: its entry has element size 1 and length 0, unlike the absent
  // ones with element size 0.
  EXPECT_EQ(ref.GetElementCount(3), 0u);
  EXPECT_EQ(Contents(*block), Le().W(4).W(0).D(0).D(0).W(0).D(0).D(0).W(0).D(0).D(0).W(1).D(0).D(0).bytes);

  // The count is in the block: a second accessor sees the same arrays.
  BlockArrayRef again;
  ASSERT_EQ(again.Attach(block.get(), 1), 1);
  EXPECT_EQ(again.GetCount(), 4);

  EXPECT_EQ(ref.EnsureArray(3, 1), 0) << "already there";
  EXPECT_EQ(ref.EnsureArray(1, 1), 0) << "an index below the count";
  EXPECT_EQ(ref.EnsureArray(4, 0), 0) << "element size 0";
  EXPECT_EQ(ref.EnsureArray(0x8000, 1), 0) << "index past 0x7FFF";
  // A new array starts where the last one ends.
  const char abc[] = {'a', 'b', 'c'};
  ASSERT_EQ(ref.Insert(3, 0, 3, abc), 3u);
  ASSERT_EQ(ref.EnsureArray(4, 2), 1);
  // The fifth array has offset 3, just behind "abc", although it holds nothing yet.
  Bytes expected = Le().W(5).W(0).D(0).D(0).W(0).D(0).D(0).W(0).D(0).D(0).W(1).D(0).D(3).W(2).D(3).D(0).bytes;
  expected.insert(expected.end(), {'a', 'b', 'c'});
  EXPECT_EQ(Contents(*block), expected);
}

TEST_F(BlockArrayRefTest, InsertAndRemoveMoveTheLaterArrays) {
  ASSERT_EQ(ref.EnsureArray(0, 1), 1);
  ASSERT_EQ(ref.EnsureArray(1, 2), 1);
  const std::uint8_t words[] = {1, 0, 2, 0};
  // The later array is filled first, so that the inserts into array 0 below have data to push
  // back.
  ASSERT_EQ(ref.Insert(1, 0, 2, words), 2u) << "elements, not bytes";
  const char xy[] = {'x', 'y'};
  ASSERT_EQ(ref.Insert(0, 0, 2, xy), 2u);
  const char z = 'z';
  EXPECT_EQ(ref.Insert(0, 3, 1, &z), 0u) << "start past the element count";
  ASSERT_EQ(ref.Insert(0, 2, 1, &z), 1u) << "start at the element count appends";
  ASSERT_EQ(ref.Insert(0, 0, 1, &z), 1u);
  // Array 0 has become "zxyz", so array 1 moved from offset 0 to 4; its length is 4 bytes for 2
  // elements.
  Bytes expected = Le().W(2).W(1).D(0).D(4).W(2).D(4).D(4).bytes;
  expected.insert(expected.end(), {'z', 'x', 'y', 'z', 1, 0, 2, 0});
  EXPECT_EQ(Contents(*block), expected);
  EXPECT_EQ(ref.GetElementCount(1), 2u);

  char out[8] = {};
  EXPECT_EQ(ref.Remove(0, 1, 100), 3u) << "only the rest of the array";
  EXPECT_EQ(ref.Remove(0, 1, 1), 0u) << "start at the end";
  // Five elements are asked for and one is left from index 1 on, the word 2, whose low byte comes
  // first.
  EXPECT_EQ(ref.ReadAndRemove(1, 1, 5, out), 1u);
  EXPECT_EQ(out[0], 2);
  expected = Le().W(2).W(1).D(0).D(1).W(2).D(1).D(2).bytes;
  expected.insert(expected.end(), {'z', 1, 0});
  // Array 0 kept its first "z", so array 1 now starts at offset 1 and holds one word.
  EXPECT_EQ(Contents(*block), expected);
  EXPECT_EQ(ref.RemoveAll(0), 1u);
  EXPECT_EQ(ref.RemoveAll(0), 0u) << "nothing left";
}

TEST_F(BlockArrayRefTest, DeletingArraysLeavesInnerOnesAbsentAndTrimsTheEnd) {
  const char a = 'a';
  for (std::uint16_t i = 0; i < 4; ++i) {
    ASSERT_EQ(ref.EnsureArray(i, 1), 1);
    ASSERT_EQ(ref.Insert(i, 0, 1, &a), 1u);
  }
  ASSERT_EQ(ref.DeleteArray(1), 1);
  EXPECT_EQ(ref.GetCount(), 4) << "an inner array stays as an absent entry";
  EXPECT_FALSE(ref.Exists(1));
  ASSERT_EQ(ref.DeleteArray(2), 1);
  EXPECT_EQ(ref.DeleteArray(1), 0) << "already absent";
  // Arrays 1 and 2 are absent by now, so removing the last one takes three entries off the
  // directory and leaves array 0 alone.
  ASSERT_EQ(ref.DeleteArray(3), 1);
  EXPECT_EQ(ref.GetCount(), 1) << "the last array takes the absent ones before it";
  Bytes expected = Le().W(1).W(1).D(0).D(1).bytes;
  expected.push_back('a');
  EXPECT_EQ(Contents(*block), expected);

  ASSERT_EQ(ref.EnsureArray(1, 1), 1);
  EXPECT_EQ(ref.DeleteArray(1), 0) << "an empty array is refused";
  EXPECT_EQ(ref.DeleteArray(7), 0);
}

TEST_F(BlockArrayRefTest, RefusedGrowthLeavesBlockAndDirectory) {
  ASSERT_EQ(ref.EnsureArray(0, 1), 1);
  ASSERT_EQ(ref.EnsureArray(1, 1), 1);
  const char abc[] = {'a', 'b', 'c'};
  ASSERT_EQ(ref.Insert(1, 0, 3, abc), 3u);
  const Bytes before = Contents(*block);
  // Growth past the block's spare room is the allocation that fails.
  std::string big(4096, 'q');
  // Makes the next block allocation fail; it is cleared right after the call, so that only this
  // insert is affected.
  platform::FailAllocationAfter(0);
  EXPECT_EQ(ref.Insert(0, 0, static_cast<std::uint32_t>(big.size()), big.data()), 0u);
  platform::ClearAllocationFailure();
  EXPECT_EQ(Contents(*block), before);
  EXPECT_EQ(ref.GetElementCount(0), 0u);

  platform::FailAllocationAfter(0);
  // Index 2000 is within the allowed range, so the refusal comes from the allocation: 2001 entries
  // and the count need 20012 bytes.
  EXPECT_EQ(ref.EnsureArray(2000, 1), 0);
  platform::ClearAllocationFailure();
  EXPECT_EQ(Contents(*block), before);
  EXPECT_EQ(ref.GetCount(), 2);
}

TEST_F(BlockArrayRefTest, SavedImagesLoadBackAsTheSameBlock) {
  auto out = NewStream(u"Out");
  int code = 0;
  EXPECT_EQ(ref.SaveImage(*out, code), 0u);
  EXPECT_EQ(code, BlockArrayRef::kNothingToWrite);
  platform::ElementStat stat;
  ASSERT_EQ(out->Stat(&stat), platform::S_OK);
  EXPECT_EQ(stat.size, 0u) << "no array writes nothing";

  ASSERT_EQ(ref.EnsureArray(0, 1), 1);
  ASSERT_EQ(ref.EnsureArray(2, 1), 1);
  std::string data(300, 'k');  // more than one piece
  ASSERT_EQ(ref.Insert(2, 0, static_cast<std::uint32_t>(data.size()), data.data()), 300u);
  // 2 bytes of count, 3 entries of 10 bytes and 300 of data make 332; the absent array 1 still
  // takes an entry.
  ASSERT_EQ(ref.SaveImage(*out, code), 332u);
  EXPECT_EQ(code, 1);
  // Saving left the stream at the end of the image, and loading reads from where the stream
  // stands.
  ASSERT_TRUE(platform::Succeeded(out->Seek(0, platform::SeekOrigin::Set)));
  auto copy = platform::MovableBlock::Create(1);
  BlockArrayRef loaded;
  ASSERT_EQ(loaded.Attach(copy.get(), 0), 1);
  ASSERT_EQ(loaded.LoadImage(*out, 332, code), 332u);
  EXPECT_EQ(Contents(*copy), Contents(*block));
  EXPECT_EQ(loaded.GetElementCount(2), 300u);
  EXPECT_FALSE(loaded.Exists(1));

  // The same image from a file.
  const Bytes image = Contents(*block);
  std::istringstream file(std::string(image.begin(), image.end()));
  auto fromFile = platform::MovableBlock::Create(1);
  BlockArrayRef viaFile;
  ASSERT_EQ(viaFile.Attach(fromFile.get(), 0), 1);
  ASSERT_EQ(viaFile.LoadImageFromFile(file, 332, code), 332u);
  EXPECT_EQ(Contents(*fromFile), image);
  // The first 100 bytes hold the full directory but not all the data, and the block must still end
  // up empty.
  std::istringstream shortFile(std::string(image.begin(), image.begin() + 100));
  EXPECT_EQ(viaFile.LoadImageFromFile(shortFile, 332, code), 0u);
  EXPECT_EQ(code, BlockArrayRef::kShortImage);
  EXPECT_EQ(fromFile->Count(), 0u);
  // The file does hold the one byte asked for, but the count alone needs two.
  std::istringstream oneByte("x");
  EXPECT_EQ(viaFile.LoadImageFromFile(oneByte, 1, code), 0u);
  EXPECT_EQ(code, BlockArrayRef::kShortImage);

  ASSERT_EQ(ref.Reset(), 1);
  EXPECT_EQ(ref.GetCount(), 0);
  // After a reset the block holds a count of 0, whereas a damaged load leaves it with no bytes at
  // all.
  EXPECT_EQ(Contents(*block), Le().W(0).bytes);
}

TEST_F(BlockArrayRefTest, ArraysOutsideADamagedBlockRefuseEdits) {
  // Array 0 claims 9 bytes where 2 follow.
  const Bytes image = Le().W(1).W(1).D(0).D(9).Raw({7, 8}).bytes;
  int code = 0;
  ASSERT_EQ(Load(image, static_cast<std::uint32_t>(image.size()), code), image.size());
  const std::uint8_t b = 1;
  // An insert at 0 would be in range by the directory's claim of 9 bytes; it is refused because
  // the data runs past the block.
  EXPECT_EQ(ref.Insert(0, 0, 1, &b), 0u);
  EXPECT_EQ(ref.Remove(0, 0, 1), 0u);
  EXPECT_EQ(ref.DeleteArray(0), 0);
  EXPECT_EQ(Contents(*block), image);
}

TEST_F(BlockArrayRefTest, SkipListEntriesStepsOverShortAndLongEntries) {
  // Entry 0 long (20 bytes), entry 1 short (2 bytes), entry 2.
  Bytes content(6, 0);
  Bytes tail = Le().W(0x0001).bytes;
  tail.insert(tail.end(), 20, 0xAA);
  Le more;
  more.W(0x8002).W(0x1234).W(0x8003);
  tail.insert(tail.end(), more.bytes.begin(), more.bytes.end());
  content.insert(content.end(), tail.begin(), tail.end());
  auto list = NewStream(u"List", content);
  std::uint64_t at = 0;
  ASSERT_EQ(SkipListEntries(*list, 2, &at), 1);
  // Entry 0 takes its 2-byte word and 20 bytes more, entry 1 takes 4 bytes in all, so entry 2
  // starts at 32.
  EXPECT_EQ(at, 6u + 22u + 4u);
  // The count runs from the start of the list again, not from where the call before left the
  // stream.
  ASSERT_EQ(SkipListEntries(*list, 0, &at), 1);
  EXPECT_EQ(at, 6u);
  EXPECT_EQ(SkipListEntries(*list, 4, &at), 0) << "past the last entry";
}

// Needs no storage, so it runs without the fixture. A null block, a block of 2-byte elements and
// an empty block whose count should be read are each refused.
TEST(BlockArrayRef, RefusesWhatIsNotAByteBlock) {
  BlockArrayRef ref;
  EXPECT_EQ(ref.Attach(nullptr, 0), 0);
  auto words = platform::MovableBlock::Create(2);
  EXPECT_EQ(ref.Attach(words.get(), 0), 0);
  auto empty = platform::MovableBlock::Create(1);
  EXPECT_EQ(ref.Attach(empty.get(), 1), 0) << "no count to read";
}

}  // namespace
}  // namespace mavo::ovmavo
