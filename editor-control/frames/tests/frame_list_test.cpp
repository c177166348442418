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

class TestFrame : public CFrame {
 public:
  TestFrame(std::int32_t kind, std::int32_t id, int* resets = nullptr) : CFrame(kind, id), resets_(resets) {}
  bool removing = false;
  ClientItemState item;
  bool hasItem = false;
  void Reset() override {
    if (resets_) ++*resets_;
  }
  bool IsToBeRemoved() const override { return removing; }
  const ClientItemState* GetClientItem() const override { return hasItem ? &item : nullptr; }

 private:
  int* resets_;
};

TestFrame* Add(CFrameTable& table, std::int32_t kind, std::int32_t id, int* resets = nullptr) {
  auto frame = std::make_unique<TestFrame>(kind, id, resets);
  TestFrame* raw = frame.get();
  EXPECT_GE(table.AddFrame(std::move(frame)), 0);
  return raw;
}

TEST(FrameList, PairsKindsAndFlagsOverEveryFrame) {
  CFrameTable table;
  CFrameController controller;
  CSortedPairList pairs;
  EXPECT_TRUE(controller.BuildFramePairs(pairs)) << "no table: no frames";
  EXPECT_TRUE(pairs.Pairs().empty());
  EXPECT_FALSE(controller.HasFrameOfKind(2));

  controller.SetFrameTable(&table);
  TestFrame* a = Add(table, CFrame::kLayoutBox, 10);
  TestFrame* b = Add(table, CFrame::kFigure, 11);
  a->orderKey = 30;
  a->orderValue = 1;
  b->orderKey = 20;
  b->orderValue = 2;
  a->SetFlags(0x7);
  b->SetFlags(0x5);
  ASSERT_TRUE(controller.BuildFramePairs(pairs));
  EXPECT_EQ(pairs.Pairs(), (std::vector<CSortedPairList::Pair>{{20, 2}, {30, 1}}));
  EXPECT_TRUE(controller.HasFrameOfKind(CFrame::kFigure));
  EXPECT_FALSE(controller.HasFrameOfKind(CFrame::kMergeField));
  controller.ClearFrameFlag(0x5);
  EXPECT_EQ(a->Flags(), 0x2u);
  EXPECT_EQ(b->Flags(), 0x0u);

  int resets = 0;
  Add(table, CFrame::kMergeField, 12, &resets);
  controller.ResetFrames();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(table.FrameCount(), 0);
}

TEST(FrameList, PictureStateOfEmbeddedObjects) {
  struct Case {
    const char* name;
    std::int32_t kind;
    bool first, second;
    std::int32_t state;
    bool ok;
  } cases[] = {
      {"selected, settled", CFrame::kEmbeddedObject, true, true, 3, true},
      {"selected, active", CFrame::kEmbeddedObject, true, true, 4, true},
      {"selected, loading", CFrame::kEmbeddedObject, true, true, 2, false},
      {"only the first test", CFrame::kEmbeddedObject, true, false, 2, true},
      {"only the second test", CFrame::kEmbeddedObject, false, true, 2, true},
      {"not an embedded object", CFrame::kLayoutBox, true, true, 2, true},
  };
  for (const Case& c : cases) {
    CFrameTable table;
    CFrameController controller;
    controller.SetFrameTable(&table);
    TestFrame* f = Add(table, c.kind, 1);
    f->hasItem = true;
    f->item = {c.first, c.second, c.state};
    EXPECT_EQ(controller.FramesPictureStateOk(), c.ok) << c.name;
  }
  CFrameController empty;
  EXPECT_TRUE(empty.FramesPictureStateOk());
}

TEST(FrameList, PendingRemovalDropsFramesAndLaysOutTheFirstSurvivorOfTheirChain) {
  testing::TestOwner owner;
  owner.log.SetMaxUndoCount(10);
  EXPECT_EQ(owner.log.EndStep(), 1);
  CALayoutManager layout;
  CFrameTable table;
  // A chain 0 -> 1 -> 2 of which 0 and 1 go, and a lone frame 3 that goes.
  TestFrame* f[4];
  for (int i = 0; i < 4; ++i) f[i] = Add(table, CFrame::kLayoutBox, 100 + i);
  f[0]->nextInChain = 1;
  f[1]->prevInChain = 0;
  f[1]->nextInChain = 2;
  f[2]->prevInChain = 1;
  f[0]->removing = f[1]->removing = f[3]->removing = true;

  table.RemovePendingFrames(&layout, &owner.log);
  EXPECT_EQ(table.GetFrame(0), f[0]) << "nothing happens unless removal is pending";

  const std::uint32_t steps = owner.log.UndoCount();
  table.SetPendingRemoval(true);
  table.RemovePendingFrames(&layout, &owner.log);
  EXPECT_EQ(layout.DroppedFrames(), (std::vector<std::int32_t>{100, 101, 103})) << "by their ids";
  EXPECT_EQ(layout.RelaidFrames(), (std::vector<std::uint32_t>{102}));
  EXPECT_EQ(table.GetFrame(0), nullptr);
  EXPECT_EQ(table.GetFrame(1), nullptr);
  EXPECT_EQ(table.GetFrame(3), nullptr);
  ASSERT_NE(table.GetFrame(2), nullptr);
  EXPECT_EQ(table.GetFrame(2)->Flags() & CFrame::kRelayoutMark, 0u) << "the mark goes once laid out";
  EXPECT_FALSE(table.HasPendingRemoval());
  EXPECT_EQ(table.GetFrameKind(1), 0);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1) << "the removals keep the frames' data";
}

TEST(FrameList, DamagedChainsDoNotLoop) {
  CFrameTable table;
  TestFrame* a = Add(table, CFrame::kLayoutBox, 1);
  TestFrame* b = Add(table, CFrame::kLayoutBox, 2);
  a->prevInChain = 1;
  a->nextInChain = 1;
  b->prevInChain = 0;
  b->nextInChain = 0;
  a->removing = b->removing = true;
  table.MarkChainSurvivors();
  EXPECT_EQ(a->Flags(), 0u);
  EXPECT_EQ(b->Flags(), 0u);
}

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
  TestFrame* old = Add(table, CFrame::kLayoutBox, 1);
  old->SetFlags(0x3);
  Target target(controller);
  int error = 99;
  EXPECT_TRUE(controller.PasteFrames(*root_, target, 5, 6, error)) << "a fragment without frames";
  EXPECT_EQ(error, 0);
  EXPECT_EQ(target.checked, 0u);
  EXPECT_EQ(old->Flags(), 0x2u) << "the paste mark is cleared first";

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
    target.heldMode = target.heldSize = 0;
    EXPECT_EQ(controller.PasteFrames(*root_, target, 5, 6, error), c.ok) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(target.checked, 2u) << c.name;
    if (c.answer == CFramePasteTarget::kAccepts) {
      EXPECT_EQ(target.heldMode, 5) << c.name;
      EXPECT_EQ(target.heldSize, 6) << c.name;
    }
    EXPECT_EQ(controller.PasteModeValue(), 0) << c.name;
  }

  NewStream(u"hint_paste_frame", ImageBuilder{}.D(2).Fill(36, 1).bytes);
  EXPECT_FALSE(controller.PasteFrames(*root_, target, 5, 6, error)) << "a record cut short";
  EXPECT_EQ(error, -7);
}

TEST_F(FramePasteTest, AFrameSaveHoldsItsStreamSetUntilItEnds) {
  CFrameController controller;
  EXPECT_EQ(controller.FrameStreamSet(), nullptr);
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

namespace mavo::ovmavo {
namespace {

TEST(FrameList, WhatTheLayoutAsksOfAFrameByItsId) {
  CFrameTable table;
  TestFrame* a = Add(table, CFrame::kEmbeddedObject, 20);
  TestFrame* b = Add(table, CFrame::kLayoutBox, 21);
  a->orderKey = 7;
  a->nextInChain = 1;
  b->prevInChain = 0;
  CFrameTable::TextFrame text;
  text.id = 30;
  text.behindText = true;
  text.overflow = 1;
  ASSERT_TRUE(table.AddTextFrame(text));
  EXPECT_EQ(table.GetFrameKindById(20), CFrame::kEmbeddedObject);
  EXPECT_EQ(table.GetFrameKindById(30), CFrame::kLayoutBox) << "a text frame of its own";
  EXPECT_EQ(table.GetFrameKindById(99), 0);
  EXPECT_EQ(table.GetFrameOrder(20), 7);
  EXPECT_EQ(table.GetNextLinkedFrame(20), 21) << "by id, not by index";
  EXPECT_EQ(table.GetPrevLinkedFrame(21), 20);
  EXPECT_EQ(table.GetNextLinkedFrame(21), -1);
  EXPECT_TRUE(table.IsBehindText(30));
  EXPECT_FALSE(table.IsBehindText(20));
  EXPECT_EQ(table.GetOverflowSetting(30), 1);

  EXPECT_EQ(table.GetPlacement(20), nullptr);
  table.RecordPlacement(20, CFrameTable::Placement{2, 1, 2, 3, 4});
  ASSERT_NE(table.GetPlacement(20), nullptr);
  EXPECT_EQ(table.GetPlacement(20)->anchorKind, 2);
  EXPECT_EQ(table.GetPlacement(20)->bottom, 4);
  table.ForgetPlacement(20);
  EXPECT_EQ(table.GetPlacement(20), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
