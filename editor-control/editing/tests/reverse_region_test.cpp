#include <gtest/gtest.h>

#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

TEST(ReverseRectListTest, CapacityGrowsByTheGrowByValueOrAnEighthClampedTo4And1024) {
  CReverseRectList list;
  const ReverseRecord r{1, 2, 3, 4, {0, 7}};
  EXPECT_EQ(list.Add(r), 0);
  EXPECT_EQ(list.GetCapacity(), 4);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(list.Add(r), i);
  EXPECT_EQ(list.GetCapacity(), 8) << "4 + max(4 / 8, 4)";
  list.SetSize(40);
  EXPECT_EQ(list.GetCapacity(), 40) << "at least the size asked for";
  EXPECT_EQ(list[39], ReverseRecord{}) << "new records are zero-filled";
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 45) << "40 + 40 / 8";
  list.SetSize(45, 3);
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 48);
  list.SetSize(0);
  EXPECT_EQ(list.GetCapacity(), 0);
  list.SetSize(9000, 0);
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 9000 + 1024);
}

TEST(ReverseRectListTest, InsertAndRemoveMoveTheTail) {
  CReverseRectList list;
  for (std::int32_t i = 0; i < 4; ++i) list.Add({i, 0, i + 1, 1, {}});
  list.InsertAt(1, {9, 9, 10, 10, {}}, 2);
  ASSERT_EQ(list.GetCount(), 6);
  const std::int32_t lefts[] = {0, 9, 9, 1, 2, 3};
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(list[i].left, lefts[i]) << i;
  list.RemoveAt(0, 3);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list[0].left, 1);
  EXPECT_EQ(list[2].left, 3);
  list.RemoveAt(2, 5);
  EXPECT_EQ(list.GetCount(), 2);
}

// A record of the list itself may be inserted or added again: the list grows
// (and moves its records) before the copy is taken.
TEST(ReverseRectListTest, ARecordOfTheListItselfCanBeInsertedAndAddedAgain) {
  CReverseRectList list;
  list.SetSize(0, 1);  // grow by one: every insertion moves the records
  for (std::int32_t i = 0; i < 3; ++i) list.Add({i, 0, i + 1, 1, {}});
  list.InsertAt(0, list[2], 2);
  ASSERT_EQ(list.GetCount(), 5);
  const std::int32_t lefts[] = {2, 2, 0, 1, 2};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(list[i].left, lefts[i]) << i;
  EXPECT_EQ(list.Add(list[3]), 5);
  EXPECT_EQ(list[5].left, 1);
}

class ReverseRegionTest : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    host.linesPerPage = 40;
    std::u16string text;
    for (int i = 0; i < 24; ++i) text += std::u16string(static_cast<std::size_t>(1 + i % 5), u'あ') + u"\n";
    Build(text);
    caret = engine->GetCaret();
  }
  CEditLocation At(std::int32_t line) const {
    CEditLocation at;
    at.line = line;
    return at;
  }
  CEditCaret* caret = nullptr;
};

TEST_F(ReverseRegionTest, ALineRangeRecomputesOnlyTheLinesThatEnterOrLeaveIt) {
  ASSERT_EQ(caret->SetLocation(0, 2, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret->StartRange(kUnitLine), 1);
  ASSERT_EQ(caret->SetLocation(0, 4, CEditCaret::kPlaceAgain), 1);
  caret->FollowOpenRange();
  const CReverseRegion* region = caret->GetOpenRange()->Region();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->Rects().GetCount(), 3);
  const std::vector<ReverseRecord> before{region->Rects()[0], region->Rects()[1], region->Rects()[2]};
  EXPECT_LT(before[0].top, before[1].top);
  EXPECT_GT(before[0].right, before[0].left);

  const struct {
    std::int32_t line;
    std::int32_t count;
    std::int32_t computed;  // lines measured by the step
    std::int32_t first, last;
  } steps[] = {
      {5, 4, 1, 2, 5},  // grown by one line: one record appended
      {4, 3, 0, 2, 4},  // shrunk by one: one record removed from the back
      {0, 3, 2, 0, 2},  // back past the start: the start line stays, lines 0 and 1 come in front
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line);
    const std::int32_t measured = region->ComputedLines();
    ASSERT_EQ(caret->SetLocation(0, s.line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
    EXPECT_EQ(region->Rects().GetCount(), s.count);
    EXPECT_EQ(region->ComputedLines() - measured, s.computed);
    EXPECT_EQ(region->FirstLine(), s.first);
    EXPECT_EQ(region->LastLine(), s.last);
  }
  EXPECT_EQ(region->Rects()[2], before[0]) << "line 2's record stayed as computed";
  ASSERT_FALSE(host.feedbacks.empty());
  EXPECT_EQ(host.feedbacks.back()->rects.size(), 3u);
  EXPECT_TRUE(host.feedbacks.back()->shown);
  EXPECT_EQ(host.feedbacks.back()->kind, CReverseRegion::kFeedbackKind);
}

TEST_F(ReverseRegionTest, LinesDisjointFromTheListRebuildIt) {
  CEditText text(engine);
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(&text), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  const ReverseRecord line0 = region.Rects()[0];
  ASSERT_EQ(region.ComputeLines(At(6), At(7)), 1);
  EXPECT_EQ(region.Rects().GetCount(), 2);
  EXPECT_EQ(region.ComputedLines(), 5);
  EXPECT_EQ(region.FirstLine(), 6);
  EXPECT_GT(region.Rects()[0].top, line0.top);
  // A kind other than the last one starts afresh too.
  ASSERT_EQ(region.Compute(CReverseRegion::kRuns, At(6), At(7)), 1);
  EXPECT_EQ(region.LastKind(), CReverseRegion::kRuns);
  EXPECT_EQ(region.Compute(9, At(6), At(7)), 0);
}

TEST_F(ReverseRegionTest, SwitchingBetweenDraftAndPageViewAsksForANewFeedback) {
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(nullptr), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(1)), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  EXPECT_EQ(host.feedbackRequests, 1);
  host.screenType = EditEngineHost::kDraftScreen;
  host.paneScreenType = EditEngineHost::kDraftScreen;
  engine->RefreshViewState();
  ASSERT_NE(engine->IsDraftScreen(), 0);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  EXPECT_EQ(host.feedbackRequests, 2);
  EXPECT_EQ(host.feedbacks.size(), 1u) << "the old feedback was given back";
  EXPECT_EQ(region.Rects()[0].hint.page, 0) << "draft records carry no page";

  host.noFeedback = true;
  CReverseRegion without(engine);
  EXPECT_EQ(without.ComputeLines(At(0), At(1)), 0);
}

TEST_F(ReverseRegionTest, TheTwentyFirstLineOfTheColumnCacheReplacesTheOldest) {
  CEditText text(engine);
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(&text), 1);
  const std::int32_t first = region.GetColumnCount(0);
  EXPECT_GT(first, 0);
  // Line 0 grows by two columns; the cache still answers what it kept.
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_EQ(text.InsertPlainUnits(0, 2, u"いい", true), 2);
  EXPECT_EQ(region.GetColumnCount(0), first);
  EXPECT_EQ(region.GetColumnCount(1), first + 1) << "line 1 holds one character more";
  for (std::int32_t line = 2; line <= 19; ++line) static_cast<void>(region.GetColumnCount(line));  // fills the cache
  EXPECT_EQ(region.GetColumnCount(0), first) << "twenty lines are kept";
  static_cast<void>(region.GetColumnCount(20));  // the 21st line overwrites line 0's pair
  EXPECT_EQ(region.GetColumnCount(0), first + 2);
}

TEST_F(ReverseRegionTest, AHeldRegionUpdatesWithoutShowing) {
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(nullptr), 1);
  region.SetHold(true);
  ASSERT_EQ(region.ComputeLines(At(3), At(4)), 1);
  ASSERT_EQ(host.feedbacks.size(), 1u);
  EXPECT_EQ(host.feedbacks[0]->rects.size(), 2u);
  EXPECT_FALSE(host.feedbacks[0]->shown);
  EXPECT_EQ(region.Hide(), 1);
  CReverseRegion fresh(engine);
  EXPECT_EQ(fresh.Hide(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
