#include <gtest/gtest.h>

#include <vector>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kChainRecordAt = 0;
constexpr std::size_t kPreviousAt = 8;
constexpr std::size_t kNextAt = 10;

// Boxes 0..n-1 whose successors are next[i] (-1 ends a chain).
void AddBoxes(CRecordCodec& codec, const std::vector<int>& next, int chainRecord = 0) {
  for (std::size_t i = 0; i < next.size(); ++i) {
    FixedRecord box(FixedLayoutId::kBoxRecordA);
    ASSERT_TRUE(box.SetValue(kChainRecordAt, chainRecord));
    ASSERT_TRUE(box.SetValue(kPreviousAt, -1));
    ASSERT_TRUE(box.SetValue(kNextAt, next[i]));
    ASSERT_EQ(codec.AddBoxRecord(box), i);
  }
}

TEST(OldBoxChains, AChainIsWalkedAlongItsSuccessorsAndALoopIsADamagedFile) {
  const struct {
    std::vector<int> next;
    int head;
    int result;
    std::vector<int> boxes;
  } cases[] = {
      {{2, -1, 1}, 0, 1, {0, 2, 1}},
      {{-1}, 0, 1, {0}},
      {{1, 5}, 0, 1, {0, 1}},  // a successor the file does not hold ends the chain
      {{1, 2, 0}, 0, -2, {}},  // round to the head
      {{1, 1}, 0, -2, {}},     // a box its own successor
      {{1, 2, 1}, 0, -2, {}},  // round to the middle
  };
  for (const auto& c : cases) {
    CRecordCodec codec(nullptr);
    AddBoxes(codec, c.next);
    std::vector<int> boxes;
    EXPECT_EQ(codec.CollectBoxChain(c.head, boxes), c.result) << ::testing::PrintToString(c.next);
    if (c.result == 1) {
      EXPECT_EQ(boxes, c.boxes);
    }
  }
}

TEST(OldBoxChains, AChainRecordTheBlockDoesNotHoldReadsAsAbsent) {
  CRecordCodec codec(nullptr);
  AddBoxes(codec, {-1}, 0);
  AddBoxes(codec, {}, 0);
  EXPECT_EQ(codec.ChainDocumentCount(), 0);
  EXPECT_EQ(codec.ChainDocumentOf(0), -1) << "no chain-document block";
  EXPECT_EQ(codec.ChainDocumentOf(7), -1) << "no such box";
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
