/*
 * Lays a document out, changes it, and checks where its frames, notes and separators stand, often
 * by comparing rectangles copied before a step with those found after it. The fixture makes the
 * layout ask a link object over the document model for notes and frames, so a test first puts a
 * note or frame into the model and anchors it in the text, and then calls for the layout. Areas
 * are usually looked up again after a step, since it may park them. Parameterized tests run for
 * two frame modes or for both text directions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/foot_notes_fixture.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/frames/tests/layout_box_values.h"

// Documents laid out and then changed: frames whose anchors go or move,
// notes stacked around each run of lines and laid out again, frames of page
// decorations, figures, and the look-ups that lay other texts out to a line.
// Frames come from the document's frame list, notes from its link table.
namespace mavo::ovmavo {
namespace {

class RunChecksTest : public testing::FootNotesFixture {
 protected:
  void SetUp() override {
    FootNotesFixture::SetUp();
    layout().SetNotes(&links);
    layout().SetFrames(&links);
  }
  // The layout points at the member `links`, so both pointers are taken back while that member
  // still exists.
  void TearDown() override {
    layout().SetNotes(nullptr);
    layout().SetFrames(nullptr);
    FootNotesFixture::TearDown();
  }
  CTextFlow* Main() { return layout().GetMainFlow(); }
  // A note of the link table, its mark at the start of line k (later lines first).
  void Note(std::uint16_t id, std::int32_t k) {
    CFootnoteLinkTable::Link link;
    link.markPosition = k * kParagraph;
    FootnoteLinksOf(model(), 0)->SetLink(id, link);
    Anchor(kNoteReference, k, id);
  }
  // A frame of the frame list of a kind (2: a layout box) and mode.
  void Frame(std::int32_t id, std::int32_t kind, std::int32_t mode, std::int32_t w, std::int32_t h) {
    if (kind == CFrameBase::kLayoutBox) {
      testing::LayoutBoxValues f = NewTextFrame(id, w, h);
      f.mode = static_cast<std::int16_t>(mode);
      ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), f) != nullptr);
      return;
    }
    std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(kind);
    ASSERT_NE(frame, nullptr);
    // The table takes ownership of the frame on the next line; the plain pointer is kept to fill
    // in the attributes once the frame is in the list.
    CFrameBase* raw = frame.get();
    ASSERT_TRUE(FrameTableOf(model())->PutFrameAt(id, std::move(frame)));
    FrameAttributes attrs = raw->Attributes();
    attrs.placementType = static_cast<std::int16_t>(mode);
    attrs.width = w;
    attrs.height = h;
    raw->SetAttributes(attrs);
  }
  // Deletes n units at the start of line k as the editing engine does.
  void DeleteAtLine(std::int32_t k, std::int32_t n) {
    // Read before the deletion. The order matters: the units go first, then the stored positions
    // from line k on move back by n, and only then are the lines formatted, from positions that
    // match the text.
    const std::int32_t at = Main()->GetLine(k)->StartPosition();
    ASSERT_EQ(mainText()->DeleteUnits(at, n), n);
    Main()->ShiftPositions(k, at, -n);
    static_cast<void>(layout().FormatEditedLines(Main(), k, k));  // the pages show what it reached
  }
  // Notes of two and three lines anchored in lines 2 and 6, pages 0 and 1 laid out.
  void TwoNotesLaidOut(bool vertical) {
    doc().PageByte6 = vertical ? 1 : 0;
    InsertParagraphs(100);
    NoteTexts({2, 3});
    Note(2, 6);
    Note(1, 2);
    ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  }
  CLayoutArea* Column(std::int32_t page) { return layout().FindAreaOnPageByKind(page, CLayoutArea::kTextColumn, 0); }

  testing::ModelLinks links{model()};
};

// --- frames whose anchors went or moved --------------------------------------------------------------

class FrameModeTest : public RunChecksTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(FrameModeTest, AFrameWhoseAnchorIsDeletedLeavesItsPage) {
  InsertParagraphs(100);
  Frame(9, CFrameBase::kEmbeddedObject, GetParam(), 1200, 600);
  const std::int32_t length = Anchor(kFrameAnchor, 5, 9);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  CLayoutArea* frame = layout().FindFrameArea(9);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(layout().IsFramePlaced(9), 1);
  EXPECT_EQ(PageOf(frame), 0);
  EXPECT_EQ(frame->GetAnchorLine(), 5);

  DeleteAtLine(5, length);
  EXPECT_EQ(layout().IsFramePlaced(9), 0) << "its anchor went: parked";
  EXPECT_EQ(layout().FindFrameArea(9), nullptr) << "on no page";
  // The area is not destroyed with its anchor: it hangs on no page, has no parent, and sits hidden
  // in the layout's list of parked areas, where this wider search still finds it.
  CLayoutArea* parked = layout().FindFrameAreaAnywhere(9);
  ASSERT_NE(parked, nullptr);
  EXPECT_TRUE(parked->IsHidden());
  EXPECT_EQ(parked->GetParent(), nullptr);
  EXPECT_EQ(parked->GetOwningList(), &layout().GetParkedAreas());
}

TEST_P(FrameModeTest, AnEditAboveTheAnchorKeepsTheFrameOnItsPage) {
  InsertParagraphs(100);
  Frame(9, CFrameBase::kEmbeddedObject, GetParam(), 1200, 600);
  Anchor(kFrameAnchor, 10, 9);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  ASSERT_EQ(layout().IsFramePlaced(9), 1);
  const AreaRect before = layout().FindFrameArea(9)->GetRect();
  // One character typed into line 4 keeps every line where it was.
  const std::int32_t at = Main()->GetLine(4)->StartPosition() + 1;
  ASSERT_EQ(mainText()->InsertUnitsDefault(at, 1, u"字"), 1);
  Main()->ShiftPositions(4, at, 1);
  static_cast<void>(layout().FormatEditedLines(Main(), 4, 4));  // the frame is read below
  EXPECT_EQ(layout().IsFramePlaced(9), 1);
  CLayoutArea* frame = layout().FindFrameArea(9);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(PageOf(frame), 0);
  EXPECT_EQ(frame->GetAnchorLine(), 10);
  EXPECT_EQ(frame->GetRect(), before);
  EXPECT_FALSE(frame->IsPending());
}

// Anchored to the page, and at its line in the column.
INSTANTIATE_TEST_SUITE_P(Modes, FrameModeTest, ::testing::Values(2, 1));

TEST_F(RunChecksTest, APageAnchoredFrameFollowsItsAnchorToTheNextPage) {
  InsertParagraphs(100);
  Frame(9, CFrameBase::kEmbeddedObject, 2, 1200, 600);
  Anchor(kFrameAnchor, 5, 9);
  ASSERT_EQ(layout().FormatToPage(2, 0), 1);
  ASSERT_EQ(PageOf(layout().FindFrameArea(9)), 0);
  const std::int32_t lastOfPage0 = layout().GetLastLineOfPage(0);
  // Lines inserted before the anchor push it onto page 1.
  std::u16string more;
  // Each paragraph makes one line. With L as the last line of page 0, L new lines move the anchor
  // from 5 to 5 + L, which is past L and so off page 0.
  for (std::int32_t i = 0; i < lastOfPage0; ++i) more += u"かきくけこ\n";
  ASSERT_EQ(mainText()->InsertUnitsDefault(0, static_cast<std::int32_t>(more.size()), more.data()),
            static_cast<std::int32_t>(more.size()));
  ASSERT_EQ(layout().ResetLayout(2), 1);
  CLayoutArea* frame = layout().FindFrameArea(9);
  ASSERT_NE(frame, nullptr);
  const std::int32_t anchorPage = layout().FindPageOfLine(Main(), frame->GetAnchorLine());
  EXPECT_EQ(frame->GetAnchorLine(), 5 + lastOfPage0);
  EXPECT_GE(anchorPage, 1);
  EXPECT_EQ(PageOf(frame), anchorPage) << "on its anchor's page, and only there";
  // The frame hangs directly in the page's own list of areas, not inside a text column.
  EXPECT_EQ(frame->GetOwningList(), layout().GetPage(anchorPage)->areas.get());
}

// --- notes around a run of lines -------------------------------------------------------------------

TEST_F(RunChecksTest, NotesBeforeARunStayStackedAndTheLaterOnesWaitWithTheBodyAsItIs) {
  InsertParagraphs(100);
  NoteTexts({2, 2});
  Note(2, 6);
  Note(1, 2);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* first = layout().FindNoteArea(1);
  CLayoutArea* second = layout().FindNoteArea(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(Separator(0), nullptr);
  const AreaRect body = Body(0)->GetRect();
  // `full` is the body without notes and `body` is what they left of it. The first tells where the
  // stack must end, the second shows that stacking does not touch the body.
  AreaRect full;
  ASSERT_TRUE(layout().GetBodyRect(0, full));
  ASSERT_LT(body.bottom, full.bottom) << "both notes took their room";

  EXPECT_EQ(layout().StackNotesBefore(0, 4), 1);
  EXPECT_FALSE(first->IsPending());
  EXPECT_TRUE(second->IsPending()) << "its anchor is placed again in the run";
  EXPECT_EQ(first->GetRect().bottom, full.bottom) << "the note before the run at the body's end edge";
  EXPECT_EQ(Separator(0)->GetRect().bottom, first->GetRect().top) << "the separator right above it";
  EXPECT_EQ(Body(0)->GetRect(), body) << "the body is left as it is";

  EXPECT_EQ(layout().StackNotesBefore(0, 1), 0) << "no note anchored before the run";
  EXPECT_TRUE(first->IsPending());
  doc().PageFlag4 = 0;
  EXPECT_EQ(layout().StackNotesBefore(0, 4), 0);
  EXPECT_EQ(Separator(0), nullptr) << "notes not at the foot: the separator goes";
}

TEST_F(RunChecksTest, AStepOverAPageWithNotesEndsWithThemStackedAsTheyWere) {
  TwoNotesLaidOut(false);
  const AreaRect body = Body(0)->GetRect();
  const AreaRect first = layout().FindNoteArea(1)->GetRect();
  const AreaRect second = layout().FindNoteArea(2)->GetRect();
  const std::int32_t last = layout().GetLastLineOfPage(0);
  std::int32_t next = 0;
  // As an edit of line 4 lays its paragraph out again.
  static_cast<void>(layout().PaginateFrom(Main(), 4, 4, next));  // the page is read below
  EXPECT_EQ(layout().GetLastLineOfPage(0), last);
  EXPECT_EQ(Body(0)->GetRect(), body);
  ASSERT_NE(layout().FindNoteArea(1), nullptr);
  ASSERT_NE(layout().FindNoteArea(2), nullptr);
  EXPECT_EQ(layout().FindNoteArea(1)->GetRect(), first);
  EXPECT_EQ(layout().FindNoteArea(2)->GetRect(), second);
  EXPECT_FALSE(layout().FindNoteArea(2)->IsPending());
}

class OneAreaStepTest : public RunChecksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OneAreaStepTest, AStepFromBetweenTwoNoteAnchorsFillsThePageAsTheWholeLayoutDid) {
  TwoNotesLaidOut(GetParam());
  const std::int32_t last = layout().GetLastLineOfPage(0);
  const AreaRect body = Body(0)->GetRect();
  const AreaRect first = layout().FindNoteArea(1)->GetRect();
  const AreaRect second = layout().FindNoteArea(2)->GetRect();
  std::int32_t next = 0;
  static_cast<void>(layout().PaginateFrom(Main(), 4, CALayoutManager::kOneArea, next));  // the page is read below
  EXPECT_EQ(layout().GetLastLineOfPage(0), last) << "the page holds only what fits above the notes";
  EXPECT_EQ(Body(0)->GetRect(), body);
  ASSERT_NE(layout().FindNoteArea(1), nullptr);
  ASSERT_NE(layout().FindNoteArea(2), nullptr);
  EXPECT_EQ(layout().FindNoteArea(1)->GetRect(), first);
  EXPECT_EQ(layout().FindNoteArea(2)->GetRect(), second);
  EXPECT_EQ(PageOf(layout().FindNoteArea(2)), 0);
  EXPECT_EQ(layout().FindPageOfLine(Main(), last + 1), 1) << "the next line opens the next page";
}

INSTANTIATE_TEST_SUITE_P(Directions, OneAreaStepTest, ::testing::Bool());

class RelayNotesTest : public RunChecksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RelayNotesTest, RelayingAPagesNotesPlacesTheLaterOnesAgainAndReportsAChange) {
  {
    const bool vertical = GetParam();
    TwoNotesLaidOut(vertical);
    const AreaRect body = Body(0)->GetRect();
    const AreaRect firstRect = layout().FindNoteArea(1)->GetRect();
    const AreaRect secondRect = layout().FindNoteArea(2)->GetRect();
    ASSERT_NE(Separator(0), nullptr);
    const AreaRect separatorRect = Separator(0)->GetRect();
    EXPECT_EQ(layout().RelayPageNotes(0, 4), 1) << "the second note was placed again";
    CLayoutArea* first = layout().FindNoteArea(1);
    CLayoutArea* second = layout().FindNoteArea(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PageOf(second), 0);
    EXPECT_FALSE(second->IsPending());
    // The same notes stand where the pagination put them, the body as it left it.
    EXPECT_EQ(first->GetRect(), firstRect);
    EXPECT_EQ(second->GetRect(), secondRect);
    ASSERT_NE(Separator(0), nullptr);
    EXPECT_EQ(Separator(0)->GetRect(), separatorRect);
    EXPECT_EQ(Body(0)->GetRect(), body);
    const AreaRect s = Separator(0)->GetRect();
    // In vertical text the notes stand at the left and push the body's left edge to the right; in
    // horizontal text they stand at the bottom and push its bottom edge up. The separator touches
    // the body in both and is `kDepth` thick.
    if (vertical) {
      EXPECT_EQ(body.left, s.right) << "the body's left moved right";
      EXPECT_EQ(s.right - s.left, kDepth);
    } else {
      EXPECT_EQ(body.bottom, s.top) << "the body's bottom moved up";
      EXPECT_EQ(s.bottom - s.top, kDepth);
    }
    EXPECT_EQ(layout().RelayPageNotes(0, 50), 0) << "nothing anchored after the line, the count unchanged";
    // A note added to the table changes the count.
    CFootnoteLinkTable::Link link;
    link.markPosition = 80 * kParagraph;
    FootnoteLinksOf(model(), 0)->SetLink(3, link);
    EXPECT_EQ(layout().RelayPageNotes(0, 50), 1);
    EXPECT_EQ(layout().RelayPageNotes(0, 50), 0) << "the new count was kept";
  }
}

TEST_P(RelayNotesTest, NotesThatFillTheBodyAskForNoNewLayoutOfThePageUnlessTheNoteCountMoved) {
  const bool vertical = GetParam();
  TwoNotesLaidOut(vertical);
  AreaRect full;
  ASSERT_TRUE(layout().GetBodyRect(0, full));
  // The first note grown to the body's whole extent.
  CLayoutArea* first = layout().FindNoteArea(1);
  ASSERT_NE(first, nullptr);
  // The note grows away from the edge it rests on: to the right from its left edge in vertical
  // text, upwards from its bottom in horizontal text. Its extent then equals the body's and leaves
  // nothing for lines.
  AreaRect tall = first->GetRect();
  if (vertical) {
    tall.right = tall.left + (full.right - full.left);
  } else {
    tall.top = tall.bottom - (full.bottom - full.top);
  }
  first->SetRect(tall);
  // The same call answers 1 in the test above. Here the body has become empty, and laying the page
  // out again could not put a line on it, so the answer is 0.
  EXPECT_EQ(layout().RelayPageNotes(0, 4), 0) << "the second note was placed again, but no line has room";
  EXPECT_TRUE(Body(0)->GetRect().IsEmpty());
  // A note added to the table still asks for it.
  CFootnoteLinkTable::Link link;
  link.markPosition = 80 * kParagraph;
  FootnoteLinksOf(model(), 0)->SetLink(3, link);
  // The changed count is answered with 1 even though the body is still empty.
  EXPECT_EQ(layout().RelayPageNotes(0, 50), 1);
  EXPECT_TRUE(Body(0)->GetRect().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Directions, RelayNotesTest, ::testing::Bool());

TEST_F(RunChecksTest, RelayingNotesThatNoLongerSitAtTheFootTakesTheSeparatorAndGivesTheBodyBack) {
  InsertParagraphs(100);
  NoteTexts({2});
  Note(1, 2);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  ASSERT_NE(Separator(0), nullptr);
  doc().FootnotePosition = 0;
  static_cast<void>(layout().RelayPageNotes(0, 50));  // whether the count moved is not asked here
  EXPECT_EQ(Separator(0), nullptr);
  AreaRect full;
  ASSERT_TRUE(layout().GetBodyRect(0, full));
  EXPECT_EQ(Body(0)->GetRect(), full);
}

TEST_F(RunChecksTest, ANoteThatGrowsInAColumnSetHandsItsBreakOverAndTheSetIsLaidOutAgain) {
  InsertParagraphs(150);
  NoteTexts({4});
  Note(1, 20);
  // Two columns from line 2 on: the note's anchor moves to line 21.
  CPageControlTags tags(mainText());
  std::int32_t length = 0;
  ASSERT_TRUE(tags.InsertTag(2 * kParagraph, CPageControlTags::kColumnCount, 1, 0, nullptr, 0, length));
  Insert(u"\n", 2 * kParagraph + length);
  std::int32_t plainLast = 0;
  {
    // A second manager over the same model, given no notes, shows how many lines page 0 holds
    // without them. It is gone before the layout under test starts.
    CALayoutManager plain(&model());
    ASSERT_EQ(plain.FormatToPage(1, 0), 1);
    plainLast = plain.GetLastLineOfPage(0);
  }
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  EXPECT_EQ(layout().Step().breakState, 0) << "the break was taken";
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetAnchorLine(), 21);
  EXPECT_EQ(PageOf(note), layout().FindPageOfLine(Main(), 21)) << "on its anchor's page";
  EXPECT_EQ(PageOf(note), 0);
  CLayoutArea* column = layout().FindAreaOfLine(Main(), 21);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetLastColumnIndex(), 1) << "in the two-column set";
  ASSERT_NE(Separator(0), nullptr);
  EXPECT_EQ(Body(0)->GetRect().bottom, Separator(0)->GetRect().top) << "the body gave way";
  EXPECT_LT(layout().GetLastLineOfPage(0), plainLast) << "the set holds fewer lines";
  EXPECT_EQ(layout().GetFirstLineOfPage(1), layout().GetLastLineOfPage(0) + 1) << "none lost between the pages";
  // Every line of the set ends above the separator.
  const std::int32_t bodyBottom = Body(0)->GetRect().bottom;
  Body(0)->GetFrontList().ForEach([&](CLayoutArea* c) {
    // The body may hold other columns, such as one for the lines before the set; just those with a
    // last column index of 1, counted from 0, are checked.
    if (c->Kind() != CLayoutArea::kTextColumn || c->GetLastColumnIndex() != 1) return;
    const AreaRect r = c->GetAbsoluteRect();
    for (std::int32_t l = c->GetFirstLine(); l <= c->GetLastLine(); ++l) {
      const CLayoutLine* line = Main()->GetLine(l);
      ASSERT_NE(line, nullptr);
      // A line's top counts from its column, so the column's absolute top is added before the
      // line's bottom edge is compared with the body's.
      EXPECT_LE(r.top + line->top + line->height, bodyBottom) << "line " << l;
    }
  });
}

// --- figures ------------------------------------------------------------------------------------------

TEST_F(RunChecksTest, FiguresAreFoundInTheDocumentOnAPageAndInAnArea) {
  InsertParagraphs(100);
  Frame(3, CFrameBase::kEmbeddedObject, 1, 800, 400);
  Anchor(kFrameAnchor, 4, 3);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  // The first argument picks where to look: 1 the whole document, 2 the page in the second
  // argument, 3 the area in the third. An embedded object is a frame but no figure, so both
  // searches answer 0.
  EXPECT_EQ(layout().HasFigureArea(1, 0, nullptr), 0) << "no figure in the document";
  EXPECT_EQ(layout().HasFigureArea(2, 0, nullptr), 0);

  Frame(7, CFrameBase::kFigure, 1, 800, 400);
  Anchor(kFrameAnchor, 3, 7);
  ASSERT_EQ(layout().ResetLayout(1), 1);
  CLayoutArea* figure = layout().FindFrameArea(7);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Kind(), CLayoutArea::kFigure);
  EXPECT_EQ(layout().HasFigureArea(1, 0, nullptr), 1);
  EXPECT_EQ(layout().HasFigureArea(2, 0, nullptr), 1);
  EXPECT_EQ(layout().HasFigureArea(2, 1, nullptr), 0) << "page 1 has none";
  EXPECT_EQ(layout().HasFigureArea(3, 0, Column(0)), 1) << "the column holds it";
  EXPECT_EQ(layout().HasFigureArea(3, 0, Column(1)), 0);
  // Kind 3 has no area to search here, and kind 4 is unknown even with a valid one: both answer 0.
  EXPECT_EQ(layout().HasFigureArea(3, 0, nullptr), 0);
  EXPECT_EQ(layout().HasFigureArea(4, 0, Column(0)), 0) << "no such kind";
}

// --- frames of page decorations -------------------------------------------------------------------

TEST_F(RunChecksTest, AFramePlacedInADecorationStandsOnEveryPageSharingItsText) {
  InsertParagraphs(100);
  Frame(5, CFrameBase::kLayoutBox, 1, 1000, 400);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  std::vector<CLayoutArea*> decorations;
  for (std::int32_t p = 0; p < 2; ++p) {
    LayoutPage* page = layout().GetPage(p);
    ASSERT_NE(page, nullptr);
    CLayoutArea* d = page->areas->Append(layout().CreateArea(CLayoutArea::kDecoration), nullptr);
    ASSERT_NE(d, nullptr);
    d->SetAreaRef(AreaRef{CLayoutArea::kDecoration, 2, 0, 0, 0});
    d->SetRect(AreaRect{0, 0, 9000, 1000});
    page->formattedDecorations = 0x1FF;
    decorations.push_back(d);
  }
  ASSERT_EQ(layout().PlaceFrameArea(5, decorations[0], 0, 0, AreaRect{0, 0, 1000, 400}), 1);
  ASSERT_EQ(layout().PlaceFrameArea(5, decorations[1], 1, 0, AreaRect{0, 0, 1000, 400}), 1);
  const AreaRef ref{CLayoutArea::kFrameText, 5, 0, 0, 0};
  CLayoutArea* on0 = layout().FindAreaOnPage(0, ref);
  CLayoutArea* on1 = layout().FindAreaOnPage(1, ref);
  ASSERT_NE(on0, nullptr);
  ASSERT_NE(on1, nullptr);
  EXPECT_NE(on0, on1) << "each page keeps its own";
  EXPECT_EQ(on0->GetParent(), decorations[0]);
  EXPECT_EQ(on1->GetParent(), decorations[1]);
  EXPECT_EQ(on0->GetFlow(), on1->GetFlow()) << "one text for both";
  for (std::int32_t p = 0; p < 2; ++p) {
    // The nine low bits were set by hand. Placing the frame clears bit 2 and leaves the rest, so
    // 0x1FF becomes 0x1FB on each page.
    EXPECT_EQ(layout().GetPage(p)->formattedDecorations, 0x1FFu & ~(1u << 2)) << "slot 2 is drawn anew";
  }
  // The frame is removed by its number, and this single call must take its area from both pages.
  EXPECT_EQ(layout().RemoveFrameArea(5), 1);
  EXPECT_EQ(layout().FindAreaOnPage(0, ref), nullptr);
  EXPECT_EQ(layout().FindAreaOnPage(1, ref), nullptr);
}

// --- laying other texts out to a line ---------------------------------------------------------------

TEST_F(RunChecksTest, FormatToLineFillsAFrameChainFrameByFrameAndEndsWithIt) {
  InsertParagraphs(20);
  // Frames lower than a line: each shows the one line it starts with.
  testing::LayoutBoxValues first = NewTextFrame(10, 5000, 50);
  testing::LayoutBoxValues second = NewTextFrame(11, 5000, 50);
  first.mode = second.mode = 2;
  // Both boxes name one text store, and the link below sets their order: text that does not fit in
  // box 10 goes on in box 11.
  second.textStore = first.textStore;
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), first) != nullptr);
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), second) != nullptr);
  // Chained by their slots in the frame list.
  ASSERT_TRUE(FrameTableOf(model())->LinkFrames(10, 11));
  std::u16string text;
  for (int i = 0; i < 10; ++i) text += u"たちつてと\n";
  CTextStore* store = model().GetTextStore(TextId{TextId::kFrame, 10});
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  Anchor(kFrameAnchor, 2, 11);
  Anchor(kFrameAnchor, 1, 10);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* head = layout().FindFrameArea(10);
  CLayoutArea* tail = layout().FindFrameArea(11);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  CTextFlow* flow = head->GetFlow();
  ASSERT_NE(flow, nullptr);
  ASSERT_EQ(tail->GetFlow(), flow);
  EXPECT_EQ(head->GetFirstLine(), 0);
  EXPECT_EQ(head->GetLastLine(), 0);
  EXPECT_EQ(tail->GetFirstLine(), 1);
  EXPECT_EQ(tail->GetLastLine(), 1);
  EXPECT_EQ(layout().FormatToLine(flow, tail->GetFirstLine()), 1);
  EXPECT_EQ(layout().FormatToLine(flow, 0), 1);
  // Running out of frames is reported as -1, not as 0, and so is a null flow at the end of the
  // test.
  EXPECT_EQ(layout().FormatToLine(flow, 8), -1) << "the chain ends before the line";
  // Without notes the draft flow is run 0 from line 0.
  CTextFlow* draft = layout().GetDraftFlow();
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(layout().FormatToLine(draft, 0), 1);
  const CLayoutArea* run = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0});
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetFirstLine(), 0);
  EXPECT_EQ(layout().FormatToLine(nullptr, 0), -1);
}

}  // namespace
}  // namespace mavo::ovmavo
