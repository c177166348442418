/*
 * Checks the CBlockNumberArray operations that move values about: an exchange with the front, a
 * removal filled from the end, and a sort. NumbersOf fills an array through push_back, so the
 * input order is the storage order. Results are compared as whole sequences, because where the
 * other values land is part of what is promised.
 */
#include "editor-control/textstore/streams/block_number_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

CBlockNumberArray NumbersOf(const std::vector<std::int32_t>& values, std::int32_t defaultValue = -1) {
  CBlockNumberArray a(defaultValue);
  for (std::int32_t v : values) a.push_back(v);
  return a;
}

TEST(BlockNumberArrayTest, TheLargestOrSmallestComesToTheFrontInExchangeForTheFirst) {
  struct Case {
    std::vector<std::int32_t> values;
    bool largest;
    std::int32_t answer;
    std::vector<std::int32_t> after;
  };
  // The smallest of {5, 9, 2} is 2 at index 2; it changes places with the 5, giving {2, 9, 5}.
  // With no values the answer is the array's default, here 77.
  const Case cases[] = {
      {{5, 9, 2}, true, 9, {9, 5, 2}},
      {{5, 9, 2}, false, 2, {2, 9, 5}},
      {{9, 5, 2}, true, 9, {9, 5, 2}},
      {{7}, false, 7, {7}},
      {{4, 4, 1, 4}, true, 4, {4, 4, 1, 4}},
      {{}, true, 77, {}},
      {{}, false, 77, {}},
  };
  for (const Case& c : cases) {
    CBlockNumberArray a = NumbersOf(c.values, 77);
    EXPECT_EQ(c.largest ? a.MaxToFront() : a.MinToFront(), c.answer);
    EXPECT_EQ(a.Values(), c.after);
  }
}

TEST(BlockNumberArrayTest, ARemovalMovesTheLastValueIntoTheGapAndGivesSpareRoomBack) {
  CBlockNumberArray a = NumbersOf({3, 8, 1, 6});
  EXPECT_EQ(a.RemoveValue(8), 1);
  EXPECT_EQ(a.Values(), (std::vector<std::int32_t>{3, 6, 1}));
  EXPECT_EQ(a.RemoveValue(8), 0);
  // Three values are left, so index 3 is one past the end and is refused.
  EXPECT_EQ(a.RemoveAt(3), 0);
  EXPECT_EQ(a.RemoveAt(0), 1);
  EXPECT_EQ(a.Values(), (std::vector<std::int32_t>{1, 6}));

  // A long free list emptied one by one does not keep its peak size.
  CBlockNumberArray big;
  for (std::int32_t i = 0; i < 1000; ++i) big.push_back(i);
  std::size_t removals = 0;
  while (!big.empty()) {
    ASSERT_EQ(big.RemoveAt(0), 1);
    ++removals;
    EXPECT_LE(big.Capacity() - big.size(), CBlockNumberArray::kSpareSlots) << removals;
  }
  EXPECT_EQ(big.Capacity(), 0u);
}

TEST(BlockNumberArrayTest, SortIsAscending) {
  CBlockNumberArray a = NumbersOf({40, -1, 7, 7, 0, 1000000});
  a.Sort();
  EXPECT_EQ(a.Values(), (std::vector<std::int32_t>{-1, 0, 7, 7, 40, 1000000}));
}

}  // namespace
}  // namespace mavo::ovmavo
