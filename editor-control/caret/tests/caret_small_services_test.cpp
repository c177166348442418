#include <gtest/gtest.h>

#include <vector>

#include "editor-control/caret/even_division.h"
#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

TEST(EvenDivisionTest, PartsHaveTheBoundsOfTheirIndexAndNeighbours) {
  // Width 10 in steps of 3: three parts with bounds 0, 3, 6, 10.
  struct Case {
    std::int32_t x;
    // The last part takes the remainder, so x = 9 still has index 2 although 9 / 3 is 3. The
    // neighbours' bounds are not clipped the same way: previousStart stays 0 for the first part,
    // while nextEnd of the last part runs one step past the width, 10 + 3 = 13.
    std::int32_t start, end, previousStart, index, nextEnd;
  } cases[] = {
      {0, 0, 3, 0, 0, 6},   {2, 0, 3, 0, 0, 6},   {3, 3, 6, 0, 1, 10},
      {5, 3, 6, 0, 1, 10},  {6, 6, 10, 3, 2, 13}, {9, 6, 10, 3, 2, 13},
  };
  for (const Case& c : cases) {
    EvenDivision d;
    ASSERT_EQ(DivideEvenly(c.x, 10, 3, d), 1) << c.x;
    EXPECT_EQ(d.start, c.start) << c.x;
    EXPECT_EQ(d.end, c.end) << c.x;
    EXPECT_EQ(d.previousStart, c.previousStart) << c.x;
    EXPECT_EQ(d.index, c.index) << c.x;
    EXPECT_EQ(d.nextEnd, c.nextEnd) << c.x;
  }
  // The valid range of x is half open, from 0 up to but not including the width.
  EvenDivision d;
  EXPECT_EQ(DivideEvenly(10, 10, 3, d), 0) << "x at the width lies in no part";
  EXPECT_EQ(DivideEvenly(-1, 10, 3, d), 0);
  ASSERT_EQ(DivideEvenly(4, 5, 9, d), 1) << "a step wider than the width still makes one part";
  EXPECT_EQ(d.end, 5);
}

// Kind 0 asks for the step before the one holding x, kind 1 for that step itself and kind 2 for
// the one after it. With total 10 and step 3, x = 4 lies in 3..6, so the three answers start at 0,
// 3 and 6, and the last is 4 wide because it takes the remainder.
TEST(EvenDivisionTest, GridStepsBeforeAtAndAfterAPoint) {
  struct Case {
    std::int32_t x;
    int kind;
    std::int32_t split;
    int result;
    std::int32_t start, width;
  } cases[] = {
      {4, 1, -1, 1, 3, 3},    {4, 0, -1, 1, 0, 3},    {4, 2, -1, 1, 6, 4},
      {1, 0, -1, 0, 0, 0},    // nothing before the first step
      {12, 0, -1, 1, 3, 3},   // beyond the width: kind 0 takes the last step's previous one
      {12, 1, -1, 0, 0, 0},   {12, 2, -1, 0, 0, 0},
      {-3, 2, -1, 1, 3, 3},   // a negative x is the first step's for kind 2
      {-3, 1, -1, 0, 0, 0},   {-3, 0, -1, 0, 0, 0},
      // Split at 20 of 40 with steps of 5: 0..15 in three steps, 15..20 whole, 20..40 in four.
      {16, 1, 20, 1, 15, 5},  {14, 2, 20, 1, 15, 5},  {21, 0, 20, 1, 15, 5},
      {22, 1, 20, 1, 20, 5},  {3, 0, 20, 0, 0, 0},    {39, 2, 20, 1, 40, 5},
  };
  for (const Case& c : cases) {
    std::int32_t start = 0;
    std::int32_t width = 0;
    // The table has no column for the total: a negative split means no split and selects 10 in
    // steps of 3, any other value selects 40 in steps of 5. In the split rows kind 2 may answer a
    // step starting at the total itself, as x = 39 gives 40.
    const std::int32_t total = c.split < 0 ? 10 : 40;
    const std::int32_t step = c.split < 0 ? 3 : 5;
    ASSERT_EQ(CEditCaret::FindGridStep(c.x, total, step, c.kind, start, width, c.split), c.result)
        << c.x << " kind " << c.kind;
    // A result of 0 means that no such step exists, so start and width are not compared.
    if (c.result == 0) continue;
    EXPECT_EQ(start, c.start) << c.x << " kind " << c.kind;
    EXPECT_EQ(width, c.width) << c.x << " kind " << c.kind;
  }
}

TEST_F(CaretFixture, QuietPlacementsLeaveTheMarkAloneOnlyWhileTheyRun) {
  ASSERT_EQ(caret->SetLocation(1, 2, 0), 1);
  EXPECT_EQ(caret->SetLocationQuiet(3, 4), 1);
  EXPECT_EQ(caret->GetLine(), 4);
  EXPECT_EQ(caret->GetColumn(), 3);
  // The quiet bit must be gone once the call returns; left set, it would also silence later
  // ordinary placements.
  EXPECT_EQ(caret->StateWord() & CEditCaret::kQuietPlacement, 0u);
  EXPECT_EQ(caret->UpdateCaretPositionQuiet(), 1);
  EXPECT_EQ(caret->GetLine(), 4);
  EXPECT_EQ(caret->GetColumn(), 3);
  EXPECT_EQ(caret->StateWord() & CEditCaret::kQuietPlacement, 0u);
}

TEST_F(CaretFixture, UpdatingThePositionPlacesTheCaretAgainWhereItStands) {
  caret->SetCaretModeForTests(1);  // a mode that shows the mark
  ASSERT_EQ(caret->SetLocation(2, 7, 0), 1);
  host.focus = true;
  // A stored page the line does not lie on, with the column pending.
  CEditLocation away = caret->GetLocation();
  away.page = 4;
  caret->SetLocationForTests(away);
  caret->HideCaret();
  ASSERT_FALSE(host.caretShown);
  EXPECT_EQ(caret->UpdateCaretPosition(), 1);
  EXPECT_EQ(caret->GetLine(), 7);
  EXPECT_EQ(caret->GetColumn(), 2);
  EXPECT_EQ(caret->GetLocation().page, 1) << "five lines a page";
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPendingColumn, 0u);
  EXPECT_TRUE(host.caretShown) << "hidden for the placement and shown again";
  // A part that went with a change: the caret goes to its page's first line of the main text.
  away = caret->GetLocation();
  away.part = CEditLocation::kNoPart;
  caret->SetLocationForTests(away);
  caret->MarkStale();
  EXPECT_EQ(caret->UpdateCaretPosition(), 1);
  EXPECT_EQ(caret->GetPartNumber(), 0);
  EXPECT_EQ(caret->GetLine(), 5);
  EXPECT_EQ(caret->GetColumn(), 0);
}

// The caret's place counts as set when any of part, position, line, column,
// half cell and offset is not 0; its page alone does not.
TEST_F(CaretFixture, TheLocationIsSetByAnyPlaceValueButNotByThePageAlone) {
  const struct {
    const char* name;
    std::uint32_t part;
    std::int32_t page, position, line, column, halfCell, offset;
    bool set;
  } cases[] = {
      {"the main text's start", 0, 0, 0, 0, 0, 0, 0, false},
      {"the start on a later page", 0, 3, 0, 0, 0, 0, 0, false},
      {"the footnote text", 1, 0, 0, 0, 0, 0, 0, true},
      {"a position", 0, 0, 4, 0, 0, 0, 0, true},
      {"a line", 0, 0, 0, 2, 0, 0, 0, true},
      {"a column", 0, 0, 0, 0, 1, 0, 0, true},
      {"a half cell", 0, 0, 0, 0, 0, 1, 0, true},
      {"an offset alone", 0, 0, 0, 0, 0, 0, 1, true},
  };
  for (const auto& c : cases) {
    CEditLocation at;
    at.part = c.part;
    at.page = c.page;
    at.position = c.position;
    at.line = c.line;
    at.column = c.column;
    at.halfCell = c.halfCell;
    at.columnOffset = c.offset;
    // The location is written directly, because a normal placement could adjust the values and the
    // row would no longer test one field alone.
    caret->SetLocationForTests(at);
    EXPECT_EQ(caret->IsLocationSet(), c.set) << c.name;
  }
}

TEST_F(CaretFixture, TheStateRefreshReadsTheCaretsAreaAndPageAgain) {
  ASSERT_EQ(caret->SetLocation(0, 12, 0), 1);
  CEditLocation away = caret->GetLocation();
  away.page = 0;
  caret->SetLocationForTests(away);
  caret->RefreshState();
  EXPECT_EQ(caret->GetLocation().page, 2);
  EXPECT_EQ(caret->GetLine(), 12);
  EXPECT_TRUE(caret->IsInMainText());
  EXPECT_EQ(caret->CaretAreaKind(), caret->GetArea().kind);
  EXPECT_NE(caret->CaretAreaKind(), AreaRef::kNone);
}

TEST_F(CaretFixture, TheCaretLineIsRuledWhenItHoldsRuledLineCells) {
  ASSERT_EQ(caret->SetLocation(0, 3, 0), 1);
  EXPECT_FALSE(caret->IsCaretLineRuled());
  // The caret does not move between the checks, so the answer has to come from the flow's line as
  // it is at each call.
  flow->GetLine(4)->keisenCells.emplace_back();
  EXPECT_FALSE(caret->IsCaretLineRuled()) << "another line";
  flow->GetLine(3)->keisenCells.emplace_back();
  EXPECT_TRUE(caret->IsCaretLineRuled());
}

TEST_F(CaretFixture, TheInputPhaseKeepsItsModeAndFlagAndBringsTheCaretIntoView) {
  ASSERT_EQ(caret->SetLocation(0, 7, 0), 1);
  const std::uint32_t before = caret->StateWord();
  caret->SetInputPhase(3, true);
  EXPECT_EQ((caret->StateWord() & CEditCaret::kPlacementModeBits) >> 22, 3u);
  EXPECT_NE(caret->StateWord() & CEditCaret::kInputPhaseFlag, 0u);
  EXPECT_NE(caret->StateWord() & CEditCaret::kFlagRefreshPage, 0u);
  const PageRect box = caret->LastScrollBox();
  const PagePoint point = caret->CaretPagePoint();
  EXPECT_TRUE(box.Contains(point));
  // Going from 3 to 1 shows that the old mode is cleared before the new one is stored: merely
  // adding the bits would leave 3 | 1 = 3.
  caret->SetInputPhase(1, false);
  EXPECT_EQ((caret->StateWord() & CEditCaret::kPlacementModeBits) >> 22, 1u);
  EXPECT_EQ(caret->StateWord() & CEditCaret::kInputPhaseFlag, 0u);
  // Without a view nothing changes.
  caret->SetView(nullptr);
  const std::uint32_t now = caret->StateWord();
  caret->SetInputPhase(2, true);
  EXPECT_EQ(caret->StateWord(), now);
  EXPECT_NE(now, before);
}

TEST_F(CaretFixture, AnAttributeChangeOfTheCaretsPartAsksForANewPosition) {
  ASSERT_EQ(caret->SetLocation(1, 2, 0), 1);
  ASSERT_GE(caret->GetPositionOfLocation(), 0);
  caret->FlagPositionChange(static_cast<std::uint16_t>(caret->GetPartNumber() + 1));
  // This also shows that the bit is clear beforehand, so the last check cannot pass on a leftover.
  EXPECT_EQ(caret->PlacementFlags() & CEditCaret::kPositionPending, 0u) << "another part";
  CEditText text(engine);
  ASSERT_EQ(text.SelectPart(caret->GetPartNumber()), 1);
  // The text object is bound to the same engine as the caret, and its selected part is what gets
  // compared with the caret's part.
  text.FlagCaretAfterAttributeChange();
  EXPECT_NE(caret->PlacementFlags() & CEditCaret::kPositionPending, 0u);
}

TEST_F(CaretFixture, TextReachesAnXWhenTheLastColumnEndsAtOrBeyondIt) {
  // Each line holds five full-width characters of 370.
  const LayoutCell* last = nullptr;
  CEditText text(engine);
  ASSERT_EQ(text.SelectPart(caret->GetPartNumber()), 1);
  const std::int32_t column = text.Lines().LastColumnOfLine(3, false);
  ASSERT_GE(column, 0);
  last = text.Lines().GetCell(column, 3);
  ASSERT_NE(last, nullptr);
  // The last unit the cell covers, hence the - 1. A cell at x = 1480 and 370 wide ends at 1849:
  // 1849 is reached, 1850 is not.
  const std::int32_t end = last->x + last->width - 1;
  EXPECT_EQ(caret->IsTextReachingX(3, end), 1);
  EXPECT_EQ(caret->IsTextReachingX(3, end + 1), 0);
  EXPECT_EQ(caret->IsTextReachingX(3, 0), 1);
  EXPECT_EQ(caret->IsTextReachingX(900, 0), 0) << "no such line";
}

}  // namespace
}  // namespace mavo::ovmavo
