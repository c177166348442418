// Figures changed through the drawing library with undo: the library's pages
// and the figure records must agree after every change, undo and redo.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/figure_renumber_table.h"
#include "editor-control/frames/frame_undo_replay.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"

namespace mavo::ovmavo {
namespace {

using Store = testing::LeastDrawingStore;
using Region = Store::Region;

// The fixture joins one manager, one in-memory drawing store, the base fixture's frame table and
// its undo log. Each change is then checked from two sides: PageTags reads the drawings as the
// store holds them, and IndexOf reads the place the manager's record claims. A change that reaches
// one side but not the other shows up as a mismatch between the two.
class FigureOperationsTest : public testing::FrameTableFixture {
 protected:
  void SetUp() override {
    FrameTableFixture::SetUp();
    // The replay reaches the table and the manager through these two callbacks, so an Undo or Redo
    // on owner.log acts on the same objects the tests inspect.
    RegisterFrameReplay(owner.log, [this] { return &table; }, [this] { return &figures; });
    figures.SetDrawingLibrary(&store);
    figures.SetUndoLog(&owner.log);
    // Replay failures arrive here as codes. Tests that expect clean replays end by checking that
    // the list is still empty, and the failure test checks its exact contents.
    figures.SetErrorReport([this](std::int32_t code) { reported.push_back(code); });
    host.figures = &figures;
    ASSERT_TRUE(figures.ResetFigures());
  }
  // A figure whose region's left edge tells it apart.
  static Region Tag(std::int32_t n) { return {n * 100, n * 100 + 39, 0, 19}; }
  // Inserts into layer 0, the main memory, where page numbers start at 1 and keys at 0, so key 2
  // draws on page 3. The record number is asked for before the insert and returned even when the
  // insert fails, because EXPECT does not stop the helper. With undo left false the insert is not
  // offered to the log, and a later Undo meets just the operation under test.
  std::int32_t Insert(std::int32_t n, std::int32_t index, std::int32_t key = 0, bool undo = false,
                      Store::Figure data = {}) {
    FigureUndoEntry e;
    e.record = figures.FreeRecordIndex();
    e.layer = 0;
    e.key = key;
    e.page = key + 1;
    e.index = index;
    e.x = FromWorld(Tag(n)[0]);
    e.width = 100;
    e.height = 50;
    if (data.empty()) data = Store::MakeFigure(Tag(n));
    EXPECT_TRUE(figures.InsertFigure(e, data, undo)) << figures.LastError();
    return e.record;
  }
  // The tags of a page's figures in drawing order.
  std::vector<std::int32_t> PageTags(std::int32_t page = 1) {
    // The tag comes back by integer division of the left edge: Tag(3) starts at 300 and gives 3.
    // This holds while a figure stays where it was inserted; after a move the region has to be
    // compared directly.
    std::vector<std::int32_t> out;
    for (const auto& f : store.Page(figures.MainMemory(), page)) out.push_back(Store::RegionOf(f)[0] / 100);
    return out;
  }
  // A freed record gives -1, which no real place can equal, so a missing record is not mistaken
  // for the first drawing on the page.
  std::int32_t IndexOf(std::int32_t id) {
    const FigureRecord* r = figures.GetRecord(id);
    return r ? r->index : -1;
  }

  // Returns void because gtest's ASSERT macros can be used just in functions that return nothing.
  // A failure inside ends the helper but not its caller, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  void LoadOldDrawing(DrawingMemory& old, std::shared_ptr<platform::Stream>& stream);

  // Declared before the manager, which keeps a pointer to it: members are destroyed in reverse
  // order, so the store is still there while the manager is torn down.
  Store store;
  CFigureManager figures;
  std::vector<std::int32_t> reported;
};

TEST_F(FigureOperationsTest, FiguresDeletedTogetherComeBackToTheirPlacesAndGoAgainOnRedo) {
  std::vector<std::int32_t> ids;
  for (std::int32_t n = 0; n < 5; ++n) ids.push_back(Insert(n, n));
  ASSERT_EQ(PageTags(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  Step();
  // Once figure 1 is gone, figure 3 stands at place 2 of {0, 2, 3, 4}, not at 3. Undo therefore
  // has to run backwards: 3 at place 2 gives {0, 2, 3, 4}, then 1 at place 1 gives the full page.
  // Run forwards, 1 would return first and 3 at place 2 would give {0, 1, 3, 2, 4}.
  ASSERT_TRUE(figures.DeleteFigure(ids[1], true));
  ASSERT_TRUE(figures.DeleteFigure(ids[3], true));
  Step();
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{0, 2, 4}));
  EXPECT_EQ(figures.GetRecord(ids[1]), nullptr);
  EXPECT_EQ(IndexOf(ids[2]), 1) << "the records after a deleted figure move down";
  EXPECT_EQ(IndexOf(ids[4]), 2);

  // Both deletions lie between two Step calls, so a single Undo has to bring back both figures.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  for (std::int32_t n = 0; n < 5; ++n) EXPECT_EQ(IndexOf(ids[static_cast<std::size_t>(n)]), n) << n;
  EXPECT_EQ(figures.GetRecord(ids[3])->x, FromWorld(300)) << "the record comes back whole";

  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{0, 2, 4}));
  EXPECT_EQ(IndexOf(ids[4]), 2);
  EXPECT_TRUE(reported.empty());
}

TEST_F(FigureOperationsTest, EmptyingTheFrameTableEmptiesTheFiguresAndMakesTheirMemoriesAnew) {
  const std::int32_t id = Insert(1, 0);
  const std::int32_t frame = Add(CFrameBase::kFigure);
  static_cast<CFigureFrame*>(table.GetFrame(frame))->SetFigureId(id);
  // The count is sampled before the reset, since earlier work on the store may already have erased
  // memories. The test asks for a rise and not for an exact number.
  const int erased = store.erased;
  table.ResetFrames();
  EXPECT_EQ(figures.InUseCount(), 0);
  EXPECT_TRUE(store.Page(figures.MainMemory(), 1).empty());
  EXPECT_GT(store.erased, erased) << "the old drawings are erased in the library";
  EXPECT_TRUE(figures.MainMemory().IsUsable()) << "and the memories are ready for the next document";
  // Insert's own expectation does the main work here: the library must accept a drawing into the
  // newly made memory.
  EXPECT_GE(Insert(2, 0), 0);
}

// The frame names its figure by record number, so undo has to restore the figure under the same
// number, or the returned frame would point at nothing. Deleting a, the first drawing, also shifts
// b from place 1 to 0, and the undo must shift it back.
TEST_F(FigureOperationsTest, ADeletedFigureFrameTakesItsFigureAndUndoBringsBothBack) {
  const std::int32_t a = Insert(1, 0);
  const std::int32_t b = Insert(2, 1);
  const std::int32_t frame = Add(CFrameBase::kFigure);
  static_cast<CFigureFrame*>(table.GetFrame(frame))->SetFigureId(a);
  Step();
  ASSERT_TRUE(table.DeleteFrame(frame));
  Step();
  EXPECT_EQ(table.GetFrame(frame), nullptr);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(IndexOf(b), 0);
  ASSERT_EQ(owner.log.Undo(), 1);
  // The frame is looked up again by its number, because the object from before the deletion is
  // gone from the table. The dynamic_cast also proves that what came back is a figure frame and
  // not just some frame in that slot.
  auto* back = dynamic_cast<CFigureFrame*>(table.GetFrame(frame));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFigureId(), a);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(IndexOf(a), 0);
  EXPECT_EQ(IndexOf(b), 1);

  // Without a figure manager the frame cannot go.
  host.figures = nullptr;
  EXPECT_FALSE(table.DeleteFrame(frame));
  host.figures = &figures;
}

// An image figure is split in two: the library keeps a head of fixed length, and the manager keeps
// the image bytes in a block that the head names by its handle. Deletion has to release the block,
// and undo has to rebuild it from the log and write a new handle into the head.
TEST_F(FigureOperationsTest, AnImageFigureKeepsItsImageThroughUndoAndRedo) {
  std::vector<std::uint8_t> image(300);
  // Byte i holds (7 + i) modulo 256, so neighbouring bytes differ and the count wraps at i = 249.
  // A shifted or shortened copy would not compare equal.
  std::iota(image.begin(), image.end(), std::uint8_t{7});
  const std::uint32_t handle = figures.MakeImageBlock(image.data(), image.size());
  Store::Figure head = Store::MakeFigure(Tag(3), kImageFigureType, kImageFigureHead);
  // A value other than zero is planted here so that the zero read after each undo proves the field
  // was cleared on the way back, and was not zero all along.
  platform::PutLe16(head.data() + 24, 0x5555);
  platform::PutLe32(head.data() + kImageHandleAt, handle);
  const std::int32_t id = Insert(3, 0, 0, false, head);
  // The size reported for an image figure covers head and image together, although the store's own
  // copy is the head alone.
  EXPECT_EQ(figures.GetFigureDataSize(id), static_cast<std::int32_t>(kImageFigureHead + image.size()));
  Step();
  ASSERT_TRUE(figures.DeleteFigure(id, true));
  Step();
  EXPECT_EQ(figures.ImageBlock(handle), nullptr) << "the image goes with its figure";

  // Two rounds are needed because each redo frees the block that the undo before it made. The
  // second undo can succeed just when the log still has the image bytes and does not depend on a
  // handle from the first round.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(owner.log.Undo(), 1) << round;
    ASSERT_EQ(store.Page(figures.MainMemory(), 1).size(), 1u);
    const Store::Figure& now = store.Page(figures.MainMemory(), 1)[0];
    ASSERT_EQ(now.size(), kImageFigureHead) << "the library holds the head only";
    EXPECT_EQ(platform::GetLe16(now.data() + 24), 0) << round;
    const std::uint32_t again = platform::GetLe32(now.data() + kImageHandleAt);
    EXPECT_NE(again, handle) << "a new block";
    ASSERT_NE(figures.ImageBlock(again), nullptr);
    EXPECT_EQ(*figures.ImageBlock(again), image) << round;
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_TRUE(store.Page(figures.MainMemory(), 1).empty());
    EXPECT_EQ(figures.ImageBlock(again), nullptr);
  }
}

TEST_F(FigureOperationsTest, AnUngroupThatFailsHalfwayLeavesOnlyTheGroupAndOneThatWorksIsUndone) {
  const std::int32_t group = Insert(9, 0);
  std::vector<FigureUndoEntry> parts;
  // The parts' bytes lie back to back in this one buffer, in the order of the entries. Each
  // entry's dataSize says where its part ends, so buffer and entries have to be filled in step.
  std::vector<std::uint8_t> data;
  for (std::int32_t n = 1; n <= 3; ++n) {
    FigureUndoEntry e;
    e.record = figures.FreeRecordIndex();
    // Reserve the slot: the next part must not take the same free record.
    e.index = n - 1;
    e.page = 1;
    const Store::Figure f = Store::MakeFigure(Tag(n));
    e.dataSize = static_cast<std::int32_t>(f.size());
    data.insert(data.end(), f.begin(), f.end());
    parts.push_back(e);
    FigureRecord placeholder;
    // The placeholder occupies the number just handed out, so the next FreeRecordIndex call gives
    // a different one. The check also pins down that AppendRecord fills the very slot
    // FreeRecordIndex named.
    ASSERT_EQ(figures.AppendRecord(placeholder), e.record);
  }
  for (const FigureUndoEntry& e : parts) figures.FreeRecord(e.record);
  // The frees leave the slots for the parts, in order.
  store.insertsBeforeFailure = 2;
  // The library accepts two parts and fails on the third. The manager must then take the two
  // drawings off the page and free their records, leaving the group as it was at place 0.
  EXPECT_FALSE(figures.UngroupFigure(figures.EntryOf(group), parts, data, true));
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{9}));
  for (const FigureUndoEntry& e : parts) EXPECT_EQ(figures.GetRecord(e.record), nullptr);
  EXPECT_EQ(IndexOf(group), 0);

  store.insertsBeforeFailure = -1;
  Step();
  // The same entries are used a second time, so their record numbers must be free again. A first
  // attempt that had kept any of them would get in the way here.
  ASSERT_TRUE(figures.UngroupFigure(figures.EntryOf(group), parts, data, true));
  Step();
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2, 3}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{9}));
  EXPECT_EQ(IndexOf(group), 0);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(figures.GetRecord(group), nullptr);
  EXPECT_TRUE(reported.empty());
}

TEST_F(FigureOperationsTest, ReorderAndMoveBetweenPagesAreUndone) {
  const std::int32_t a = Insert(1, 0), b = Insert(2, 1), c = Insert(3, 2);
  Step();
  // The target is a full copy of the figure's present entry with just the place changed. The index
  // is the place after the move: taking 1 out of {1, 2, 3} leaves {2, 3}, and putting it at 2
  // gives {2, 3, 1}, so b goes from 1 to 0 and c from 2 to 1.
  FigureUndoEntry to = figures.EntryOf(a);
  to.index = 2;
  ASSERT_TRUE(figures.ReorderFigure(to, true));
  Step();
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ((std::vector<std::int32_t>{IndexOf(a), IndexOf(b), IndexOf(c)}), (std::vector<std::int32_t>{2, 0, 1}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ((std::vector<std::int32_t>{IndexOf(a), IndexOf(b), IndexOf(c)}), (std::vector<std::int32_t>{0, 1, 2}));

  Step();
  // b to the fifth page, 2000 units right.
  FigureUndoEntry target = figures.EntryOf(b);
  // Key and page are set together because the entry carries both, and on the main memory the page
  // is the key plus one.
  target.key = 4;
  target.page = 5;
  target.index = 0;
  target.x = 2000;
  target.y = 500;
  // The destination comes first and the present entry second. The figure keeps its record number
  // across pages, and the page it leaves closes up, which is why c drops from place 2 to 1 and
  // must return to 2 on undo.
  ASSERT_TRUE(figures.MoveFigureEntry(target, figures.EntryOf(b), true));
  Step();
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 3}));
  ASSERT_EQ(store.Page(figures.MainMemory(), 5).size(), 1u);
  EXPECT_EQ(Store::RegionOf(store.Page(figures.MainMemory(), 5)[0])[0], ToWorld(2000));
  EXPECT_EQ(Store::RegionOf(store.Page(figures.MainMemory(), 5)[0])[2], ToWorld(500));
  EXPECT_EQ(IndexOf(c), 1);
  EXPECT_EQ(figures.GetRecord(b)->key, 4);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(store.Page(figures.MainMemory(), 5).empty());
  EXPECT_EQ(figures.GetRecord(b)->key, 0);
  EXPECT_EQ(IndexOf(c), 2);
  EXPECT_TRUE(reported.empty());
}

// The checks here share one store and one log and build on each other: each part sets the store's
// failure switch it needs, and the count of reported codes grows from one to two.
TEST_F(FigureOperationsTest, MovesKeysAndReplayFailures) {
  // Keys over 2002 have no page in the main or footnote memory.
  for (const std::int32_t layer : {0, 2}) {
    FigureUndoEntry e;
    e.record = figures.FreeRecordIndex();
    e.layer = layer;
    e.key = 2003;
    EXPECT_FALSE(figures.InsertFigure(e, Store::MakeFigure(Tag(1)), false)) << layer;
    EXPECT_EQ(figures.LastError(), kFigureBadIndex);
  }

  // A position-only move changes the record and leaves the drawing.
  const std::int32_t id = Insert(1, 0);
  figures.SetPositionOnly(true);
  ASSERT_TRUE(figures.MoveFigure(id, 5000, 6000));
  EXPECT_EQ(figures.GetRecord(id)->x, 5000);
  EXPECT_EQ(Store::RegionOf(store.Page(figures.MainMemory(), 1)[0]), Tag(1));
  figures.SetPositionOnly(false);
  // With position-only off the drawing follows the record. The region keeps its extent: its right
  // and bottom edges are still 39 and 19 units past the new left and top.
  ASSERT_TRUE(figures.MoveFigure(id, 1000, 2000));
  EXPECT_EQ(Store::RegionOf(store.Page(figures.MainMemory(), 1)[0]),
            (Region{ToWorld(1000), ToWorld(1000) + 39, ToWorld(2000), ToWorld(2000) + 19}));

  // A deletion the library cannot take back is reported by the map.
  Step();
  ASSERT_TRUE(figures.DeleteFigure(id, true));
  Step();
  // Zero makes the very next insert fail, so the undo of the deletion cannot put its drawing back.
  // -1 further down switches the failure off again, and the second report then has to come from
  // the data itself.
  store.insertsBeforeFailure = 0;
  static_cast<void>(owner.log.Undo());  // the failure is what is looked at
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], 0x01010001) << "the library's -7";

  // An image's data kept shorter than its head is refused, never read past.
  store.insertsBeforeFailure = -1;
  Step();
  // The undo record is built by hand, since a regular deletion would not log an image figure this
  // short. The figure's bytes are recorded first, then the entry, then the header whose last
  // number repeats the data size.
  const Store::Figure shortImage = Store::MakeFigure(Tag(4), kImageFigureType, 30);
  FigureUndoEntry e;
  e.record = figures.FreeRecordIndex();
  e.dataSize = static_cast<std::int32_t>(shortImage.size());
  const std::int32_t header[4] = {0, 1, 0, e.dataSize};
  ASSERT_EQ(owner.log.RecordBlock(shortImage.data(), shortImage.size()), 1);
  ASSERT_EQ(owner.log.RecordBlock(&e, sizeof e), 1);
  ASSERT_EQ(owner.log.Record(82, header, sizeof header), 1);
  Step();
  // The count is taken just before the replay because the figure deleted above may be missing from
  // the page. What matters is that the refused undo adds nothing.
  const std::size_t before = store.Page(figures.MainMemory(), 1).size();
  static_cast<void>(owner.log.Undo());  // the failure is what is looked at
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1], 0x01010001);
  EXPECT_EQ(store.Page(figures.MainMemory(), 1).size(), before);
  EXPECT_EQ(figures.GetRecord(e.record), nullptr);
}

// A figure's data is taken only as long as the library said it is: data
// that outgrows the size given first is refused by every operation that
// takes it, and the drawing and its record stay as they were.
TEST_F(FigureOperationsTest, DataLongerThanTheLibrarySaidItIsIsNeverTaken) {
  const std::int32_t id = Insert(1, 0);
  Insert(2, 1);
  // RegisterFigure works on the current area. Without this selection the last case would be
  // refused for want of an area, and the test would prove nothing about data sizes.
  ASSERT_EQ(figures.SelectFigureArea(1, 0), 1);
  // A copy by value, not the manager's pointer, so that later changes to the record cannot also
  // change what it is compared with.
  const FigureRecord before = *figures.GetRecord(id);
  // The store now reports each size one byte short of what it delivers, so a buffer made to the
  // reported size would be one byte too small.
  store.understatedBy = 1;
  struct Case {
    const char* name;
    std::function<bool()> run;
  } cases[] = {
      {"moved", [&] { return figures.MoveFigure(id, 3000, 3000); }},
      {"copied for a fragment", [&] { return figures.CopyFigureToTransfer(id, 0) >= 0; }},
      {"asked for", [&] {
         std::vector<std::uint8_t> data;
         return figures.GetFigureData(id, data);
       }},
      {"its size asked for", [&] { return figures.GetFigureDataSize(id) >= 0; }},
      {"reordered", [&] {
         FigureUndoEntry e = figures.EntryOf(id);
         e.index = 1;
         return figures.ReorderFigure(e, false);
       }},
      {"registered with its mark", [&] { return figures.RegisterFigure(0) >= 0; }},
  };
  // Each lambda turns its operation's result into true for success, including those that return a
  // number of zero or more. Page and record are checked after each case, so damage is pinned on
  // the operation that caused it.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.run()) << c.name;
    EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1, 2})) << c.name;
    EXPECT_EQ(*figures.GetRecord(id), before) << c.name;
  }
  EXPECT_TRUE(store.Page(figures.FragmentMemory(0), 1).empty()) << "nothing reached the fragment";
  // A turn takes the data after the library turned it: the record keeps its sides.
  EXPECT_FALSE(figures.TurnEntry(id, false));
  EXPECT_EQ(*figures.GetRecord(id), before);
  store.understatedBy = 0;
  // The control for the cases above: the call refused in the first case now succeeds, so the
  // understated size was the cause of the refusals.
  EXPECT_TRUE(figures.MoveFigure(id, 3000, 3000)) << "told its size, the same figure moves";
}

// Refusals carry the manager's codes: 3842 for a record that is not there,
// 4095 for a layer without a drawing memory; the replay map sends out of
// memory (3841) to 0x0101000A.
TEST_F(FigureOperationsTest, RefusalsCarryTheManagersCodes) {
  // One figure is enough: its own record serves the transfer cases, and the next number, id + 1,
  // serves as a free record. None of the refused calls may disturb it, which the page check after
  // the loop confirms.
  const std::int32_t id = Insert(1, 0);
  struct Case {
    const char* name;
    std::function<bool()> run;
    std::int32_t code;
  } cases[] = {
      {"a record never made", [&] { return figures.GetRecord(40) != nullptr; }, 3842},
      {"a negative record", [&] { return figures.DeleteFigure(-1, false); }, 3842},
      {"a free record moved", [&] { return figures.MoveFigure(id + 1, 10, 10); }, 3842},
      {"to layer 5", [&] { return figures.TransferFigure(id, -1, 5, 0, 0, 0); }, 4095},
      {"to a main page past 2002", [&] { return figures.TransferFigure(id, -1, 0, 2003, 0, 0); }, 3842},
  };
  for (const Case& c : cases) {
    // The operation has to run before LastError is read, because the code belongs to the latest
    // refusal.
    EXPECT_FALSE(c.run()) << c.name;
    EXPECT_EQ(figures.LastError(), c.code) << c.name;
  }
  EXPECT_EQ(PageTags(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(FigureReplayError(3841), 0x0101000A);
}

TEST_F(FigureOperationsTest, ACopiedPageFigureTravelsInTheFragmentAndIsPastedWithItsDrawing) {
  // This figure is not selected. It stands in front of the copied one on the page, so the copied
  // drawing's place in the document, 1, need not be its place in the fragment, and a record that
  // kept the wrong place would name another drawing.
  Insert(1, 0, 2);
  const std::int32_t id = Insert(2, 1, 2);  // page 3, second drawing
  const std::int32_t foot = figures.FreeRecordIndex();
  {
    FigureUndoEntry e;
    e.record = foot;
    e.layer = 2;
    e.key = 0;
    e.page = 1;
    ASSERT_TRUE(figures.InsertFigure(e, Store::MakeFigure(Tag(7)), false));
  }
  const std::int32_t frame = Add(CFrameBase::kFigure);
  static_cast<CFigureFrame*>(table.GetFrame(frame))->SetFigureId(id);
  const std::int32_t footFrame = Add(CFrameBase::kFigure);
  static_cast<CFigureFrame*>(table.GetFrame(footFrame))->SetFigureId(foot);
  table.SelectFrame(frame);
  table.SelectFrame(footFrame);
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  EXPECT_EQ(PageTags(3), (std::vector<std::int32_t>{1, 2})) << "copying leaves the document's drawings";

  // A second store and a second manager stand for another document. They share no drawings with
  // the first, so whatever the pasted records name must have travelled in the storage.
  Store other;
  CFigureManager pastedFigures;
  pastedFigures.SetDrawingLibrary(&other);
  testing::FakeFrameHost pasteHost{owner.log};
  pasteHost.figures = &pastedFigures;
  CFrameTable target;
  target.SetHost(&pasteHost);
  std::vector<std::int32_t> pasted;
  ASSERT_EQ(target.LoadFragment(*root, true, &pasted), 1);
  ASSERT_EQ(pasted.size(), 2u);
  // The two pasted figures come from different layers and wait apart: the body figure in layer 3,
  // which is fragment memory 0, and the footnote figure in layer 4, which is fragment memory 1.
  for (std::size_t i = 0; i < 2; ++i) {
    const FigureRecord* r = pastedFigures.GetRecord(target.GetFigureId(pasted[i]));
    ASSERT_NE(r, nullptr) << i;
    EXPECT_EQ(r->layer, i == 0 ? 3 : 4) << "pasted figures wait in the fragment layers";
    EXPECT_EQ(r->page, 1);
    const auto& drawings = other.Page(pastedFigures.FragmentMemory(static_cast<int>(i)), 1);
    ASSERT_GT(drawings.size(), static_cast<std::size_t>(r->index)) << i;
    EXPECT_EQ(Store::RegionOf(drawings[static_cast<std::size_t>(r->index)]), Tag(i == 0 ? 2 : 7))
        << "the record names the drawing the fragment carried";
  }
  target.SetHost(&host);
}

// An older document's drawing data with three figures on its import page,
// in a stream read into the manager's import memory (the stream is left at
// its start for another manager), and the first placement table placing the
// three on page 1, the second marked.
void FigureOperationsTest::LoadOldDrawing(DrawingMemory& old, std::shared_ptr<platform::Stream>& stream) {
  old.Create();
  // This memory is made directly through the library and not by the manager, so the tests that
  // call the helper erase it themselves at the end.
  ASSERT_EQ(store.InitMemory(77, old, 2), 1);
  for (std::int32_t n = 1; n <= 3; ++n) store.PutFigure(old, 1, n - 1, Tag(n));
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(root->CreateStream(u"FD3A", platform::STGM_CREATE | testing::kStreamReadWrite, &stream), platform::S_OK);
  ASSERT_EQ(store.SaveMemory(*stream, 77, old), 1);
  // Writing leaves the stream's position behind the data, so it is rewound before the manager
  // reads it, and once more after that read.
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set, nullptr), platform::S_OK);
  ASSERT_TRUE(figures.LoadImportBuffer(*stream));
  ASSERT_EQ(store.Page(figures.ImportMemory(), 1).size(), 3u);
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set, nullptr), platform::S_OK);
  auto& table0 = figures.LegacyPlacements().MutableTable(0);
  // The placements name the figures by their place on the import page, from 0. Horizontal
  // positions are 40, 80 and 120, so each record's x shows which placement it was made from.
  for (std::int16_t f = 0; f < 3; ++f) {
    CLegacyFigurePlacements::Placement p;
    p.page = 1;
    p.horizontal = static_cast<std::int16_t>(40 * (f + 1));
    p.vertical = 8;
    p.figure = f;
    p.width = 40;
    p.height = 20;
    p.flag = f == 1 ? 1 : 0;
    table0.push_back(p);
  }
}

TEST_F(FigureOperationsTest, AnOlderDocumentsMarkedFigureGoesUnderTheOthersOnItsPage) {
  DrawingMemory old;
  std::shared_ptr<platform::Stream> stream;
  ASSERT_NO_FATAL_FAILURE(LoadOldDrawing(old, stream));
  const auto& table0 = figures.LegacyPlacements().Table(0);
  figures.SetPasteTarget(0, 0);
  CLegacyFigurePlacements::PageGeometry page;
  page.page = 1;
  page.top = 500;
  std::vector<std::int32_t> ids;
  // The order on the page grows as {1}, then {2, 1} when the marked figure goes in at the bottom,
  // then {2, 1, 3}. The first figure's record therefore has to change from place 0 to 1 while the
  // second is pasted.
  for (int i = 0; i < 3; ++i) {
    ids.push_back(figures.PasteFromImportBuffer(page, true));
    ASSERT_GE(ids.back(), 0) << i;
  }
  EXPECT_EQ(figures.PasteFromImportBuffer(page, true), -1) << "the tables have no more";
  const auto& pasted = store.Page(figures.FragmentMemory(0), 1);
  ASSERT_EQ(pasted.size(), 3u);
  std::vector<std::int32_t> tags;
  for (const auto& f : pasted) tags.push_back(Store::RegionOf(f)[0] / 100);
  EXPECT_EQ(tags, (std::vector<std::int32_t>{2, 1, 3})) << "the marked figure under the others";
  EXPECT_EQ((std::vector<std::int32_t>{IndexOf(ids[0]), IndexOf(ids[1]), IndexOf(ids[2])}),
            (std::vector<std::int32_t>{1, 0, 2})) << "the figure pasted before it moved up";
  EXPECT_NE(platform::GetLe16(pasted[0].data()) & kFigureMarkBit, 0);
  EXPECT_EQ(platform::GetLe16(pasted[1].data()) & kFigureMarkBit, 0);
  const FigureRecord* marked = figures.GetRecord(ids[1]);
  EXPECT_TRUE(marked->IsMarked());
  EXPECT_EQ(marked->layer, 3);
  // Placement units become record units by a factor of 2.5: horizontal 80 gives 200, and width 40
  // gives 100. Vertical 8 gives 20, to which the page's top of 500 is added for 520.
  EXPECT_EQ(marked->x, 200);
  EXPECT_EQ(marked->y, 520);
  EXPECT_EQ(marked->width, 100);

  // Placed from a page on, every figure is appended, marked or not.
  figures.SetPasteTarget(0, 0);
  CFigureManager again;
  again.SetDrawingLibrary(&store);
  ASSERT_TRUE(again.ResetFigures());
  ASSERT_TRUE(again.LoadImportBuffer(*stream));
  // The table can be reused because pasting steps through the placements without removing them.
  // The new manager starts from the first one again.
  again.LegacyPlacements().MutableTable(0) = table0;
  again.SetPasteTarget(0, 0);
  for (int i = 0; i < 3; ++i) ASSERT_GE(again.PasteFromImportBuffer(page, false), 0) << i;
  tags.clear();
  // Both managers draw into the same store, but each has a fragment memory of its own, so the
  // figures pasted by the first manager do not appear in this list.
  for (const auto& f : store.Page(again.FragmentMemory(0), 1)) tags.push_back(Store::RegionOf(f)[0] / 100);
  EXPECT_EQ(tags, (std::vector<std::int32_t>{1, 2, 3}));
  store.EraseMemory(77, old);
}

// The figures an older text brings are numbered in the table its read holds
// on the manager: the document's texts in the load's, a box chain's in its
// own once the load's is let go. A table let go is off the manager, and a
// table let go while another is on leaves that one on.
TEST_F(FigureOperationsTest, AnOlderTextsFiguresAreNumberedInTheTableItsReadHolds) {
  DrawingMemory old;
  std::shared_ptr<platform::Stream> stream;
  ASSERT_NO_FATAL_FAILURE(LoadOldDrawing(old, stream));
  figures.SetPasteTarget(0, 0);
  CLegacyFigurePlacements::PageGeometry page;
  page.page = 1;
  // Constructing a table does not yet put it on the manager; Start does. The inner block relies on
  // this when it makes the chain's table while the load's is still on.
  CFigureRenumberTable load(figures);
  load.Start();
  ASSERT_EQ(figures.RenumberTable(), &load);
  const std::int32_t first = figures.PasteFromImportBuffer(page, false);
  ASSERT_GE(first, 0);
  EXPECT_EQ(load.RecordOf(0), first);
  std::int32_t second = -1;
  {
    CFigureRenumberTable chain(figures);
    load.Release();
    EXPECT_EQ(figures.RenumberTable(), nullptr);
    chain.Start();
    // The manager's position in the placements is separate from the tables, so this paste takes
    // the second figure, number 1, and enters it in the table that is on at that moment.
    second = figures.PasteFromImportBuffer(page, false);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(chain.RecordOf(1), second);
    EXPECT_EQ(chain.RecordOf(0), -1) << "the document's figure is not the chain's";
    EXPECT_EQ(load.RecordOf(1), -1) << "a table let go numbers nothing more";
    load.Release();
    EXPECT_EQ(figures.RenumberTable(), &chain) << "letting go of a table that is off leaves the chain's on";
  }
  // The chain's table was not released by hand; leaving the block destroyed it, and that alone has
  // to clear the manager's pointer, which would otherwise dangle.
  EXPECT_EQ(figures.RenumberTable(), nullptr) << "a chain's table goes with its read";
  // With no table on, a figure is still made; nothing numbers it.
  const std::int32_t third = figures.PasteFromImportBuffer(page, false);
  EXPECT_GE(third, 0);
  EXPECT_EQ(load.Count(), 1u);
  store.EraseMemory(77, old);
}

}  // namespace
}  // namespace mavo::ovmavo
