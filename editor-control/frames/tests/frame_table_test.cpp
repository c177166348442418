// The frame table by stable index: entering, deleting and undoing frames,
// names, the stacking order, chains of linked boxes, the records the frames
// leave in the undo log, and the attribute rules of the frame classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::FrameTableFixture;

// Every test gets a new table, host and undo log. Calls made since the last Step() form one undo
// step, so a Step() after the preparation keeps a later Undo() from reaching into it.
class FrameTableTest : public FrameTableFixture {};

TEST_F(FrameTableTest, DeletingAFrameEmptiesOnlyItsSlotAndUndoPutsItBackWhereItStood) {
  for (int i = 0; i < 5; ++i) Add(CFrameBase::kLayoutBox);
  // Frame 3 goes from position 4 to 2, and frames 1 and 2, which stood at 2 and 3, each move up by
  // one. A list from Positions() is indexed by frame, not by position, and its positions count
  // from 1 at the bottom.
  table.MoveToStackPosition(3, 2);
  ASSERT_EQ(Positions(), (std::vector<std::int32_t>{1, 3, 4, 2, 5}));
  ASSERT_TRUE(table.SetFrameName(3, u"third"));
  table.SetWidth(3, 4200);
  Step();

  ASSERT_TRUE(table.DeleteFrame(3));
  Step();
  // The frames above the deleted one close up: it stood at 2, so positions 3, 4 and 5 become 2, 3
  // and 4. Its own entry reads 0, as an empty slot has no position. FrameCount() counts slots,
  // TotalFrameCount() the frames in them.
  EXPECT_EQ(table.GetFrame(3), nullptr);
  EXPECT_EQ(table.FrameCount(), 5) << "the slot stays";
  EXPECT_EQ(table.TotalFrameCount(), 4);
  EXPECT_EQ(table.GetFrameKindWord(3), 0xFFFF);
  EXPECT_EQ(table.GetWidth(3), -1);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 2, 3, 0, 4})) << "no gap is left";

  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_NE(table.GetFrame(3), nullptr);
  EXPECT_EQ(table.GetFrameKind(3), CFrameBase::kLayoutBox);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 3, 4, 2, 5}));
  EXPECT_EQ(table.GetFrameName(3), u"third");
  EXPECT_EQ(table.GetWidth(3), 4200);

  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table.GetFrame(3), nullptr);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 2, 3, 0, 4}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrameName(3), u"third") << "undone twice, the same frame";
}

TEST_F(FrameTableTest, ANewFrameInAnEmptiedSlotIsAnotherFrameAnUndoneDeletionTheSame) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  // The index alone cannot tell two frames apart that used one slot after another; the serial can.
  // It is 0 for an empty slot, so a holder of an index and a serial can notice that the frame has
  // been replaced.
  const std::uint32_t first = table.GetFrameSerial(a);
  EXPECT_NE(first, 0u);
  EXPECT_NE(table.GetFrameSerial(Add(CFrameBase::kLayoutBox)), first);
  Step();
  ASSERT_TRUE(table.DeleteFrame(a));
  Step();
  EXPECT_EQ(table.GetFrameSerial(a), 0u);
  ASSERT_EQ(Add(CFrameBase::kLayoutBox), a) << "the slot is taken again";
  Step();
  const std::uint32_t second = table.GetFrameSerial(a);
  EXPECT_NE(second, first);
  EXPECT_NE(second, 0u);
  // Undone and done again, each frame comes back as itself.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrameSerial(a), 0u);
  // The three steps are: both frames entered, the first deleted, its slot filled again. The first
  // Undo() empties the slot, the second brings back the deleted frame with its old serial.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrameSerial(a), first) << "the deleted frame came back";
  ASSERT_EQ(owner.log.Redo(), 1);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table.GetFrameSerial(a), second);
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrameSerial(a), first);
  ASSERT_EQ(owner.log.Redo(), 1);
  ASSERT_EQ(owner.log.Redo(), 1);
  // A document read afterwards puts its frames into the slots they were saved in.
  table.ResetFrames();
  // Resetting the table must not make serials start over in a way that repeats the one last used
  // in this slot, or a reference to the old frame would match the newly read one.
  ASSERT_TRUE(table.PutFrameAt(a, CFrameTable::CreateFrame(CFrameBase::kLayoutBox)));
  EXPECT_NE(table.GetFrameSerial(a), second);
  EXPECT_NE(table.GetFrameSerial(a), 0u);
}

TEST_F(FrameTableTest, UndoingAnEntryTakesTheFrameOutAgain) {
  Add(CFrameBase::kLayoutBox);
  Step();
  const std::int32_t second = Add(CFrameBase::kMergeField);
  Step();
  // Undoing an entry has to tell the layout as a deletion does, since the layout may still hold
  // items for the frame's index.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrame(second), nullptr);
  EXPECT_EQ(host.layout.dropped, (std::vector<std::int32_t>{second})) << "its laid-out item goes first";
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table.GetFrameKind(second), CFrameBase::kMergeField);
  EXPECT_GT(host.modified, 0);
}

// A frame number's high bit is dropped; -1 names no frame; kinds beyond 1-4 make none.
TEST_F(FrameTableTest, FrameNumbersDropTheirHighBitAndOnlyKnownKindsAreMade) {
  for (int i = 0; i < 3; ++i) Add(CFrameBase::kLayoutBox);
  EXPECT_EQ(table.GetFrame(-1), nullptr);
  EXPECT_EQ(table.GetFrame(static_cast<std::int32_t>(0x80000002u)), table.GetFrame(2));
  EXPECT_NE(table.GetFrame(2), nullptr);
  EXPECT_EQ(CFrameTable::CreateFrame(5), nullptr);
  EXPECT_EQ(CFrameTable::CreateFrame(0), nullptr);
  EXPECT_NE(CFrameTable::CreateFrame(4), nullptr);
}

TEST_F(FrameTableTest, ANewFrameTakesAnEmptiedSlotUnlessAppendOnly) {
  for (int i = 0; i < 3; ++i) Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(table.DeleteFrame(1));
  EXPECT_EQ(host.layout.dropped, (std::vector<std::int32_t>{1})) << "the layout lets go of a deleted frame";
  EXPECT_EQ(Add(CFrameBase::kMergeField), 1);
  EXPECT_EQ(table.GetStackPosition(1), 3) << "on top";
  ASSERT_TRUE(table.DeleteFrame(1));
  // With append-only set, the emptied slot 1 is passed over and the new frame gets index 3, the
  // slot count before it. Slot 1 then stays empty although it lies below the count, which is why
  // IsValidIndex(1) is false further down.
  table.SetAppendOnly(true);
  EXPECT_EQ(Add(CFrameBase::kMergeField), 3);
  EXPECT_EQ(table.GetFrame(1), nullptr);

  const std::int32_t two = 2;
  EXPECT_EQ(table.GetFrame(static_cast<std::int32_t>(0x80000000u | two)), table.GetFrame(2));
  EXPECT_NE(table.GetFrame(2), nullptr);
  EXPECT_EQ(table.GetFrame(-1), nullptr);
  EXPECT_EQ(table.GetFrame(4), nullptr);
  EXPECT_FALSE(table.IsValidIndex(1));
}

TEST_F(FrameTableTest, NamesAreUpTo32CharactersAndOnePerKind) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kLayoutBox);
  const std::int32_t figure = Add(CFrameBase::kFigure);
  ASSERT_TRUE(table.SetFrameName(a, u"box"));
  const std::u16string longest(32, u'x');
  struct Case {
    const char* name;
    std::int32_t index;
    std::u16string text;
    bool ok;
    std::u16string after;
  } cases[] = {
      {"33 characters", b, std::u16string(33, u'x'), false, u""},
      {"32 characters", b, longest, true, longest},
      {"empty keeps the name", b, u"", true, longest},
      {"taken by a box", b, u"box", false, longest},
      {"free for another kind", figure, u"box", true, u"box"},
      {"its own name again", a, u"box", true, u"box"},
      {"no frame", 9, u"x", false, u""},
  };
  // The cases run in order on the same frames, and later ones build on earlier ones: the empty
  // name and the taken name are both expected to leave the 32 characters set by the second case.
  // An empty text is accepted but changes nothing, while a refused name returns false.
  for (const Case& c : cases) {
    EXPECT_EQ(table.SetFrameName(c.index, c.text), c.ok) << c.name;
    EXPECT_EQ(table.GetFrameName(c.index), c.after) << c.name;
  }
  EXPECT_FALSE(table.IsFrameNameFree(u"box", CFrameBase::kLayoutBox));
  EXPECT_TRUE(table.IsFrameNameFree(u"box", CFrameBase::kMergeField));
  // An empty name counts as free, so it can be asked about for unnamed frames. A name that is too
  // long counts as not free even when no frame has it.
  EXPECT_TRUE(table.IsFrameNameFree(u"", CFrameBase::kLayoutBox));
  EXPECT_FALSE(table.IsFrameNameFree(std::u16string(33, u'y'), CFrameBase::kMergeField));
  std::int32_t found = -1;
  EXPECT_TRUE(table.FindFrameByName(CFrameBase::kFigure, u"box", found));
  EXPECT_EQ(found, figure);

  Step();
  ASSERT_TRUE(table.SetFrameName(a, u"renamed"));
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetFrameName(a), u"box");
}

TEST_F(FrameTableTest, ChainsSplitAndReleaseAndComeBackOnUndo) {
  for (int i = 0; i < 3; ++i) Add(CFrameBase::kLayoutBox);
  const std::int32_t embedded = Add(CFrameBase::kEmbeddedObject);
  ASSERT_TRUE(table.LinkFrames(0, 1));
  ASSERT_TRUE(table.LinkFrames(1, 2));
  EXPECT_FALSE(table.LinkFrames(2, 7));
  Step();

  EXPECT_FALSE(table.SplitLink(0)) << "a head has nothing before it";
  EXPECT_EQ(table.GetNextLink(0), 1);
  std::int32_t at = 2;
  // The index is passed by reference and replaced with the answer, so this walk goes from 2 to the
  // head 0, and the next call from there to the tail 2.
  table.GetHeadLink(at);
  EXPECT_EQ(at, 0);
  table.GetTailLink(at);
  EXPECT_EQ(at, 2);
  // The second argument is the frame looked for ahead of the first: 0 comes before 2 in the chain
  // 0, 1, 2.
  EXPECT_TRUE(table.IsLinkedBefore(2, 0));
  EXPECT_FALSE(table.IsLinkedBefore(0, 2));

  // Releasing takes one box out and joins its neighbours, so 0 is followed by 2. This changes
  // links on three frames, and a single Undo() must restore them all, or the chain would read
  // differently forwards and backwards.
  ASSERT_TRUE(table.ReleaseLink(1));
  Step();
  EXPECT_EQ(table.GetNextLink(0), 2);
  EXPECT_EQ(table.GetPrevLink(2), 0);
  EXPECT_FALSE(table.IsLinked(1));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetNextLink(0), 1);
  EXPECT_EQ(table.GetPrevLink(1), 0);
  EXPECT_EQ(table.GetNextLink(1), 2);
  EXPECT_EQ(table.GetPrevLink(2), 1);

  // Splitting cuts in front of the given frame and joins nothing: 0 and 1 stay linked, and 2
  // stands alone.
  ASSERT_TRUE(table.SplitLink(2));
  EXPECT_EQ(table.GetNextLink(1), -1);
  EXPECT_EQ(table.GetPrevLink(2), -1);

  // Only boxes and merge-field frames have links.
  table.SetNextLink(embedded, 0);
  table.SetPrevLink(embedded, 2);
  EXPECT_EQ(table.GetNextLink(embedded), -1);
  EXPECT_EQ(table.GetPrevLink(embedded), -1);
}

TEST_F(FrameTableTest, StackMovesShiftTheFramesBetweenAndUndoMovesBack) {
  for (int i = 0; i < 5; ++i) Add(CFrameBase::kLayoutBox);
  Step();
  table.MoveToStackPosition(1, 5);
  Step();
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 5, 2, 3, 4}));
  // This move and the swap after it have no Step() between them, so they form one undo step. A
  // single Undo() later goes straight from {5, 2, 3, 4, 1} to {1, 5, 2, 3, 4}, without stopping at
  // the order in between.
  table.MoveToStackPosition(1, 2);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  table.SwapStackPositions(0, 4);
  Step();
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{5, 2, 3, 4, 1}));
  // Frame 2 goes from position 3 to 1. Frame 4 at 1 and frame 1 at 2 move up by one, while frames
  // 0 and 1's neighbour 3 above it keep their places.
  table.SendToBack(2);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{5, 3, 1, 4, 2}));
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{5, 2, 3, 4, 1}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 5, 2, 3, 4})) << "the swap and the move back, undone";
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  ASSERT_TRUE(table.SetBehindText(3));
  Step();
  EXPECT_TRUE(table.IsBehindText(3));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_FALSE(table.IsBehindText(3));
  EXPECT_FALSE(table.SetBehindText(9));
}

TEST_F(FrameTableTest, WhichFramesFollowARangeOperation) {
  const std::int32_t inLine = Add(CFrameBase::kLayoutBox);
  const std::int32_t placed = Add(CFrameBase::kLayoutBox);
  const std::int32_t onPage = Add(CFrameBase::kLayoutBox);
  // The second box is left at the placement type a new box has, which is 1, so the three frames
  // cover types 0, 1 and 2.
  table.SetPlacementType(inLine, 0);
  table.SetPlacementType(onPage, 2);
  // Per operation 0..8: in the line, type 1, type 2.
  const bool travels[9][3] = {{true, false, false}, {true, false, false}, {true, true, false},
                              {true, true, false},  {true, true, true},   {true, false, false},
                              {true, true, false},  {true, true, true},   {false, false, false}};
  for (std::int32_t op = 0; op < 9; ++op) {
    EXPECT_EQ(table.TravelsWithRange(inLine, op), travels[op][0]) << op;
    EXPECT_EQ(table.TravelsWithRange(placed, op), travels[op][1]) << op;
    EXPECT_EQ(table.TravelsWithRange(onPage, op), travels[op][2]) << op;
  }
  // For operation 1 only a frame in the line travels, so true for the missing frame 9 shows that
  // it is treated as type 0 and not as a placed one.
  EXPECT_TRUE(table.TravelsWithRange(9, 1)) << "no frame counts as in the line";
}

// The data entries each frame record carries, newest first, as a replay meets them.
class RecordShapeTest : public FrameTableFixture {
 protected:
  // The base SetUp() has to run first: it registers the table's own replay, and the spy is then
  // registered for the frame record types in its place. The spy applies nothing, so after an
  // Undo() in these tests the table still has the state from before it.
  void SetUp() override {
    FrameTableFixture::SetUp();
    const UndoReplayHandler spy = [this](CUndoManager& log, std::uint32_t type, const std::uint8_t*) {
      std::vector<std::int32_t> sizes;
      // A negative length means the record has no data entries left. Dropping the entries also
      // consumes them, so the next record starts where it should.
      while (log.PeekDataLength() >= 0) {
        sizes.push_back(log.PeekDataLength());
        static_cast<void>(log.DropEntry());  // only the sizes are wanted
      }
      seen.push_back({type, sizes});
      return UndoReplay::kDone;
    };
    owner.log.RegisterReplay(undo::kFrameFirst, undo::kFrameLast, spy);
  }
  struct Seen {
    std::uint32_t type;
    std::vector<std::int32_t> sizes;
    bool operator==(const Seen&) const = default;
  };
  // Filled in replay order, which is the reverse of the order in which the records were written.
  // It has to be cleared before the next Undo() is examined.
  std::vector<Seen> seen;
};

TEST_F(RecordShapeTest, EachFrameRecordHasItsFixedShape) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  const std::int32_t other = Add(CFrameBase::kLayoutBox);
  Step();
  // After the swap the box stands at position 2, so the following move to 1 is a real change.
  // Together with the first SetWidth() that makes three records, and the repeated width adds no
  // fourth.
  table.SwapStackPositions(box, other);
  table.MoveToStackPosition(box, 1);
  table.SetWidth(box, 100);
  table.SetWidth(box, 100);
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(seen, (std::vector<Seen>{{50, {4, 120}}, {48, {12}}, {47, {12}}})) << "the same width writes nothing";

  seen.clear();
  // The box is still in the table with its width of 100, as the spy put nothing back. Its text is
  // created in a step of its own, so the Undo() below meets the records of the deletion alone.
  auto* b = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(box));
  ASSERT_TRUE(b->CreateText());
  Step();
  ASSERT_TRUE(table.DeleteFrame(box));
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  // Read from the bottom up, this is the order in which a deletion writes: first the stacking
  // record, of the same type as the move above, then the records of the frame's contents, and the
  // text store last. A replay therefore has the store back before it meets what the frame held. A
  // changed entry size here means a changed record layout, which the replay code has to match.
  EXPECT_EQ(seen, (std::vector<Seen>{{43, {16}},
                                     {52, {4, 2}},
                                     {52, {4, 2}},
                                     {51, {4, 384}},
                                     {53, {4, 872, 242, 84}},
                                     {50, {4, 120}},
                                     {48, {12}}}))
      << "its store goes last, with the id it had";
}

// ---- the frame classes -----------------------------------------------------------------

TEST_F(FrameTableTest, ANewLayoutBoxStartsPlacedWrappedPrintedAndUnnamed) {
  // The new frame is alone in the table, so its stacking position is 1, the top and the bottom at
  // once.
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  EXPECT_EQ(table.GetPlacementType(box), 1);
  EXPECT_EQ(table.GetWrapKind(box), 1);
  EXPECT_FALSE(table.IsNotPrinted(box));
  EXPECT_EQ(table.GetFrameName(box), u"");
  EXPECT_EQ(table.GetStackPosition(box), 1);
  EXPECT_TRUE(table.IsNotPrinted(9)) << "no frame is not printed";
  EXPECT_EQ(table.GetWidth(9), -1);
}

// A box or a merge field starts with its text's tab stops every 4 units up
// to 128 and 10-point characters; the other kinds keep no text format.
TEST_F(FrameTableTest, ANewBoxOrFieldsTextHasTabsEveryFourUnitsAndTenPointCharacters) {
  for (const std::int32_t kind : {CFrameBase::kLayoutBox, CFrameBase::kMergeField}) {
    const FrameTextLayout* layout = table.GetFrameSettings(Add(kind));
    ASSERT_NE(layout, nullptr) << kind;
    // Stop 0 is at 4 and stop 31 at 128.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(layout->TabPositions[i], 4 * (i + 1)) << kind << " stop " << i;
    EXPECT_EQ(layout->CharSize, 353) << kind;
  }
  EXPECT_EQ(table.GetFrameSettings(Add(CFrameBase::kFigure)), nullptr);
}

TEST_F(FrameTableTest, ANewSizeRecordsOnceAndDropsTheCachedShapes) {
  host.outlines = &ellipse;
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  table.SetWidth(box, 5000);
  Step();
  // The first byte of the outer outline is set by hand to stand for a cached shape. The library's
  // DeleteOutline() clears the slot and counts the call, so both a dropped shape and one wrongly
  // dropped can be seen.
  FrameDecoration& decoration = *table.GetDecoration(box);
  decoration.outer[0] = 1;
  const std::size_t before = owner.log.UndoStreamData().Size();
  table.SetWidth(box, 5000);
  EXPECT_EQ(owner.log.UndoStreamData().Size(), before) << "nothing to record";
  EXPECT_EQ(decoration.outer[0], 1);
  table.SetWidth(box, 6000);
  EXPECT_GT(owner.log.UndoStreamData().Size(), before);
  EXPECT_EQ(decoration.outer[0], 0);
  EXPECT_EQ(ellipse.deleted, 1);
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetWidth(box), 5000);
  // The flag lets later code tell a size that came from an undo from one set directly.
  EXPECT_NE(table.GetFrame(box)->Flags() & CFrameBase::kSizeChangedByUndo, 0u);
}

TEST_F(FrameTableTest, DeletingABoxKeepsAChainsTextButTakesItsOwn) {
  for (int i = 0; i < 3; ++i) Add(CFrameBase::kLayoutBox);
  auto* head = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(0));
  auto* alone = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(2));
  ASSERT_TRUE(head->CreateText());
  ASSERT_TRUE(alone->CreateText());
  ASSERT_TRUE(table.LinkFrames(0, 1));
  // The fake host numbers its stores from 7, so the head has 7 and the single box 8. Box 1 gets no
  // store of its own and depends on its link to box 0 for its text.
  const std::int16_t chainStore = head->OwnTextLinkId();
  const std::int16_t ownStore = alone->OwnTextLinkId();
  EXPECT_EQ(table.GetTextLinkId(1), static_cast<std::uint16_t>(chainStore)) << "a box behind the head shows its text";
  // Deleting box 1 must leave store 7, since the head still shows it. Box 2 is in no chain, so its
  // store 8 would have no frame left and goes with it.
  ASSERT_TRUE(table.DeleteFrame(1));
  EXPECT_TRUE(host.stores.count(chainStore));
  EXPECT_EQ(table.GetNextLink(0), -1);
  ASSERT_TRUE(table.DeleteFrame(2));
  EXPECT_FALSE(host.stores.count(ownStore));
}

TEST_F(FrameTableTest, AFigureTurnedToTheOtherDirectionSwapsItsSize) {
  const std::int32_t figure = Add(CFrameBase::kFigure);
  table.SetSize(figure, 3000, 1000);
  Step();
  const std::size_t before = owner.log.UndoStreamData().Size();
  // A new figure has no known direction to compare with, so the first call stores the direction
  // and leaves the size alone. Swapping here would turn a figure that already has the right shape.
  table.SetFrameDirection(figure, 0);
  EXPECT_EQ(table.GetWidth(figure), 3000) << "the first direction is only learnt";
  table.SetFrameDirection(figure, 1);
  EXPECT_EQ(table.GetWidth(figure), 1000);
  EXPECT_EQ(table.GetHeight(figure), 3000);
  EXPECT_EQ(owner.log.UndoStreamData().Size(), before) << "the layout's turn is no undo step";
  EXPECT_TRUE(table.IsFreeDrawing(figure));
  EXPECT_FALSE(table.DeleteFrame(figure)) << "its figure cannot be deleted yet";
}

// The layout tells the frame the text now runs the other way: its drawing
// turns a quarter in place and the frame and the figure's record swap their
// sides; turned back, all is as it was.
TEST_F(FrameTableTest, AFiguresDrawingTurnsWithTheTextAndTwoOppositeTurnsRestoreIt) {
  using Region = testing::LeastDrawingStore::Region;
  // Declared ahead of the figure manager that gets a pointer to it, so it is destroyed after the
  // manager.
  testing::LeastDrawingStore store;
  CFigureManager figures;
  figures.SetDrawingLibrary(&store);
  host.figures = &figures;
  FigureRecord record;
  record.width = 3000;
  record.height = 1000;
  const std::int32_t id = figures.AppendRecord(record);
  ASSERT_GE(id, 0);
  // The region lists the horizontal ends first, then the vertical ones, with both ends included:
  // 3000 gives 1200 units, 0 to 1199, and 1000 gives 400, 0 to 399.
  const Region wide{0, 1199, 0, 399};  // 3000 x 1000 in world units
  store.PutFigure(figures.MainMemory(), 1, 0, wide);
  const std::int32_t figure = Add(CFrameBase::kFigure);
  // The frame has to know its record before the direction changes, because the turn goes from the
  // frame through this id to the record and the drawing.
  dynamic_cast<CFigureFrame*>(table.GetFrame(figure))->SetFigureId(id);
  table.SetSize(figure, 3000, 1000);
  table.SetFrameDirection(figure, 0);
  table.SetFrameDirection(figure, 1);
  EXPECT_EQ(*store.FigureAt(figures.MainMemory(), 1, 0), (Region{0, 399, 0, 1199})) << "turned about its corner, kept there";
  EXPECT_EQ(figures.GetRecord(id)->width, 1000);
  EXPECT_EQ(figures.GetRecord(id)->height, 3000);
  EXPECT_EQ(table.GetWidth(figure), 1000);
  EXPECT_EQ(table.GetHeight(figure), 3000);
  table.SetFrameDirection(figure, 0);
  EXPECT_EQ(*store.FigureAt(figures.MainMemory(), 1, 0), wide);
  EXPECT_EQ(figures.GetRecord(id)->width, 3000);
  EXPECT_EQ(table.GetWidth(figure), 3000);
  EXPECT_EQ(store.rotations, 2);
  // 5760 for a quarter makes 23040 for a full turn, or 64 per degree, and three quarters are
  // 17280. The two turns add up to one full turn, which is why the region comes back exactly as it
  // was.
  EXPECT_EQ(store.angles, (std::vector<std::int32_t>{5760, 17280})) << "to direction 1 a quarter, back three quarters";
  // A drawing the library cannot turn leaves the frame and the record as they were.
  store.pages.clear();
  // With its pages gone the store has nothing to turn, and the failure has to stop the swap of the
  // sides too. Otherwise the frame would be upright around a drawing that still lies flat.
  table.SetFrameDirection(figure, 1);
  EXPECT_EQ(table.GetWidth(figure), 3000);
  EXPECT_EQ(figures.GetRecord(id)->width, 3000);
  EXPECT_EQ(figures.LastError(), -7) << "the library's own code";
}

TEST(InlineBaseline, FromTheObjectsPartsAndNeverBelowZero) {
  // The result is h + e x b / (a + b + c) - d - e. In the second case that is 100 + 300 - 0 - 900
  // = -500, which becomes 0. The last two cases have parts that add up to 0, so there is nothing
  // to divide by, and the function returns false.
  struct Case {
    std::int32_t h, a, b, c, e, d;
    bool ok;
    std::int32_t out;
  } cases[] = {
      {1000, 1, 2, 1, 400, 50, true, 750},  // 1000 + 2 x 400 / 4 - 50 - 400
      {100, 1, 1, 1, 900, 0, true, 0},      // below 0
      {1000, 3, 1, 3, 700, 10, true, 390},  // truncated: 1000 + 100 - 10 - 700
      {1000, 0, 0, 0, 400, 50, false, -1},  // no parts: no baseline
      {1000, 2, -1, -1, 400, 0, false, -1},
  };
  for (const Case& c : cases) {
    std::int32_t out = -1;
    EXPECT_EQ(InlineBaseline(c.h, c.a, c.b, c.c, c.e, c.d, out), c.ok) << c.h << " " << c.a;
    EXPECT_EQ(out, c.out) << c.h << " " << c.a;
  }
}

// ---- frame texts ---------------------------------------------------------------------------

TEST_F(FrameTableTest, PastedBoxesOfOneChainEndWithTheHeadsStore) {
  // Three separate stores are made, 7, 8 and 9, as if the boxes had been pasted one by one before
  // their links were known.
  for (int i = 0; i < 3; ++i) {
    Add(CFrameBase::kLayoutBox);
    ASSERT_TRUE(dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(i))->CreateText());
  }
  ASSERT_TRUE(table.LinkFrames(0, 1));
  ASSERT_TRUE(table.LinkFrames(1, 2));
  const std::int16_t headStore = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(0))->OwnTextLinkId();
  // The links have to be in place by now, as they decide which box is the head. The head keeps
  // store 7, and the boxes behind it give up 8 and 9 and show 7 instead.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(i))->FinishPaste());
  EXPECT_EQ(host.stores, (std::set<std::int16_t>{headStore}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.GetTextLinkId(i), static_cast<std::uint16_t>(headStore)) << i;
  EXPECT_EQ(table.FindBoxByTextLink(headStore), 0);
}

TEST_F(FrameTableTest, ABoxBehindAHeadTakesTheHeadsStoreOnceAndKeepsIt) {
  Add(CFrameBase::kLayoutBox);
  Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(table.SetTextLinkId(0, 7));
  ASSERT_TRUE(table.LinkFrames(0, 1));
  // From here on box 1 has the number for itself, so the later change of the head to 9 does not
  // reach it. Code that gives a head another store has to deal with the boxes behind it as well.
  EXPECT_EQ(table.GetTextLinkId(1), 7u);
  ASSERT_TRUE(table.SetTextLinkId(0, 9));
  EXPECT_EQ(table.GetTextLinkId(1), 7u) << "kept";
  std::int16_t link = -1;
  EXPECT_TRUE(table.IsChainHeadBox(0, &link));
  EXPECT_EQ(link, 9);
  EXPECT_FALSE(table.IsChainHeadBox(1, &link));
}

TEST_F(FrameTableTest, AMergeFieldFrameShowsTheStoreOfItsField) {
  host.mergeFields = 3;
  const std::int32_t merge = Add(CFrameBase::kMergeField);
  auto* frame = dynamic_cast<CMergeFieldFrame*>(table.GetFrame(merge));
  // The host has fields 1 to 3 and answers 100 plus the field number. For 0, 4 and -2 it answers
  // -1, which reads as 0xFFFF in the unsigned 16 bits of a store number.
  for (const auto& [index, store] : std::vector<std::pair<std::int32_t, std::uint16_t>>{
           {0, 0xFFFF}, {1, 101}, {3, 103}, {4, 0xFFFF}, {-2, 0xFFFF}}) {
    frame->SetMergeIndex(index);
    EXPECT_EQ(table.GetTextLinkId(merge), store) << index;
  }
  EXPECT_EQ(table.GetTextLinkId(Add(CFrameBase::kEmbeddedObject)), CFrameTable::kNoTextStore);
  EXPECT_NE(table.GetFrameTextLayout(merge), nullptr);
}

TEST_F(FrameTableTest, AMergeFieldFrameBecomesABoxInItsSlot) {
  const std::int32_t merge = Add(CFrameBase::kMergeField);
  table.SetSize(merge, 2500, 1200);
  // A margin unlikely to be a default, so finding it after the conversion shows that the text
  // layout was carried over and not set up anew.
  table.GetFrameTextLayout(merge)->LeftMargin = 321;
  EXPECT_FALSE(table.ConvertMergeFieldToLayoutBox(Add(CFrameBase::kLayoutBox)));
  ASSERT_TRUE(table.ConvertMergeFieldToLayoutBox(merge));
  EXPECT_EQ(table.GetFrameKind(merge), CFrameBase::kLayoutBox);
  EXPECT_EQ(table.GetWidth(merge), 2500);
  EXPECT_EQ(table.GetFrameTextLayout(merge)->LeftMargin, 321);
  EXPECT_EQ(host.stores.size(), 1u) << "a store of its own";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// An embedded object whose state a test sets directly. It reports no sizes, so it suits tests that
// ask about its state or presence only.
class ItemOfState final : public EmbeddedItemView {
 public:
  std::int32_t State() const override { return state; }
  bool NaturalSize(std::int32_t&, std::int32_t&) override { return false; }
  bool Extent(std::int32_t&, std::int32_t&) override { return false; }
  std::int32_t state = 1;
};

// Only an object running in its own server window holds up a copy: loaded
// objects and objects active in place do not.
TEST_F(FrameTableTest, AnObjectOpenInItsServerIsFoundAndFramesWithoutTheirItemAreNoticed) {
  ItemOfState item;
  // The host finds this item under number 3 alone, so a frame naming 4 has no item, just like one
  // that names none.
  host.item = &item;
  host.itemNumber = 3;
  const std::int32_t embed = Add(CFrameBase::kEmbeddedObject);
  Add(CFrameBase::kLayoutBox);
  EXPECT_FALSE(table.AllEmbeddedItemsPresent()) << "the frame names no item yet";
  static_cast<CEmbedFrame*>(table.GetFrame(embed))->SetClientItemNumber(3);
  EXPECT_TRUE(table.AllEmbeddedItemsPresent());
  static_cast<CEmbedFrame*>(table.GetFrame(embed))->SetClientItemNumber(4);
  EXPECT_FALSE(table.AllEmbeddedItemsPresent()) << "no item 4 in the container";
  // The frame still names the absent item 4 here, yet state 2 is found: the search goes through
  // the items the container lists, not through the numbers in the frames. For the other four
  // states the answer is 0.
  for (const auto& [state, answer] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {0, 0}, {1, 0}, {2, CFrameTable::kObjectOpenInServer}, {3, 0}, {4, 0}}) {
    item.state = state;
    EXPECT_EQ(table.FindOpenEmbeddedItem(), answer) << "state " << state;
  }
  EXPECT_EQ(CFrameTable::kObjectOpenInServer, 0x01011451);
  // The item is local to this test, while the host and the table live until the fixture is
  // destroyed, so the pointer is taken back first.
  host.item = nullptr;
}

}  // namespace
}  // namespace mavo::ovmavo
