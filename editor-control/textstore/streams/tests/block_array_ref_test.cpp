#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;

using Le = testing::LittleEndianBuilder;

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
    EXPECT_TRUE(platform::Succeeded(stream->Seek(3, platform::SeekOrigin::Set)));
    return ref.LoadImage(*stream, size, code);
  }

  std::unique_ptr<platform::MovableBlock> block;
  BlockArrayRef ref;
  std::shared_ptr<platform::Stream> stream;
};

TEST_F(BlockArrayRefTest, ImageLoadsAsItsBlockAndArraysReadByElement) {
  // Three arrays: bytes "abc", an absent one, two bytes "xy".
  const Bytes image = Le().W(3).W(1).D(0).D(3).W(0).D(3).D(0).W(1).D(3).D(2).Raw({'a', 'b', 'c', 'x', 'y'}).bytes;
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
  ASSERT_EQ(Load(image, static_cast<std::uint32_t>(image.size()), code), image.size());
  std::uint8_t out[16];
  for (std::uint16_t i : {0, 1}) {
    EXPECT_FALSE(ref.Exists(i)) << i;
    EXPECT_EQ(ref.GetElementCount(i), 0u) << i;
    EXPECT_EQ(ref.Read(i, 0, 16, out), 0u) << i;
  }
}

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
