// The undoable record block under the piece store: its window, its undo
// records and their replay.

#include "editor-control/rulelines/keisen_record_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

// Drives a record block through inserts, overwrites, deletions and clears, and checks its contents
// after undo and redo. The fixture ties the block to its owner's log: the block records its edits
// there, and the log calls back into the block to replay them. EndStep marks what one Undo takes
// back, so where a test places it decides which edits return together. With the window on, edits
// may reach the block later, and switching it off must come before the step is closed.
constexpr std::uint32_t kType = 60;

class RecordBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    owner.log.SetMaxUndoCount(50);
    // The log only learns success or failure from this callback, so a replay the block refuses
    // surfaces as an Undo that doesn't return 1.
    owner.log.RegisterReplay(kType, kType, [this](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
      return block.ReplayUndo(l) ? UndoReplay::kDone : UndoReplay::kFailed;
    });
    ASSERT_EQ(block.Open(&owner, kType, 64, 4), 1);
    // Records are logged only inside an open step.
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  void TearDown() override { DeleteTextWindowCache(); }

  // Puts 100, 101, ... at indexes 0, 1, ..., each at the current end. The step is left open, so a
  // test that wants its own edits undone separately calls EndStep afterwards.
  void Fill(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::uint32_t v = 100 + static_cast<std::uint32_t>(i);
      ASSERT_EQ(block.Insert(i, &v, 1), 1);
    }
  }
  std::vector<std::uint32_t> All() {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(block.RecordCount()));
    // An empty block is never read, so a cleared one gives an empty vector.
    if (!out.empty()) {
      EXPECT_EQ(block.Read(0, out.data(), block.RecordCount()), 1);
    }
    return out;
  }
  // Lets a braced list be used inside the gtest macros, which would otherwise split it at its
  // commas.
  std::vector<std::uint32_t> Values(std::initializer_list<std::uint32_t> v) { return v; }

  // Declared before the block so that it is destroyed after it; the block was opened with its
  // address.
  testing::TestOwner owner;
  CKeisenRecordBlock block;
};

TEST_F(RecordBlockTest, ElevenRecordsAreReadPastTheWindowAfterItIsWrittenBack) {
  Fill(12);
  ASSERT_EQ(block.EnableWindow(), 1);
  std::uint32_t v = 0;
  ASSERT_EQ(block.Read(1, &v, 1), 1);
  const std::uint32_t changed = 7;
  ASSERT_EQ(block.Write(2, &changed, 1), 1);
  std::uint32_t eleven[11] = {};
  ASSERT_EQ(block.Read(0, eleven, 11), 1);
  EXPECT_EQ(eleven[2], 7u) << "the window's change reached the block before the direct read";
  EXPECT_EQ(eleven[10], 110u);
  std::uint32_t ten[10] = {};
  // Records 2 to 11 end exactly at the last of the 12; the same ten from index 5 would need index
  // 14 and fail.
  ASSERT_EQ(block.Read(2, ten, 10), 1);
  EXPECT_EQ(ten[0], 7u);
  EXPECT_EQ(ten[9], 111u);
  EXPECT_EQ(block.Read(5, ten, 10), 0) << "past the last record";
  EXPECT_EQ(block.ErrorCode(), CKeisenRecordBlock::kErrorBlock);
}

TEST_F(RecordBlockTest, DeletionsInTheWindowReachTheBlockWhenItIsSwitchedOffAndUndoAsOneStep) {
  Fill(15);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::vector<std::uint32_t> before = All();
  ASSERT_EQ(block.EnableWindow(), 1);
  std::uint32_t v = 0;
  ASSERT_EQ(block.Read(2, &v, 1), 1);
  ASSERT_EQ(block.Delete(3, 2), 1);
  EXPECT_EQ(block.RecordCount(), 13);
  // The write-back happens here, still inside the open step, which is why a single Undo restores
  // all 15 records.
  ASSERT_EQ(block.DisableWindow(), 1);
  const std::vector<std::uint32_t> after = All();
  EXPECT_EQ(after, Values({100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114}));
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(All(), before) << "the write-back and the deletion of the tail both came back";
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(All(), after);
}

TEST_F(RecordBlockTest, AReplayedInsertionDeletesAndItsRedoInsertsAgain) {
  Fill(3);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::uint32_t added[2] = {7, 8};
  ASSERT_EQ(block.Insert(1, added, 2), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(All(), Values({100, 101, 102}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(All(), Values({100, 7, 8, 101, 102}));
  // A second undo after the redo shows that replaying leaves a usable record behind in both
  // directions.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(All(), Values({100, 101, 102}));
}

TEST_F(RecordBlockTest, OverwritesAndDeletionsUndoWithTheirOldRecords) {
  Fill(4);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::uint32_t changed = 9;
  ASSERT_EQ(block.Write(3, &changed, 1), 1);
  // Indexes depend on order: the write gives 100, 101, 102, 9 and this leaves 102, 9. Undo has to
  // bring the deleted pair back first, since index 3 doesn't exist in a block of two.
  ASSERT_EQ(block.Delete(0, 2), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(All(), Values({102, 9}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(All(), Values({100, 101, 102, 103}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(All(), Values({102, 9}));
}

TEST_F(RecordBlockTest, AnEmptyingReplayedOverRecordsFailsAndLeavesThem) {
  Fill(2);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(block.Clear(), 1);
  EXPECT_EQ(block.RecordCount(), 0);
  // A record put in while the log is off: the block no longer matches what the log expects.
  owner.log.EnableUndoStorage(false);
  const std::uint32_t stray = 5;
  ASSERT_EQ(block.Insert(0, &stray, 1), 1);
  owner.log.EnableUndoStorage(true);
  ASSERT_EQ(owner.log.EndStep(), 1);
  // Undoing the clear expects an empty block but finds the stray record, so it is refused and 5
  // stays.
  EXPECT_NE(owner.log.Undo(), 1);
  EXPECT_EQ(All(), Values({5}));
}

TEST_F(RecordBlockTest, AnEmptiedBlockComesBackWhole) {
  Fill(3);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(block.Clear(), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(All(), Values({100, 101, 102}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_TRUE(All().empty());
}

TEST_F(RecordBlockTest, ACountWithItsSignBitSetDeletesNothing) {
  Fill(3);
  // 0x8001 is positive as an int and negative only in 16 bits, yet it is treated like -1: success
  // with nothing removed.
  EXPECT_EQ(block.Delete(0, 0x8001), 1);
  EXPECT_EQ(block.Delete(0, -1), 1);
  EXPECT_EQ(All(), Values({100, 101, 102}));
  EXPECT_EQ(block.Delete(2, 2), 0) << "past the last record";
  EXPECT_EQ(All(), Values({100, 101, 102}));
}

TEST(RecordBlockOpen, WithoutAnOwnerNothingIsMade) {
  CKeisenRecordBlock block;
  EXPECT_EQ(block.Open(nullptr, kType, 64, 4), 0);
  EXPECT_EQ(block.ErrorCode(), CKeisenRecordBlock::kErrorOwner);
  std::uint32_t v = 1;
  EXPECT_EQ(block.Insert(0, &v, 1), 0);
  EXPECT_EQ(block.Read(0, &v, 1), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
