/*
 * Drives inserting, deleting, moving, restacking, splitting and merging figures through the frame
 * controller and checks that three views agree: the items in the figure host, the frames in the
 * frame table and the areas in the layout. A test adds or changes items first, then calls the
 * controller, which brings frames and areas into line. On undo and redo the log calls the
 * fixture's replay callback, which notes the record type and hands it to the figure manager. A
 * frame's slot index links it to its item and its area, so it has to survive the removal of other
 * frames, while stacking positions close up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_frames.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/shell/layout_hosts/control_figure_layout.h"
#include "editor-control/textstore/undo_manager.h"

// The drawing's changes mirrored as figure frames on the real layout, each
// operation one step of the real undo log.
namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

// Gives each test a formatted page with a body area and a controller wired to the table, the
// layout and the undo log. Figure coordinates start at the corner of the body's content, so a test
// adds bodyRect.left and bodyRect.top to an item's position to get the place expected on the page.
class FigureFramesTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    table = FrameTableOf(model());
    ASSERT_NE(table, nullptr);
    frames = std::make_unique<testing::TableFrames>(*table);
    // The layout gets a plain pointer; the fixture keeps the object alive through `frames`.
    layout().SetFrames(frames.get());
    InsertParagraphs(8);
    // Page 0 has to be formatted before its body area can be looked up below.
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    const CLayoutArea* body = layout().FindAreaOnPageByKind(0, CLayoutArea::kBody, 0);
    ASSERT_NE(body, nullptr);
    const AreaRect c = body->GetContentRect();
    bodyRect = WindowRect{c.left, c.top, c.right, c.bottom};
    controller.SetFrameTable(table);
    controller.SetFigureLayout(&figureLayout);
    controller.SetFigureUndoLog(&owner.log);
    // Handles record types 81 to 87. The type is noted before the replay runs, so a replay that
    // fails shows up in `replayed` as well.
    owner.log.RegisterReplay(81, 87, [this](CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
      replayed.push_back(type);
      return controller.GetFigureManager()->ReplayUndo(l, type) ? UndoReplay::kDone : UndoReplay::kFailed;
    });
    static_cast<void>(owner.log.EndStep());  // the log records from its first step on
    // From here an item at (300, 400) belongs at bodyRect.left + 300 and bodyRect.top + 400 on the
    // page.
    host().SetOrigin(bodyRect.left, bodyRect.top);
  }
  CFigureHost& host() { return *controller.GetFigureHost(); }
  // An item 1000 by 800 at (x, y) in figure coordinates (from the body's corner).
  std::int32_t AddItem(std::int32_t x, std::int32_t y) {
    // Adds the item to the drawing alone and returns its index. It has no frame until one of the
    // controller's insert calls makes one.
    CFigureHost::Item item;
    item.rect = WindowRect{x, y, x + 1000, y + 800};
    return host().AddItem(item);
  }
  // The slot of the item's frame; -1 when it has none.
  std::int32_t SlotOfItem(std::int32_t item) {
    const CFigureHost::Item* it = host().GetItem(item);
    // The kind is checked as well as the index, so an item that points at a slot without a figure
    // frame counts as having none.
    return it && table->GetFrameKind(it->frameIndex) == CFrameBase::kFigure ? it->frameIndex : -1;
  }
  // The slots holding a frame, in index order.
  std::vector<std::int32_t> LiveSlots() const {
    std::vector<std::int32_t> slots;
    // FrameCount() counts slots, emptied ones included, so each index has to be tested.
    // TotalFrameCount() counts the frames themselves.
    for (std::int32_t i = 0; i < table->FrameCount(); ++i) {
      if (table->IsValidIndex(i)) slots.push_back(i);
    }
    return slots;
  }
  // The stacking position of each live slot, in index order.
  std::vector<std::int32_t> Stacking() const {
    std::vector<std::int32_t> positions;
    for (const std::int32_t i : LiveSlots()) positions.push_back(table->GetStackPosition(i));
    return positions;
  }
  // The figure's area on the page, or an empty rectangle when it is not laid out.
  AreaRect AreaOf(std::int32_t id) {
    const CLayoutArea* a = layout().FindFrameArea(id);
    // The layout knows an area by the slot of its frame, so `id` is a slot index.
    return a && a->Kind() == CLayoutArea::kFigure ? a->GetAbsoluteRect() : AreaRect{};
  }
  // Five figures inserted one step each; their slots.
  std::vector<std::int32_t> FiveFigures() {
    std::vector<std::int32_t> slots;
    for (int i = 0; i < 5; ++i) {
      // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
      // function that returns a vector. The slots are collected even when a check fails, and the
      // caller compares them.
      EXPECT_EQ(AddItem(100 + 200 * i, 100), i);
      // InsertFigure() is given no index and works on the item just added, which is why adding and
      // inserting alternate.
      EXPECT_EQ(controller.InsertFigure(), 1);
      slots.push_back(SlotOfItem(i));
    }
    return slots;
  }

  CFrameTable* table = nullptr;
  std::unique_ptr<testing::TableFrames> frames;
  WindowRect bodyRect{};
  CFrameController controller;
  // Asks for the layout through a function at the time of use instead of storing its address.
  ControlFigureLayout figureLayout{[this] { return &layout(); }, [] { return 0; }};
  std::vector<std::uint32_t> replayed;
};

TEST_F(FigureFramesTest, AnInsertedFigureIsLaidOutWhereItWasDrawnAndItsStepUndoesAndRedoes) {
  // A text edit first, its own step.
  Insert(u"前");
  // Closes the text edit's step. Without this the insertion could fall into the same step, and one
  // undo would take back both.
  static_cast<void>(owner.log.EndStep());
  const std::int32_t length = mainText()->Count();
  const std::uint32_t steps = owner.log.UndoCount();

  ASSERT_EQ(AddItem(300, 400), 0);
  ASSERT_EQ(controller.InsertFigure(), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);
  ASSERT_EQ(table->FrameCount(), 1);
  ASSERT_EQ(table->GetFrameKind(0), CFrameBase::kFigure);
  const std::int32_t id = 0;
  EXPECT_EQ(table->GetWidth(id), 999) << "the frame's size is the item's extent less its last unit";
  EXPECT_EQ(table->GetHOffset(id), 300);
  EXPECT_EQ(host().GetItem(0)->frameIndex, 0);
  EXPECT_TRUE(host().GetItem(0)->placed);
  const AreaRect placed = AreaOf(id);
  EXPECT_EQ(placed.left, bodyRect.left + 300);
  EXPECT_EQ(placed.top, bodyRect.top + 400);
  EXPECT_EQ(placed.right - placed.left, 999) << "the item's extent less its last unit";
  EXPECT_TRUE(controller.SelectedFigures().count(id));
  EXPECT_EQ(controller.ScrollRequests(), 1);
  EXPECT_EQ(controller.LastScroll().page, 0);
  EXPECT_EQ(controller.LastScroll().x, 300) << "measured from the column's content start";
  EXPECT_EQ(controller.LastScroll().y, 400);

  // Undo removes the frame and its area but leaves the item in the drawing, with frameIndex set
  // back to -1.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(replayed, (std::vector<std::uint32_t>{81}));
  EXPECT_EQ(table->TotalFrameCount(), 0);
  EXPECT_FALSE(table->IsValidIndex(0));
  EXPECT_EQ(layout().FindFrameArea(id), nullptr);
  EXPECT_EQ(host().GetItem(0)->frameIndex, -1);
  EXPECT_TRUE(controller.SelectedFigures().empty());
  EXPECT_EQ(mainText()->Count(), length) << "the text's step is the one before";
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_LT(mainText()->Count(), length);

  // Redo runs in the original order: the text edit comes back first, and the table is still empty
  // until the second redo.
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(mainText()->Count(), length);
  EXPECT_EQ(table->TotalFrameCount(), 0);
  ASSERT_EQ(owner.log.Redo(), 1);
  ASSERT_EQ(table->TotalFrameCount(), 1);
  EXPECT_EQ(table->GetFrameKind(id), CFrameBase::kFigure) << "the frame comes back into its slot";
  EXPECT_EQ(host().GetItem(0)->frameIndex, 0);
  const AreaRect again = AreaOf(id);
  EXPECT_EQ(again.left, placed.left);
  EXPECT_EQ(again.top, placed.top);
}

TEST_F(FigureFramesTest, AFigureOutsideTheBodyIsPlacedOnlyWithoutTheOverlapCheck) {
  // 5000 units below the lower edge of the body, so the item cannot overlap it.
  const std::int32_t below = bodyRect.bottom - bodyRect.top + 5000;
  ASSERT_EQ(AddItem(200, below), 0);
  CFrameController::FigureFrameResult checked;
  checked.checkOverlap = 1;
  // The refusal concerns the placing alone: the frame is still made and its slot is reported in
  // frameId, but it has no area in the layout.
  EXPECT_EQ(controller.InsertFigureFrame(checked, 0, true, 0, false), 0);
  EXPECT_EQ(checked.placed, 0);
  ASSERT_GE(checked.frameId, 0);
  EXPECT_EQ(layout().FindFrameArea(checked.frameId), nullptr);
  EXPECT_FALSE(host().GetItem(0)->placed);

  ASSERT_EQ(AddItem(200, below), 1);
  CFrameController::FigureFrameResult unchecked;
  // With checkOverlap left at its default the same position is accepted and gets an area.
  EXPECT_EQ(controller.InsertFigureFrame(unchecked, 1, true, 0, false), 1);
  EXPECT_EQ(unchecked.placed, 1);
  EXPECT_NE(layout().FindFrameArea(unchecked.frameId), nullptr);
  EXPECT_TRUE(host().GetItem(1)->placed);
}

TEST_F(FigureFramesTest, DeletingItemsEmptiesOnlyTheirSlotsInOneStepAndTheOthersKeepTheirIndices) {
  const std::vector<std::int32_t> slots = FiveFigures();
  ASSERT_EQ(slots, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  const std::uint32_t steps = owner.log.UndoCount();
  // From the highest index down here, and from the lowest up further below; the frames that stay
  // must keep their slots in either order.
  const std::int32_t items[] = {4, 3, 2};
  ASSERT_EQ(controller.DeleteFigures(items, 3), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);
  EXPECT_EQ(LiveSlots(), (std::vector<std::int32_t>{0, 1}));
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(host().GetItem(i)->frameIndex, -1);
    EXPECT_EQ(layout().FindFrameArea(i), nullptr);
  }
  ASSERT_EQ(owner.log.Undo(), 1);
  // The list was not cleared, so just its latest entry is looked at.
  EXPECT_EQ(replayed.back(), 82u);
  EXPECT_EQ(LiveSlots(), slots) << "each back in its own slot";
  EXPECT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3, 4, 5})) << "and at its own stacking place";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(host().GetItem(i)->frameIndex, i);
    EXPECT_NE(layout().FindFrameArea(i), nullptr);
  }
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(LiveSlots(), (std::vector<std::int32_t>{0, 1}));

  // Removed from the front, the later frames stay where they are; the stack closes its gaps.
  ASSERT_EQ(owner.log.Undo(), 1);
  const std::int32_t front[] = {0, 1};
  ASSERT_EQ(controller.DeleteFigures(front, 2), 1);
  EXPECT_EQ(LiveSlots(), (std::vector<std::int32_t>{2, 3, 4}));
  // The frames left had positions 3, 4 and 5 and move down by two, while their slots stay 2, 3 and
  // 4.
  EXPECT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(host().GetItem(2)->frameIndex, 2);
  EXPECT_EQ(host().GetItem(4)->frameIndex, 4);
  EXPECT_NE(layout().FindFrameArea(4), nullptr) << "the layout still knows it by its slot";

  // A new figure takes the first emptied slot, on top of the stack.
  ASSERT_EQ(AddItem(100, 2000), 5);
  ASSERT_EQ(controller.InsertFigure(), 1);
  EXPECT_EQ(SlotOfItem(5), 0);
  // Slot and stacking are independent: the new frame reuses slot 0 but goes above the three that
  // remain, to position 4.
  EXPECT_EQ(table->GetStackPosition(0), 4);
  EXPECT_NE(layout().FindFrameArea(0), nullptr);
}

TEST_F(FigureFramesTest, AMoveOfSeveralItemsIsOneStepOfItsOwnType) {
  const std::vector<std::int32_t> ids = FiveFigures();
  const AreaRect before0 = AreaOf(ids[0]);
  const AreaRect before1 = AreaOf(ids[1]);
  const std::int32_t offset0 = table->GetVOffset(ids[0]);
  // Changes the item's rectangle and nothing else. The frame and its area follow when MoveFigures
  // is called, so the old values are read before that.
  ASSERT_TRUE(host().SetItemRect(0, WindowRect{500, 2000, 1500, 2800}));
  ASSERT_TRUE(host().SetItemRect(1, WindowRect{700, 3000, 1700, 3800}));
  const std::uint32_t steps = owner.log.UndoCount();
  const std::int32_t items[] = {0, 1};
  ASSERT_EQ(controller.MoveFigures(items, 2), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);
  EXPECT_EQ(AreaOf(ids[0]).top, bodyRect.top + 2000);
  EXPECT_EQ(AreaOf(ids[1]).left, bodyRect.left + 700);
  EXPECT_EQ(table->GetVOffset(ids[0]), 2000) << "the frame takes the item's place";

  // Emptied so that the comparison below proves exactly one record was replayed for the two moved
  // items.
  replayed.clear();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(replayed, (std::vector<std::uint32_t>{83})) << "both moves in one record";
  EXPECT_EQ(AreaOf(ids[0]).top, before0.top);
  EXPECT_EQ(AreaOf(ids[1]).left, before1.left);
  EXPECT_EQ(table->GetVOffset(ids[0]), offset0);
  // The item's rectangle was changed before MoveFigures ran, yet the undo of the move restores it
  // too, from 2000 back to the old offset.
  EXPECT_EQ(host().GetItem(0)->rect.top, offset0) << "the item goes back with its frame";
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(AreaOf(ids[0]).top, bodyRect.top + 2000);
}

TEST_F(FigureFramesTest, AStepThatFailsHalfWayKeepsNothingAndRecordsNothing) {
  const std::vector<std::int32_t> ids = FiveFigures();
  const std::uint32_t steps = owner.log.UndoCount();
  // The second item has no frame: the first one's removal is taken back.
  ASSERT_EQ(AddItem(100, 3000), 5);
  // The good item comes first on purpose: its frame is already gone when item 5 fails, so the step
  // has something to take back.
  const std::int32_t items[] = {1, 5};
  EXPECT_EQ(controller.DeleteFigures(items, 2), 0);
  EXPECT_EQ(LiveSlots(), ids);
  EXPECT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(host().GetItem(1)->frameIndex, 1);
  EXPECT_EQ(host().GetItem(4)->frameIndex, 4);
  EXPECT_NE(layout().FindFrameArea(ids[1]), nullptr);
  // An unchanged count shows that the failed step left no record, so a later undo meets the last
  // insertion and not a half-done deletion.
  EXPECT_EQ(owner.log.UndoCount(), steps);

  const AreaRect before = AreaOf(ids[0]);
  ASSERT_TRUE(host().SetItemRect(0, WindowRect{500, 2000, 1500, 2800}));
  const std::int32_t moved[] = {0, 5};
  EXPECT_EQ(controller.MoveFigures(moved, 2), 0);
  EXPECT_EQ(AreaOf(ids[0]).top, before.top) << "the first move is taken back";
  EXPECT_EQ(owner.log.UndoCount(), steps);
}

TEST_F(FigureFramesTest, RestackSplitAndMergeEachMakeOneStepThatUndoes) {
  const std::vector<std::int32_t> ids = FiveFigures();
  // Each row names the record type its undo must replay and the number of frames the operation
  // leaves: 5 for the restack, 5 - 1 + 2 = 6 for the split and 5 - 2 + 1 = 4 for the merge.
  const struct {
    const char* name;
    std::uint32_t type;
    std::function<int()> run;
    std::size_t frames;
  } cases[] = {
      {"item 0 to the top", 84,
       [&] {
         const std::int32_t items[] = {0};
         const std::int32_t to[] = {4};
         return controller.RestackFigures(items, to, 1);
       },
       5},
      {"item 2 split into two new items", 85,
       [&] {
         const std::int32_t first = AddItem(300, 1000);
         static_cast<void>(AddItem(400, 1000));
         return controller.SplitFigure(2, first, 2);
       },
       6},
      {"items 0 and 1 merged into a new one", 86,
       [&] {
         const std::int32_t into = AddItem(100, 100);
         const std::int32_t items[] = {0, 1};
         return controller.MergeFigures(items, 2, into, 3);
       },
       4},
  };
  for (const auto& c : cases) {
    const std::int32_t itemCount = host().ItemCount();
    replayed.clear();
    ASSERT_EQ(c.run(), 1) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(table->TotalFrameCount()), c.frames) << c.name;
    ASSERT_EQ(owner.log.Undo(), 1) << c.name;
    EXPECT_EQ(replayed, (std::vector<std::uint32_t>{c.type})) << c.name;
    EXPECT_EQ(LiveSlots(), ids) << c.name;
    EXPECT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3, 4, 5})) << c.name;
    // Items whose frames were replaced by the split or the merge must point at their old slots
    // again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(host().GetItem(i)->frameIndex, i) << c.name;
    // The drawing's own items stay its business.
    host().EraseItems(5, host().ItemCount() - 5);
    EXPECT_LE(host().ItemCount(), itemCount + 2);
  }
  // A restack moves the frame to the stacking place of its new drawing
  // index and back on undo; it keeps its slot and its area.
  const struct {
    std::int32_t item, to;
    std::vector<std::int32_t> stacking;
  } restacks[] = {
      {0, 4, {5, 1, 2, 3, 4}},
      {4, 0, {2, 3, 4, 5, 1}},
      {2, 9, {1, 2, 5, 3, 4}},  // beyond the top: the top
  };
  // Drawing indices count from 0 and stacking positions from 1, so moving item 0 to index 4 gives
  // position 5 and the other four drop by one. Index 9 is held to the top: item 2 gets position 5,
  // and items 3 and 4 drop to 3 and 4.
  for (const auto& r : restacks) {
    const std::int32_t items[] = {r.item};
    const std::int32_t to[] = {r.to};
    ASSERT_EQ(controller.RestackFigures(items, to, 1), 1) << r.item;
    EXPECT_EQ(LiveSlots(), ids) << r.item;
    EXPECT_EQ(Stacking(), r.stacking) << r.item;
    EXPECT_EQ(host().GetItem(r.item)->frameIndex, r.item);
    EXPECT_NE(layout().FindFrameArea(r.item), nullptr);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Stacking(), (std::vector<std::int32_t>{1, 2, 3, 4, 5})) << r.item;
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Stacking(), r.stacking) << r.item;
    // The second undo restores the starting order, on which the next row's expected positions
    // depend.
    ASSERT_EQ(owner.log.Undo(), 1);
  }
}

TEST_F(FigureFramesTest, ItemsDrawnOutsideThePlacementAreaAreRefusedWithABeep) {
  host().SetPlacement(CLayoutArea::kNote);  // an area kind the page does not have
  ASSERT_EQ(AddItem(100, 100), 0);
  // The rectangle encloses the new items. Unlike an undo, a refused insertion also removes the
  // items from the drawing and clears the selection.
  EXPECT_EQ(controller.InsertFigures(0, 1, WindowRect{100, 100, 1100, 900}), 0);
  EXPECT_EQ(host().ItemCount(), 0) << "the new items go";
  EXPECT_EQ(host().Beeps(), 1);
  EXPECT_EQ(host().SelectionClears(), 1);
  EXPECT_EQ(table->TotalFrameCount(), 0);

  host().SetPlacement(1);
  // The index is 0 again because the refused item was erased.
  ASSERT_EQ(AddItem(100, 100), 0);
  ASSERT_EQ(AddItem(1500, 100), 1);
  const std::uint32_t steps = owner.log.UndoCount();
  // The rectangle runs from the first item's left edge at 100 to the second's right edge at 1500 +
  // 1000 = 2500. Both frames are made in one step.
  EXPECT_EQ(controller.InsertFigures(0, 2, WindowRect{100, 100, 2500, 900}), 1);
  EXPECT_EQ(table->TotalFrameCount(), 2);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);
  EXPECT_EQ(controller.SelectedFigures().size(), 1u) << "the last one is selected";
}

TEST_F(FigureFramesTest, ScrollingToAPagePointMeasuresFromItsColumn) {
  // The point is given in page coordinates, and the recorded scroll target is relative to the
  // column, so the body's corner is subtracted again.
  ASSERT_EQ(controller.ScrollToPagePoint(bodyRect.left + 250, bodyRect.top + 600), 1);
  EXPECT_EQ(controller.LastScroll().x, 250);
  EXPECT_EQ(controller.LastScroll().y, 600);
  host().SetPlacement(CLayoutArea::kNote);
  EXPECT_EQ(controller.ScrollToPagePoint(bodyRect.left + 250, bodyRect.top + 600), 0) << "no such area";
  // The refused call makes no request, so the count stays at the one from the successful scroll.
  EXPECT_EQ(controller.ScrollRequests(), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
