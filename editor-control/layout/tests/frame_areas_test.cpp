/*
 * Tests how the layout manager places, parks, stacks, finds and removes frame areas, and how a
 * painter's cursor meets them on a page. A fake frame table supplies each frame's facts and
 * records the rectangles the layout reports back, so a test describes a frame by id, places it,
 * and compares the area tree with that table. Most tests format page 0 first, because placing
 * needs a page to exist. The last test puts anchors in the text instead and lets formatting place
 * the frames itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

// Frame areas on laid-out pages, with frames the tests describe.
namespace mavo::ovmavo {
namespace {

// Tests name only the facts they care about and the rest keep these defaults: a 1000 by 500 frame
// of kind 2, in front of the text.
struct FrameFacts {
  std::int32_t kind = 2;
  std::int32_t mode = 2;
  std::int32_t order = 0;
  bool behind = false;
  // -1 ends a chain of linked frames; any other value is the id of the frame that follows.
  std::int32_t next = -1;
  std::int32_t width = 1000;
  std::int32_t height = 500;
};

// Answers come straight from the map at the moment of the call, so a test can change a frame's
// order or kind between two layout calls and the next call sees the change.
class FakeFrames : public LayoutFrames {
 public:
  std::map<std::int32_t, FrameFacts> frames;
  // The last rectangle reported for each id. An id is missing until it is first placed and again
  // after the layout forgets it, so a count of 0 or 1 shows whether the layout told the table.
  std::map<std::int32_t, Rect> placed;
  const FrameFacts* Of(std::int32_t id) const {
    auto it = frames.find(id);
    return it == frames.end() ? nullptr : &it->second;
  }
  // An id without an entry gives 0, which is also the inline mode. The mode alone therefore can't
  // tell an undescribed frame from an inline one; GetFrameSize does, by returning false and
  // leaving w and h untouched.
  std::int32_t GetFrameMode(std::int32_t id) const override { return Of(id) ? Of(id)->mode : 0; }
  bool GetFrameSize(std::int32_t id, std::int32_t& w, std::int32_t& h) const override {
    if (!Of(id)) return false;
    w = Of(id)->width;
    h = Of(id)->height;
    return true;
  }
  std::int32_t GetFrameKindOf(std::int32_t id) const override { return Of(id) ? Of(id)->kind : 0; }
  std::int32_t GetFrameOrder(std::int32_t id) const override { return Of(id) ? Of(id)->order : 0; }
  bool IsBehindText(std::int32_t id) const override { return Of(id) && Of(id)->behind; }
  std::int32_t GetNextLinkedFrame(std::int32_t id) const override { return Of(id) ? Of(id)->next : -1; }
  // The page argument is dropped and a second placement overwrites the first, so only the newest
  // rectangle can be checked.
  void RecordPlacement(std::int32_t id, std::int32_t, const Rect& r) override { placed[id] = r; }
  void ForgetPlacement(std::int32_t id) override { placed.erase(id); }
};

class FrameAreasTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    // The layout is given the address of the member, not a copy, which lets each test fill the
    // table after this point.
    layout().SetFrames(&frames);
  }
  // Asks for the body first, so a page without one gives null and no column is looked for. Callers
  // that pass the result on as an anchor depend on it, since a null anchor means the page itself.
  CLayoutArea* Column(std::int32_t page) {
    CLayoutArea* body = layout().FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
    return body ? layout().FindAreaOnPageByKind(page, CLayoutArea::kTextColumn, 0) : nullptr;
  }
  // Keeps list order, which is what the tests compare, and leaves out areas that are not frames,
  // such as the body that shares the page's list.
  static std::vector<std::int32_t> Owners(AreaList& list) {
    std::vector<std::int32_t> out;
    list.ForEach([&](CLayoutArea* a) {
      if (a->IsFrameKind()) out.push_back(a->GetAreaRef().owner);
    });
    return out;
  }
  // Null as the anchor puts the frame on the page itself; otherwise it goes into the anchor's own
  // list. The result is 1 when the frame got its place and 0 when it was parked.
  int Place(std::int32_t id, CLayoutArea* anchor, std::int32_t page, const AreaRect& r, std::int32_t line = 0) {
    return layout().PlaceFrameArea(id, anchor, page, line, r);
  }

  FakeFrames frames;
};

TEST_F(FrameAreasTest, FrameKindsGiveTheirAreaKinds) {
  const struct {
    std::int32_t frameKind, areaKind;
  } cases[] = {{1, 6}, {2, 4}, {3, 8}, {4, 13}, {0, 7}};
  for (const auto& c : cases) {
    // Indexing creates the entry with default facts and then sets the kind. The id is 10 plus the
    // kind, so the cases don't share an entry: kind 3 becomes frame 13 and must give area kind 8
    // with owner 13.
    frames.frames[10 + c.frameKind].kind = c.frameKind;
    AreaRef ref;
    EXPECT_EQ(layout().GetFrameAreaRef(10 + c.frameKind, ref), c.areaKind) << c.frameKind;
    EXPECT_EQ(ref, (AreaRef{c.areaKind, 10 + c.frameKind, 0, 0, 0}));
  }
}

TEST_F(FrameAreasTest, FramesStandInOrderAndTheLayerChoosesTheList) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  frames.frames[1] = {.order = 5};
  frames.frames[2] = {.order = 2};
  frames.frames[3] = {.order = 1, .behind = true};
  ASSERT_EQ(Place(1, nullptr, 0, {0, 0, 100, 100}), 1);
  ASSERT_EQ(Place(2, nullptr, 0, {0, 0, 100, 100}), 1);
  ASSERT_EQ(Place(3, nullptr, 0, {0, 0, 100, 100}), 1);
  const LayoutPage* page = layout().GetPage(0);
  EXPECT_EQ(Owners(*page->areas), (std::vector<std::int32_t>{2, 1})) << "order numbers 5 then 2 end as 2, 5";
  EXPECT_EQ(Owners(*page->secondLayer), (std::vector<std::int32_t>{3})) << "a frame behind the text";
  EXPECT_EQ(layout().FindFrameArea(3)->GetParent(), nullptr) << "page-anchored frames have no parent";

  // In an anchor's list the inline (mode 0) frames stand first.
  CLayoutArea* column = Column(0);
  ASSERT_NE(column, nullptr);
  frames.frames[4] = {.mode = 1, .order = 0};
  frames.frames[5] = {.mode = 0, .order = 9};
  frames.frames[6] = {.mode = 1, .order = 3};
  // Frame 5 has the highest order number, 9, yet must come first because its mode is 0. The other
  // two then follow by order, 0 before 3, giving 5, 4, 6.
  for (std::int32_t id : {4, 5, 6}) ASSERT_EQ(Place(id, column, 0, {0, 0, 100, 100}), 1);
  EXPECT_EQ(Owners(column->GetFrontList()), (std::vector<std::int32_t>{5, 4, 6}));
  EXPECT_EQ(layout().FindFrameArea(6)->GetParent(), column);
  EXPECT_EQ(frames.placed.count(6), 1u) << "the frame table hears where it went";
}

TEST_F(FrameAreasTest, AnInlineFrameFollowsItsAnchorLine) {
  doc().PageMargins[0] = 1000;
  doc().PageMargins[1] = 1000;
  Insert(u"あ\nい\nう\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Column(0);
  ASSERT_NE(column, nullptr);
  frames.frames[7] = {.mode = 0};
  // The rectangle is given with its top at 0 and the anchor line as 2, so the layout has to add
  // the line's top to both top and bottom while left and right stay at 10 and 310.
  ASSERT_EQ(Place(7, column, 0, {10, 0, 310, 200}, 2), 1);
  const CLayoutLine* line = layout().GetMainFlow()->GetLine(2);
  ASSERT_NE(line, nullptr);
  // With a line top of 0 the moved and unmoved rectangles would be equal and the comparison below
  // would prove nothing.
  ASSERT_GT(line->top, 0);
  EXPECT_EQ(layout().FindFrameArea(7)->GetRect(), (AreaRect{10, line->top, 310, line->top + 200}));
  EXPECT_EQ(layout().FindFrameArea(7)->GetAnchorLine(), 2);
}

TEST_F(FrameAreasTest, AFrameReachingPastTheBodyIsParked) {
  doc().PageMargins[0] = 1000;
  doc().PageMargins[1] = 1000;
  Insert(u"あ\nい\nう\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Column(0);
  std::int32_t w = 0, h = 0;
  column->GetSize(w, h);
  frames.frames[8] = {.mode = 1};
  // The frame is 500 high and starts 100 above the column's lower edge, so 400 of it hang out.
  // Placing reports 0, yet the area is kept, hidden and off the pages, where only
  // FindFrameAreaAnywhere still reaches it.
  EXPECT_EQ(Place(8, column, 0, {0, h - 100, 500, h + 400}, 1), 0);
  EXPECT_EQ(layout().IsFramePlaced(8), 0);
  EXPECT_EQ(layout().FindFrameArea(8), nullptr) << "not on a page";
  ASSERT_NE(layout().FindFrameAreaAnywhere(8), nullptr);
  EXPECT_TRUE(layout().FindFrameAreaAnywhere(8)->IsHidden());
  EXPECT_EQ(Place(8, column, 0, {0, 0, 500, 500}, 1), 1) << "placed again where it fits";
  EXPECT_EQ(layout().IsFramePlaced(8), 1);
}

TEST_F(FrameAreasTest, PlaceFrameAtMirrorsInVerticalWriting) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Column(0);
  frames.frames[9] = {.mode = 1, .width = 300, .height = 200};
  ASSERT_EQ(Place(9, column, 0, {0, 0, 300, 200}), 1);
  // PlaceFrameAt takes no page argument, so the step's build page is set by hand to the page that
  // holds the frame.
  layout().Step().buildPage = 0;
  ASSERT_EQ(layout().PlaceFrameAt(9, 1000, 500), 1);
  EXPECT_EQ(layout().FindFrameArea(9)->GetRect(), (AreaRect{1000, 500, 1300, 700}));
  column->SetVertical(true);
  std::int32_t w = 0, h = 0;
  // Read after the switch to vertical, because the expected rectangle is measured from the
  // column's right edge as it is now.
  column->GetSize(w, h);
  ASSERT_EQ(layout().PlaceFrameAt(9, 1000, 500), 1);
  // In vertical writing the first coordinate runs down and the second runs leftward from the right
  // edge, while the frame keeps its 300 by 200 size. In a column 5000 wide, (1000, 500) would give
  // left 4200, right 4500, top 1000 and bottom 1200.
  EXPECT_EQ(layout().FindFrameArea(9)->GetRect(), (AreaRect{w - 500 - 300, 1000, w - 500, 1200}));
  EXPECT_EQ(frames.placed[9], layout().FindFrameArea(9)->GetRect());
  EXPECT_EQ(layout().PlaceFrameAt(99, 0, 0), 0) << "no area";
}

TEST_F(FrameAreasTest, RemovingADecorationFrameTakesItOffEveryPage) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  frames.frames[20] = {.mode = 1};
  AreaRef ref{CLayoutArea::kFrameText, 20, 0, 0, 0};
  // The same decoration frame on two pages, as it repeats.
  std::vector<CLayoutArea*> decorations;
  for (std::int32_t p = 0; p < 2; ++p) {
    LayoutPage* page = layout().GetPage(p);
    if (!page) {
      // Page 1 may not exist yet. It is formatted on demand and the pointer is fetched again,
      // since the first look-up gave null.
      ASSERT_EQ(layout().FormatToPageIndex(p), 1);
      page = layout().GetPage(p);
    }
    CLayoutArea* d = page->areas->Append(MakeArea(CLayoutArea::kDecoration), nullptr);
    // The frame areas are built by hand inside a decoration area, both with the same reference,
    // because PlaceFrameArea is not what puts them there.
    d->GetFrontList().Append(MakeArea(CLayoutArea::kFrameText), d)->SetAreaRef(ref);
  }
  // Shows that the search does reach inside the decoration on page 1; otherwise the null results
  // after the removal could pass without anything having been removed.
  ASSERT_NE(layout().FindAreaOnPage(1, ref), nullptr);
  EXPECT_EQ(layout().RemoveFrameArea(20), 1);
  EXPECT_EQ(layout().FindAreaOnPage(0, ref), nullptr);
  EXPECT_EQ(layout().FindAreaOnPage(1, ref), nullptr);
  EXPECT_EQ(layout().RemoveFrameArea(20), 0) << "nothing left to remove";

  // The frame table drops frames by id.
  frames.frames[21] = {};
  ASSERT_EQ(Place(21, nullptr, 0, {0, 0, 10, 10}), 1);
  // Dropping must also reach the frame table: the area goes, and so does the recorded placement.
  layout().DropFrameItems(21);
  EXPECT_EQ(layout().FindFrameAreaAnywhere(21), nullptr);
  EXPECT_EQ(frames.placed.count(21), 0u);
}

TEST_F(FrameAreasTest, LinkMarksPointFromOneCentreToTheOther) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  frames.frames[30] = {.next = 31};
  frames.frames[31] = {};
  ASSERT_EQ(Place(30, nullptr, 0, {1000, 1000, 1200, 1200}), 1);
  // The rectangle is only a filler, as each case below sets its own on the area directly.
  ASSERT_EQ(Place(31, nullptr, 0, {0, 0, 0, 0}), 1);
  CLayoutArea* first = layout().FindFrameArea(30);
  CLayoutArea* second = layout().FindFrameArea(31);
  const struct {
    AreaRect second;
    std::int32_t code;
  } cases[] = {
      {{2000, 2000, 2200, 2200}, 2},  // right and below
      {{2000, 0, 2200, 200}, 5},      // right and above
      {{0, 2000, 200, 2200}, 3},      // left and below
      {{0, 0, 200, 200}, 4},          // left and above
      {{1000, 1000, 1200, 1200}, 4},  // on top of it
  };
  // The first frame's centre stays at (1100, 1100). For the second case the other centre is (2100,
  // 100), so the mark spans {1100, 100, 2100, 1100} with code 5. Equal centres give an empty
  // rectangle and count as left and above, code 4.
  for (const auto& c : cases) {
    second->SetRect(c.second);
    CLayoutArea* mark = layout().BuildLinkMark(first, 0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Kind(), CLayoutArea::kFrameLink);
    EXPECT_EQ(mark->GetRuleOrientation(), c.code);
    const std::int32_t x2 = (c.second.left + c.second.right) / 2, y2 = (c.second.top + c.second.bottom) / 2;
    EXPECT_EQ(mark->GetRect(), (AreaRect{std::min(1100, x2), std::min(1100, y2), std::max(1100, x2),
                                         std::max(1100, y2)}));
  }
  EXPECT_EQ(layout().BuildLinkMark(second, 0), nullptr) << "the chain ends";
  frames.frames[31].kind = 1;  // an embedded object is no text frame
  EXPECT_EQ(layout().BuildLinkMark(second, 0), nullptr);
}

TEST_F(FrameAreasTest, TheTopmostFrameAtAPointIsFoundFromTheTail) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  frames.frames[40] = {.order = 1};
  frames.frames[41] = {.order = 2};
  frames.frames[42] = {.kind = 4, .order = 3};  // figures never answer
  frames.frames[43] = {.order = 0, .behind = true};
  ASSERT_EQ(Place(40, nullptr, 0, {0, 0, 1000, 1000}), 1);
  ASSERT_EQ(Place(41, nullptr, 0, {500, 500, 1500, 1500}), 1);
  ASSERT_EQ(Place(42, nullptr, 0, {0, 0, 2000, 2000}), 1);
  ASSERT_EQ(Place(43, nullptr, 0, {3000, 3000, 4000, 4000}), 1);
  // The point (600, 600) lies in frames 40, 41 and 42. Frame 42 has the highest order but is a
  // figure and is passed over, so 41 answers before 40. At (1800, 1800) only the figure is left,
  // and the result is null.
  EXPECT_EQ(layout().FindFrameAreaAtPoint(0, 600, 600), layout().FindFrameArea(41));
  EXPECT_EQ(layout().FindFrameAreaAtPoint(0, 100, 100), layout().FindFrameArea(40));
  EXPECT_EQ(layout().FindFrameAreaAtPoint(0, 3500, 3500), layout().FindFrameArea(43)) << "then the second layer";
  EXPECT_EQ(layout().FindFrameAreaAtPoint(0, 1800, 1800), nullptr);
}

// Every item a painter's walk meets: Down, then Next until the level ends.
void Walk(CALayoutInterface& cursor, std::vector<std::pair<std::int32_t, std::int32_t>>& items) {
  // Only marks carry their area's kind, because separators and link marks share one item kind.
  // Other items get 0, so they can be counted by item kind alone.
  items.emplace_back(cursor.GetItemKind(), cursor.GetItemKind() == kItemMark && cursor.GetArea() ? cursor.GetArea()->Kind() : 0);
  if (!cursor.Down()) return;
  // There is no call to go back up: when Next fails at the end of a level, the cursor has to stand
  // on the parent again, because the caller's own loop continues from there.
  do {
    Walk(cursor, items);
  } while (cursor.Next());
}

TEST_F(FrameAreasTest, ThePaintersWalkMeetsNotesTheSeparatorFramesAndTheirLinkMark) {
  Insert(u"あ\nい\n");
  doc().PageFlag4 = 1;
  doc().FootnotePosition = 1;
  doc().PageValue1 = 300;
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  // The note area is added by hand, 800 high with its top at 0, and its position is left to
  // StackPageNotes. Both the note and the separator must exist before that call, whose result
  // exceeds 800 because the separator takes room as well.
  CLayoutArea* note = layout().GetPage(0)->areas->Append(MakeArea(CLayoutArea::kNote), nullptr);
  note->SetAreaRef(AreaRef{CLayoutArea::kNote, 1, 0, 0, 0});
  note->SetRect(AreaRect{body.left, 0, body.right, 800});
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  ASSERT_GT(layout().StackPageNotes(0), 800);
  // Only 50 names a successor, so the walk should make exactly one link mark.
  frames.frames[50] = {.order = 1, .next = 51};
  frames.frames[51] = {.order = 2};
  ASSERT_EQ(Place(50, nullptr, 0, {1000, 1000, 2000, 2000}), 1);
  ASSERT_EQ(Place(51, nullptr, 0, {3000, 3000, 4000, 4000}), 1);

  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  std::vector<std::pair<std::int32_t, std::int32_t>> items;
  Walk(*cursor, items);
  const auto count = [&](std::pair<std::int32_t, std::int32_t> item) {
    return std::count(items.begin(), items.end(), item);
  };
  EXPECT_EQ(count({kItemMark, CLayoutArea::kNoteSeparator}), 1);
  EXPECT_EQ(count({kItemMark, CLayoutArea::kFrameLink}), 1) << "made by the walk, walked after the areas";
  EXPECT_EQ(count({kItemFrame, 0}), 2);
  EXPECT_GE(count({kItemTextArea, 0}), 2) << "the body's column and the note";
  EXPECT_EQ(items.back(), std::make_pair(std::int32_t{kItemMark}, std::int32_t{CLayoutArea::kFrameLink}));
  // The cursor has to be deleted before the last check, since that is what clears the page's link
  // marks.
  layout().DeleteLayoutInterface(cursor);
  EXPECT_TRUE(layout().GetPage(0)->linkMarks->empty()) << "marks live as long as the walk";
}

TEST_F(FrameAreasTest, FrameCommandsMoveLayersReorderAndFindNeighboursAndColumns) {
  Insert(u"あ\nい\nう\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  frames.frames[1] = {.order = 1};
  frames.frames[2] = {.order = 2};
  frames.frames[4] = {.order = 3};
  ASSERT_EQ(Place(1, nullptr, 0, {1000, 1000, 3000, 2000}), 1);
  ASSERT_EQ(Place(2, nullptr, 0, {2500, 1500, 4000, 2500}), 1);
  // Frame 4 lies wholly inside frame 1, while frame 2 only overlaps its lower right corner. The
  // nesting and neighbour checks below rely on this.
  ASSERT_EQ(Place(4, nullptr, 0, {1200, 1200, 1500, 1500}), 1);
  LayoutPage* page = layout().GetPage(0);

  layout().MoveFrameToOtherLayer(1);
  EXPECT_EQ(Owners(*page->secondLayer), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Owners(*page->areas), (std::vector<std::int32_t>{2, 4}));
  layout().MoveFrameToOtherLayer(1);
  EXPECT_EQ(Owners(*page->areas), (std::vector<std::int32_t>{1, 2, 4})) << "back in order";

  // Changing the number in the table moves nothing by itself; the page's list keeps its order
  // until ReorderFrames reads the new value.
  frames.frames[1].order = 9;
  const std::int32_t one[] = {1};
  EXPECT_EQ(layout().ReorderFrames(one, 1), 1);
  EXPECT_EQ(Owners(*page->areas), (std::vector<std::int32_t>{2, 4, 1}));
  const std::int32_t missing[] = {1, 77};
  EXPECT_EQ(layout().ReorderFrames(missing, 2), 0);

  frames.frames[3] = {.mode = 1};
  ASSERT_EQ(Place(3, Column(0), 0, {0, 0, 100, 100}), 1);
  EXPECT_EQ(layout().AreFramesTogether(1, 2), 1) << "both on page 0";
  EXPECT_EQ(layout().AreFramesTogether(1, 3), 0) << "one anchored in the column";
  EXPECT_EQ(layout().IsFrameNestedIn(4, 1), 1);
  EXPECT_EQ(layout().IsFrameNestedIn(1, 4), 0);

  std::int32_t found = 0;
  // The list now reads 2, 4, 1. Looking back from 1, both others overlap it and 4 is the nearer.
  // Looking the other way nothing follows, and found is overwritten with -1 instead of keeping the
  // 4.
  EXPECT_EQ(layout().FindNeighbourFrame(1, 0, found, 0), 1);
  EXPECT_EQ(found, 4) << "the nearest before it that overlaps";
  EXPECT_EQ(layout().FindNeighbourFrame(1, 1, found, 0), 0);
  EXPECT_EQ(found, -1);

  AreaRect r;
  EXPECT_EQ(layout().GetFrameRect(1, r), 1);
  EXPECT_EQ(r, (AreaRect{1000, 1000, 3000, 2000}));
  EXPECT_EQ(layout().GetFrameRect(77, r), 0);
  std::int32_t line = 0;
  AreaRef column;
  EXPECT_EQ(layout().FindColumnOfArea(3, line, column), 1);
  EXPECT_EQ(column.kind, CLayoutArea::kTextColumn);
  EXPECT_EQ(layout().GetAnchorAreaOfFrame(3), Column(0));
  AreaRef ref;
  static_cast<void>(layout().GetFrameAreaRef(1, ref));  // the kind is not asked here
  EXPECT_EQ(layout().FindColumnUnderFrame(ref), Column(0));

  frames.frames[5] = {.order = 4};
  // Placed far below three short lines of text, so the bottom of the used rectangle can come only
  // from this frame while its top still comes from the body.
  ASSERT_EQ(Place(5, nullptr, 0, {1000, 20000, 2000, 21000}), 1);
  AreaRect used;
  ASSERT_EQ(layout().GetUsedRectOfFirstPage(used), 1);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(used.top, body.top);
  EXPECT_EQ(used.bottom, 21000) << "down to the lowest frame";
}

// The note and both frames come from the anchors in the text this time.
TEST_F(FrameAreasTest, TheWalkOverAPageLaidOutFromItsAnchorsMeetsThemAll) {
  // A note list with the single id 1; -1 from either neighbour call ends the sequence.
  class OneNote : public LayoutNotes {
   public:
    std::int32_t NoteCount() const override { return 1; }
    std::int32_t FirstNoteId() const override { return 1; }
    std::int32_t LastNoteId() const override { return 1; }
    std::int32_t NextNoteId(std::int32_t) const override { return -1; }
    std::int32_t PrevNoteId(std::int32_t) const override { return -1; }
  } notes;
  layout().SetNotes(&notes);
  doc().PageFlag4 = 1;
  doc().FootnotePosition = 1;
  doc().PageValue1 = 300;
  InsertParagraphs(20);
  const std::u16string note = u"かきくけこ\nさしすせそ\r";
  // Two lines of five characters, the first closed by a newline and the second by the carriage
  // return that ends a note's text: 6 + 6 = 12 units.
  ASSERT_EQ(model().GetTextStore(TextId{TextId::kFootnote})->InsertUnitsDefault(0, 12, note.data()), 12);
  frames.frames[50] = {.order = 1, .next = 51, .width = 2000, .height = 1000};
  frames.frames[51] = {.order = 2, .width = 1000, .height = 3000};
  CElementEditor editor(mainText(), &model());
  // From the end: a reference to note 1 in paragraph 4, frames 51 and 50 before it.
  const char16_t one[1] = {1};
  // Each paragraph takes six units, so paragraph 4 starts at 24. Inserting here first leaves
  // offset 12, used for the frames, unchanged.
  ASSERT_GT(editor.InsertElementHeader(4 * 6, 14, 0, 0, one, 1, nullptr), 0);
  // Both anchors go in at the same offset, and the later one pushes the earlier one along, so 50
  // ends up ahead of 51 in the text.
  for (const std::int32_t id : {51, 50}) {
    // The payload holds the id as two 16-bit halves, low half first; these ids fit in the first,
    // so the second is 0.
    const char16_t payload[2] = {static_cast<char16_t>(id), 0};
    ASSERT_GT(editor.InsertElementHeader(2 * 6, 48, 0, 0, payload, 2, nullptr), 0);
  }
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  ASSERT_NE(layout().FindNoteArea(1), nullptr);
  ASSERT_EQ(layout().IsFramePlaced(50), 1);
  ASSERT_EQ(layout().IsFramePlaced(51), 1);

  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  std::vector<std::pair<std::int32_t, std::int32_t>> items;
  Walk(*cursor, items);
  layout().DeleteLayoutInterface(cursor);
  // These counts are exact: one separator, one link mark from 50 to 51, and the two frames. Text
  // areas are checked only for a minimum below.
  for (const auto& [item, times] : std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, long>>{
           {{kItemMark, CLayoutArea::kNoteSeparator}, 1}, {{kItemMark, CLayoutArea::kFrameLink}, 1}, {{kItemFrame, 0}, 2}}) {
    EXPECT_EQ(std::count(items.begin(), items.end(), item), times) << item.first << " " << item.second;
  }
  EXPECT_GE(std::count(items.begin(), items.end(), std::make_pair(std::int32_t{kItemTextArea}, std::int32_t{0})), 2)
      << "the body's column and the note";
}

}  // namespace
}  // namespace mavo::ovmavo
