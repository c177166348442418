/*
 * Checks how the layout manager places the draft flow's text in a chain of areas on page 0, called
 * runs. FormatDraftLine lays text out up to a given line and returns the run holding it, while
 * StartNextDraftArea opens the following run by hand. Runs differ in the id1 of their AreaRef,
 * which the tests use to look them up.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"

// The draft flow's runs on page 0, off the page.
namespace mavo::ovmavo {
namespace {

// Reports an empty set of notes, with -1 as the answer wherever an id is asked for.
class NoNotes : public LayoutNotes {
 public:
  std::int32_t NoteCount() const override { return 0; }
  std::int32_t FirstNoteId() const override { return -1; }
  std::int32_t LastNoteId() const override { return -1; }
  std::int32_t NextNoteId(std::int32_t) const override { return -1; }
  std::int32_t PrevNoteId(std::int32_t) const override { return -1; }
};

// The base SetUp runs first, then the layout is given the empty note set, so each test starts
// without notes.
class DraftAreasTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    layout().SetNotes(&notes);
  }
  NoNotes notes;
};

TEST_F(DraftAreasTest, WithoutNotesLineZeroIsRunZeroLiftedOffPageZero) {
  CLayoutArea* run = layout().FormatDraftLine(0);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Kind(), CLayoutArea::kDraft);
  EXPECT_EQ(run->GetAreaRef(), (AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0}));
  EXPECT_EQ(run->GetFirstLine(), 0);
  EXPECT_EQ(run->GetFlow(), layout().GetDraftFlow());
  EXPECT_EQ(run->GetStyleRef().kind, TextId::kFootnote);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  // Both vertical edges move up by the same 1000000, so the run keeps the body's width and height
  // while lying far off the page.
  EXPECT_EQ(run->GetRect(), (AreaRect{body.left, body.top - 1000000, body.right, body.bottom - 1000000}));
  EXPECT_FALSE(run->IsShown()) << "draft areas are never shown";
  EXPECT_TRUE(run->Continues());
  EXPECT_EQ(layout().GetPage(0)->areas->Back(), run) << "after the page's own areas";
  EXPECT_EQ(layout().FormatDraftLine(0), run) << "taken again, not made twice";
  EXPECT_EQ(layout().FormatDraftLine(-1), nullptr);
}

TEST_F(DraftAreasTest, TheNextRunLiesTwoToTheRightWithTheSameWidth) {
  CLayoutArea* run0 = layout().FormatDraftLine(0);
  ASSERT_NE(run0, nullptr);
  layout().StartNextDraftArea(7, run0->GetAreaRef(), run0->GetRect());
  CLayoutArea* run1 = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 1, 0, 0});
  ASSERT_NE(run1, nullptr);
  const AreaRect r0 = run0->GetRect();
  // The width is carried over: a run from 100 to 500 is followed by one from 502 to 902.
  EXPECT_EQ(run1->GetRect(), (AreaRect{r0.right + 2, r0.top, r0.right + 2 + (r0.right - r0.left), r0.bottom}));
  EXPECT_EQ(run1->GetFirstLine(), 7);
  EXPECT_EQ(run1->GetLastLine(), 7);
  EXPECT_FALSE(run1->IsShown());
  // The limit is one past the line the run was started with, 7 + 1.
  EXPECT_EQ(layout().GetNoteLineLimit(), 8);
  // Asked again, the run is re-used and only starts elsewhere.
  layout().StartNextDraftArea(9, run0->GetAreaRef(), run0->GetRect());
  EXPECT_EQ(layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 1, 0, 0}), run1);
  EXPECT_EQ(run1->GetFirstLine(), 9);
  // A copy is passed because the call advances the reference even when it finds nothing: id1 goes
  // from 1 to 2 beside the null result.
  AreaRef ref = run1->GetAreaRef();
  EXPECT_EQ(layout().GetNextDraftArea(ref), nullptr) << "no run 2";
  EXPECT_EQ(ref.id1, 2);
}

TEST_F(DraftAreasTest, NoteTextRunsOnFromRunToRunUntilTheLineAsked) {
  ASSERT_TRUE(InsertNoteLines(120));
  CLayoutArea* run = layout().FormatDraftLine(100);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Kind(), CLayoutArea::kDraft);
  EXPECT_LE(run->GetFirstLine(), 100);
  EXPECT_GE(run->GetLastLine(), 100);
  EXPECT_GT(run->GetAreaRef().id1, 0) << "one run does not hold 100 lines";
  // The runs follow each other line for line and side by side.
  CLayoutArea* run0 = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0});
  CLayoutArea* run1 = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 1, 0, 0});
  ASSERT_NE(run0, nullptr);
  ASSERT_NE(run1, nullptr);
  EXPECT_EQ(run0->GetFirstLine(), 0);
  // The second run takes up right after the first one's last line, so no line is skipped or shown
  // twice.
  EXPECT_EQ(run1->GetFirstLine(), run0->GetLastLine() + 1);
  EXPECT_EQ(run1->GetRect().left, run0->GetRect().right + 2);
  // Looking the line up through the flow must lead to the same run that formatting returned.
  EXPECT_EQ(layout().FindAreaOfLine(layout().GetDraftFlow(), 100), run);
}

}  // namespace
}  // namespace mavo::ovmavo
