#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mavo::platform {
namespace {

std::vector<std::uint16_t> Contents(const MovableBlock& b) {
  std::vector<std::uint16_t> v(b.Count());
  // set-up; the checks below read the outcome
  static_cast<void>(b.Read(0, v.size(), v.data()));
  return v;
}

TEST(MovableBlockTest, CreateAcceptsOnlyTheThreeElementSizes) {
  const struct { std::size_t size; bool ok; } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {40, true}};
  for (const auto& c : cases) {
    auto b = MovableBlock::Create(c.size);
    EXPECT_EQ(b != nullptr, c.ok) << c.size;
    if (b) {
      EXPECT_EQ(b->ElementSize(), c.size);
    }
  }
}

TEST(MovableBlockTest, EditsMoveWholeElements) {
  auto b = MovableBlock::Create(2);
  const std::uint16_t abc[] = {1, 2, 3};
  const std::uint16_t xy[] = {8, 9};
  ASSERT_TRUE(b->Insert(0, 3, abc));
  ASSERT_TRUE(b->Insert(1, 2, xy));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{1, 8, 9, 2, 3}));
  ASSERT_TRUE(b->Overwrite(3, 2, xy));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{1, 8, 9, 8, 9}));
  ASSERT_TRUE(b->Delete(0, 2));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{9, 8, 9}));
  ASSERT_TRUE(b->InsertFrom(3, *b, 0, 2));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{9, 8, 9, 9, 8}));
  b->Empty();
  EXPECT_EQ(b->Count(), 0u);
}

TEST(MovableBlockTest, OutOfRangeCallsAreRefusedAndReadsStopAtTheEnd) {
  auto b = MovableBlock::Create(1);
  const std::uint8_t data[4] = {1, 2, 3, 4};
  ASSERT_TRUE(b->Insert(0, 4, data));
  std::uint8_t out[8] = {};
  EXPECT_EQ(b->Read(2, 8, out), 2u);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(b->Read(4, 1, out), 0u);
  EXPECT_FALSE(b->Insert(5, 1, data));
  EXPECT_FALSE(b->Overwrite(3, 2, data));
  EXPECT_FALSE(b->Delete(2, 3));
  auto wide = MovableBlock::Create(2);
  EXPECT_FALSE(b->InsertFrom(0, *wide, 0, 0));
  EXPECT_EQ(b->Count(), 4u);
}

TEST(MovableBlockTest, InjectedFailureHitsTheChosenAllocationOnce) {
  auto b = MovableBlock::Create(1);
  const std::uint8_t data[2] = {7, 8};
  FailAllocationAfter(1);
  EXPECT_TRUE(b->Insert(0, 2, data));
  EXPECT_FALSE(b->Insert(0, 2, data));
  EXPECT_EQ(b->Count(), 2u);
  EXPECT_TRUE(b->Insert(0, 2, data));
  FailAllocationAfter(0);
  EXPECT_EQ(MovableBlock::Create(1), nullptr);
  EXPECT_NE(MovableBlock::Create(1), nullptr);
  ClearAllocationFailure();
}

}  // namespace
}  // namespace mavo::platform
