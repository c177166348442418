/*
 * Tests how the feedback manager makes, finds and removes feedbacks, and when a feedback may touch
 * the window. The drawing tests share a range of one rectangle on page 0 and probe a point within
 * it, or compare whole window images. They cover showing during a drawing pass, a pane with
 * redrawing suspended, and settings that should redraw only on a real change.
 */
#include "editor-control/views/feedback/feedback_manager.h"

#include <gtest/gtest.h>

#include "editor-control/views/feedback/range_feedback.h"
#include "editor-control/views/feedback/tests/feedback_fixture.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;
using testing::kInverted;
using testing::kPageInk;
using testing::OnPage;

class FeedbackManagerTest : public testing::FeedbackFixture {
 protected:
  // The rectangle is set while the feedback is still hidden, so nothing is drawn until the test
  // calls Show. The checks are EXPECT ones because ASSERT cannot be used in a function that
  // returns a value.
  CRangeFeedback* ShownRangeLater() {
    auto* range = dynamic_cast<CRangeFeedback*>(manager_->Create(kTileImageSheet, kFeedbackRange));
    EXPECT_NE(range, nullptr);
    CReverseRectList list;
    list.Add(OnPage(0, 2000, 3000, 12000, 4000));
    EXPECT_EQ(range->SetRange(list), 1);
    return range;
  }
};

TEST_F(FeedbackManagerTest, KindsOutsideOneToNineAreNotMadeAndKindZeroIsNeverFound) {
  EXPECT_EQ(manager_->Create(kTileImageSheet, 0), nullptr);
  EXPECT_EQ(manager_->Create(kTileImageSheet, 10), nullptr);
  EXPECT_EQ(manager_->Count(), 0u);
  CViewFeedback* range = manager_->Create(kTileImageSheet, kFeedbackRange);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Kind(), kFeedbackRange);
  EXPECT_EQ(manager_->FindByKind(0), nullptr);
  EXPECT_EQ(manager_->FindByKind(kFeedbackRange), range);
  EXPECT_EQ(manager_->Remove(nullptr), 0);
  EXPECT_EQ(manager_->Remove(range), 1);
  // The manager no longer holds it, so the second removal reports 0.
  EXPECT_EQ(manager_->Remove(range), 0);
  EXPECT_EQ(manager_->Count(), 0u);
}

// Mode 0 gives the item's own page if visible, mode 1 the visible pages of the same parity (for
// page 2 these are 0 and 2), mode 2 all visible pages, and mode 3 none.
TEST_F(FeedbackManagerTest, MatchPagesFollowsTheRepeatMode) {
  const std::vector<RectHint> visible{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
  struct Case {
    RectHint item;
    std::int32_t mode;
    std::vector<RectHint> pages;
  } cases[] = {
      {{0, 2}, 0, {{0, 2}}},
      {{0, 2}, 1, {{0, 0}, {0, 2}}},
      {{0, 3}, 1, {{0, 1}, {0, 3}}},
      {{0, 2}, 2, visible},
      {{0, 2}, 3, {}},
      {{0, 7}, 0, {}},
  };
  for (const Case& c : cases) {
    // Filled beforehand with a page that never matches, to prove that the result replaces the old
    // content and is not appended to it.
    std::vector<RectHint> out{{9, 9}};
    CViewFeedback::MatchPages(visible, c.item, c.mode, out);
    EXPECT_EQ(out, c.pages) << "page " << c.item.page << " mode " << c.mode;
  }
}

TEST_F(FeedbackManagerTest, WhileDrawingShowOnlyMarksVisibleAndThePaintDrawsIt) {
  CRangeFeedback* range = ShownRangeLater();
  const std::vector<std::uint32_t> before = Image();
  EXPECT_EQ(manager_->SetDrawing(1), 1);
  range->Show();
  EXPECT_TRUE(range->IsVisible());
  // Show has changed the state but no pixel; the paint further down brings the range up.
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(manager_->SetDrawing(0), 1);
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  PaintNow(client);
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
  // Below the rectangle, which ends at 4000, so only the range itself was inverted.
  EXPECT_EQ(PagePixel(0, 7000, 4500), kPageInk);
  // A later paint of the whole window puts it back once, not twice.
  PaintNow(client);
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
}

TEST_F(FeedbackManagerTest, APaneWithOverlayDrawingOffNeitherDrawsNorInvalidates) {
  // A feedback for the ruler's id: its window is no sheet and is invalidated instead.
  CViewFeedback* onRuler = manager_->Create(kTileHorizontalRuler, kFeedbackRange);
  ASSERT_NE(onRuler, nullptr);
  const platform::HWND ruler = platform::GetDlgItem(tiles_.ActivePane()->Window(), kTileHorizontalRuler);
  ASSERT_TRUE(ruler);
  // Clears what is pending, so that an update rectangle found after Show can only come from Show.
  platform::UpdateWindow(ruler);
  WindowRect pending;
  ASSERT_FALSE(platform::GetUpdateRect(ruler, pending));
  onRuler->Show();
  EXPECT_TRUE(platform::GetUpdateRect(ruler, pending));
  onRuler->Hide();
  platform::UpdateWindow(ruler);

  CVantViewPacket off(tiles_.ActivePane()->Packet());
  ViewSettings settings = *off.Settings();
  settings.SetRedrawSuspended(1, kSelectAll);
  off.SetViewSettings(settings);
  tiles_.ActivePane()->ApplyViewPacket(off);
  // Drops whatever the new packet left pending on the sheet; the final checks then see only what
  // the two Show calls cause.
  platform::ValidateRect(sheet_->Window(), nullptr);
  platform::UpdateWindow(ruler);
  const std::vector<std::uint32_t> before = Image();
  CRangeFeedback* range = ShownRangeLater();
  range->Show();
  onRuler->Show();
  EXPECT_EQ(Image(), before);
  EXPECT_FALSE(platform::GetUpdateRect(ruler, pending));
  EXPECT_FALSE(platform::GetUpdateRect(sheet_->Window(), pending));
}

TEST_F(FeedbackManagerTest, LineStyleAndPageRepeatRedrawOnlyWhenTheyChange) {
  CRangeFeedback* range = ShownRangeLater();
  range->Show();
  const std::vector<std::uint32_t> shown = Image();
  // The style is already 0, so the call succeeds without drawing; inverting again would have taken
  // the range off.
  EXPECT_EQ(range->SetLineStyle(0), 1);
  EXPECT_EQ(Image(), shown);
  // Every page of the sheet: the range comes up on page 1 too.
  EXPECT_EQ(range->SetPageRepeat(2), 1);
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
  EXPECT_EQ(PagePixel(1, 7000, 3500), kInverted);
  // Back to the item's own page: the copy on page 1 must go while the range on page 0 stays,
  // giving the first image again.
  EXPECT_EQ(range->SetPageRepeat(0), 1);
  EXPECT_EQ(Image(), shown);
}

}  // namespace
}  // namespace mavo::ovmavo
