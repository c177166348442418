/*
 * Checks the composer's line records, the work line box, a line's feed and reset, and the
 * punctuation space of single cells, with no document behind them. Composers are built from two
 * null pointers and used once Init has answered 1; lines, boxes and cells are filled by hand. The
 * shift tests set the records' starts, shift them through the composer and read them back with
 * GetLine, where the order of reading matters because a shift reaches later records on demand.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"

namespace mavo::ovmavo {
namespace {

TEST(LineRecordsTest, FreshComposerHoldsLineZeroAndTheEndRecord) {
  CLineComposer composer(nullptr, nullptr);
  ASSERT_EQ(composer.Init(0), 1);
  EXPECT_EQ(composer.GetLineCount(), 2);
  EXPECT_EQ(composer.GetLastLineIndex(), 1);
  ASSERT_NE(composer.GetLine(0), nullptr);
  EXPECT_EQ(composer.GetLine(0)->StartPosition(), 0);
  EXPECT_EQ(composer.GetLine(1)->StartPosition(), 1);
  EXPECT_EQ(composer.GetLine(2), nullptr);
  EXPECT_EQ(composer.GetLine(-1), nullptr);
  EXPECT_EQ(composer.GetLine(0)->GetSegment(-1), nullptr);
  EXPECT_EQ(composer.GetLine(0)->GetSegment(1), nullptr);
  CLineBox* box = composer.GetLineBox();
  // CellCount() is the first index without a cell, and a new composer's box already has at least
  // one, so count - 1 can be read.
  EXPECT_EQ(box->GetCell(box->CellCount()), nullptr);
  EXPECT_NE(box->GetCell(box->CellCount() - 1), nullptr);
}

// Lines 0..11 starting every 10 units; a delete of 3 units inside line 4
// reaches the later lines only when they are asked for.
TEST(LineRecordsTest, DeleteShiftsLaterLinesLazilyAndCarriesTheRest) {
  CLineComposer composer(nullptr, nullptr);
  ASSERT_EQ(composer.Init(0), 1);
  while (composer.GetLineCount() < 12) ASSERT_TRUE(composer.AppendLine());
  for (std::int32_t i = 0; i < 12; ++i) composer.GetLine(i)->SetStartPosition(10 * i);

  composer.ShiftPositions(4, 45, -3);
  CLayoutLine* nine = composer.GetLine(9);
  EXPECT_EQ(nine->StartPosition(), 87);
  for (std::int32_t i = 5; i <= 8; ++i) EXPECT_EQ(composer.GetLine(i)->StartPosition(), 10 * i - 3) << i;
  EXPECT_EQ(composer.GetLine(4)->StartPosition(), 40) << "the changed line starts before the change";
  // Asked again: the shift is not applied twice; the rest was carried on.
  EXPECT_EQ(composer.GetLine(9)->StartPosition(), 87);
  EXPECT_EQ(composer.GetLine(10)->StartPosition(), 97);
  EXPECT_EQ(composer.GetLine(11)->StartPosition(), 107);
  EXPECT_EQ(composer.GetLine(7)->StartPosition(), 67);
}

TEST(LineRecordsTest, InsertingAndRemovingRecordsKeepsPendingShifts) {
  CLineComposer composer(nullptr, nullptr);
  ASSERT_EQ(composer.Init(0), 1);
  while (composer.GetLineCount() < 6) ASSERT_TRUE(composer.AppendLine());
  for (std::int32_t i = 0; i < 6; ++i) composer.GetLine(i)->SetStartPosition(10 * i);
  composer.ShiftPositions(1, 15, 2);
  ASSERT_TRUE(composer.InsertLineAt(2));
  EXPECT_EQ(composer.GetLine(2)->state, CLayoutLine::kToCompose);
  EXPECT_EQ(composer.GetLine(3)->StartPosition(), 22);
  EXPECT_EQ(composer.GetLine(6)->StartPosition(), 52);
  composer.RemoveLines(2, 3);
  EXPECT_EQ(composer.GetLineCount(), 5);
  EXPECT_EQ(composer.GetLine(2)->StartPosition(), 32);
  EXPECT_EQ(composer.GetLine(4)->StartPosition(), 52);
}

TEST(LineRecordsTest, WorkLineGrowsByItsStepUpTo514Cells) {
  const struct {
    int mode;
    std::int32_t first;
    std::int32_t step;
  } cases[] = {{1, 128, 128}, {2, 16, 16}, {0, 256, 256}};
  for (const auto& c : cases) {
    CLineBox box(c.mode);
    EXPECT_EQ(box.Capacity(), c.first) << c.mode;
    std::int32_t expected = c.first;
    while (expected < CLineBox::kMaxCapacity) {
      ASSERT_TRUE(box.Grow()) << c.mode;
      // The last step is cut at the limit: mode 0 goes 256, 512, 514 and mode 1 goes 128, 256,
      // 384, 512, 514. From there Grow answers false and the capacity stays.
      expected = std::min(expected + c.step, CLineBox::kMaxCapacity);
      EXPECT_EQ(box.Capacity(), expected) << c.mode;
    }
    EXPECT_FALSE(box.Grow()) << c.mode;
    EXPECT_EQ(box.Capacity(), 514);
  }
  // A writer grows the box three cells before its end.
  CLineBox box(2);
  // With 16 cells the limit is 16 - 3 = 13: a request for 12 fits as it is, one for 13 adds a step
  // of 16.
  EXPECT_TRUE(box.Reserve(12));
  EXPECT_EQ(box.Capacity(), 16);
  EXPECT_TRUE(box.Reserve(13));
  EXPECT_EQ(box.Capacity(), 32);
}

TEST(LineRecordsTest, FindCellOfPositionStopsOncePassed) {
  CLineBox box(2);
  const std::int32_t positions[] = {3, 4, 6, 9};
  for (int i = 0; i < 4; ++i) box.GetCell(i)->position = positions[i];
  box.SetCellCount(4);
  EXPECT_EQ(box.FindCellOfPosition(0, 6), 2);
  EXPECT_EQ(box.FindCellOfPosition(0, 5), -1);
  // The search goes forward from the given cell: cell 3 is at 9, already past 6, so the 6 in cell
  // 2 is not found.
  EXPECT_EQ(box.FindCellOfPosition(3, 6), -1);
  EXPECT_EQ(box.FindCellOfPosition(0, 9), 3);
}

// The line feed by spacing mode for a line of character size 370 and gap
// 130 (s = 500), height 400, top 1000, space before 20 and after 30.
TEST(LineRecordsTest, LineFeedFollowsTheSpacingMode) {
  // Modes 0 to 6 add a share of s and take off the character size: all, none, 1/2, 1/3, 1/4, 2/3
  // and 3/4, cut to whole units (500 / 3 = 166). Mode 7 does neither, mode 8 puts its value in
  // place of the height, and mode 9 scales s by its value, 1500 giving 750.
  const struct {
    std::uint16_t mode;
    std::int32_t value;
    std::int32_t feed;
  } cases[] = {
      {0, 0, 1000 + 20 + 400 + 30 + 500 - 370},  {1, 0, 1000 + 20 + 400 + 30 - 370},
      {2, 0, 1000 + 20 + 400 + 30 + 250 - 370},  {3, 0, 1000 + 20 + 400 + 30 + 166 - 370},
      {4, 0, 1000 + 20 + 400 + 30 + 125 - 370},  {5, 0, 1000 + 20 + 400 + 30 + 333 - 370},
      {6, 0, 1000 + 20 + 400 + 30 + 375 - 370},  {7, 0, 1000 + 20 + 400 + 30},
      {8, 700, 1000 + 20 + 30 + 700},            {9, 1500, 1000 + 20 + 400 + 30 + 750 - 370},
  };
  for (const auto& c : cases) {
    CLayoutLine line;
    line.top = 1000;
    line.height = 400;
    line.charSize = 370;
    line.gap = 130;
    line.SetSpaceBefore(20);
    line.SetSpaceAfter(30);
    line.SetSpacingMode(c.mode);
    line.SetSpacingValue(c.value);
    EXPECT_EQ(line.GetLineFeed(), c.feed) << "mode " << c.mode;
    EXPECT_EQ(line.GetLineSpan(), c.feed - 1000) << "mode " << c.mode;
  }
}

TEST(LineRecordsTest, CommentAndPageControlLinesTakeNoHeight) {
  for (std::uint32_t flag : {CLayoutLine::kComment, CLayoutLine::kPageControl}) {
    CLayoutLine line;
    line.top = 800;
    line.height = 370;
    line.charSize = 370;
    line.gap = 222;
    line.flags = flag;
    EXPECT_EQ(line.GetLineFeed(), 800);
  }
}

TEST(LineRecordsTest, HiddenLineDoesNotAdvanceTheDraftPosition) {
  CLayoutLine line;
  line.draftPosition = 300;
  line.draftHeight = 370;
  EXPECT_EQ(line.GetNextDraftPosition(), 300 + 370 + 50);
  line.flags |= CLayoutLine::kDraftHidden;
  EXPECT_EQ(line.GetNextDraftPosition(), 300);
}

TEST(LineRecordsTest, ResetKeepsOnlyThePlacementFlags) {
  CLayoutLine line;
  // All bits start set, so the comparison after Reset also catches a flag that was left on by
  // mistake.
  line.flags = 0xFFFFFFFF;
  line.endPosition = 40;
  line.height = 500;
  line.SetSpaceBefore(120);
  line.SetSpaceAfter(80);
  line.SetSpacingMode(9);
  line.SetSpacingValue(1500);
  line.SetIntervalSpan(3000);
  line.SetPageControlSubtype(1);
  line.SetParagraphValue(4);
  // What a later composition takes over stays.
  line.SetStartDepth(2);
  line.SetPendingUnits(6);
  line.SetPendingShift(-3);
  line.Reset();
  EXPECT_EQ(line.flags, CLayoutLine::kAreaTop | CLayoutLine::kParagraphStart | CLayoutLine::kStartEarlier |
                            CLayoutLine::kStale);
  // Cleared fields do not share one empty value: extents and spacing go to 0, the end position and
  // interval span to -1, the subtype and paragraph value to 0xFFFF.
  EXPECT_EQ(line.endPosition, -1);
  EXPECT_EQ(line.height, 0);
  EXPECT_EQ(line.SpaceBefore(), 0);
  EXPECT_EQ(line.SpaceAfter(), 0);
  EXPECT_EQ(line.SpacingMode(), 0);
  EXPECT_EQ(line.SpacingValue(), 0);
  EXPECT_EQ(line.IntervalSpan(), -1);
  EXPECT_EQ(line.PageControlSubtype(), 0xFFFF);
  EXPECT_EQ(line.ParagraphValue(), 0xFFFF);
  EXPECT_EQ(line.StartDepth(), 2);
  EXPECT_EQ(line.PendingUnits(), 6);
  EXPECT_EQ(line.PendingShift(), -3);
}

// Half spaces of punctuation: a comma's space after, a bracket's before.
TEST(LineRecordsTest, PunctuationSpaceReleaseAndCompression) {
  LayoutCell comma;
  comma.width = 370;
  comma.punctuationSide = LayoutCell::kSpaceAfter;
  comma.punctuationAmount = 185;
  EXPECT_EQ(comma.CompressPunctuationSpace(100), 100);
  EXPECT_EQ(comma.spaceAfter, -100);
  EXPECT_EQ(comma.punctuationAmount, 85);
  // No more is taken than is left: 185 - 100 = 85, so a request for 500 answers 85.
  EXPECT_EQ(comma.CompressPunctuationSpace(500), 85);
  EXPECT_EQ(comma.punctuationAmount, 0);

  LayoutCell bracket;
  bracket.width = 371;
  bracket.punctuationSide = LayoutCell::kSpaceBefore;
  bracket.punctuationAmount = 186;
  EXPECT_EQ(bracket.ReleasePunctuationSpace(), -186);
  EXPECT_EQ(bracket.spaceBefore, -186);
  EXPECT_EQ(bracket.punctuationState, LayoutCell::kPunctuationReleased);

  LayoutCell dot;
  dot.width = 370;
  dot.punctuationSide = LayoutCell::kSpaceBoth;
  // No amount is set here, and the release equals half the width, 370 / 2 = 185. Each side gets
  // 185 / 2 cut to 92, so the sides add up to 184, one less than the answer.
  EXPECT_EQ(dot.ReleasePunctuationSpace(), -185);
  EXPECT_EQ(dot.spaceBefore, -92);
  EXPECT_EQ(dot.spaceAfter, -92);
}

TEST(LineRecordsTest, RotatedAnglesIncludeBothEnds) {
  const struct {
    std::int32_t angle;
    bool rotated;
  } cases[] = {{0, false}, {449, false}, {450, true}, {900, true}, {1350, true}, {1351, false},
               {2250, true}, {2700, true}, {3150, true}, {3151, false}};
  // Two bands count as rotated, 450 to 1350 and 2250 to 3150; 1351 and 3151 lie just outside.
  for (const auto& c : cases) EXPECT_EQ(CLineComposer::IsRotatedAngle(c.angle), c.rotated) << c.angle;
}

}  // namespace
}  // namespace mavo::ovmavo
