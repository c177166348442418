/*
 * Checks the movable block through its public calls: edits and reads across the gap, refused
 * ranges, injected allocation failures and the memory a large block occupies. The scattered edits
 * are compared with a plain vector given the same changes, the rest with written-out values. The
 * injected failure is state shared by the whole process, so a test that arms it clears it before
 * it ends.
 */
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <sys/mman.h>

namespace mavo::platform {
namespace {

// Reads two bytes per element, so the block must have been created with element size 2.
std::vector<std::uint16_t> Contents(const MovableBlock& b) {
  std::vector<std::uint16_t> v(b.Count());
  // set-up; the checks below read the outcome
  static_cast<void>(b.Read(0, v.size(), v.data()));
  return v;
}

TEST(MovableBlockTest, CreateAcceptsOnlyTheFourElementSizes) {
  const struct { std::size_t size; bool ok; } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {40, true}};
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
  // The insert before left the gap right after element 2, so this overwrite falls wholly behind
  // it.
  ASSERT_TRUE(b->Overwrite(3, 2, xy));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{1, 8, 9, 8, 9}));
  ASSERT_TRUE(b->Delete(0, 2));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{9, 8, 9}));
  // Source and target are one block: elements 0 and 1, holding 9 and 8, are copied out and then
  // appended.
  ASSERT_TRUE(b->InsertFrom(3, *b, 0, 2));
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{9, 8, 9, 9, 8}));
  b->Empty();
  EXPECT_EQ(b->Count(), 0u);
}

// Edits wandering through a block of 40-byte records, each read back whole
// and across the place of the edit before: the block must hold what a plain
// array given the same edits holds, wherever its spare room stands.
TEST(MovableBlockTest, EditsAtScatteredPlacesKeepTheElementsInOrder) {
  constexpr std::size_t kSize = 40;
  auto b = MovableBlock::Create(kSize);
  ASSERT_NE(b, nullptr);
  std::vector<std::uint8_t> model;
  // A fixed seed gives the same edits on each run, so a failing step number can be reproduced.
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  std::uint8_t stamp = 0;
  for (int step = 0; step < 600; ++step) {
    const std::size_t count = model.size() / kSize;
    // The bound is count + 1 so that the end of the block is drawn too, and so that it is never 0
    // for an empty block.
    const std::size_t at = next(static_cast<std::uint32_t>(count + 1));
    // Usually 1 to 7 records; every fiftieth step, starting with step 0, up to 3000, or 120000
    // bytes, to force large growth.
    const std::size_t n = 1 + next(step % 50 == 0 ? 3000 : 7);
    std::vector<std::uint8_t> data(n * kSize);
    // The stamp wraps after 256 bytes, which is no multiple of 40, so neighbouring records differ
    // and a misplaced one shows.
    for (auto& byte : data) byte = ++stamp;
    switch (next(4)) {
      case 0:
      case 1:
        ASSERT_TRUE(b->Insert(at, n, data.data()));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at * kSize), data.begin(), data.end());
        break;
      case 2: {
        // At the end of the block k is 0, which Overwrite and Delete both accept as a change of
        // nothing.
        const std::size_t k = std::min(n, count - at);
        ASSERT_TRUE(b->Overwrite(at, k, data.data()));
        std::copy_n(data.begin(), k * kSize, model.begin() + static_cast<std::ptrdiff_t>(at * kSize));
        break;
      }
      default: {
        const std::size_t k = std::min(n, count - at);
        ASSERT_TRUE(b->Delete(at, k));
        const auto first = model.begin() + static_cast<std::ptrdiff_t>(at * kSize);
        model.erase(first, first + static_cast<std::ptrdiff_t>(k * kSize));
        break;
      }
    }
    ASSERT_EQ(b->Count(), model.size() / kSize) << "step " << step;
    // A window across the last edit's place, then the whole block.
    const std::size_t from = at > 3 ? at - 3 : 0;
    // After a delete the gap stands at the edit's place, so a read from three records before it
    // has to be joined from both sides.
    std::vector<std::uint8_t> window(8 * kSize);
    const std::size_t got = b->Read(from, 8, window.data());
    ASSERT_EQ(got, std::min<std::size_t>(8, b->Count() > from ? b->Count() - from : 0));
    ASSERT_TRUE(std::equal(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(got * kSize),
                           model.begin() + static_cast<std::ptrdiff_t>(from * kSize)))
        << "step " << step;
  }
  std::vector<std::uint8_t> all(model.size());
  ASSERT_EQ(b->Read(0, b->Count(), all.data()), b->Count());
  EXPECT_EQ(all, model);
  // A copy of its own elements lands where asked, the source read before the edit.
  const std::size_t count = b->Count();
  // The target lies before the source, so opening room there would shift the source records if
  // they were not copied out first.
  ASSERT_TRUE(b->InsertFrom(count / 3, *b, count / 2, 5));
  // The piece is a copy because a vector may not insert a range of its own elements.
  const std::vector<std::uint8_t> piece(model.begin() + static_cast<std::ptrdiff_t>(count / 2 * kSize),
                                        model.begin() + static_cast<std::ptrdiff_t>((count / 2 + 5) * kSize));
  model.insert(model.begin() + static_cast<std::ptrdiff_t>(count / 3 * kSize), piece.begin(), piece.end());
  // Zeroed so that bytes left from the earlier read cannot pass for freshly read ones.
  all.assign(model.size(), 0);
  ASSERT_EQ(b->Read(0, b->Count(), all.data()), b->Count());
  EXPECT_EQ(all, model);
}

TEST(MovableBlockTest, InsertSpaceOpensRoomAtThePlaceForTheCallerToFill) {
  auto b = MovableBlock::Create(2);
  const std::uint16_t ends[] = {1, 2, 3, 4};
  ASSERT_TRUE(b->Insert(0, 4, ends));
  ASSERT_TRUE(b->Delete(3, 1));  // the spare room now stands after the third element
  // The gap has to move back from element 3 to element 1, which carries 2 and 3 over to its far
  // side. The pointer holds until the block next changes, so the room is filled at once.
  auto* room = static_cast<std::uint16_t*>(b->InsertSpace(1, 3));
  ASSERT_NE(room, nullptr);
  room[0] = 7;
  room[1] = 8;
  room[2] = 9;
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{1, 7, 8, 9, 2, 3}));
  // The block holds 6 elements, so 6 would be an append and 7 is past the end.
  EXPECT_EQ(b->InsertSpace(7, 1), nullptr);
  EXPECT_EQ(b->InsertSpace(0, 0), nullptr);
  FailAllocationAfter(0);
  // The position is valid, so the refusal comes from the armed failure inside the growth.
  EXPECT_EQ(b->InsertSpace(6, 1000), nullptr);
  ClearAllocationFailure();
  EXPECT_EQ(Contents(*b), (std::vector<std::uint16_t>{1, 7, 8, 9, 2, 3}));
}

// Whether the page holding `at` is in memory; a page no mapping holds is not.
bool Resident(const std::uint8_t* at) {
  constexpr std::uintptr_t kPage = 4096;
  // mincore takes a page-aligned address, so the pointer is rounded down to its page.
  auto* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(kPage - 1));
  unsigned char in = 0;
  return mincore(page, kPage, &in) == 0 && (in & 1) != 0;
}

TEST(MovableBlockTest, ALargeBlockGrownByAppendsHoldsInMemoryNoMoreThanItsElementsAndAStretchAhead) {
  // 38 MiB appended as a text load appends them, 512 bytes at a time: the
  // block's room has grown by half again past it, to some 55 MiB.
  constexpr std::size_t kBytes = std::size_t{38} << 20;
  auto b = MovableBlock::Create(2);
  std::vector<std::uint16_t> piece(256);
  for (std::size_t done = 0; done < kBytes; done += piece.size() * 2) {
    // done >> 9 numbers the 512-byte pieces, cut to 16 bits.
    std::fill(piece.begin(), piece.end(), static_cast<std::uint16_t>(done >> 9));
    ASSERT_TRUE(b->Insert(b->Count(), piece.size(), piece.data()));
  }
  // Element 0 lies before the gap, so this is the start of the block's bytes. The offsets below
  // reach into spare room past the elements, which is looked up by address and never read.
  const auto* base = static_cast<const std::uint8_t*>(b->ElementAt(0));
  // Room is made present at most 1 MiB past what a write needs. The places 4 and 16 MiB on lie
  // beyond that, yet within the 55 MiB or so of capacity.
  const struct { std::size_t offset; bool resident; } cases[] = {
      {kBytes - 4096, true},               // written
      {kBytes + 512 * 1024, true},         // the stretch made present ahead
      {kBytes + (std::size_t{4} << 20), false},
      {kBytes + (std::size_t{16} << 20), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resident(base + c.offset), c.resident) << c.offset;
  std::uint16_t last = 0;
  ASSERT_EQ(b->Read(b->Count() - 1, 1, &last), 1u);
  // The last piece is number 77823, stored as 77823 - 65536 = 12287.
  EXPECT_EQ(last, static_cast<std::uint16_t>((kBytes - 512) >> 9));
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
  // The element sizes are compared before the count, so even a copy of nothing is refused.
  EXPECT_FALSE(b->InsertFrom(0, *wide, 0, 0));
  EXPECT_EQ(b->Count(), 4u);
}

TEST(MovableBlockTest, InjectedFailureHitsTheChosenAllocationOnce) {
  auto b = MovableBlock::Create(1);
  const std::uint8_t data[2] = {7, 8};
  // The block already exists, so its creation does not count. The first insert uses up the one
  // success, the second fails and disarms the failure, and the third succeeds.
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
