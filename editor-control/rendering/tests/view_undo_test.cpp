#include "editor-control/rendering/view_undo.h"
#include "editor-control/rendering/view_undo_replay.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

class Owner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  Owner() { RegisterViewReplay(log); }
  CUndoManager* GetUndoManager() override { return &log; }
};

// A view record whose data is shorter than its type's size leaves the stream
// misaligned: the undo must fail and clear the log, not go on reading.
TEST(ViewUndo, ShortRecordFailsTheUndoAndClearsTheLog) {
  struct Case {
    std::uint32_t type;
    std::size_t dataSize;
    bool undoes;
  };
  const Case cases[] = {
      {undo::kViewSwitch, kViewSwitchSize, true},
      {undo::kViewSwitch, kViewSwitchSize - 1, false},
      {undo::kPaneLink, kPaneLinkSize, true},
      {undo::kPaneLink, 2, false},
  };
  for (const Case& c : cases) {
    Owner owner;
    owner.log.SetMaxUndoCount(10);
    EXPECT_EQ(owner.log.EndStep(), 1);
    const std::vector<std::uint8_t> data(c.dataSize, 0x5A);
    ASSERT_EQ(owner.log.RecordBlock(data.data(), data.size()), 1);
    ASSERT_EQ(owner.log.Record(c.type), 1);
    EXPECT_EQ(owner.log.EndStep(), 1);
    const std::uint32_t before = owner.log.UndoCount();
    ASSERT_GT(before, 0u);
    EXPECT_EQ(owner.log.Undo() != 0, c.undoes) << "type " << c.type << " size " << c.dataSize;
    if (!c.undoes) {
      EXPECT_EQ(owner.log.UndoCount(), 0u) << "type " << c.type;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
