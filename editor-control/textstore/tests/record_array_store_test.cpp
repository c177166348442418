/*
 * Tests CRecordArrayStore, which keeps several arrays of fixed-size records behind a directory in
 * one movable block. Tests call Attach first, with or without an undo log, then change arrays by
 * number and check counts, offsets or the raw bytes of the block. Comparing bytes catches changes
 * that the accessors would not show. With a log, each EndStep closes the changes made since the
 * last one into a step that Undo and Redo move over.
 */
#include "editor-control/textstore/record_array_store.h"

#include "editor-control/textstore/tests/test_owner.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mavo::ovmavo {
namespace {

std::vector<std::uint8_t> BlockBytes(const platform::MovableBlock& b) {
  std::vector<std::uint8_t> v(b.Count());
  EXPECT_EQ(b.Read(0, v.size(), v.data()), v.size());
  return v;
}

// Bytes count up from seed and wrap at 256, so a record that lands in the wrong place shows by its
// value. Records(3, 4, 10) holds 10 to 21, and its record 1 starts with 14.
std::vector<std::uint8_t> Records(int n, int recordSize, std::uint8_t seed) {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(n * recordSize));
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(seed + i);
  return v;
}

TEST(RecordArrayStoreTest, DirectoryFollowsDefineAddAndRemove) {
  CRecordArrayStore s;
  ASSERT_TRUE(s.Attach(nullptr, nullptr));
  EXPECT_EQ(s.AddArray(0), -1);
  EXPECT_EQ(s.AddArray(4), 0);
  EXPECT_EQ(s.AddArray(8), 1);
  // Numbers 2 to 4 come into being as free slots with record size 0. They count in ArrayCount,
  // giving 6, but not in CountUsedArrays, giving 3.
  ASSERT_EQ(s.DefineArray(5, 2), 1);
  EXPECT_EQ(s.ArrayCount(), 6);
  EXPECT_EQ(s.CountUsedArrays(), 3);
  for (std::int16_t n : {2, 3, 4}) EXPECT_EQ(s.GetRecordSize(n), 0) << n;
  // Removing the last array drops the free slots before it.
  ASSERT_EQ(s.RemoveArray(5), 1);
  EXPECT_EQ(s.ArrayCount(), 2);
  // Removing a middle array leaves a slot that the next array reuses.
  ASSERT_EQ(s.AddArray(2), 2);
  ASSERT_EQ(s.RemoveArray(1), 1);
  EXPECT_EQ(s.ArrayCount(), 3);
  // The lowest free number is taken before the directory grows.
  EXPECT_EQ(s.AddArray(6), 1);
  // The directory is 2 + 10 N bytes: N = 3, so data starts at 32.
  EXPECT_EQ(s.GetArrayOffset(0), 32);
}

TEST(RecordArrayStoreTest, RecordsAreInsertedReadAndDeletedWithinTheirArray) {
  CRecordArrayStore s;
  ASSERT_TRUE(s.Attach(nullptr, nullptr));
  ASSERT_EQ(s.AddArray(4), 0);
  ASSERT_EQ(s.AddArray(2), 1);
  const auto a = Records(3, 4, 10);
  const auto b = Records(5, 2, 100);
  ASSERT_EQ(s.InsertRecords(0, 0, 3, a.data()), 3);
  ASSERT_EQ(s.InsertRecords(1, 0, 5, b.data()), 5);
  EXPECT_EQ(s.InsertRecords(0, 4, 1, a.data()), 0);  // index past the records held
  const std::uint8_t x[4] = {1, 2, 3, 4};
  // Array 0 now holds the records starting with 10, 1, 14 and 18, which is 16 bytes, and array 1
  // moves up to make room.
  ASSERT_EQ(s.InsertRecords(0, 1, 1, x), 1);
  EXPECT_EQ(s.GetArrayOffset(1) - s.GetArrayOffset(0), 16);
  std::uint8_t out[40] = {};
  EXPECT_EQ(s.ReadRecords(0, 2, 10, out), 2);  // clamped to the end
  EXPECT_EQ(out[0], 14);
  EXPECT_EQ(s.ReadRecords(1, 0, 5, out), 5);
  EXPECT_EQ(out[0], 100);
  // The second argument is a byte offset, unlike the record index the other calls take. Of the 16
  // bytes, 12 lie after byte 4, so 3 records go although 10 were asked for.
  EXPECT_EQ(s.DeleteRecords(0, 4, 10), 3);  // from byte 4 to the end
  EXPECT_EQ(s.GetArrayByteLength(0), 4);
  EXPECT_EQ(s.GetArrayOffset(1) - s.GetArrayOffset(0), 4);
  // Array 1 has moved down with the deletion, yet its record 4 still starts with 100 + 4 * 2 =
  // 108.
  EXPECT_EQ(s.ReadRecords(1, 4, 1, out), 1);
  EXPECT_EQ(out[0], 108);
  // Writing only replaces records already held: index 5 is just past the five in array 1 and does
  // not append.
  EXPECT_EQ(s.WriteRecords(1, 5, 1, x), 0);
  EXPECT_EQ(s.ReadRecords(7, 0, 1, out), 0);
  EXPECT_EQ(s.ReadRecords(-1, 0, 1, out), 0);
}

TEST(RecordArrayStoreTest, LargeInsertionGoesInPiecesAndFailsWhole) {
  CRecordArrayStore s;
  ASSERT_TRUE(s.Attach(nullptr, nullptr));
  ASSERT_GE(s.AddArray(1), 0);
  ASSERT_GE(s.AddArray(1), 0);
  const std::uint8_t tail[3] = {7, 8, 9};
  ASSERT_EQ(s.InsertRecords(1, 0, 3, tail), 3);
  const auto big = Records(100000, 1, 0);
  const auto before = BlockBytes(*s.Block());
  platform::FailAllocationAfter(1);  // the second piece fails
  EXPECT_EQ(s.InsertRecords(0, 0, 100000, big.data()), 0);
  platform::ClearAllocationFailure();
  // The first piece was already in when the second failed, so it has to be taken out again, and
  // the directory offsets put back.
  EXPECT_EQ(BlockBytes(*s.Block()), before);
  ASSERT_EQ(s.InsertRecords(0, 0, 100000, big.data()), 100000);
  EXPECT_EQ(s.GetArrayOffset(1) - s.GetArrayOffset(0), 100000);
  std::uint8_t out[3];
  ASSERT_EQ(s.ReadRecords(1, 0, 3, out), 3);
  EXPECT_EQ(out[2], 9);
}

// Arrays defined far past the last one come whole or not at all, whichever
// allocation fails; each is undone by its own record.
TEST(RecordArrayStoreTest, DefiningFarPastTheEndSucceedsWholeOrChangesNothing) {
  // Which allocation fails depends on the count let through. Both outcomes are accepted, but
  // nothing in between: either the old bytes or the complete directory.
  for (int successes : {0, 1, 2, 3}) {
    CRecordArrayStore s;
    ASSERT_TRUE(s.Attach(nullptr, nullptr));
    ASSERT_EQ(s.AddArray(4), 0);
    const auto before = BlockBytes(*s.Block());
    platform::FailAllocationAfter(successes);
    const int defined = s.DefineArray(0x7FFC, 2);
    platform::ClearAllocationFailure();
    if (defined == 0) {
      EXPECT_EQ(BlockBytes(*s.Block()), before) << successes;
      continue;
    }
    // The count is the highest number plus one: 0x7FFC + 1 = 0x7FFD.
    EXPECT_EQ(s.ArrayCount(), 0x7FFD) << successes;
    EXPECT_EQ(s.CountUsedArrays(), 2) << successes;
    EXPECT_EQ(s.GetRecordSize(0x7FFB), 0) << successes;
    EXPECT_EQ(s.GetRecordSize(0x7FFC), 2) << successes;
  }
  testing::TestOwner owner;
  owner.log.SetMaxUndoCount(10);
  CRecordArrayStore s;
  ASSERT_TRUE(s.Attach(&owner.log, nullptr));
  ASSERT_EQ(s.AddArray(4), 0);
  // Closes the step of AddArray, so that the single Undo below takes back DefineArray alone.
  EXPECT_EQ(owner.log.EndStep(), 1);
  const auto before = BlockBytes(*s.Block());
  ASSERT_EQ(s.DefineArray(300, 2), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(BlockBytes(*s.Block()), before);
  // The count is a signed 16-bit word: an array it cannot count is refused.
  EXPECT_EQ(s.DefineArray(0x7FFF, 2), 0);
  EXPECT_EQ(BlockBytes(*s.Block()), before);
}

// Every change undone gives back the block byte for byte; redone, the later one.
TEST(RecordArrayStoreTest, RandomChangesUndoAndRedoExactly) {
  testing::TestOwner owner;
  CUndoManager& log = owner.log;
  // More than the 400 steps of the loop, so no early step is dropped before the undo pass reaches
  // it.
  log.SetMaxUndoCount(1000);
  CRecordArrayStore s;
  ASSERT_TRUE(s.Attach(&log, nullptr));
  EXPECT_EQ(log.EndStep(), 1);
  std::mt19937 rng(5);
  // The first state is the block just after Attach. From there on, state i is the block after
  // recorded step i.
  std::vector<std::vector<std::uint8_t>> states{BlockBytes(*s.Block())};
  for (int step = 0; step < 400; ++step) {
    const auto n = static_cast<std::int16_t>(rng() % 5);
    const std::uint16_t size = s.GetRecordSize(n);
    // An undefined array has record size 0. The 1 keeps the buffer from being empty, while count
    // below becomes 0, so such an insertion asks for no records.
    const auto data = Records(1 + static_cast<int>(rng() % 20), size ? size : 1, static_cast<std::uint8_t>(step));
    const int count = size ? static_cast<int>(data.size() / size) : 0;
    const int held = size ? s.GetArrayByteLength(n) / size : 0;
    // A random step may be refused; the invariants are checked after it.
    switch (rng() % 7) {
      case 0: static_cast<void>(s.DefineArray(n, static_cast<std::uint16_t>(1 + rng() % 6))); break;
      case 1: static_cast<void>(s.AddArray(static_cast<std::uint16_t>(1 + rng() % 6))); break;
      case 2: static_cast<void>(s.RemoveArray(n)); break;
      case 3: static_cast<void>(s.ClearArray(n)); break;
      case 4:
      // The index may equal the number held, which appends.
      case 5: static_cast<void>(s.InsertRecords(n, held ? static_cast<int>(rng() % (held + 1)) : 0, count, data.data())); break;
      case 6:
        if (held) {
          if (rng() % 2) {
            static_cast<void>(s.WriteRecords(n, static_cast<int>(rng() % held), count, data.data()));
          } else {
            // The random record index is multiplied by the record size because DeleteRecords takes
            // bytes.
            static_cast<void>(s.DeleteRecords(n, static_cast<int>(rng() % held) * size, count));
          }
        }
        break;
    }
    // A refused or empty change adds no undo step. Saving a state for it would put the states out
    // of line with the steps walked below.
    const auto boundaries = log.UndoCount();
    EXPECT_EQ(log.EndStep(), 1);
    if (log.UndoCount() == boundaries) continue;  // nothing recorded
    states.push_back(BlockBytes(*s.Block()));
  }
  const int recorded = static_cast<int>(states.size()) - 1;
  for (int i = recorded; i > 0; --i) {
    ASSERT_EQ(log.Undo(), 1);
    ASSERT_EQ(BlockBytes(*s.Block()), states[i - 1]) << "undo to " << i - 1;
  }
  for (int i = 1; i <= recorded; ++i) {
    ASSERT_EQ(log.Redo(), 1);
    ASSERT_EQ(BlockBytes(*s.Block()), states[i]) << "redo to " << i;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
