/*
 * Checks that laying out pages also places the notes and frames anchored in their lines, and that
 * later steps move, keep or drop them correctly. A test fills the main text, inserts note texts,
 * sets anchors and then calls FormatToPage; areas are looked up by note or frame id and compared
 * with the body rectangle. The note table and frame facts are plain members that the layout reads
 * through pointers, so a test can change them between two steps. The last tests edit text or the
 * table after a layout and check how far PaginateStep and PaginateFrom carry the change.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/frame_facts_fixture.h"
#include "editor-control/layout/tests/foot_notes_fixture.h"
#include "editor-control/layout/tests/notes_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/frames/tests/layout_box_values.h"

// Notes and frames met in the lines of a document as its pages are laid
// out the ordinary way.
namespace mavo::ovmavo {
namespace {

using testing::CountedNotes;

using Facts = testing::FrameFacts;
using Frames = testing::FactFrames;

class PageAnchorsTest : public testing::FootNotesFixture {
 protected:
  // The base fixture goes first, as the layout must exist before it is given the two tables. The
  // layout gets their addresses, so a later change to notes.count or frames.facts needs no new
  // call.
  void SetUp() override {
    FootNotesFixture::SetUp();
    layout().SetNotes(&notes);
    layout().SetFrames(&frames);
  }
  void Paragraphs(int n, bool vertical = false) {
    doc().PageByte6 = vertical ? 1 : 0;
    InsertParagraphs(n);
  }
  // How many lines page 0 holds without notes or frames.
  std::int32_t PlainLastLine() {
    // A second manager on the same model, given neither notes nor frames, measures the page
    // without touching the layout under test. The result is the index of the last line, so tests
    // that need a count add 1. It reads the text as it stands, so it matters whether anchors are
    // inserted before or after the call.
    CALayoutManager plain(&model());
    EXPECT_EQ(plain.FormatToPage(0, 0), 1);
    return plain.GetLastLineOfPage(0);
  }

  // Two linked layout boxes sharing ten lines of text, page 0 laid out.
  void TwoLinkedBoxes() {
    Paragraphs(10);
    // Two linked layout boxes sharing one text.
    testing::LayoutBoxValues first = NewTextFrame(10, 5000, 100);
    testing::LayoutBoxValues second = NewTextFrame(11, 5000, 8000);
    // Both boxes point at one store, so the text inserted below through frame 10 is also the text
    // of frame 11.
    second.textStore = first.textStore;
    ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), first) != nullptr);
    ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), second) != nullptr);
    std::u16string text;
    for (int i = 0; i < 10; ++i) text += u"たちつてと\n";
    CTextStore* store = model().GetTextStore(TextId{TextId::kFrame, 10});
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    // The layout takes frame sizes and links from these facts, so they must agree with the boxes
    // put into the table. Frame 10, only 100 high, leads on to 11, and 11 points back to 10; -1
    // marks each end of the chain.
    frames.facts[10] = Facts{2, 2, 5000, 100, 11, -1};
    frames.facts[11] = Facts{2, 2, 5000, 8000, -1, 10};
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  }

  // One note unless a test sets count, and with it the ids 1 to count.
  CountedNotes notes{1};
  Frames frames;
};

// The parameter is the writing direction, true for vertical.
class NoteAtTheFootTest : public PageAnchorsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoteAtTheFootTest, ANoteSitsAtTheFootOfItsAnchorsPageAndTheBodyGivesWay) {
  const bool vertical = GetParam();
  {
    Paragraphs(100, vertical);
    NoteTexts({6});
    Anchor(kNoteReference, 3, 1);
    // Measured with the anchor already in the text, so the two last lines compared below differ by
    // the note alone.
    const std::int32_t plainLast = PlainLastLine();
    ASSERT_EQ(layout().FormatToPage(1, 0), 1);
    AreaRect body;
    // This is the full body, as it would be without notes; the area Body(0) returns is the one
    // that has shrunk.
    ASSERT_TRUE(layout().GetBodyRect(0, body));
    CLayoutArea* note = layout().FindNoteArea(1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(PageOf(note), 0);
    EXPECT_EQ(note->GetAnchorLine(), 3);
    EXPECT_EQ(note->GetFirstLine(), 0);
    EXPECT_EQ(note->GetLastLine(), 5) << "the note's six lines";
    EXPECT_TRUE(note->IsShown());
    const AreaRect n = note->GetRect();
    CLayoutArea* separator = Separator(0);
    ASSERT_NE(separator, nullptr);
    const AreaRect s = separator->GetRect();
    const AreaRect b = Body(0)->GetRect();
    // From the page's end edge inward the order is note, separator, body, with no gaps. In
    // vertical writing that edge is the left, so the chain runs left to right; otherwise it runs
    // from the bottom up.
    if (vertical) {
      EXPECT_EQ(n.left, body.left);
      EXPECT_EQ(s.left, n.right);
      EXPECT_EQ(s.right, s.left + kDepth);
      EXPECT_EQ(b.left, s.right) << "the body's left moves right";
      EXPECT_EQ(b.right, body.right);
    } else {
      EXPECT_EQ(n.bottom, body.bottom);
      EXPECT_EQ(s.bottom, n.top);
      EXPECT_EQ(s.top, s.bottom - kDepth);
      EXPECT_EQ(b.bottom, s.top) << "the body's bottom moves up";
    }
    EXPECT_LT(layout().GetLastLineOfPage(0), plainLast) << "the page holds fewer lines";
    // The lines the note pushed out open the next page: if page 0 ends at line k, page 1 starts at
    // k + 1.
    EXPECT_EQ(layout().GetFirstLineOfPage(1), layout().GetLastLineOfPage(0) + 1) << "none lost between the pages";
    EXPECT_EQ(Separator(1), nullptr);
    EXPECT_EQ(layout().FindAreaOfKindOnPage(1, CLayoutArea::kNote), nullptr);
    // The draft screen finds the note's first line through its anchor.
    EXPECT_TRUE(layout().HasPlacedNoteText());
    // The last argument is the answer when there is nothing to report. Coming back as -7, it shows
    // that the call found no position instead of a draft position that happens to fit.
    EXPECT_EQ(layout().GetNoteTextDraftPosition(3, 0, 0, -7), layout().GetDraftFlow()->GetLine(0)->draftPosition);
    EXPECT_EQ(layout().GetNoteTextDraftPosition(3, 0, 1, -7), -7) << "flag set";
    EXPECT_EQ(layout().GetNoteTextDraftPosition(4, 0, 0, -7), -7) << "no note in that line";
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, NoteAtTheFootTest, ::testing::Bool());

// Each note of the note flow is composed when the page of its anchor is laid
// out: the flow keeps nothing past the first line of the next note until then.
TEST_F(PageAnchorsTest, ANotesFlowIsComposedNoteByNoteAsTheirPagesAreLaidOut) {
  notes.count = 3;
  Paragraphs(200);
  NoteTexts({2, 3, 2});
  // The last line's index plus 1 is the count for a full page. Pages 0 and 1 hold at most 2 *
  // perPage lines, so the anchors at 2 * perPage + 1 and + 2 fall on page 2, and note 1 alone is
  // on page 0.
  const std::int32_t perPage = PlainLastLine() + 1;
  // Last first: an anchor moves the paragraphs after it.
  Anchor(kNoteReference, 2 * perPage + 2, 3);
  Anchor(kNoteReference, 2 * perPage + 1, 2);
  Anchor(kNoteReference, 1, 1);
  CTextFlow* flow = layout().GetDraftFlow();
  ASSERT_NE(flow, nullptr);
  // Each line of note text is five characters and its end unit. Two lines make 12 units, so note 2
  // starts at 12, and the seven lines of all three notes end at 42.
  const std::int32_t secondStart = static_cast<std::int32_t>(testing::NoteTextOf({2}).size());
  const std::int32_t end = static_cast<std::int32_t>(testing::NoteTextOf({2, 3, 2}).size());

  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* first = layout().FindNoteArea(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PageOf(first), 0);
  EXPECT_EQ(first->GetFirstLine(), 0);
  EXPECT_EQ(first->GetLastLine(), 1);
  // The mark for unit 13 stands on the last line of a note; it is where composing one note stops
  // and the next may begin.
  EXPECT_TRUE(flow->GetLine(1)->Has(CLayoutLine::kBreak13));
  // Only the first line of the next note is left, to be composed in its turn.
  EXPECT_EQ(flow->GetLastLineIndex(), 2);
  EXPECT_EQ(flow->GetLine(2)->StartPosition(), secondStart);
  EXPECT_EQ(flow->GetLine(2)->state, CLayoutLine::kToCompose);

  // The page of the next two anchors takes up where the flow stopped.
  ASSERT_EQ(layout().FormatToPage(3, 0), 1);
  const struct {
    std::int32_t id, first, last;
  } shown[] = {{1, 0, 1}, {2, 2, 4}, {3, 5, 6}};
  for (const auto& n : shown) {
    CLayoutArea* a = layout().FindNoteArea(n.id);
    ASSERT_NE(a, nullptr) << n.id;
    EXPECT_EQ(PageOf(a), n.id == 1 ? 0 : 2) << n.id;
    EXPECT_EQ(a->GetFirstLine(), n.first) << n.id;
    EXPECT_EQ(a->GetLastLine(), n.last) << n.id;
    EXPECT_TRUE(flow->GetLine(n.last)->Has(CLayoutLine::kBreak13)) << n.id;
  }
  // Composing the rest must not move the line that was left waiting, nor let the flow run past the
  // 42 units of text.
  EXPECT_EQ(flow->GetLine(2)->StartPosition(), secondStart);
  EXPECT_LE(flow->GetLine(flow->GetLastLineIndex())->StartPosition(), end);
}

// A note too long for its page goes on over note-only pages; the note after
// it takes up its text where the long one ends, on the last of those pages
// or after it, whatever the page of its own anchor.
class LongNoteTest : public PageAnchorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongNoteTest, TheNoteAfterOneThatGoesOnOverNoteOnlyPagesStartsWhereItEnds) {
  {
    const int length = GetParam();
    notes.count = 3;
    Paragraphs(200);
    NoteTexts({length, 1, 1});
    const std::int32_t perPage = PlainLastLine() + 1;
    // Notes 1 and 2 are anchored at the top of page 0 and note 3 a page further on, so note 3's
    // own page may well come before the long note has ended. Anchors go in from the last to the
    // first to keep the earlier paragraph numbers good.
    Anchor(kNoteReference, perPage + 1, 3);
    Anchor(kNoteReference, 2, 2);
    Anchor(kNoteReference, 1, 1);
    ASSERT_EQ(layout().FormatToPage(8, 0), 1);
    CLayoutArea* first = layout().FindNoteArea(1);
    ASSERT_NE(first, nullptr);
    // A note that goes on has one area for each page, linked in a chain; the chain's last area
    // tells where its text ends.
    CLayoutArea* tail = first->GetLastInChain();
    ASSERT_NE(tail, first) << "it goes on over other pages";
    EXPECT_EQ(tail->GetLastLine(), length - 1);
    std::int32_t expected = length;
    for (std::int32_t id : {2, 3}) {
      CLayoutArea* a = layout().FindNoteArea(id);
      ASSERT_NE(a, nullptr) << id;
      EXPECT_EQ(a->GetFirstLine(), expected) << id;
      EXPECT_EQ(a->GetLastInChain()->GetLastLine(), expected) << id;
      // A short note may share the page of the tail or come later, but must not stand before text
      // that precedes it.
      EXPECT_GE(PageOf(a), PageOf(tail)) << id;
      ++expected;
    }
  }
}

// Long notes that end on a full note-only page, part-way down one, and short
// of the page's foot by less than a line.
INSTANTIATE_TEST_SUITE_P(Lengths, LongNoteTest, ::testing::Values(63, 80, 95));

TEST_F(PageAnchorsTest, ANoteWithoutRoomBelowItsAnchorTakesItsLineToTheNextPage) {
  Paragraphs(100);
  NoteTexts({3});
  const std::int32_t last = PlainLastLine();
  // The anchor is in the last line page 0 can hold, so nothing is left below it for the note. A
  // note may not part from its anchor line here, so the line moves to page 1 together with it.
  Anchor(kNoteReference, last, 1);
  ASSERT_EQ(layout().FormatToPage(2, 0), 1);
  EXPECT_EQ(layout().GetLastLineOfPage(0), last - 1) << "the anchor line left the page";
  EXPECT_EQ(Separator(0), nullptr);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  // Page 0 keeps one line fewer, yet its body is not cut: room set aside while the note was tried
  // has to be given back.
  EXPECT_EQ(Body(0)->GetRect(), body) << "the full body";
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(PageOf(note), 1);
  EXPECT_EQ(note->GetAnchorLine(), last);
  EXPECT_EQ(layout().GetFirstLineOfPage(1), last);
  ASSERT_NE(Separator(1), nullptr);
  EXPECT_EQ(Body(1)->GetRect().bottom, Separator(1)->GetRect().top);
}

TEST_F(PageAnchorsTest, ANoteThatDoesNotFitGoesOnOverNoteOnlyPagesRemovedWhenThePageIsLaidOutAgain) {
  Paragraphs(100);
  NoteTexts({200});
  Anchor(kNoteReference, 3, 1);
  // Spill is switched on, so a note of 200 lines may go on over later pages instead of taking its
  // anchor line along.
  layout().SetNoteSpill(1, 0);
  ASSERT_EQ(layout().FormatToPage(3, 0), 1);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(PageOf(note), 0);
  ASSERT_NE(note->GetNext(), nullptr) << "it continues";
  std::int32_t page = 1;
  // The parts must stand on pages 1, 2, 3 and so on without a gap, each beginning at the line
  // after the part before. When the loop ends, page is the first index after the last part, which
  // is where the body text has to go on.
  for (CLayoutArea* part = note->GetNext(); part; part = part->GetNext(), ++page) {
    ASSERT_EQ(PageOf(part), page);
    EXPECT_EQ(layout().IsNoteOnlyPage(page), 1);
    // A note-only page lacks the body flag and has no body area, so code that walks the pages must
    // not expect a body on each.
    EXPECT_EQ(layout().GetPage(page)->flags & LayoutPage::kBodyPage, 0);
    EXPECT_EQ(part->GetPrev()->GetLastLine() + 1, part->GetFirstLine()) << "line for line";
    EXPECT_EQ(Body(page), nullptr);
  }
  const std::int32_t bodyPage = page;
  CLayoutArea* last = note->GetLastInChain();
  EXPECT_EQ(last->GetLastLine(), 199) << "to the note's end";
  EXPECT_EQ(layout().IsNoteOnlyPage(bodyPage), 0);
  EXPECT_EQ(layout().GetFirstLineOfPage(bodyPage), layout().GetLastLineOfPage(0) + 1) << "the text goes on after them";
  EXPECT_EQ(layout().GetPaperOfPage(bodyPage), bodyPage) << "a paper for each page";

  // Laid out again, the page first drops the pages its note went on over.
  EXPECT_EQ(layout().ReserveBodyForNotes(0, layout().GetFirstLineOfPage(0)), 1);
  // Index 1 now names another page, since the note-only pages are gone. ReserveBodyForNotes
  // answered 1 for this, against 0 in the test further down where no page was dropped, and page
  // indexes kept from before the call no longer hold.
  EXPECT_EQ(layout().IsNoteOnlyPage(1), 0);
  // The first part stays on its own page as the same area; only its link to the removed parts is
  // cut.
  EXPECT_EQ(note->GetNext(), nullptr);
}

TEST_F(PageAnchorsTest, DeletingTheOnlyNoteTakesItsSeparatorAndGivesTheBodyBack) {
  Paragraphs(100);
  NoteTexts({2});
  Anchor(kNoteReference, 3, 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  ASSERT_NE(Separator(0), nullptr);
  // No layout step runs between this call and the checks, so the deletion itself must remove the
  // separator and restore the body. It answers 0 when an area was deleted and -1 when there was
  // none.
  EXPECT_EQ(layout().DeleteNoteAreas(1), 0);
  EXPECT_EQ(layout().FindNoteArea(1), nullptr);
  EXPECT_EQ(Separator(0), nullptr);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(Body(0)->GetRect(), body);
  EXPECT_EQ(layout().DeleteNoteAreas(1), -1) << "no area left";
}

TEST_F(PageAnchorsTest, LaidOutAgainANoteStaysOnlyBeforeTheStepsLineAndNotAtAllOnceNotesLeaveTheFoot) {
  Paragraphs(100);
  NoteTexts({2});
  Anchor(kNoteReference, 3, 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  const std::int32_t bottom = Body(0)->GetRect().bottom;
  EXPECT_EQ(layout().ReserveBodyForNotes(0, 10), 0);
  EXPECT_FALSE(note->IsPending()) << "anchored before the step's line";
  EXPECT_EQ(Body(0)->GetRect().bottom, bottom);
  EXPECT_EQ(layout().ReserveBodyForNotes(0, 2), 0);
  EXPECT_TRUE(note->IsPending()) << "to be placed again as its line is";
  EXPECT_EQ(Separator(0), nullptr);
  doc().PageFlag4 = 0;
  // The pending mark is cleared and a separator made by hand, because the call before set the one
  // and removed the other. Only so do the last two checks show what the final call does.
  note->SetPending(false);
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  EXPECT_EQ(layout().ReserveBodyForNotes(0, 10), 0);
  EXPECT_EQ(Separator(0), nullptr) << "notes not at the foot: the separator goes";
  EXPECT_FALSE(note->IsPending()) << "and no note is collected";
}

TEST_F(PageAnchorsTest, NotesNotAtThePageFootAreLaidOutOffThePage) {
  doc().PageFlag4 = 0;
  Paragraphs(100);
  NoteTexts({3});
  Anchor(kNoteReference, 3, 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->IsHidden());
  EXPECT_FALSE(note->IsShown());
  EXPECT_EQ(note->GetFirstLine(), 0);
  EXPECT_EQ(note->GetLastLine(), 2);
  EXPECT_LT(note->GetRect().right, 0) << "off the page";
  EXPECT_EQ(Separator(0), nullptr);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(Body(0)->GetRect(), body);
}

TEST_F(PageAnchorsTest, FramesAnchoredInTheTextGoWhereTheirModesPutThem) {
  Paragraphs(100);
  frames.facts[7] = Facts{1, 1, 1000, 500};   // at its line
  frames.facts[8] = Facts{1, 0, 800, 400};    // at its cell
  frames.facts[9] = Facts{1, 2, 1200, 600};   // on the page
  // The anchors go in from paragraph 9 back to 3, so that each later insertion leaves the numbers
  // of the earlier paragraphs alone.
  Anchor(kFrameAnchor, 9, 9);
  Anchor(kFrameAnchor, 6, 8);
  Anchor(kFrameAnchor, 3, 7);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = layout().FindAreaOnPageByKind(0, CLayoutArea::kTextColumn, 0);
  ASSERT_NE(column, nullptr);
  const CTextFlow* flow = layout().GetMainFlow();

  CLayoutArea* below = layout().FindFrameArea(7);
  ASSERT_NE(below, nullptr);
  // Frames tied to a line or a cell belong to the text column and move with it. The frame on the
  // page has no parent and sits in the page's own list, placed from the body's top left corner.
  EXPECT_EQ(below->GetParent(), column);
  EXPECT_EQ(below->GetAnchorLine(), 3);
  EXPECT_EQ(below->GetRect().top, flow->GetLine(3)->top) << "placed as its line starts";
  EXPECT_EQ(below->GetRect().bottom - below->GetRect().top, 500);

  CLayoutArea* atCell = layout().FindFrameArea(8);
  ASSERT_NE(atCell, nullptr);
  EXPECT_EQ(atCell->GetParent(), column);
  // The line is taken from the area itself, so the check holds whatever line the anchor ends up
  // in.
  EXPECT_EQ(atCell->GetRect().top, flow->GetLine(atCell->GetAnchorLine())->top) << "it follows its line";

  CLayoutArea* onPage = layout().FindFrameArea(9);
  ASSERT_NE(onPage, nullptr);
  EXPECT_EQ(onPage->GetParent(), nullptr);
  EXPECT_EQ(onPage->GetOwningList(), layout().GetPage(0)->areas.get());
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(onPage->GetRect(), (AreaRect{body.left, body.top, body.left + 1200, body.top + 600}));
}

TEST_F(PageAnchorsTest, AFrameBelowTheBodyIsParkedAndPlacedOnTheNextPage) {
  Paragraphs(100);
  const std::int32_t last = PlainLastLine();
  frames.facts[7] = Facts{1, 1, 1000, 3000};
  // The anchor is one line above the last that fits, and a frame 3000 high does not fit in what
  // remains below. The anchor line therefore leaves page 0 and opens page 1, with the frame beside
  // it.
  Anchor(kFrameAnchor, last - 1, 7);
  ASSERT_EQ(layout().FormatToPage(2, 0), 1);
  CLayoutArea* frame = layout().FindFrameArea(7);
  ASSERT_NE(frame, nullptr);
  // IsFramePlaced tells a frame on its page from one that is only parked; parked frames have an
  // area too, so finding an area is not proof of placement.
  EXPECT_EQ(layout().IsFramePlaced(7), 1);
  EXPECT_EQ(PageOf(frame), 1) << "on the page its line went to";
  EXPECT_EQ(frame->GetAnchorLine(), last - 1);
  EXPECT_EQ(layout().GetFirstLineOfPage(1), last - 1);
  EXPECT_FALSE(frame->IsHidden());
}

TEST_F(PageAnchorsTest, ATextFrameChainRunsItsTextFromFrameToFrameParkedUntilPlaced) {
  TwoLinkedBoxes();
  // Placing the first frame lays its text out through the whole chain, so frame 11 already gets an
  // area and lines although it was never placed itself.
  ASSERT_EQ(layout().PlaceFrameArea(10, nullptr, 0, 0, AreaRect{1000, 1000, 6000, 1100}), 1);
  CLayoutArea* head = layout().FindFrameArea(10);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->GetFlow(), nullptr);
  EXPECT_EQ(head->GetFirstLine(), 0);
  const std::int32_t headLast = head->GetLastLine();
  EXPECT_GE(headLast, 0);
  EXPECT_LT(headLast, 9) << "a small frame holds a few lines";
  // The Anywhere search also finds parked areas, which is needed here because frame 11 has no page
  // yet.
  CLayoutArea* tail = layout().FindFrameAreaAnywhere(11);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(layout().IsFramePlaced(11), 0) << "parked until its own anchor places it";
  EXPECT_EQ(tail->GetFlow(), head->GetFlow()) << "one text through the chain";
  EXPECT_EQ(tail->GetFirstLine(), headLast + 1);

  ASSERT_EQ(layout().PlaceFrameArea(11, nullptr, 0, 0, AreaRect{1000, 9000, 6000, 17000}), 1);
  EXPECT_EQ(layout().IsFramePlaced(11), 1);
  EXPECT_EQ(layout().FindFrameArea(11), tail) << "the parked area is the one placed";
  EXPECT_EQ(tail->GetFirstLine(), headLast + 1);
  // At least 9, not exactly: the ten lines have indexes 0 to 9, but the text ends with a line
  // break, so an empty line may follow.
  EXPECT_GE(tail->GetLastLine(), 9) << "the rest of the text";
  CLayoutArea* mark = layout().BuildLinkMark(head, 0);
  ASSERT_NE(mark, nullptr);
  // The mark runs from the centre of the first frame to the centre of the next: x is (1000 + 6000)
  // / 2 = 3500 in both, y goes from (1000 + 1100) / 2 = 1050 to (9000 + 17000) / 2 = 13000. It has
  // no width because the frames stand exactly below each other.
  EXPECT_EQ(mark->GetRect(), (AreaRect{3500, 1050, 3500, 13000}));
}

TEST_F(PageAnchorsTest, AFrameTextStepEndsWithItsLinesUnlessTheirCountChanges) {
  TwoLinkedBoxes();
  ASSERT_EQ(layout().PlaceFrameArea(10, nullptr, 0, 0, AreaRect{1000, 1000, 6000, 1100}), 1);
  ASSERT_EQ(layout().PlaceFrameArea(11, nullptr, 0, 0, AreaRect{1000, 9000, 6000, 17000}), 1);
  CLayoutArea* head = layout().FindFrameArea(10);
  CLayoutArea* tail = layout().FindFrameArea(11);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  CTextFlow* flow = head->GetFlow();
  const std::int32_t tailLast = tail->GetLastLine();
  CTextStore* store = model().GetTextStore(TextId{TextId::kFrame, 10});
  // A character typed into the first line keeps it one line: the step ends there.
  ASSERT_EQ(store->InsertUnitsDefault(1, 1, u"な"), 1);
  flow->ShiftPositions(0, 1, 1);
  std::int32_t next = -1;
  EXPECT_EQ(layout().PaginateStep(flow, 0, 0, next), 1);
  EXPECT_EQ(next, 1) << "only the edited paragraph";
  EXPECT_EQ(tail->GetLastLine(), tailLast);
  // A new paragraph adds a line: the chain is laid out again and the tail takes it.
  ASSERT_EQ(store->InsertUnitsDefault(0, 1, u"\n"), 1);
  flow->ShiftPositions(0, 0, 1);
  EXPECT_EQ(layout().PaginateStep(flow, 0, 0, next), 1);
  // The first frame was full and keeps its number of lines, so the added line is pushed through to
  // the end of the chain.
  EXPECT_EQ(tail->GetLastLine(), tailLast + 1);
  EXPECT_GT(next, head->GetLastLine()) << "the step goes on after the frame";
}

TEST_F(PageAnchorsTest, ANoteStepEndsInItsTextWhileItKeepsItsExtentElseTheMainTextFollows) {
  Paragraphs(100);
  NoteTexts({3});
  Anchor(kNoteReference, 3, 1);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  CTextFlow* text = note->GetFlow();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(layout().FindAreaOfLine(text, note->GetFirstLine()), note);
  CTextFlow* main = layout().GetMainFlow();
  const std::int32_t later = layout().GetLastLineOfPage(1);
  ASSERT_NE(main->GetLine(later), nullptr);
  // The state is set by hand as a marker on a line of page 1. It turns to kToCompose only if a
  // step reaches the main text, so it shows which of the two calls below did.
  main->GetLine(later)->state = CLayoutLine::kValid;
  std::int32_t next = -1;
  // Its lines laid out again as they were: the step ends in the note.
  EXPECT_EQ(layout().PaginateStep(text, note->GetFirstLine(), note->GetFirstLine(), next), 1);
  EXPECT_EQ(main->GetLine(later)->state, CLayoutLine::kValid) << "the main text is not touched";
  // Asked to the end, the step goes on in the main text from the note's anchor.
  const int mainAnswer = layout().PaginateStep(text, note->GetFirstLine(), CALayoutManager::kToFlowEnd, next);
  static_cast<void>(mainAnswer);  // how far the main text went is not asked here
  EXPECT_EQ(main->GetLine(later)->state, CLayoutLine::kToCompose) << "lines to the end are composed again";
  // The area is looked up again instead of using note, since the main text was laid out anew from
  // the anchor and the old area may have been replaced.
  EXPECT_EQ(layout().GetPageIndexOfArea(layout().FindNoteArea(1)), 0) << "the note stays with its anchor";
}

TEST_F(PageAnchorsTest, AddingTheFirstNoteMakesTheNextStepRunToTheEnd) {
  // The anchor and the note text are both in place, but the table lists no notes; what the table
  // says decides whether a note is shown.
  notes.count = 0;
  Paragraphs(100);
  NoteTexts({2});
  Anchor(kNoteReference, 3, 1);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  EXPECT_EQ(layout().FindNoteArea(1), nullptr) << "no notes in the table: nothing shown";
  CTextFlow* flow = layout().GetMainFlow();
  const std::int32_t later = layout().GetLastLineOfPage(1);
  ASSERT_NE(flow->GetLine(later), nullptr);
  flow->GetLine(later)->state = CLayoutLine::kValid;
  // Only the table changes: no text is edited and the layout is not told, so the next step has to
  // notice the new count itself.
  notes.count = 1;
  std::int32_t next = 0;
  static_cast<void>(layout().PaginateFrom(flow, 0, CALayoutManager::kOneArea, next));  // the step's own answer is not asked
  // The call asked for one area only. A first note takes room from its page's body, which moves
  // lines on the pages after it, so a line on page 1 must be marked for composing too.
  EXPECT_EQ(flow->GetLine(later)->state, CLayoutLine::kToCompose) << "lines to the end are composed again";
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(layout().GetPageIndexOfArea(note), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
