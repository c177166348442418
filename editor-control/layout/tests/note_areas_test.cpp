/*
 * Checks how the notes of a page take their room from the body, in horizontal and vertical
 * writing. The first group builds note areas by hand and calls MakeNoteSeparator and
 * StackPageNotes itself; the second lets PlaceNote compose real note texts and checks its answers.
 * In both, LayOut must run first: it lays out page 0 and stores the full body rectangle, against
 * which the shrunken body, the separator and the notes are then measured.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/tests/foot_notes_fixture.h"
#include "editor-control/layout/tests/notes_fixture.h"
#include "editor-control/textstore/text_store.h"

// Notes stacked at the end edge of the body under their separator.
namespace mavo::ovmavo {
namespace {

class NoteAreasTest : public testing::FootNotesFixture {
 protected:
  // The direction is set before the page is formatted, since the layout reads it from the page
  // style. A failed ASSERT in here leaves this helper only, and the test that called it goes on.
  void LayOut(bool vertical) {
    doc().PageByte6 = vertical ? 1 : 0;
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    ASSERT_TRUE(layout().GetBodyRect(0, body));
    ASSERT_EQ(layout().ReadPageStyle(0).vertical, vertical);
  }
  // A note of the extent across the stacking direction, off the page.
  CLayoutArea* Note(std::int32_t id, std::int32_t extent, bool vertical) {
    CLayoutArea* n = layout().GetPage(0)->areas->Append(MakeArea(CLayoutArea::kNote), nullptr);
    n->SetAreaRef(AreaRef{CLayoutArea::kNote, id, 0, 0, 0});
    // The note already spans the body across the stacking direction, and -9000 lies outside the
    // page. A note found at the body's edge afterwards was therefore moved there by
    // StackPageNotes.
    n->SetRect(vertical ? AreaRect{-9000, body.top, -9000 + extent, body.bottom}
                        : AreaRect{body.left, -9000, body.right, -9000 + extent});
    return n;
  }
  // Read before a note takes room, and not updated when the body area shrinks.
  AreaRect body;
};

TEST_F(NoteAreasTest, NotesAreAtThePageFootOnlyWhenSwitchedOnThere) {
  EXPECT_EQ(layout().GetNoteSettings().placement, 1);
  EXPECT_EQ(layout().GetNoteSettings().separatorDepth, kDepth);
  doc().PageFlag4 = 0;
  EXPECT_EQ(layout().GetNoteSettings().placement, 0) << "notes off";
  // The spill values are kept and read back even while the placement is 0.
  layout().SetNoteSpill(1, 1);
  EXPECT_EQ(layout().GetNoteSettings().spillMode, 1);
  EXPECT_EQ(layout().GetNoteSettings().reservation, 1);
}

TEST_F(NoteAreasTest, TheSeparatorIsTheBodyCutToItsDepthAtTheEndEdge) {
  LayOut(false);
  CLayoutArea* s = layout().MakeNoteSeparator(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRect(), (AreaRect{body.left, body.bottom - kDepth, body.right, body.bottom}));
  EXPECT_EQ(s->GetRuleOrientation(), 0);
  EXPECT_EQ(layout().GetPage(0)->areas->Before(s), Body()) << "next to the body";
  // A second call returns the separator already there, so a caller need not look for one first.
  EXPECT_EQ(layout().MakeNoteSeparator(0, 0), s) << "one per page";
}

TEST_F(NoteAreasTest, AVerticalSeparatorStandsAtTheBodysLeft) {
  LayOut(true);
  CLayoutArea* s = layout().MakeNoteSeparator(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRect(), (AreaRect{body.left, body.top, body.left + kDepth, body.bottom}));
  EXPECT_EQ(s->GetRuleOrientation(), 1);
}

TEST_F(NoteAreasTest, NotesPileUpFromTheBottomUnderTheSeparatorAndTheBodyShrinks) {
  LayOut(false);
  CLayoutArea* a = Note(1, 1000, false);
  CLayoutArea* b = Note(2, 600, false);
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  // The total counts the separator too, and the body loses exactly that much. Note 1, appended
  // first, lies lowest here with note 2 above it; the areas PlaceNote makes further down stand the
  // other way round, note 2 lowest.
  EXPECT_EQ(layout().StackPageNotes(0), 1000 + 600 + kDepth);
  EXPECT_EQ(a->GetRect(), (AreaRect{body.left, body.bottom - 1000, body.right, body.bottom}));
  EXPECT_EQ(b->GetRect(), (AreaRect{body.left, body.bottom - 1600, body.right, body.bottom - 1000}));
  EXPECT_EQ(Separator()->GetRect(),
            (AreaRect{body.left, body.bottom - 1600 - kDepth, body.right, body.bottom - 1600}));
  EXPECT_EQ(Body()->GetRect(), (AreaRect{body.left, body.top, body.right, body.bottom - 1600 - kDepth}));
}

TEST_F(NoteAreasTest, InVerticalWritingTheBodysLeftMovesRight) {
  LayOut(true);
  CLayoutArea* a = Note(1, 800, true);
  ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
  // The end edge is now the left one: the note takes 800 from there, the separator kDepth more,
  // and the body begins after both.
  EXPECT_EQ(layout().StackPageNotes(0), 800 + kDepth);
  EXPECT_EQ(a->GetRect(), (AreaRect{body.left, body.top, body.left + 800, body.bottom}));
  EXPECT_EQ(Separator()->GetRect().left, body.left + 800);
  EXPECT_EQ(Body()->GetRect(), (AreaRect{body.left + 800 + kDepth, body.top, body.right, body.bottom}));
}

TEST_F(NoteAreasTest, NotesNoLargerThanTheSlackShowNoSeparatorAndKeepTheBody) {
  LayOut(false);
  const struct {
    std::int32_t extent;
    bool separatorStays;
  } cases[] = {{0, false}, {51, false}, {52, true}};
  for (const auto& c : cases) {
    CLayoutArea* n = Note(1, c.extent, false);
    // Each round makes the separator anew, because stacking a note of 0 or 51 removes it, and
    // deletes its note at the end so that sizes do not add up. From 52 on the separator counts:
    // the total is 52 + kDepth, not 52.
    ASSERT_NE(layout().MakeNoteSeparator(0, 0), nullptr);
    const std::int32_t total = layout().StackPageNotes(0);
    EXPECT_EQ(Separator() != nullptr, c.separatorStays) << c.extent;
    EXPECT_EQ(total, c.separatorStays ? c.extent + kDepth : 0) << c.extent;
    EXPECT_EQ(Body()->GetRect().bottom, body.bottom - total) << c.extent;
    layout().GetPage(0)->areas->Delete(n);
  }
  // The page's only note removed: the separator goes with it.
  EXPECT_EQ(layout().StackPageNotes(0), 0);
  EXPECT_EQ(Separator(), nullptr);
  EXPECT_EQ(Body()->GetRect(), body);
}

class NotePlacementTest : public NoteAreasTest {
 protected:
  void SetUp() override {
    NoteAreasTest::SetUp();
    layout().SetNotes(&notes);
    InsertParagraphs(100);
  }
  CLayoutArea* Column() { return layout().FindAreaOnPageByKind(0, CLayoutArea::kTextColumn, 0); }
  // The table lists notes 1 to 3 whatever texts a test inserts, so note 2 has note 1 before it in
  // every test here.
  testing::CountedNotes notes{3};
};

TEST_F(NotePlacementTest, ANoteThatFitsSitsAtTheBodysEndUnderTheSeparator) {
  NoteTexts({3, 2});
  LayOut(false);
  ASSERT_NE(layout().FormatDraftLine(0), nullptr);
  // The call names the note, the page and the anchor line; the fifth argument is the leave to
  // spill, off here. kNoteResized tells the caller that the body changed, so lines already on the
  // page may no longer fit.
  ASSERT_EQ(layout().PlaceNote(1, 0, 2, 0, 0, Column()), CALayoutManager::kNoteResized);
  EXPECT_EQ(layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0}), nullptr)
      << "the draft runs go while notes are placed";
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetFirstLine(), 0);
  EXPECT_EQ(note->GetLastLine(), 2) << "the note's three lines";
  const AreaRect r = note->GetRect();
  EXPECT_EQ(r.bottom, body.bottom);
  EXPECT_GT(r.bottom - r.top, 0);
  ASSERT_NE(Separator(), nullptr);
  EXPECT_EQ(Separator()->GetRect().bottom, r.top);
  EXPECT_EQ(Separator()->GetRect().top, r.top - kDepth);
  EXPECT_EQ(Body()->GetRect().bottom, r.top - kDepth) << "the body gives way";

  // The next note starts after it; the notes read from the separator down.
  ASSERT_EQ(layout().PlaceNote(2, 0, 3, 0, 0, Column()), CALayoutManager::kNoteResized);
  CLayoutArea* second = layout().FindNoteArea(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFirstLine(), 3);
  EXPECT_EQ(second->GetLastLine(), 4);
  EXPECT_EQ(second->GetRect().bottom, body.bottom);
  EXPECT_EQ(note->GetRect().bottom, second->GetRect().top) << "the first note above it";
  EXPECT_EQ(Separator()->GetRect().bottom, note->GetRect().top);
  EXPECT_EQ(Body()->GetRect().bottom, Separator()->GetRect().top);
  EXPECT_EQ(layout().PlaceNote(2, 0, 3, 0, 0, Column()), CALayoutManager::kNotePlaced) << "the same size again";
}

TEST_F(NotePlacementTest, AFirstLineThatDoesNotFitBelowTheAnchorIsRemovedOrHiddenOffThePage) {
  NoteTexts({3});
  LayOut(false);
  // Anchored on the page's last line: no room below it.
  const std::int32_t last = layout().GetLastLineOfPage(0);
  // The page must hold a few lines more than the note needs, so that the refusal below comes from
  // the anchor's place at the foot and not from a tiny page.
  ASSERT_GT(last, 3);
  EXPECT_EQ(layout().PlaceNote(1, 0, last, 0, 0, Column()), CALayoutManager::kNoteRemoved);
  EXPECT_EQ(layout().FindNoteArea(1), nullptr);
  EXPECT_EQ(Separator(), nullptr) << "the only note went";
  EXPECT_EQ(Body()->GetRect(), body);

  // With leave to spill the same note keeps an area, but as none of its lines fits below the
  // anchor the body gives up nothing for it.
  EXPECT_EQ(layout().PlaceNote(1, 0, last, 0, 1, Column()), CALayoutManager::kNotePlaced);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->IsHidden());
  EXPECT_LT(note->GetRect().right, 0) << "off the page";
  EXPECT_EQ(Body()->GetRect(), body);
}

TEST_F(NotePlacementTest, ALongNoteShowsWhatFitsWhenItMaySpill) {
  NoteTexts({200});
  LayOut(false);
  EXPECT_EQ(layout().PlaceNote(1, 0, 2, 0, 0, Column()), CALayoutManager::kNoteRemoved) << "no spill";
  EXPECT_EQ(layout().PlaceNote(1, 0, 2, 0, 1, Column()), CALayoutManager::kNotePlaced);
  CLayoutArea* note = layout().FindNoteArea(1);
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->IsHidden());
  // Bounds instead of an exact line, because how many lines fit depends on the page and the line
  // height.
  EXPECT_GT(note->GetLastLine(), 0);
  EXPECT_LT(note->GetLastLine(), 199) << "the rest goes on later";
  EXPECT_EQ(note->GetRect().bottom, body.bottom);
}

TEST_F(NotePlacementTest, ANoteWaitsForTheNoteBeforeIt) {
  NoteTexts({2, 2});
  LayOut(false);
  // Cleared first, so that the 1 read below was set by this call. The answer alone is not enough
  // for a caller: it is kNotePlaced although no area was made, and repeat tells that the note is
  // still to come.
  layout().Step().repeat = 0;
  EXPECT_EQ(layout().PlaceNote(2, 0, 2, 0, 0, Column()), CALayoutManager::kNotePlaced);
  EXPECT_EQ(layout().Step().repeat, 1) << "the step goes again";
  EXPECT_EQ(layout().FindNoteArea(2), nullptr);
}

TEST_F(NotePlacementTest, APreviousNoteOnALaterPageLeavesNoRoomWithoutSpill) {
  NoteTexts({2, 2});
  LayOut(false);
  ASSERT_EQ(layout().FormatToPageIndex(1), 1);
  // Note 1 stands on page 1.
  CLayoutArea* first = layout().GetPage(1)->areas->Append(MakeArea(CLayoutArea::kNote), nullptr);
  first->SetAreaRef(AreaRef{CLayoutArea::kNote, 1, 0, 0, 0});
  first->SetFirstLine(0);
  first->SetLastLine(1);
  // Notes keep their order across pages, so note 2 may not stand on page 0 while note 1 stands on
  // page 1. Without spill that is kNoteNoRoom; with it note 2 joins note 1 on page 1.
  EXPECT_EQ(layout().PlaceNote(2, 0, 2, 0, 0, Column()), CALayoutManager::kNoteNoRoom);
  EXPECT_NE(layout().PlaceNote(2, 0, 2, 0, 1, Column()), CALayoutManager::kNoteNoRoom) << "spilling, it goes there";
  EXPECT_EQ(layout().GetPageIndexOfArea(layout().FindNoteArea(2)), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
