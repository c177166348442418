#include <gtest/gtest.h>

#include <algorithm>

#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

TEST_F(CaretFixture, ColumnStepsWalkTheLineAndCrossPagesWithinTheirBlock) {
  ASSERT_EQ(caret->SetMode(1), 1);
  // Line 0 opens the text: nothing before it.
  ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
  EXPECT_EQ(caret->StepLeft(), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->StepRight(), 1);
  EXPECT_EQ(caret->GetColumn(), 1);
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetColumn(), 0);
  // From the start of line 1 back to the end of line 0, before its line feed;
  // from there right goes to column 0 of the next line.
  ASSERT_EQ(caret->SetLocation(0, 1, 0), 1);
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->GetColumn(), 5);
  EXPECT_EQ(caret->MoveEndOfLine(), 0);
  EXPECT_EQ(caret->StepRight(), 1);
  EXPECT_EQ(caret->GetLine(), 1);
  EXPECT_EQ(caret->GetColumn(), 0);
  // A page break does not end the block: line 4 ends page 0, line 5 opens page 1.
  ASSERT_EQ(caret->SetLocation(0, 4, 0), 1);
  ASSERT_EQ(caret->MoveEndOfLine(), 1);
  ASSERT_EQ(caret->GetLocation().page, 0);
  EXPECT_EQ(caret->StepRight(), 1);
  EXPECT_EQ(caret->GetLine(), 5);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->GetLocation().page, 1);
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetLine(), 4);
  EXPECT_EQ(caret->GetColumn(), 5);
  EXPECT_EQ(caret->GetLocation().page, 0);
}

TEST_F(CaretFixture, ColumnStepsStopWhereTheColumnCountChanges) {
  ASSERT_EQ(caret->SetMode(1), 1);
  // Lines 5 on stand in two columns: another block.
  for (std::int32_t line = 5; line < 30; ++line) host.columnCounts[line] = 2;
  ASSERT_EQ(caret->SetLocation(0, 4, 0), 1);
  ASSERT_EQ(caret->MoveEndOfLine(), 1);
  EXPECT_EQ(caret->StepRight(), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetLine(), 4);
  ASSERT_EQ(caret->SetLocation(0, 5, 0), 1);
  EXPECT_EQ(caret->StepLeft(), 0);
  EXPECT_EQ(caret->GetLine(), 5);
  // Within the two-column block the steps cross pages again.
  ASSERT_EQ(caret->SetLocation(0, 10, 0), 1);
  EXPECT_EQ(caret->StepLeft(), 1);
  EXPECT_EQ(caret->GetLine(), 9);
}

// Lines laid out at another character pitch, or spanning another part of
// the grid, open a block of their own: the column steps stop there, page
// break or none, and go on within the new block.
TEST_F(CaretFixture, ColumnStepsStopWhereThePitchOrTheLineStyleChanges) {
  const struct {
    const char* what;
    void (*change)(CLayoutLine&);
  } cases[] = {
      {"another pitch", [](CLayoutLine& l) { l.columnWidth *= 2; }},
      {"another span of the grid", [](CLayoutLine& l) { l.SetIntervalSpan(3 * l.columnWidth); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DropEngine();
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += u"あいうえお\n";
    ASSERT_NO_FATAL_FAILURE(Build(text));
    caret = engine->GetCaret();
    caret->SetView(&view);
    ASSERT_EQ(caret->SetMode(1), 1);
    for (std::int32_t line = 7; line < 30; ++line) c.change(*flow->GetLine(line));
    ASSERT_TRUE(flow->GetCharPitchX2(7) != flow->GetCharPitchX2(6) ||
                flow->GetLineStyleValue(7) != flow->GetLineStyleValue(6));
    // Lines 5 and 6 on page 1 are one block across the page break from line 4.
    ASSERT_EQ(caret->SetLocation(0, 5, 0), 1);
    EXPECT_EQ(caret->StepLeft(), 1);
    EXPECT_EQ(caret->GetLine(), 4);
    ASSERT_EQ(caret->SetLocation(0, 6, 0), 1);
    ASSERT_EQ(caret->MoveEndOfLine(), 1);
    EXPECT_EQ(caret->StepRight(), 0);
    EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
    EXPECT_EQ(caret->GetLine(), 6);
    ASSERT_EQ(caret->SetLocation(0, 7, 0), 1);
    EXPECT_EQ(caret->StepLeft(), 0);
    EXPECT_EQ(caret->GetLine(), 7);
    ASSERT_EQ(caret->SetLocation(0, 8, 0), 1);
    EXPECT_EQ(caret->StepLeft(), 1);
    EXPECT_EQ(caret->GetLine(), 7);
  }
}

// On a grid that widens each character by a third the line holds a quarter
// fewer columns: a caret past the line's end steps on to the grid's last
// column, not to where the characters unwidened would end.
TEST_F(CaretFixture, StepsPastTheLineEndStopAtTheGridsLastColumn) {
  ASSERT_EQ(caret->SetMode(1), 1);
  const std::int32_t unwidened = flow->GetLineStyleValue(2);
  ASSERT_GE(unwidened, 8);
  for (std::int32_t line = 0; line <= flow->GetLastLineIndex(); ++line) {
    CLayoutLine* l = flow->GetLine(line);
    l->ratioChar = 3 * l->columnWidth;
    l->ratioSpace = l->columnWidth;
  }
  const std::int32_t columns = flow->GetLineStyleValue(2);
  EXPECT_NEAR(columns, unwidened * 3 / 4, 1);
  // Past the five characters of the line.
  ASSERT_EQ(caret->SetLocation(6, 2, 0), 1);
  std::int32_t farthest = caret->GetColumn();
  for (int step = 0; step < 2 * unwidened && caret->GetLine() == 2; ++step) {
    farthest = std::max(farthest, caret->GetColumn());
    if (caret->StepRight() != 1) break;
  }
  EXPECT_EQ(caret->GetLine(), 3) << "on to the next line";
  EXPECT_LE(farthest, columns);
  EXPECT_GE(farthest, columns - 1);
}

TEST_F(CaretFixture, LineAndParagraphWorkersRefuseWhereTheyCannotGo) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(2, 7, 0), 1);
  EXPECT_EQ(caret->RunWorker(10, 0), 1);
  const std::int32_t end = caret->GetColumn();
  EXPECT_GE(end, 5);
  EXPECT_EQ(caret->RunWorker(10, 0), 0);  // already there
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->RunWorker(14, 0), 1);
  EXPECT_EQ(caret->GetColumn(), 0);
  EXPECT_EQ(caret->RunWorker(18, 0), 1);
  EXPECT_EQ(caret->GetLine(), 8);
  EXPECT_EQ(caret->RunWorker(21, 0), 1);
  EXPECT_EQ(caret->GetLine(), 9);
  EXPECT_EQ(caret->RunWorker(22, 0), 1);
  EXPECT_EQ(caret->GetLine(), 8);
  // Top and bottom of the page: page 1 shows lines 5-9.
  EXPECT_EQ(caret->RunWorker(27, 0), 1);
  EXPECT_EQ(caret->GetLine(), 5);
  EXPECT_EQ(caret->RunWorker(27, 0), 0);
  EXPECT_EQ(caret->RunWorker(28, 0), 1);
  EXPECT_EQ(caret->GetLine(), 9);
  ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
  EXPECT_EQ(caret->RunWorker(22, 0), 0);
  EXPECT_EQ(caret->RunWorker(99, 0), -1);
}

TEST_F(CaretFixture, LetterMovesFindTheNextColumnWithALetter) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(1, 3, 0), 1);
  EXPECT_EQ(caret->NextLetter(false), 1);
  EXPECT_EQ(caret->GetColumn(), 2);
  EXPECT_EQ(caret->PrevLetter(false), 1);
  EXPECT_EQ(caret->GetColumn(), 1);
  ASSERT_EQ(caret->SetLocation(0, 3, 0), 1);
  EXPECT_EQ(caret->PrevLetter(false), 1);
  EXPECT_EQ(caret->GetLine(), 2);
}

TEST_F(CaretFixture, JumpToAPageWithoutTextLandsOnTheNextPageWithText) {
  ASSERT_EQ(caret->SetMode(1), 1);
  host.linesPerPage = 5;
  ASSERT_EQ(caret->SetLocation(1, 2, 0), 1);
  // Page 2 keeps the caret's offset on its page: line 2 of page 0 becomes line 12.
  EXPECT_EQ(caret->Jump(2, -1, -1, {}), 1);
  EXPECT_EQ(caret->GetLine(), 12);
  ASSERT_NE(caret->JumpBack(), nullptr);
  EXPECT_EQ(caret->JumpBack()->location.line, 2);
  // Page 3 shows no text: the jump lands on page 4.
  host.pagesWithoutLines = {3};
  EXPECT_EQ(caret->Jump(3, -1, -1, {}), 1);
  EXPECT_EQ(caret->GetLine(), 22);
  // Past the text the last page with text (the end line's page 6) takes it.
  EXPECT_EQ(caret->Jump(40, 0, 0, {}), 1);
  EXPECT_EQ(caret->GetLine(), 30);
  // The previous-page move from page 6.
  EXPECT_EQ(caret->RunWorker(20, 0), 1);
  EXPECT_EQ(caret->GetLine(), 25);
}

TEST_F(CaretFixture, ColumnMovesWithNowhereToGoGiveStatus102) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(0, 6, 0), 1);
  EXPECT_EQ(caret->LeftColumns(), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoFurther);
  EXPECT_EQ(caret->RightColumns(), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusNoFurther);
  EXPECT_EQ(caret->GetLine(), 6);
}

TEST_F(CaretFixture, JumpTextToAHiddenHeaderAsksTheHostOnce) {
  ASSERT_EQ(caret->SetMode(1), 1);
  ASSERT_EQ(caret->SetLocation(2, 1, 0), 1);
  view.answer = 2;
  EXPECT_EQ(caret->JumpText(10, 2), 0);
  EXPECT_EQ(view.inquiries, 1);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(caret->GetLine(), 1);
  EXPECT_EQ(caret->GetColumn(), 2);
  view.answer = 5;
  EXPECT_EQ(caret->JumpText(10, 2), 1);
  EXPECT_EQ(view.inquiries, 2);
  EXPECT_EQ(view.shownDecorations.count(10), 1u);
  EXPECT_EQ(caret->GetLine(), 10);
  EXPECT_EQ(caret->JumpBack()->location.line, 1);
  // Shown now: no further question.
  EXPECT_EQ(caret->JumpText(10, 3), 1);
  EXPECT_EQ(view.inquiries, 2);
  // The main text of a page: its first line; an unknown kind beeps.
  EXPECT_EQ(caret->JumpText(1, 4), 1);
  EXPECT_EQ(caret->GetLine(), 20);
  const int beeps = host.beeps;
  EXPECT_EQ(caret->JumpText(7, 4), 0);
  EXPECT_EQ(host.beeps, beeps + 1);
  // The draft screen has no decorations.
  host.screenType = EditEngineHost::kDraftScreen;
  engine->RefreshScreenFlags();
  EXPECT_EQ(caret->JumpText(11, 4), 0);
  EXPECT_EQ(caret->GetStatus(), CEditCaret::kStatusRefused);
}

TEST_F(CaretFixture, APaneWindowTakesTheCaretBackWhereItLastStoodThere) {
  ASSERT_EQ(caret->SetMode(1), 1);
  const platform::HWND a{11}, b{12}, hidden{13};
  view.shownPanes = {11, 12};
  view.activePane = a;
  ASSERT_EQ(caret->SetLocation(3, 7, 0), 1);
  // Hidden windows and the caret's own take nothing.
  EXPECT_EQ(caret->JumpToPane(hidden), 0);
  EXPECT_EQ(caret->JumpToPane(a), 0);
  EXPECT_EQ(caret->PaneRecordCount(), 0u);
  EXPECT_EQ(view.activePane, a);

  const int redisplays = caret->Redisplays();
  EXPECT_EQ(caret->JumpToPane(b), 1);
  EXPECT_EQ(view.activePane, b);
  EXPECT_EQ(caret->Window(), b);
  EXPECT_EQ(caret->Redisplays(), redisplays + 1) << "no place known in b: the caret stays and is shown again";
  EXPECT_EQ(caret->GetLine(), 7);
  CaretPaneRecordValue left;
  ASSERT_TRUE(caret->LoadPaneRecord(a, kRecordTextColumn, left));
  EXPECT_EQ(left.line, 7);
  EXPECT_EQ(left.column, 3);
  EXPECT_EQ(left.extra, 0) << "the main text";

  ASSERT_EQ(caret->SetLocation(1, 22, 0), 1);
  EXPECT_EQ(caret->JumpToPane(a), 1);
  EXPECT_EQ(caret->GetLine(), 7);
  EXPECT_EQ(caret->GetColumn(), 3);
  EXPECT_EQ(caret->JumpToPane(b), 1);
  EXPECT_EQ(caret->GetLine(), 22);
  EXPECT_EQ(caret->GetColumn(), 1);
  EXPECT_EQ(caret->PaneRecordCount(), 2u);
}

TEST_F(CaretFixture, DecorationSubKindsPairIntoTheFourJumpKinds) {
  const int expected[] = {0, 10, 10, 13, 13, 11, 11, 12, 12, 0};
  for (int sub = 0; sub <= 9; ++sub) EXPECT_EQ(CEditCaret::DecorationKindOfSubKind(sub), expected[sub]) << sub;
}

}  // namespace
}  // namespace mavo::ovmavo
