#include "editor-control/rendering/view_undo.h"
#include "editor-control/rendering/view_undo_replay.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

class Owner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  // Registered without a target, which is enough for the test of record lengths.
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
    // The data goes in first and the type after it, in two calls, so the test can pair a type with
    // any length.
    ASSERT_EQ(owner.log.RecordBlock(data.data(), data.size()), 1);
    ASSERT_EQ(owner.log.Record(c.type), 1);
    EXPECT_EQ(owner.log.EndStep(), 1);
    const std::uint32_t before = owner.log.UndoCount();
    // Makes sure there is something to undo; otherwise the count of 0 after a failure would prove
    // nothing.
    ASSERT_GT(before, 0u);
    EXPECT_EQ(owner.log.Undo() != 0, c.undoes) << "type " << c.type << " size " << c.dataSize;
    if (!c.undoes) {
      EXPECT_EQ(owner.log.UndoCount(), 0u) << "type " << c.type;
    }
  }
}

// Panes by window with their footnote part, the outline level and the
// contents filter, as the control keeps them.
class Views final : public ViewUndoTarget {
 public:
  struct Part {
    bool shown = false;
    std::int32_t height = 0;
  };
  std::map<std::uint32_t, Part> panes;
  std::int32_t level = -1;
  std::int32_t filter = -1;
  std::map<std::uint32_t, bool> flags;

  // An unknown window returns false and leaves both outputs as they were.
  bool GetFootnotePart(std::uint32_t window, bool& shown, std::int32_t& height) override {
    const auto it = panes.find(window);
    if (it == panes.end()) return false;
    shown = it->second.shown;
    height = it->second.height;
    return true;
  }
  void SetFootnotePart(std::uint32_t window, bool shown, std::int32_t height) override {
    // Creates the pane if it is missing, so a write to a closed pane shows up as an extra map
    // entry.
    panes[window] = {shown, height};
  }
  std::int32_t RankDisplayLevel() override { return level; }
  void SetRankDisplayLevel(std::int32_t l) override { level = l; }
  std::int32_t PickOutContents() override { return filter; }
  void SetPickOutContents(std::int32_t v) override { filter = v; }
  void SetStatusFlag(std::uint32_t flag, bool on) override { flags[flag] = on; }
};

class ViewRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers over what the Owner constructor set up, this time with a target. The function
    // hands out the address of views, so the log may replay only while the fixture lives.
    RegisterViewReplay(owner.log, [this] { return &views; });
    owner.log.SetMaxUndoCount(10);
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  // One step holding one record of words.
  void Step(std::uint32_t type, std::vector<std::uint32_t> words) {
    std::vector<std::uint8_t> data(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) PutLE32(data.data() + i * 4, words[i]);
    ASSERT_EQ(owner.log.Record(type, data.data(), data.size()), 1);
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  Owner owner;
  Views views;
};

// A plain TEST under its own suite name, since GoogleTest does not allow TEST and TEST_F in one
// suite. Each case builds a new owner and view, so no undo history carries over.
TEST(ViewRecordsByCase, TheFootnotePartShowsOnlyWithBothValuesAndRedoPutsItBack) {
  constexpr std::uint32_t kPane = 7;
  struct Case {
    std::uint32_t first, height;
    bool shown;
  } cases[] = {{1, 400, true}, {0, 400, false}, {1, 0, false}, {0, 0, false}, {5, 120, true}};
  for (const Case& c : cases) {
    Owner owner;
    Views views;
    RegisterViewReplay(owner.log, [&views] { return &views; });
    owner.log.SetMaxUndoCount(10);
    ASSERT_EQ(owner.log.EndStep(), 1);
    // Differs from each case, so both the undo and the redo have to change something.
    views.panes[kPane] = {true, 999};
    std::uint8_t data[12];
    PutLE32(data, kPane);
    PutLE32(data + 4, c.first);
    PutLE32(data + 8, c.height);
    ASSERT_EQ(owner.log.Record(undo::kViewItemState, data, sizeof data), 1);
    ASSERT_EQ(owner.log.EndStep(), 1);
    ASSERT_NE(owner.log.Undo(), 0);
    EXPECT_EQ(views.panes[kPane].shown, c.shown) << c.first << "," << c.height;
    // The height is stored even when the part is hidden: first 0 with height 400 leaves it hidden
    // at 400.
    EXPECT_EQ(views.panes[kPane].height, static_cast<std::int32_t>(c.height));
    // The opposite record holds what the pane showed before.
    ASSERT_NE(owner.log.Redo(), 0);
    EXPECT_TRUE(views.panes[kPane].shown);
    EXPECT_EQ(views.panes[kPane].height, 999);
  }
}

TEST_F(ViewRecords, ARecordOfAClosedPaneChangesNothing) {
  views.panes[3] = {false, 0};
  // Window 9 is not in the map. The undo still succeeds, but pane 3 must stay as it is and no pane
  // 9 may appear.
  Step(undo::kViewItemState, {9, 1, 500});
  ASSERT_NE(owner.log.Undo(), 0);
  EXPECT_EQ(views.panes.size(), 1u);
  EXPECT_FALSE(views.panes[3].shown);
  EXPECT_EQ(views.panes[3].height, 0);
}

TEST_F(ViewRecords, TheOutlineLevelGoesBackAndForth) {
  views.level = 3;
  // The cast stores -1 as 0xFFFFFFFF, which the replay has to read back as a signed level.
  Step(undo::kViewScroll104, {static_cast<std::uint32_t>(-1)});
  ASSERT_NE(owner.log.Undo(), 0);
  EXPECT_EQ(views.level, -1);
  ASSERT_NE(owner.log.Redo(), 0);
  EXPECT_EQ(views.level, 3);
  // This second undo uses the record written by the redo, not the one from Step.
  ASSERT_NE(owner.log.Undo(), 0);
  EXPECT_EQ(views.level, -1);
}

TEST_F(ViewRecords, TheContentsFilterTellsTheHostWhenItIsOff) {
  constexpr std::uint32_t kFilterOffFlag = 53;
  views.filter = 1;
  Step(undo::kViewScroll105, {static_cast<std::uint32_t>(-1)});
  ASSERT_NE(owner.log.Undo(), 0);
  EXPECT_EQ(views.filter, -1);
  // The flag is on while the filter is -1 and goes off again when the redo restores 1.
  EXPECT_TRUE(views.flags[kFilterOffFlag]);
  ASSERT_NE(owner.log.Redo(), 0);
  EXPECT_EQ(views.filter, 1);
  // Indexing a missing flag would also give false, but the check above saw it as true, so this
  // proves that it was cleared.
  EXPECT_FALSE(views.flags[kFilterOffFlag]);
}

}  // namespace
}  // namespace mavo::ovmavo
