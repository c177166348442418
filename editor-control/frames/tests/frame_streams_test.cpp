/*
 * Exercises the readers of the frame streams and the pair map over in-memory data. The stream
 * tests write small hand-built images into the fixture's storage, then read them back through the
 * same root, including images that end too early. The map tests append pairs, sort them or leave
 * them as they came, and look keys up again. Growth and Reserve are checked on one map throughout,
 * so the order of its calls matters.
 */
#include "editor-control/frames/frame_streams.h"

#include <algorithm>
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
  // The five 0xFF bytes after the second record are not read as a third: the count of 2 ends the
  // list.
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
  // A failed read still leaves the complete records in the list. With a count of 2 and 32 + 31
  // bytes, the first record is kept and the cut one is not.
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

TEST(FrameIndexMap, SortsByKeyOnce) {
  CFrameIndexMap list;
  for (auto [k, v] : {std::pair{30, 1}, {10, 2}, {20, 3}, {-5, 4}}) ASSERT_TRUE(list.Append(k, v));
  EXPECT_FALSE(list.IsSorted());
  list.Sort();
  EXPECT_TRUE(list.IsSorted());
  EXPECT_TRUE(std::ranges::equal(list.Pairs(), std::vector<CFrameIndexMap::Pair>{{-5, 4}, {10, 2}, {20, 3}, {30, 1}}));
  ASSERT_TRUE(list.Append(0, 9));
  EXPECT_FALSE(list.IsSorted()) << "a new pair makes it unsorted again";
  list.Clear();
  EXPECT_TRUE(list.Pairs().empty());
}

// Lookups over maps of every size around the point where halving gives way
// to the scan, sorted and not, for present keys, absent ones between and
// beyond them.
TEST(FrameIndexMap, LookupFindsEveryKeyAndAnswersMinusOneForAbsentOnes) {
  for (int n : {0, 1, 6, 7, 8, 9, 17, 40}) {
    for (bool sorted : {false, true}) {
      CFrameIndexMap map;
      // Keys 3, 6, 9 ... appended from both ends inwards.
      for (int i = 0; i < n; ++i) {
        // Even i takes the next key from the low end, odd i from the high end. For n = 6, j runs
        // 0, 5, 1, 4, 2, 3, so the keys arrive as 3, 18, 6, 15, 9, 12 and are out of order unless
        // sorted.
        const int j = i % 2 == 0 ? i / 2 : n - 1 - i / 2;
        ASSERT_TRUE(map.Append((j + 1) * 3, 1000 + j));
      }
      if (sorted) map.Sort();
      for (int k = 1; k <= n; ++k) EXPECT_EQ(map.Lookup(k * 3), 1000 + k - 1) << n << " pairs, key " << k * 3;
      for (int absent : {-1, 0, 1, 4, 3 * n + 1, 3 * n + 3}) {
        EXPECT_EQ(map.Lookup(absent), -1) << n << " pairs, key " << absent << (sorted ? " sorted" : "");
      }
    }
  }
}

TEST(FrameIndexMap, GrowsByEightAndReserveKeepsOrRefuses) {
  CFrameIndexMap map;
  EXPECT_EQ(map.Capacity(), 0u);
  ASSERT_TRUE(map.Append(1, 1));
  EXPECT_EQ(map.Capacity(), 8u);
  // The ninth pair no longer fits into 8, so the capacity goes to 16.
  for (int i = 2; i <= 9; ++i) ASSERT_TRUE(map.Append(i, i));
  EXPECT_EQ(map.Capacity(), 16u);
  EXPECT_FALSE(map.Reserve(5)) << "below the count";
  EXPECT_TRUE(map.Reserve(16)) << "unchanged";
  ASSERT_TRUE(map.Reserve(40));
  EXPECT_EQ(map.Capacity(), 40u);
  // Shrinking to exactly the nine pairs held is allowed.
  ASSERT_TRUE(map.Reserve(9));
  EXPECT_EQ(map.Capacity(), 9u);
  EXPECT_EQ(map.Lookup(9), 9) << "the pairs survive every move";
  EXPECT_FALSE(map.Reserve(CFrameIndexMap::kMaxPairs + 1));
}

}  // namespace
}  // namespace mavo::ovmavo
