#include "editor-control/frames/frame_streams.h"

#include <gtest/gtest.h>

#include "editor-control/textstore/streams/tests/compound_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class FrameStreamsTest : public testing::CompoundFixture {};

TEST_F(FrameStreamsTest, PastedFramesAreReadByTheirCount) {
  CPastedFrameList list;
  EXPECT_FALSE(ReadPastedFrames(*root_, list)) << "no stream";

  // Hints are 32 bytes each, the layout their writer gives them.
  NewStream(u"hint_paste_frame", ImageBuilder{}.D(2).Fill(32, 0xA1).Fill(32, 0xB2).Fill(5, 0xFF).bytes);
  ASSERT_TRUE(ReadPastedFrames(*root_, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->index, static_cast<std::int32_t>(0xA1A1A1A1));
  EXPECT_EQ(list[1]->bottom, static_cast<std::int32_t>(0xB2B2B2B2));

  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t kept;
  } cases[] = {
      {"second record cut short", ImageBuilder{}.D(2).Fill(32, 1).Fill(31, 2).bytes, 1},
      {"count far beyond the data", ImageBuilder{}.D(0x7FFFFFFF).Fill(32, 1).bytes, 1},
      {"negative count", ImageBuilder{}.D(0x80000000).bytes, 0},
      {"no count", Bytes{0, 0}, 0},
  };
  for (const Case& c : cases) {
    NewStream(u"hint_paste_frame", c.bytes);
    CPastedFrameList partial;
    EXPECT_FALSE(ReadPastedFrames(*root_, partial)) << c.name;
    EXPECT_EQ(partial.size(), c.kept) << c.name;
  }
}

TEST_F(FrameStreamsTest, OpenersFindOnlyTheirOwnStreams) {
  std::shared_ptr<platform::Stream> s;
  EXPECT_FALSE(OpenFrameStream(*root_, s));
  EXPECT_EQ(s, nullptr);
  NewStream(u"Frame");
  NewStream(u"GroupingFileName");
  EXPECT_TRUE(OpenFrameStream(*root_, s));
  EXPECT_NE(s, nullptr);
  EXPECT_TRUE(OpenGroupingFileNameStream(*root_, s));
  EXPECT_FALSE(OpenPastedFrameStream(*root_, s));
}

TEST(SortedPairList, SortsByKeyOnce) {
  CSortedPairList list;
  for (auto [k, v] : {std::pair{30, 1}, {10, 2}, {20, 3}, {-5, 4}}) ASSERT_TRUE(list.Add(k, v));
  EXPECT_FALSE(list.IsSorted());
  list.Sort();
  EXPECT_TRUE(list.IsSorted());
  EXPECT_EQ(list.Pairs(), (std::vector<CSortedPairList::Pair>{{-5, 4}, {10, 2}, {20, 3}, {30, 1}}));
  ASSERT_TRUE(list.Add(0, 9));
  EXPECT_FALSE(list.IsSorted()) << "a new pair makes it unsorted again";
  list.Clear();
  EXPECT_TRUE(list.Pairs().empty());
}

}  // namespace
}  // namespace mavo::ovmavo
