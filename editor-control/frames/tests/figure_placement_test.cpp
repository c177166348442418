// Figures placed by the layout: a figure's drawing goes to the memory and
// page of the area that holds it, in the drawing order its stacking
// neighbours give; figures a paste left waiting in the fragment memories
// are settled before a save, a copy or the next paste; figures the user drew
// get their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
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
using Tags = std::vector<std::int32_t>;

// These are the area modes the tests pass to PlaceFrame and SelectFigureArea. A body figure goes
// to layer 0 on page key + 1, a footnote figure to layer 2, and a box figure to layer 1 on page 1
// of the drawing set that belongs to the box named by the key.
constexpr std::int32_t kBody = 2;
constexpr std::int32_t kFootnotes = 3;
constexpr std::int32_t kBox = 4;

// Drawings are put straight into the store, records are appended to match, and frames are laid
// over both; the frame table's placing calls then have to move drawing and record together. No
// undo log is given to the manager here. As the figures are moved about, they are told apart by a
// byte of their data and not by position.
class FigurePlacementTest : public testing::FrameTableFixture {
 protected:
  void SetUp() override {
    FrameTableFixture::SetUp();
    figures.SetDrawingLibrary(&store);
    host.figures = &figures;
    ASSERT_TRUE(figures.ResetFigures());
  }
  // A figure told apart by its spare byte, which moves do not touch.
  static Store::Figure Tagged(std::int32_t n) {
    Store::Figure f = Store::MakeFigure({n * 100, n * 100 + 39, 0, 19});
    // PageTags and DrawnTag read this same byte back. The left edge would not do as a tag here,
    // because placing a figure rewrites its region.
    f[3] = static_cast<std::uint8_t>(n);
    return f;
  }
  static Tags TagsOf(const std::vector<Store::Figure>& page) {
    Tags out;
    for (const auto& f : page) out.push_back(f[3]);
    return out;
  }
  Tags PageTags(const DrawingMemory& memory, std::int32_t page) { return TagsOf(store.Page(memory, page)); }
  // A figure frame over a drawing put at that place of the memory's page.
  std::int32_t AddFigure(std::int32_t n, std::int32_t layer, std::int32_t key, DrawingMemory& memory,
                         std::int32_t page) {
    // The place is the page's size before the drawing is added, so the record names the drawing
    // pushed on the next line. Nothing else links the two, since the store is filled without going
    // through the manager.
    const std::int32_t index = static_cast<std::int32_t>(store.Page(memory, page).size());
    store.Page(memory, page).push_back(Tagged(n));
    FigureRecord record;
    record.layer = layer;
    record.key = key;
    record.page = page;
    record.index = index;
    const std::int32_t id = figures.AppendRecord(record);
    const std::int32_t frame = Add(CFrameBase::kFigure);
    static_cast<CFigureFrame*>(table.GetFrame(frame))->SetFigureId(id);
    return frame;
  }
  // One waiting in fragment memory A, as a paste leaves it.
  std::int32_t AddWaiting(std::int32_t n) { return AddFigure(n, 3, 0, figures.FragmentMemory(0), 1); }
  // A missing record fails the expectation but still yields a reference, to an empty static
  // record, so the test can go on and report its other checks. Otherwise the reference is the
  // manager's own record and not a snapshot.
  const FigureRecord& RecordOf(std::int32_t frame) {
    static const FigureRecord none;
    const FigureRecord* r = figures.GetRecord(table.GetFigureId(frame));
    EXPECT_NE(r, nullptr) << frame;
    return r ? *r : none;
  }
  void Place(std::int32_t frame, std::int32_t mode, std::int32_t key, platform::WindowPoint origin = {0, 0},
             platform::WindowRect bounds = {100, 200, 300, 400}) {
    table.PlaceFrame(mode, key, frame, origin, bounds, 0);
  }

  Store store;
  CFigureManager figures;
};

TEST_F(FigurePlacementTest, AWaitingFigureGoesToThePageOfTheBodyItIsPlacedOnStandingWhereTheLayoutPutIt) {
  const std::int32_t first = AddWaiting(1);
  const std::int32_t second = AddWaiting(2);
  const std::int32_t third = AddWaiting(3);
  const std::int32_t there = AddFigure(9, 0, 4, figures.MainMemory(), 5);

  // Placing figure 2, the middle one of three, has to close the gap in the fragment memory as well
  // as append to page 5, so the record of figure 3 goes from place 2 to 1. The position is the
  // origin plus the bounds' corner: 1000 + 100 and 2000 + 200.
  Place(second, kBody, 4, {1000, 2000}, {100, 200, 300, 400});
  EXPECT_EQ(PageTags(figures.MainMemory(), 5), (Tags{9, 2})) << "after the page's figure: nothing stands above it";
  EXPECT_EQ(PageTags(figures.FragmentMemory(0), 1), (Tags{1, 3}));
  const FigureRecord& moved = RecordOf(second);
  EXPECT_EQ((Tags{moved.layer, moved.key, moved.page, moved.index}), (Tags{0, 4, 5, 1}));
  EXPECT_EQ((Tags{moved.x, moved.y}), (Tags{1100, 2200})) << "the body's bounds moved onto the page";
  EXPECT_EQ(moved.drawingSet, -1);
  const Region drawn = Store::RegionOf(store.Page(figures.MainMemory(), 5)[1]);
  EXPECT_EQ((Tags{drawn[0], drawn[2]}), (Tags{ToWorld(1100), ToWorld(2200)})) << "the drawing went along";
  EXPECT_EQ(RecordOf(first).index, 0);
  EXPECT_EQ(RecordOf(third).index, 1) << "the one after it in the fragment memory moved down";
  EXPECT_EQ(RecordOf(there).index, 0);

  // Placed again on the same page, it only moves.
  Place(second, kBody, 4, {1000, 2000}, {600, 200, 800, 400});
  // The second placement names the page the figure is already on, so no drawing is added or
  // removed; x becomes 1000 + 600 = 1600 and the place stays 1.
  EXPECT_EQ(PageTags(figures.MainMemory(), 5), (Tags{9, 2}));
  EXPECT_EQ(Store::RegionOf(store.Page(figures.MainMemory(), 5)[1])[0], ToWorld(1600)) << "shifted in place";
  EXPECT_EQ(RecordOf(second).index, 1);
  EXPECT_EQ(RecordOf(second).x, 1600);

  // The footnote area's bounds stay as given; a box's figure draws into the box's set.
  Place(first, kFootnotes, 0, {1000, 2000}, {100, 200, 300, 400});
  // The same origin and bounds as for the body give x 100 here and not 1100, because the origin is
  // not added for footnotes.
  EXPECT_EQ((Tags{RecordOf(first).layer, RecordOf(first).page, RecordOf(first).x}), (Tags{2, 1, 100}));
  EXPECT_EQ(PageTags(figures.FootnoteMemory(), 1), (Tags{1}));
  Place(third, kBox, 12);
  const FigureRecord& boxed = RecordOf(third);
  EXPECT_EQ((Tags{boxed.layer, boxed.key, boxed.page}), (Tags{1, 12, 1}));
  // Checked with ASSERT because the number is used as an index right below; a figure without a set
  // carries -1, as the body figure above does.
  ASSERT_GE(boxed.drawingSet, 0);
  EXPECT_EQ(figures.DrawingSets()[static_cast<std::size_t>(boxed.drawingSet)].boxIndex, 12);
  EXPECT_EQ(PageTags(figures.DrawingSets()[static_cast<std::size_t>(boxed.drawingSet)].memory, 1), (Tags{3}));
  EXPECT_TRUE(PageTags(figures.FragmentMemory(0), 1).empty());
}

TEST_F(FigurePlacementTest, APlacedFigureStandsInTheDrawingOrderItsStackingNeighboursGive) {
  // One row is one stacking situation: whether the figure lies behind the text, which neighbour
  // the host reports, and the tags expected on the page from bottom to top.
  struct Case {
    bool behind;
    int neighbour;  // 0 none, 1 the first page figure, 2 the second
    Tags expected;
  };
  const Case cases[] = {
      {false, 0, {7, 8, 2}},  // in front, nothing above: last
      {false, 1, {2, 7, 8}},  // in front: just under the figure above it
      {false, 2, {7, 2, 8}},
      {true, 0, {2, 7, 8}},  // behind, nothing below: first
      {true, 1, {7, 2, 8}},  // behind: just over the figure below it
      {true, 2, {7, 8, 2}},
  };
  for (const Case& c : cases) {
    // Emptying the table empties the figures as well, so each row starts from bare pages. The
    // host's neighbours are cleared with it, because they are keyed by frame numbers that may be
    // given out again.
    table.ResetFrames();
    host.neighbours.clear();
    const std::int32_t f7 = AddFigure(7, 0, 0, figures.MainMemory(), 1);
    const std::int32_t f8 = AddFigure(8, 0, 0, figures.MainMemory(), 1);
    const std::int32_t waiting = AddWaiting(2);
    table.GetFrame(waiting)->SetTextLayer(c.behind);
    // The second half of the key is the direction asked for: 0 for the figure below, 1 for the one
    // above. With 8 above, the waiting figure takes 8's place 1 and gives {7, 2, 8}; with 7 below,
    // it goes one past 7's place 0 and gives the same page.
    if (c.neighbour != 0) host.neighbours[{waiting, c.behind ? 0 : 1}] = c.neighbour == 1 ? f7 : f8;
    Place(waiting, kBody, 0);
    EXPECT_EQ(PageTags(figures.MainMemory(), 1), c.expected) << c.behind << c.neighbour;
    const Tags indices{RecordOf(f7).index, RecordOf(f8).index, RecordOf(waiting).index};
    Tags fromPage;
    // Turns the expected page into the place each record should hold, in the order 7, 8, 2. For
    // {2, 7, 8} that is {1, 2, 0}, to be compared with the indices read from the records.
    for (std::int32_t tag : {7, 8, 2}) {
      const Tags& order = c.expected;
      fromPage.push_back(static_cast<std::int32_t>(std::find(order.begin(), order.end(), tag) - order.begin()));
    }
    EXPECT_EQ(indices, fromPage) << "the records follow the drawings: " << c.behind << c.neighbour;
  }
}

TEST_F(FigurePlacementTest, AFigureThatCannotBePlacedKeepsItsDrawingAndItsRecord) {
  const std::int32_t waiting = AddWaiting(2);
  // This placement has an area but no page for its key, while the two below lack a usable area or
  // key. In each case the move has to be refused before the drawing leaves the fragment memory, or
  // the figure would be lost.
  Place(waiting, kBody, 2003);
  EXPECT_EQ(figures.LastError(), kFigureBadIndex) << "the main memory has 2002 pages";
  Place(waiting, 0, 0);
  Place(waiting, kBody, -1);
  EXPECT_EQ(RecordOf(waiting).layer, 3) << "an area that holds no drawing, or no page";
  EXPECT_EQ(PageTags(figures.FragmentMemory(0), 1), (Tags{2}));

  // Taken off its page, lookups pass it until it is placed again.
  Place(waiting, kBody, 0);
  // Unplacing keeps the record and sets its detached flag. Placing the frame again, even on the
  // same page, has to clear that flag as well as move the figure.
  table.UnplaceFrame(waiting);
  EXPECT_EQ(RecordOf(waiting).detached, 1);
  Place(waiting, kBody, 0, {0, 0}, {500, 0, 600, 100});
  EXPECT_EQ(RecordOf(waiting).detached, 0);
}

TEST_F(FigurePlacementTest, AFigureMovedIntoANewBoxLeavesItsOldBoxsDrawingIntact) {
  // The second box's set is made while the first one's memory is in use.
  const std::int32_t boxed = AddWaiting(4);
  Place(boxed, kBox, 10);
  ASSERT_EQ(figures.DrawingSets().size(), 1u);
  // Asks the list to drop its spare capacity, so that adding the second set has to move the first
  // one to new storage. A reference to the first box's memory held across that step would then
  // dangle, which is the situation this test is after.
  figures.DrawingSets().shrink_to_fit();
  // Just key and place change; the layer stays that of a box, so the move has to find or make the
  // set for box 20. Source and target are then two elements of the same list.
  FigureUndoEntry target = figures.EntryOf(table.GetFigureId(boxed));
  target.key = 20;
  target.index = 0;
  ASSERT_TRUE(figures.MoveFigureEntry(target, figures.EntryOf(table.GetFigureId(boxed)), false)) << figures.LastError();
  ASSERT_EQ(figures.DrawingSets().size(), 2u);
  EXPECT_TRUE(PageTags(figures.DrawingSets()[0].memory, 1).empty());
  EXPECT_EQ(PageTags(figures.DrawingSets()[1].memory, 1), (Tags{4}));
  EXPECT_EQ(RecordOf(boxed).drawingSet, 1);
}

// A figure copied in one document and pasted into another, with no layout
// placing it before the save.
class WaitingFigureTest : public FigurePlacementTest {
 protected:
  // Both managers draw through one store but hold memories of their own, so one helper can read
  // the tags of either document.
  void SetUp() override {
    FigurePlacementTest::SetUp();
    pasteFigures.SetDrawingLibrary(&store);
    ASSERT_TRUE(pasteFigures.ResetFigures());
    pasteHost.figures = &pasteFigures;
    target.SetHost(&pasteHost);
  }
  void TearDown() override { target.SetHost(&host); }
  // A fragment of one body figure of that tag.
  std::shared_ptr<platform::Storage> Fragment(std::int32_t n) {
    // The source table is emptied first, so each fragment carries exactly one figure even when a
    // test pastes several times.
    table.ResetFrames();
    const std::int32_t frame = AddFigure(n, 0, 0, figures.MainMemory(), 1);
    table.SelectFrame(frame);
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
    EXPECT_EQ(table.SaveFragment(*root, true), 1);
    return root;
  }
  std::int32_t Paste(std::int32_t n) {
    std::vector<std::int32_t> pasted;
    EXPECT_EQ(target.LoadFragment(*Fragment(n), true, &pasted), 1);
    EXPECT_EQ(pasted.size(), 1u);
    return pasted.empty() ? -1 : pasted[0];
  }
  // The drawing a figure frame's record names.
  static std::int32_t DrawnTag(Store& store, CFigureManager& manager, const CFrameTable& frames, std::int32_t frame) {
    // Each way of failing has its own negative result: -1 for no record, -2 for no memory behind
    // the layer and key, -3 for no drawing at the named place. A failed comparison thus tells
    // which link broke.
    const FigureRecord* r = manager.GetRecord(frames.GetFigureId(frame));
    if (!r) return -1;
    DrawingMemory* memory = nullptr;
    if (!manager.ResolveDrawingMemory(r->layer, r->key, memory) || !memory) return -2;
    const Store::Figure* f = store.At(*memory, r->page, r->index);
    return f ? (*f)[3] : -3;
  }

  CFigureManager pasteFigures;
  testing::FakeFrameHost pasteHost{owner.log};
  CFrameTable target;
};

// Each paste brings its drawings into the same fragment memory. The first figure therefore has to
// move to its body page before the second fragment is read, or its record would name a drawing
// that has been replaced.
TEST_F(WaitingFigureTest, ASecondPasteLeavesTheFirstPastesDrawingsWithTheirFigures) {
  const std::int32_t first = Paste(2);
  const std::int32_t second = Paste(5);
  EXPECT_EQ(DrawnTag(store, pasteFigures, target, first), 2);
  EXPECT_EQ(DrawnTag(store, pasteFigures, target, second), 5);
  EXPECT_EQ(pasteFigures.GetRecord(target.GetFigureId(first))->layer, 0) << "the first one settled";
  EXPECT_EQ(pasteFigures.GetRecord(target.GetFigureId(second))->layer, 3) << "the second one waits for the layout";
}

TEST_F(WaitingFigureTest, ASaveAfterAPasteWritesTheDrawingsOfFiguresNoLayoutPlacedYet) {
  const std::int32_t pasted = Paste(6);
  std::shared_ptr<platform::Storage> file;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &file), platform::S_OK);
  ASSERT_EQ(target.SaveDocumentFrames(*file, true), 1);
  // Checked after the save, since saving moves the waiting figure out of the fragment memory and
  // its record has to follow the drawing there.
  EXPECT_EQ(DrawnTag(store, pasteFigures, target, pasted), 6) << "the document still draws it";

  CFigureManager loadedFigures;
  loadedFigures.SetDrawingLibrary(&store);
  ASSERT_TRUE(loadedFigures.ResetFigures());
  testing::FakeFrameHost loadHost{owner.log};
  loadHost.figures = &loadedFigures;
  CFrameTable loaded;
  loaded.SetHost(&loadHost);
  ASSERT_EQ(loaded.LoadDocumentFrames(*file, true), 1);
  ASSERT_EQ(loaded.FrameCount(), 1);
  EXPECT_EQ(DrawnTag(store, loadedFigures, loaded, 0), 6) << "the saved file holds the drawing its record names";
  loaded.SetHost(&host);
}

// The waiting figure stands in the fragment memory, which copying also fills, so it has to be
// settled before the copy is gathered. A third manager reads the result, so the drawing must have
// come through the storage.
TEST_F(WaitingFigureTest, ACopyOfAWaitingFigureCarriesItsDrawing) {
  const std::int32_t pasted = Paste(3);
  target.SelectFrame(pasted);
  std::shared_ptr<platform::Storage> again;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &again), platform::S_OK);
  ASSERT_EQ(target.SaveFragment(*again, true), 1);

  CFigureManager thirdFigures;
  thirdFigures.SetDrawingLibrary(&store);
  ASSERT_TRUE(thirdFigures.ResetFigures());
  testing::FakeFrameHost thirdHost{owner.log};
  thirdHost.figures = &thirdFigures;
  CFrameTable third;
  third.SetHost(&thirdHost);
  std::vector<std::int32_t> made;
  ASSERT_EQ(third.LoadFragment(*again, true, &made), 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(DrawnTag(store, thirdFigures, third, made[0]), 3);
  third.SetHost(&host);
}

TEST_F(FigurePlacementTest, AFigureDrawnInTheCurrentAreaGetsARecordWithItsRegionAndMark) {
  EXPECT_EQ(figures.RegisterLastFigure(), -1) << "no area is current yet";
  EXPECT_EQ(figures.SelectFigureArea(9, 0), 0) << "a decoration holds no figures";
  // The result is 1 when the current area changes and 0 when it does not, either because the mode
  // holds no figures or because the same page is already current. Key 3 leads to page 4.
  ASSERT_EQ(figures.SelectFigureArea(kBody, 3), 1);
  EXPECT_EQ(figures.SelectFigureArea(14, 3), 0) << "a column gap is the same body page";
  EXPECT_EQ((Tags{figures.CurrentLayer(), figures.CurrentKey(), figures.CurrentPage()}), (Tags{0, 3, 4}));
  EXPECT_EQ(figures.RegisterLastFigure(), -1) << "the page holds none";

  // The two regions differ in extent and have their offsets on opposite axes, so swapped
  // coordinates or figures would show. Edges are inclusive: 0 to 399 is 400 units, which at 2.5
  // each gives a width of 1000, and 200 units give a height of 500. An edge at -16384 becomes
  // coordinate 0.
  store.PutFigure(figures.MainMemory(), 4, 0, {0, 399, -16384, -16384 + 199});
  store.PutFigure(figures.MainMemory(), 4, 1, {-16384, -16384 + 39, 0, 19});
  ASSERT_TRUE(store.MarkFigures(77, figures.MainMemory(), 4, 0, 0));
  const std::int32_t last = figures.RegisterLastFigure();
  ASSERT_GE(last, 0);
  const FigureRecord* r = figures.GetRecord(last);
  EXPECT_EQ((Tags{r->layer, r->key, r->page, r->index}), (Tags{0, 3, 4, 1}));
  EXPECT_EQ((Tags{r->x, r->y, r->width, r->height}), (Tags{0, FromWorld(0), 100, 50}));
  // The lower drawing is registered after the upper one, so record numbers need not follow drawing
  // order. It is also the one marked above, and the mark has to be copied into its record.
  const std::int32_t first = figures.RegisterFigure(0);
  ASSERT_GE(first, 0);
  r = figures.GetRecord(first);
  EXPECT_EQ((Tags{r->index, r->x, r->width, r->height, r->marked}), (Tags{0, FromWorld(0), 1000, 500, 1}));

  ASSERT_EQ(figures.SelectFigureArea(kBox, 8), 1);
  // Selecting the box's area has already made its drawing set, the first in the list, which is why
  // the record below is expected to carry set 0.
  store.Page(figures.DrawingSets().back().memory, 1).push_back(Tagged(1));
  const std::int32_t boxed = figures.RegisterLastFigure();
  ASSERT_GE(boxed, 0);
  EXPECT_EQ((Tags{figures.GetRecord(boxed)->layer, figures.GetRecord(boxed)->key, figures.GetRecord(boxed)->drawingSet}),
            (Tags{1, 8, 0}));
}

}  // namespace
}  // namespace mavo::ovmavo
