/*
 * Checks the three small containers CValueArray, CKeyValueArray and CIdKeyList: how they grow,
 * shrink, sort and look up. Allocation failures are switched on around single calls to show that a
 * failed growth or shrink leaves the contents usable. Sorting is a state as well as an action:
 * appending can end it, and lookups must give the right answer either way.
 */
#include "editor-control/textstore/id_key_list.h"
#include "editor-control/textstore/key_value_array.h"
#include "editor-control/textstore/value_array.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace mavo::ovmavo {
namespace {

// An ASSERT that fails leaves its test at once, perhaps with the allocation failure still armed.
// Clearing it here keeps it out of the next test.
class ContainersTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::ClearAllocationFailure(); }
};

TEST_F(ContainersTest, ValueArrayCompactsToItsCountUnlessMemoryRunsOut) {
  CValueArray a;
  for (std::uint32_t i = 0; i < 10; ++i) ASSERT_TRUE(a.Append(i * 7));
  // Without spare capacity Compact would have nothing to give back and the checks below would
  // prove nothing.
  ASSERT_GT(a.Capacity(), 10u);
  const std::size_t before = a.Capacity();
  platform::FailAllocationAfter(0);
  a.Compact();
  EXPECT_EQ(a.Capacity(), before);
  platform::ClearAllocationFailure();
  a.Compact();
  EXPECT_EQ(a.Capacity(), 10u);
  for (std::uint32_t i = 0; i < 10; ++i) EXPECT_EQ(a[i], i * 7);
}

TEST_F(ContainersTest, KeyValueArrayGrowsByItsStepAndReservesNoLessThanItHolds) {
  CKeyValueArray a(5, 0xDEAD);
  ASSERT_TRUE(a.Append(1, 10));
  EXPECT_EQ(a.Capacity(), 5u);
  // The sixth entry overflows the first 5 slots, and one more step of 5 makes 10.
  for (std::uint32_t k = 2; k <= 6; ++k) ASSERT_TRUE(a.Append(k, k * 10));
  EXPECT_EQ(a.Capacity(), 10u);
  // Five slots cannot hold the six entries, so the request is refused. Six can, and that call
  // shrinks the capacity from 10 to exactly 6.
  EXPECT_FALSE(a.Reserve(5));
  EXPECT_TRUE(a.Reserve(6));
  EXPECT_EQ(a.Capacity(), 6u);
  EXPECT_FALSE(a.Reserve(CKeyValueArray::kMaxEntries + 1));
  platform::FailAllocationAfter(0);
  EXPECT_FALSE(a.Append(7, 70));  // full, and the growth fails
  platform::ClearAllocationFailure();
  EXPECT_EQ(a.Count(), 6u);
  EXPECT_EQ(a.Lookup(6), 60u);
  EXPECT_EQ(a.Lookup(7), 0xDEADu);
}

TEST_F(ContainersTest, KeyValueLookupFindsEveryKeySortedOrNot) {
  std::vector<std::uint32_t> keys;
  for (std::uint32_t i = 0; i < 1000; ++i) keys.push_back(i * 3 + 1);
  std::shuffle(keys.begin(), keys.end(), std::mt19937(5));
  CKeyValueArray a(64, 0xFFFFFFFF);
  for (std::uint32_t k : keys) ASSERT_TRUE(a.Append(k, k + 1000000));
  EXPECT_EQ(a.Lookup(keys[500]), keys[500] + 1000000);  // linear while unsorted
  a.Sort();
  ASSERT_TRUE(a.IsSorted());
  for (std::uint32_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.Lookup(i * 3 + 1), i * 3 + 1 + 1000000) << i;
    // Keys have the form 3i + 1, so 3i + 2 falls between two keys or after the last and must give
    // the default value.
    ASSERT_EQ(a.Lookup(i * 3 + 2), 0xFFFFFFFFu) << i;
  }
  // A key appended at the end would be missed by halving: the array is unsorted now.
  ASSERT_TRUE(a.Append(0, 42));
  EXPECT_FALSE(a.IsSorted());
  EXPECT_EQ(a.Lookup(0), 42u);
  // Small windows and equal keys.
  for (std::size_t n = 1; n <= 9; ++n) {
    CKeyValueArray small;
    for (std::uint32_t k = 0; k < n; ++k) small.Append(k / 2, k);
    small.Sort();
    // Keys come in pairs, and a lookup must land on the first of them: with n = 5 the keys are 0,
    // 0, 1, 1, 2, and key 1 gives value 2, not 3.
    for (std::uint32_t k = 0; k < n; k += 2) EXPECT_EQ(small.Lookup(k / 2), k) << n << "/" << k;
  }
}

TEST_F(ContainersTest, RemovingAnEntryClosesTheGapAndGivesBackSpareSlots) {
  const struct {
    std::size_t entries;
    std::size_t reserved;
    bool failing;
    std::size_t capacityAfter;
  } cases[] = {
      {10, 40, false, 40},  // 30 spare after removal: kept
      {10, 42, false, 9},   // 33 spare: shrunk to the count
      {10, 42, true, 42},   // shrinking fails: the storage stays
  };
  for (const auto& c : cases) {
    CKeyValueArray a;
    ASSERT_TRUE(a.Reserve(c.reserved));
    for (std::uint32_t k = 0; k < c.entries; ++k) a.Append(k, k * 2);
    if (c.failing) platform::FailAllocationAfter(0);
    // The removal counts as done even when the shrinking after it fails.
    EXPECT_TRUE(a.RemoveAt(3));
    platform::ClearAllocationFailure();
    EXPECT_EQ(a.Capacity(), c.capacityAfter) << c.reserved;
    ASSERT_EQ(a.Count(), c.entries - 1);
    EXPECT_EQ(a[2].key, 2u);
    EXPECT_EQ(a[3].key, 4u);
    EXPECT_EQ(a[c.entries - 2].value, (c.entries - 1) * 2);
    // After the removal the last valid index is c.entries - 2, so this one is out of range.
    EXPECT_FALSE(a.RemoveAt(c.entries - 1));
  }
}

TEST_F(ContainersTest, IdKeyListSortsByTheLowHalf) {
  CIdKeyList list;
  for (std::uint32_t e : {0x00050003u, 0x00010001u, 0x00090002u, 0x00020002u, 0xFFFF0000u}) list.Append(e);
  list.Sort();
  EXPECT_TRUE(list.IsSorted());
  std::vector<std::uint32_t> got;
  for (std::size_t i = 0; i < list.Count(); ++i) got.push_back(list[i]);
  // Exchange sort, worked by hand: equal ids end up in the order the swaps leave them.
  EXPECT_EQ(got, (std::vector<std::uint32_t>{0xFFFF0000u, 0x00010001u, 0x00020002u, 0x00090002u, 0x00050003u}));
  list.Append(0x00000001u);
  EXPECT_FALSE(list.IsSorted());
  list.Sort();
  // Two entries now have id 1. The mask leaves open which of them comes first.
  EXPECT_EQ(list[1] & 0xFFFF, 1u);
  EXPECT_EQ(list[2] & 0xFFFF, 1u);
}

}  // namespace
}  // namespace mavo::ovmavo
