#include "editor-control/views/draft_position_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/views/sheet_timer_table.h"

namespace mavo::ovmavo {
namespace {

// Lines of given extents; asks counts how far the map read.
class FakeLines final : public DraftLineSource {
 public:
  std::vector<DraftLineFacts> lines;
  int asks = 0;
  std::int32_t highest = -1;
  bool GetLine(std::int32_t line, DraftLineFacts& out) override {
    ++asks;
    highest = std::max(highest, line);
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return false;
    out = lines[static_cast<std::size_t>(line)];
    return true;
  }
};

FakeLines Uniform(int count, std::int32_t extent, std::int32_t length = 5000) {
  FakeLines f;
  for (int i = 0; i < count; ++i) f.lines.push_back({length, extent, false, i, -i});
  return f;
}

TEST(DraftPositionMapTest, EmptyTextMapsNothing) {
  FakeLines none;
  CDraftPositionMap map(&none);
  map.SetGap(100);
  EXPECT_EQ(map.GetTotalExtent(), 0);
  EXPECT_EQ(map.ChunkCount(), 0u);
  EXPECT_FALSE(map.EnsureMapped(0, 10));
  std::vector<std::int32_t> lines{7};
  map.CollectLines({0, 0, 1000, 1000}, lines);
  EXPECT_TRUE(lines.empty());
  std::int32_t line = -1;
  EXPECT_EQ(map.HitTest(10, 10, line), 0);
}

TEST(DraftPositionMapTest, LinesStandGapApartFromHalfAGap) {
  FakeLines f;
  f.lines = {{3000, 400, false, 11, 12}, {2000, 600, false, 0, 0}, {4000, 500, false, 0, 0}};
  CDraftPositionMap map(&f);
  map.SetGap(101);
  map.SetArea(3);
  ASSERT_EQ(map.AppendChunk(), 1);
  const CDraftPositionChunk& c = *map.Chunk(0);
  ASSERT_EQ(c.Entries().size(), 3u);
  // 101 / 2 = 50; then 50 + 101 + 400 = 551; then 551 + 101 + 600 = 1252.
  EXPECT_EQ(c.Entries()[0].offset, 50);
  EXPECT_EQ(c.Entries()[1].offset, 551);
  EXPECT_EQ(c.Entries()[2].offset, 1252);
  EXPECT_EQ(c.Entries()[0].area, 3);
  EXPECT_EQ(c.Entries()[0].value1, 11);
  EXPECT_EQ(c.Entries()[0].value2, 12);
  EXPECT_EQ(c.Length(), 4000);
  // The last line's far end: 1252 + 500 + 50.
  EXPECT_EQ(c.Extent(), 1802);
  EXPECT_EQ(map.GreatestLength(), 4000);
  EXPECT_EQ(map.GetTotalExtent(), 101 + 1802);
  // No lines are left for another chunk.
  EXPECT_EQ(map.AppendChunk(), 0);
}

TEST(DraftPositionMapTest, ContinuedLinesShareTheirPlaceOnlyWhenJoined) {
  FakeLines f;
  f.lines = {{1000, 300, true, 0, 0}, {1000, 300, false, 0, 0}, {1000, 300, false, 0, 0}};
  for (bool join : {true, false}) {
    CDraftPositionMap map(&f);
    map.SetGap(100);
    map.SetJoin(join);
    ASSERT_EQ(map.AppendChunk(), 1);
    const auto& e = map.Chunk(0)->Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].offset, join ? 50 : 450) << join;
    EXPECT_EQ(e[2].offset, join ? 450 : 850) << join;
  }
}

TEST(DraftPositionMapTest, ChunksEndAtTheLimitAndFollowEachOther) {
  FakeLines f = Uniform(10, 900);
  CDraftPositionMap map(&f);
  map.SetGap(100);
  map.SetChunkLimit(3000);
  ASSERT_EQ(map.AppendChunk(), 1);
  // 50, 1050, 2050: the fourth line would end at 3050 + 900 + 50, past 3000.
  const CDraftPositionChunk& first = *map.Chunk(0);
  ASSERT_EQ(first.Entries().size(), 3u);
  EXPECT_EQ(first.Extent(), 3000);
  ASSERT_EQ(map.AppendChunk(), 1);
  const CDraftPositionChunk& second = *map.Chunk(1);
  EXPECT_EQ(second.Entries().front().line, 3);
  EXPECT_EQ(second.Start(), 0 - 100 - 3000);
  std::int32_t top = 0;
  ASSERT_TRUE(map.Forward(3, top, 0));
  EXPECT_EQ(top, 3100 + 50);
}

TEST(DraftPositionMapTest, RequestFarPastTheMapAppendsUntilCoveredOrTheLinesEnd) {
  FakeLines f = Uniform(100, 900);
  CDraftPositionMap map(&f);
  map.SetGap(100);
  map.SetChunkLimit(3000);
  EXPECT_TRUE(map.EnsureMapped(0, 20000));
  const std::size_t chunks = map.ChunkCount();
  EXPECT_GE(map.Chunk(chunks - 1)->Bottom(), 20000);
  EXPECT_LT(map.Chunk(chunks - 2)->Bottom(), 20000);
  // Lines are read only as far as asked.
  EXPECT_LT(f.highest, 40);
  EXPECT_FALSE(map.EnsureMapped(0, 10000000));
  EXPECT_EQ(map.Chunk(map.ChunkCount() - 1)->LastLine(), 99);
}

TEST(DraftPositionMapTest, CollectsTheLinesOfARectangleAcrossChunks) {
  FakeLines f = Uniform(30, 900);
  CDraftPositionMap map(&f);
  map.SetGap(100);
  map.SetChunkLimit(3000);
  std::vector<std::int32_t> lines;
  // Chunk 0 holds lines 0-2 at 50, 1050, 2050; chunk 1 starts at 3100 with
  // line 3 at 3150 and line 4 at 4150.
  map.CollectLines({0, 1000, 100, 3200}, lines);
  EXPECT_EQ(lines, (std::vector<std::int32_t>{1, 2, 3}));
  map.CollectLines({0, 950, 100, 1050}, lines);
  EXPECT_TRUE(lines.empty());  // the gap between lines 0 and 1
}

TEST(DraftPositionMapTest, HitTestFindsTheLineUnderAPoint) {
  FakeLines f = Uniform(30, 900, 4000);
  CDraftPositionMap map(&f);
  map.SetGap(100);
  map.SetChunkLimit(3000);
  struct Case {
    std::int32_t x, y;
    int hit;
    std::int32_t line;
  } cases[] = {{10, 60, 1, 0},      {10, 949, 1, 0},  {10, 950, 0, -1}, {3999, 3200, 1, 3},
               {4000, 3200, 0, -1}, {10, 12500, 1, 12}, {10, 12200, 1, 11}, {10, 10, 0, -1}};
  for (const Case& c : cases) {
    std::int32_t line = -1;
    EXPECT_EQ(map.HitTest(c.x, c.y, line), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(line, c.line) << c.x << "," << c.y;
    }
  }
}

// A click between lines or off the text still finds a line: each row reaches
// half a gap above its line, above the text the first answers, below it the last.
TEST(DraftPositionMapTest, EveryHeightHasTheLineOfItsRow) {
  FakeLines f = Uniform(5, 900);
  CDraftPositionMap map(&f);
  map.SetGap(100);
  map.SetChunkLimit(3000);
  // Lines 0-2 at 50, 1050, 2050; the next chunk starts at 3100 with lines 3 and 4 at 3150, 4150.
  const struct {
    std::int32_t y, line;
  } cases[] = {{-500, 0}, {0, 0},    {999, 0},  {1000, 1}, {2999, 2},
               {3050, 2}, {3100, 3}, {4099, 3}, {4100, 4}, {99999, 4}};
  for (const auto& c : cases) {
    std::int32_t line = -1;
    EXPECT_TRUE(map.LineNear(c.y, line)) << c.y;
    EXPECT_EQ(line, c.line) << c.y;
  }
  FakeLines none;
  CDraftPositionMap empty(&none);
  std::int32_t line = -1;
  EXPECT_FALSE(empty.LineNear(0, line));
}

TEST(DraftPositionMapTest, ShellSortOrdersAscending) {
  std::vector<std::int32_t> v{9, -3, 7, 7, 0, 12, -40, 5, 1};
  ShellSort(v);
  EXPECT_EQ(v, (std::vector<std::int32_t>{-40, -3, 0, 1, 5, 7, 7, 9, 12}));
}

TEST(DelayItemsTest, StoredFieldByFieldAndRefusedWhenTheBytesFallShort) {
  std::vector<CSheetTimerEntry> items(2);
  items[0] = {{1, 2, 3, 4}, {5, 6, 7, 8}, 9, 0x80000010u, 3};
  items[1] = {{-1, -2, -3, -4}, {}, -9, 0x100, 6};
  std::vector<std::uint8_t> bytes;
  StoreDelayItems(items, bytes);
  ASSERT_EQ(bytes.size(), 4u + 2 * 48);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 1);              // left of the first rectangle
  EXPECT_EQ(bytes[4 + 9 * 4 + 3], 0x80);  // the code's high byte
  EXPECT_EQ(bytes[4 + 11 * 4], 0);     // the empty slot
  std::vector<CSheetTimerEntry> back;
  ASSERT_TRUE(LoadDelayItems(bytes.data(), bytes.size(), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].last.bottom, 8);
  EXPECT_EQ(back[0].code, 0x80000010u);
  EXPECT_EQ(back[1].accumulated.top, -2);
  EXPECT_EQ(back[1].kind, 6);
  // A count of a million with two entries' bytes is refused, not read past the end.
  bytes[2] = 0x0F;
  std::vector<CSheetTimerEntry> kept(1);
  EXPECT_FALSE(LoadDelayItems(bytes.data(), bytes.size(), kept));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_FALSE(LoadDelayItems(bytes.data(), 3, kept));
}

TEST(DelayItemsTest, CurrentEntryFlagsAndValueChangeOnlyWithACurrentEntry) {
  CSheetTimerTable table{platform::HWND()};
  EXPECT_EQ(table.ClearCurrentFlags(128), 0);
  EXPECT_EQ(table.SetCurrentValue(5), 0);
  ASSERT_GE(table.Add(2, nullptr, 0), 0);
  ASSERT_TRUE(table.SetCode(0x3C0));
  EXPECT_EQ(table.ClearCurrentFlags(0x100), 1);
  EXPECT_EQ(table.GetCode(), 0x2C0u);
  EXPECT_EQ(table.SetCurrentValue(-7), 1);
  CSheetTimerEntry e;
  ASSERT_TRUE(table.Get(e));
  EXPECT_EQ(e.value, -7);
}

}  // namespace
}  // namespace mavo::ovmavo
