/*
 * Exercises a CFrameController against a small CFrameTable of stub frames, checking what it
 * reports and changes over the whole table. The table owns the frames; the tests keep borrowed
 * pointers so they can set values before a call and read the effect afterwards. The paste and save
 * tests also need the storage root supplied by the compound fixture. In a paste, the frame records
 * are read from a stream, a stub target accepts or refuses them, and that same target receives the
 * insertion. One further test covers font number mapping and needs no controller.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/textstore/transfer_font_map.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tests/test_owner.h"

namespace mavo::ovmavo {
namespace {

using testing::ImageBuilder;

class TestFrame : public CFrameBase {
 public:
  // The counter is optional and borrowed. When given, it must outlive every Reset call on the
  // frame.
  explicit TestFrame(std::int16_t kind, int* resets = nullptr) : CFrameBase(kind), resets_(resets) {}
  ClientItemState item;
  bool hasItem = false;
  void Reset() override {
    if (resets_) ++*resets_;
  }
  // Null stands for a frame without an item. Otherwise the pointer leads into this frame, so it is
  // good only while the frame lives.
  const ClientItemState* GetClientItem() const override { return hasItem ? &item : nullptr; }

 private:
  int* resets_;
};

TestFrame* Add(CFrameTable& table, std::int16_t kind, int* resets = nullptr) {
  auto frame = std::make_unique<TestFrame>(kind, resets);
  // Taken before the move, because the unique_ptr is null afterwards. The returned pointer is
  // usable only while the table keeps the frame.
  TestFrame* raw = frame.get();
  EXPECT_GE(table.AddFrame(std::move(frame)), 0);
  return raw;
}

TEST(FrameList, PairsKindsAndFlagsOverEveryFrame) {
  CFrameTable table;
  CFrameController controller;
  CFrameIndexMap pairs;
  EXPECT_TRUE(controller.BuildFramePairs(pairs)) << "no table: no frames";
  EXPECT_TRUE(pairs.Pairs().empty());
  EXPECT_FALSE(controller.HasFrameOfKind(2));

  controller.SetFrameTable(&table);
  TestFrame* a = Add(table, CFrameBase::kLayoutBox);
  TestFrame* b = Add(table, CFrameBase::kFigure);
  a->savedIndex = 30;
  b->savedIndex = 20;
  a->SetFlags(0x7);
  b->SetFlags(0x5);
  // Frame a has index 0 and saved index 30, b has index 1 and saved index 20. The pairs therefore
  // come out in the opposite order to the table.
  ASSERT_TRUE(controller.BuildFramePairs(pairs));
  EXPECT_TRUE(std::ranges::equal(pairs.Pairs(), std::vector<CFrameIndexMap::Pair>{{20, 1}, {30, 0}}))
      << "each frame's saved index with its index, by the saved index";
  EXPECT_TRUE(controller.HasFrameOfKind(CFrameBase::kFigure));
  EXPECT_FALSE(controller.HasFrameOfKind(CFrameBase::kMergeField));
  // Clears every bit of the mask, whether or not all of them are set: 0x7 becomes 0x2 and 0x5
  // becomes 0.
  controller.ClearFrameFlag(0x5);
  EXPECT_EQ(a->Flags(), 0x2u);
  EXPECT_EQ(b->Flags(), 0x0u);

  int resets = 0;
  // Only this frame carries a counter, so a count of 1 means its Reset ran exactly once before the
  // table was found empty.
  Add(table, CFrameBase::kMergeField, &resets);
  controller.ResetFrames();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(table.FrameCount(), 0);
}

// The answer is false only when an embedded object has both flags set and state 2. Changing the
// kind, either flag, or the state to 3 or 4 makes it true, and so does having no table.
TEST(FrameList, PictureStateOfEmbeddedObjects) {
  struct Case {
    const char* name;
    std::int32_t kind;
    bool first, second;
    std::int32_t state;
    bool ok;
  } cases[] = {
      {"selected, settled", CFrameBase::kEmbeddedObject, true, true, 3, true},
      {"selected, active", CFrameBase::kEmbeddedObject, true, true, 4, true},
      {"selected, loading", CFrameBase::kEmbeddedObject, true, true, 2, false},
      {"only the first test", CFrameBase::kEmbeddedObject, true, false, 2, true},
      {"only the second test", CFrameBase::kEmbeddedObject, false, true, 2, true},
      {"not an embedded object", CFrameBase::kLayoutBox, true, true, 2, true},
  };
  for (const Case& c : cases) {
    CFrameTable table;
    CFrameController controller;
    controller.SetFrameTable(&table);
    TestFrame* f = Add(table, c.kind);
    f->hasItem = true;
    f->item = {c.first, c.second, c.state};
    EXPECT_EQ(controller.FramesPictureStateOk(), c.ok) << c.name;
  }
  CFrameController empty;
  EXPECT_TRUE(empty.FramesPictureStateOk());
}



// A listed number is replaced (3 gives 17) and an unlisted ordinary one gives 0xFFFF. Numbers such
// as 0x8003 come back unchanged, even though its low bits match the listed 3.
TEST(FrameList, TransferFontsKeepTheSpecialNumbers) {
  CTransferFontMap map;
  map.Add(3, 17);
  const struct {
    std::uint16_t font, mapped;
  } cases[] = {{3, 17}, {4, 0xFFFF}, {0x8003, 0x8003}, {0xFFFE, 0xFFFE}, {0xFFFD, 0xFFFD}};
  for (const auto& c : cases) EXPECT_EQ(MapTransferFont(map, c.font), c.mapped) << c.font;
}

class Target : public CFramePasteTarget {
 public:
  explicit Target(CFrameController& c) : controller(c) {}
  int CheckFrames(const CPastedFrameList& frames) override {
    checked = frames.size();
    return answer;
  }
  // Reads the mode and size from the controller during the call, since the mode is back at 0 once
  // PasteFrames returns.
  bool InsertFrames(const CPastedFrameList&) override {
    heldMode = controller.PasteModeValue();
    heldSize = controller.PasteSizeValue();
    return inserts;
  }
  CFrameController& controller;
  int answer = kAccepts;
  bool inserts = true;
  std::size_t checked = 0;
  std::int32_t heldMode = 0;
  std::int32_t heldSize = 0;
};

class FramePasteTest : public testing::CompoundFixture {};

TEST_F(FramePasteTest, TheTargetDecidesAndTheValuesLastForTheInsertion) {
  CFrameTable table;
  CFrameController controller;
  controller.SetFrameTable(&table);
  TestFrame* old = Add(table, CFrameBase::kLayoutBox);
  old->SetFlags(0x3);
  Target target(controller);
  // Starts at a value no outcome produces, so the 0 below shows that a successful paste writes the
  // error too.
  int error = 99;
  EXPECT_TRUE(controller.PasteFrames(*root_, target, 5, 6, error)) << "a fragment without frames";
  EXPECT_EQ(error, 0);
  EXPECT_EQ(target.checked, 0u);
  EXPECT_EQ(old->Flags(), 0x2u) << "the paste mark is cleared first";

  // A count of 2 followed by two blocks, one per record, which is why the target sees two frames
  // in each case below.
  NewStream(u"hint_paste_frame", ImageBuilder{}.D(2).Fill(36, 1).Fill(36, 2).bytes);
  struct Case {
    const char* name;
    int answer;
    bool inserts;
    bool ok;
    int error;
  } cases[] = {
      {"accepted", CFramePasteTarget::kAccepts, true, true, 0},
      {"refused by kind", CFramePasteTarget::kRefusedByKind, true, false, -112},
      {"refused by place", CFramePasteTarget::kRefusedByPlace, true, false, -113},
      {"refused otherwise", 7, true, false, -7},
      {"insertion fails", CFramePasteTarget::kAccepts, false, false, -7},
  };
  for (const Case& c : cases) {
    target.answer = c.answer;
    target.inserts = c.inserts;
    // Zeroed for each case so that values held from an earlier insertion cannot satisfy the checks
    // below.
    target.heldMode = target.heldSize = 0;
    EXPECT_EQ(controller.PasteFrames(*root_, target, 5, 6, error), c.ok) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(target.checked, 2u) << c.name;
    // A refused paste is not expected to reach the insertion, so the held values matter only here.
    // The failing insertion is included: it must see 5 and 6 as well.
    if (c.answer == CFramePasteTarget::kAccepts) {
      EXPECT_EQ(target.heldMode, 5) << c.name;
      EXPECT_EQ(target.heldSize, 6) << c.name;
    }
    EXPECT_EQ(controller.PasteModeValue(), 0) << c.name;
  }

  // The count still promises 2 records but only one follows.
  NewStream(u"hint_paste_frame", ImageBuilder{}.D(2).Fill(36, 1).bytes);
  EXPECT_FALSE(controller.PasteFrames(*root_, target, 5, 6, error)) << "a record cut short";
  EXPECT_EQ(error, -7);
}

TEST_F(FramePasteTest, AFrameSaveHoldsItsStreamSetUntilItEnds) {
  CFrameController controller;
  EXPECT_EQ(controller.FrameStreamSet(), nullptr);
  // The stream set exists only between BeginFrameSave and EndFrameSave. A new one is in mode 3 and
  // holds no frames, and ending twice is harmless.
  ASSERT_TRUE(controller.BeginFrameSave(*root_));
  ASSERT_NE(controller.FrameStreamSet(), nullptr);
  EXPECT_EQ(controller.FrameStreamSet()->Mode(), 3);
  EXPECT_EQ(controller.FrameStreamSet()->FrameCount(), 0);
  controller.EndFrameSave();
  EXPECT_EQ(controller.FrameStreamSet(), nullptr);
  controller.EndFrameSave();  // nothing to end
}

}  // namespace
}  // namespace mavo::ovmavo
