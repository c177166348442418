#include "editor-control/views/position_map.h"

#include <gtest/gtest.h>

#include "editor-control/views/tests/fake_paper_layout.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;
using testing::FakePaperLayout;

TEST(PositionMapTest, OnePaperARowStackedWithTheGapsAndOuterMargins) {
  FakePaperLayout layout(5);
  CPagePositionMap map(&layout);
  map.Reset();
  ASSERT_EQ(map.SetGaps(400, 250), 1);
  ASSERT_EQ(map.SetOuterMargins(500, 325), 1);
  WindowRect r;
  WindowPoint origin{9, 9};
  ASSERT_TRUE(map.GetPageRect(2, r, &origin));
  EXPECT_EQ(r, (WindowRect{200, 325 + 2 * (29700 + 250), 200 + 21000, 325 + 2 * (29700 + 250) + 29700}));
  EXPECT_EQ(origin, (WindowPoint{0, 0}));
  EXPECT_EQ(map.RowCount(), 3u);  // built only as far as asked
  EXPECT_EQ(map.WidestRow(), 21400);
  EXPECT_FALSE(map.GetPageRect(5, r, nullptr));  // the layout has no sixth paper
  EXPECT_EQ(map.GetExtentY(), 325 + 5 * (29700 + 250));
  EXPECT_EQ(map.IsRightToLeft(), 0);
}

TEST(PositionMapTest, HiddenMarginsCutThePaperToItsBody) {
  FakePaperLayout layout(2);
  CPagePositionMap map(&layout);
  ASSERT_EQ(map.SetMarginFlags(kMarginLeft | kMarginRight), 1);
  WindowRect r;
  WindowPoint origin;
  ASSERT_TRUE(map.GetPageRect(0, r, &origin));
  EXPECT_EQ(origin, (WindowPoint{0, 3000}));
  EXPECT_EQ(r.Width(), 21000);
  EXPECT_EQ(r.Height(), 26700 - 3000);
}

TEST(PositionMapTest, MultiPageRowsHoldThePapersThatFitAndHitTestsFindThem) {
  FakePaperLayout layout(5);
  CPagePositionMap map(&layout);
  // set-up; the checks below read the outcome
  static_cast<void>(map.SetGaps(400, 400));
  ASSERT_EQ(map.SetRowLength(2 * (21000 + 400)), 1);
  WindowRect r0, r1, r2;
  ASSERT_TRUE(map.GetPageRect(0, r0, nullptr));
  ASSERT_TRUE(map.GetPageRect(1, r1, nullptr));
  ASSERT_TRUE(map.GetPageRect(2, r2, nullptr));
  EXPECT_EQ(r0.top, r1.top);
  EXPECT_EQ(r1.left, r0.right + 400);
  EXPECT_EQ(r2.left, 200);
  EXPECT_EQ(r2.top, r0.bottom + 400);

  std::int32_t paper = -1;
  EXPECT_TRUE(map.HitTest(r1.left + 5, r1.top + 5, paper));
  EXPECT_EQ(paper, 1);
  // In the gap right of the row's last paper: not on it, but that paper.
  EXPECT_FALSE(map.HitTest(r1.right + 100, r1.top + 5, paper));
  EXPECT_EQ(paper, 1);

  std::vector<std::int32_t> papers;
  map.GetPagesInRect({r0.left + 1, r0.top, r0.right - 1, r2.top + 1}, papers);
  EXPECT_EQ(papers, (std::vector<std::int32_t>{0, 2}));
  // A column over both rows lists the second paper of each, ascending.
  map.GetPagesInRect({r1.left + 1, r2.bottom, r1.left + 2, r1.top}, papers);
  EXPECT_EQ(papers, (std::vector<std::int32_t>{1, 3}));
}

TEST(PositionMapTest, EqualParametersKeepTheRowsAndChangedOnesDropThem) {
  FakePaperLayout layout(4);
  CPagePositionMap map(&layout);
  WindowRect r;
  ASSERT_TRUE(map.GetPageRect(3, r, nullptr));
  ASSERT_EQ(map.RowCount(), 4u);
  EXPECT_EQ(map.SetGaps(0, 0), 0);
  EXPECT_EQ(map.SetMarginFlags(kMarginsAll), 0);
  EXPECT_EQ(map.SetPrintScreen(0), 0);
  EXPECT_EQ(map.RowCount(), 4u);
  EXPECT_EQ(map.SetPrintScreen(1), 1);
  EXPECT_EQ(map.RowCount(), 0u);
}

TEST(PositionMapTest, PapersBeyondTheLimitTakeTheFixedSizeWithoutLayingOut) {
  FakePaperLayout layout(1);  // only one paper laid out
  CPagePositionMap map(&layout);
  map.SetPaperLimit(0);
  WindowRect r;
  ASSERT_TRUE(map.GetPageRect(3, r, nullptr));
  EXPECT_EQ(r.Width(), kUnlaidPaperWidth);
  EXPECT_EQ(r.Height(), kUnlaidPaperHeight);
  EXPECT_EQ(layout.formatted, (std::vector<std::int32_t>{0}));  // asked for paper 0 only
}

TEST(PositionMapTest, PrintScreenGroupsShareTheirPlace) {
  FakePaperLayout layout(4);
  layout.groupStart = 1;
  CPagePositionMap map(&layout);
  // set-up; the checks below read the outcome
  static_cast<void>(map.SetPrintScreen(1));
  WindowRect r1, r2;
  ASSERT_TRUE(map.GetPageRect(1, r1, nullptr));
  ASSERT_TRUE(map.GetPageRect(2, r2, nullptr));
  EXPECT_EQ(r1, r2);  // the marked range's next paper lies at the same place
}

TEST(PositionMapTest, RightToLeftRowsLieLeftOfZeroKeepingThePaperShape) {
  FakePaperLayout layout(3);
  CRightToLeftPositionMap map(&layout);
  // set-up; the checks below read the outcome
  static_cast<void>(map.SetGaps(400, 400));
  // set-up; the checks below read the outcome
  static_cast<void>(map.SetOuterMargins(325, 325));
  EXPECT_EQ(map.IsRightToLeft(), 1);
  WindowRect r0, r1;
  ASSERT_TRUE(map.GetPageRect(0, r0, nullptr));
  ASSERT_TRUE(map.GetPageRect(1, r1, nullptr));
  EXPECT_EQ(r0.right, -325);
  EXPECT_EQ(r0.Width(), 21000);
  EXPECT_EQ(r0.Height(), 29700);
  EXPECT_EQ(r1.right, r0.left - 400);
  std::int32_t paper = -1;
  EXPECT_TRUE(map.HitTest(r1.left + 10, r1.top + 10, paper));
  EXPECT_EQ(paper, 1);
  std::vector<std::int32_t> papers;
  map.GetPagesInRect({r1.left, r1.top, r0.right, r0.bottom}, papers);
  EXPECT_EQ(papers, (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
}  // namespace mavo::ovmavo
