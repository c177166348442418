/*
 * Checks that ranges and position-list entries stay on their text while the store around them
 * changes. One table of cases feeds two parameterized tests: the first expects the changed range,
 * the second puts the range into another store and expects no change. The remaining tests cover
 * ids, store moves and drops, the outside position list, observer calls and Clear. Each test
 * builds its own table, so no state passes between them.
 */
#include "editor-control/textstore/tables/tracked_range_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace mavo::ovmavo {
namespace {

enum class Op { Insert, Delete, Replace };

// One row: a range [start, end), one change at pos, and the expected result. n counts the
// inserted, deleted or replaced units; outside replacements m is 0 and Apply ignores it.
struct FollowCase {
  const char* name;
  std::uint32_t flags;
  Op op;
  std::int32_t pos, n, m;  // m: new count of a replacement
  std::int32_t start, end;
  std::optional<TrackedRange> after;  // nullopt: the range is gone
};

void Apply(CTrackedRangeTable& t, const FollowCase& c, std::int32_t store = 0) {
  switch (c.op) {
    case Op::Insert: t.OnUnitsInserted(store, c.pos, c.n); break;
    case Op::Delete: t.OnUnitsDeleted(store, c.pos, c.n); break;
    case Op::Replace: t.OnUnitsReplaced(store, c.pos, c.n, c.m); break;
  }
}

constexpr std::uint32_t kEnd = CTrackedRangeTable::kInsertAtEndGrows;
constexpr std::uint32_t kStart = CTrackedRangeTable::kInsertAtStartMoves;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Several rows touch a border exactly, where the half-open end and the flags decide the result.
// ReplaceOverStart swaps [8, 12) for 1 unit: end 20 lies past 12 and shifts by -3 to 17, while
// start 10 lies inside and falls back to 8.
const FollowCase kFollowCases[] = {
    {"InsertAtStartIsTakenIn", 0, Op::Insert, 10, 5, 0, 10, 20, TrackedRange{0, 10, 25}},
    {"InsertAtStartMovesWithFlag", kStart, Op::Insert, 10, 5, 0, 10, 20, TrackedRange{0, 15, 25}},
    {"InsertAtEndStaysOutside", 0, Op::Insert, 20, 5, 0, 10, 20, TrackedRange{0, 10, 20}},
    {"InsertAtEndGrowsWithFlag", kEnd, Op::Insert, 20, 5, 0, 10, 20, TrackedRange{0, 10, 25}},
    {"InsertBeforeMoves", 0, Op::Insert, 3, 5, 0, 10, 20, TrackedRange{0, 15, 25}},
    {"InsertAfterLeaves", kEnd | kStart, Op::Insert, 21, 5, 0, 10, 20, TrackedRange{0, 10, 20}},
    {"DeleteOverStart", 0, Op::Delete, 5, 10, 0, 10, 20, TrackedRange{0, 5, 10}},
    {"DeleteInside", 0, Op::Delete, 12, 3, 0, 10, 20, TrackedRange{0, 10, 17}},
    {"DeleteOverEnd", 0, Op::Delete, 15, 10, 0, 10, 20, TrackedRange{0, 10, 15}},
    {"DeleteBefore", 0, Op::Delete, 0, 4, 0, 10, 20, TrackedRange{0, 6, 16}},
    {"DeleteAfter", 0, Op::Delete, 20, 4, 0, 10, 20, TrackedRange{0, 10, 20}},
    {"DeleteCoveringRemoves", 0, Op::Delete, 5, 20, 0, 10, 20, std::nullopt},
    {"DeleteExactlyRemoves", 0, Op::Delete, 10, 10, 0, 10, 20, std::nullopt},
    {"ReplaceInside", 0, Op::Replace, 12, 4, 2, 10, 20, TrackedRange{0, 10, 18}},
    {"ReplaceOverStart", 0, Op::Replace, 8, 4, 1, 10, 20, TrackedRange{0, 8, 17}},
    {"ReplaceOverEnd", 0, Op::Replace, 18, 4, 9, 10, 20, TrackedRange{0, 10, 18}},
    {"ReplaceBeforeShifts", 0, Op::Replace, 2, 3, 6, 10, 20, TrackedRange{0, 13, 23}},
    {"ReplaceWholeKeepsTheNewText", 0, Op::Replace, 10, 10, 4, 10, 20, TrackedRange{0, 10, 14}},
    {"ReplaceAcrossWholeRemoves", 0, Op::Replace, 8, 14, 4, 10, 20, std::nullopt},
    // Counts from a damaged file: positions stop at the top of the range.
    {"InsertPastTheLimitIsHeld", 0, Op::Insert, 3, 100, 0, 10, kMax - 50, TrackedRange{0, 110, kMax}},
    {"DeletePastTheLimitCutsAtThePosition", 0, Op::Delete, 15, kMax, 0, 10, 20, TrackedRange{0, 10, 15}},
    {"ReplacePastTheLimitIsHeld", 0, Op::Replace, 2, 3, kMax - 15, 10, 20, TrackedRange{0, kMax - 8, kMax}},
};

class TrackedFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(TrackedFollow, RangeFollowsTheChange) {
  const FollowCase& c = GetParam();
  CTrackedRangeTable t;
  t.SetFlags(c.flags);
  std::int32_t id = -1;
  ASSERT_EQ(t.AddRange(0, c.start, c.end, id), 1);
  Apply(t, c);
  TrackedRange r;
  if (!c.after) {
    EXPECT_EQ(t.GetRange(id, r), 0);
    EXPECT_EQ(t.GetCount(), 0u);
    return;
  }
  ASSERT_EQ(t.GetRange(id, r), 1);
  EXPECT_EQ(r, *c.after);
}

// The range sits in store 1 and the change goes to store 0, so even the rows that would remove or
// clamp the range must leave it as added.
TEST_P(TrackedFollow, OtherStoresAreUntouched) {
  const FollowCase& c = GetParam();
  CTrackedRangeTable t;
  t.SetFlags(c.flags);
  std::int32_t id = -1;
  ASSERT_EQ(t.AddRange(1, c.start, c.end, id), 1);
  Apply(t, c, 0);
  TrackedRange r;
  ASSERT_EQ(t.GetRange(id, r), 1);
  EXPECT_EQ(r, (TrackedRange{1, c.start, c.end}));
}

// The row's name becomes part of the test name, so names must be unique and hold only characters
// GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TrackedFollow, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrackedRangeTable, AddOrdersThePositionsAndIdsAreReused) {
  CTrackedRangeTable t;
  std::int32_t a = -1, b = -1, c = -1;
  ASSERT_EQ(t.AddRange(0, 20, 10, a), 1);
  TrackedRange r;
  ASSERT_EQ(t.GetRange(a, r), 1);
  EXPECT_EQ(r, (TrackedRange{0, 10, 20}));
  ASSERT_EQ(t.AddRange(0, 1, 2, b), 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(t.RemoveRange(a), 1);
  EXPECT_EQ(t.RemoveRange(a), 0);
  // 70000 is above 0xFFFF; cut to 16 bits it would become 4464, so the lookup must refuse it
  // instead of narrowing it.
  EXPECT_EQ(t.GetRange(70000, r), 0);
  ASSERT_EQ(t.AddRange(0, 3, 4, c), 1);
  // The freed id is handed out again, so an id kept after RemoveRange can come to name another
  // range.
  EXPECT_EQ(c, a);
}

TEST(TrackedRangeTable, StoreMoveAndDropCarryRangesAndPositions) {
  CTrackedRangeTable t;
  std::vector<TrackedPosition> positions{{3, 2, 4}, {3, 5, -1}, {0, 1, 2}};
  t.SetPositionList(&positions);
  std::int32_t id = -1;
  ASSERT_EQ(t.AddRange(3, 0, 4, id), 1);
  t.OnStoreMoved(3, 0, 100);
  TrackedRange r;
  ASSERT_EQ(t.GetRange(id, r), 1);
  EXPECT_EQ(r, (TrackedRange{0, 100, 104}));
  // The closed entry shifts by 100 at both ends, the open end stays -1 instead of becoming 99, and
  // the entry already in store 0 is left alone.
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{0, 102, 104}, {0, 105, -1}, {0, 1, 2}}));
  t.OnStoreDropped(0);
  EXPECT_EQ(t.GetRange(id, r), 0);
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{0, -1, -1}, {0, -1, -1}, {0, -1, -1}}));
}

TEST(TrackedRangeTable, StoreMovePastTheLimitIsHeld) {
  CTrackedRangeTable t;
  std::vector<TrackedPosition> positions{{3, 2, 40}, {3, 5, -1}};
  t.SetPositionList(&positions);
  std::int32_t id = -1;
  ASSERT_EQ(t.AddRange(3, 0, 10, id), 1);
  t.OnStoreMoved(3, 1, kMax - 5);
  TrackedRange r;
  ASSERT_EQ(t.GetRange(id, r), 1);
  EXPECT_EQ(r, (TrackedRange{1, kMax - 5, kMax}));
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{1, kMax - 3, kMax}, {1, kMax, -1}}));
  t.OnUnitsInserted(1, 0, 100);
  ASSERT_EQ(t.GetRange(id, r), 1);
  // The start has caught up with the end at the limit, yet the range remains: an insertion does
  // not remove empty ranges.
  EXPECT_EQ(r, (TrackedRange{1, kMax, kMax}));
}

TEST(TrackedRangeTable, PositionListFollowsWithOpenEnds) {
  CTrackedRangeTable t;
  std::vector<TrackedPosition> positions{{0, 10, 20}, {0, 12, -1}, {0, 6, 8}, {0, 30, 40}};
  t.SetPositionList(&positions);
  t.OnUnitsInserted(0, 11, 2);
  // Position 11 is inside [10, 20), so only that end moves. The entries starting at 12 and 30 lie
  // behind it and shift by 2, and [6, 8) ends before it.
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{0, 10, 22}, {0, 14, -1}, {0, 6, 8}, {0, 32, 42}}));
  // Delete [5, 15): an entry inside gets start 5 and an open end.
  t.OnUnitsDeleted(0, 5, 10);
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{0, 5, 12}, {0, 5, -1}, {0, 5, -1}, {0, 22, 32}}));
  t.OnUnitsReplaced(0, 20, 14, 1);  // [20, 34) by 1 unit
  // [22, 32) lies wholly within the replaced stretch, so both ends fall to 20 and the entry
  // becomes open there instead of disappearing.
  EXPECT_EQ(positions, (std::vector<TrackedPosition>{{0, 5, 12}, {0, 5, -1}, {0, 5, -1}, {0, 20, -1}}));
}

TEST(TrackedRangeTable, ObserverHearsEveryChange) {
  struct Heard : TrackedRangeObserver {
    std::vector<int> calls;
    void OnUnitsInserted(std::int32_t, std::int32_t, std::int32_t) override { calls.push_back(1); }
    void OnUnitsDeleted(std::int32_t, std::int32_t, std::int32_t) override { calls.push_back(2); }
    void OnUnitsReplaced(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { calls.push_back(3); }
    void OnStoreDropped(std::int32_t) override { calls.push_back(4); }
  } heard;
  CTrackedRangeTable t;
  t.SetObserver(&heard);
  t.SetFlags(3);
  t.OnUnitsInserted(0, 1, 1);
  t.OnUnitsDeleted(0, 1, 1);
  t.OnUnitsReplaced(0, 1, 1, 2);
  t.OnStoreDropped(0);
  EXPECT_EQ(heard.calls, (std::vector<int>{1, 2, 3, 4}));
  t.Clear();
  EXPECT_EQ(t.GetFlags(), 0u);
  t.OnUnitsInserted(0, 1, 1);
  // Clear dropped the observer pointer, so the fifth change goes unheard.
  EXPECT_EQ(heard.calls.size(), 4u);
}

}  // namespace
}  // namespace mavo::ovmavo
