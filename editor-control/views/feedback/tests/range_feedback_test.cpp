/*
 * Tests the feedback that inverts a range of text-like rectangles, grouped by page. A list of
 * rectangles goes in through SetRange, and the tests compare window images taken before and after,
 * because a changed range should touch just the pixels that differ. Painting and scrolling are
 * checked too: a pixel that was wiped must be inverted again, one that was not must be left alone.
 * The last test needs a sheet that can scroll and so has its own fixture.
 */
#include "editor-control/views/feedback/range_feedback.h"

#include <gtest/gtest.h>

#include "editor-control/views/feedback/tests/feedback_fixture.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;
using testing::kInverted;
using testing::kPageInk;
using testing::OnPage;

class RangeFeedbackTest : public testing::FeedbackFixture {
 protected:
  CRangeFeedback* MakeRange() {
    auto* range = dynamic_cast<CRangeFeedback*>(manager_->Create(kTileImageSheet, kFeedbackRange));
    // ASSERT_NE returns without a value, so it cannot be used in a function that returns a
    // pointer.
    EXPECT_NE(range, nullptr);
    return range;
  }
  static CReverseRectList ListOf(std::initializer_list<HintedRect> rects) {
    CReverseRectList list;
    for (const HintedRect& r : rects) list.Add(r);
    return list;
  }
  // The client pixels of a page rectangle.
  WindowRect PixelsOf(const HintedRect& r) {
    const WindowPoint a = At(r.hint.page, r.left, r.top), b = At(r.hint.page, r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
  }
  // Every pixel that differs between the images lies inside one of the rectangles (one pixel of slack).
  void ExpectChangesOnlyIn(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                           const std::vector<WindowRect>& inside) {
    WindowRect client;
    ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (a[i] == b[i]) continue;
      // The image holds the client area row by row. With a width of 800, index 1605 is x 5 in row
      // 2.
      const std::int32_t x = static_cast<std::int32_t>(i % static_cast<std::size_t>(client.Width()));
      const std::int32_t y = static_cast<std::int32_t>(i / static_cast<std::size_t>(client.Width()));
      bool within = false;
      // Right and bottom are compared with <=, which gives the slack on those sides, as the -1
      // does at the left and top.
      for (const WindowRect& r : inside) within = within || (r.left - 1 <= x && x <= r.right && r.top - 1 <= y && y <= r.bottom);
      ASSERT_TRUE(within) << "pixel " << x << "," << y << " changed";
    }
  }

  const HintedRect lineA_ = OnPage(0, 2000, 3000, 12000, 4000);
  // Directly below lineA_ and 3000 shorter, so x 10000 is inside the first line but outside this
  // one.
  const HintedRect lineB_ = OnPage(0, 2000, 4000, 9000, 5000);
};

TEST_F(RangeFeedbackTest, ShowInvertsTheRangeAndHideGivesTheImageBack) {
  CRangeFeedback* range = MakeRange();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  const std::vector<std::uint32_t> before = Image();
  range->Show();
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
  EXPECT_EQ(PagePixel(0, 13000, 3500), kPageInk);
  EXPECT_EQ(PagePixel(0, 7000, 4500), kPageInk);
  const std::vector<std::uint32_t> shown = Image();
  range->Show();  // already on the screen: nothing is drawn again
  EXPECT_EQ(Image(), shown);
  range->Hide();
  EXPECT_EQ(Image(), before);
  // A second Hide must not draw, since one more inversion would bring the range back.
  range->Hide();
  EXPECT_EQ(Image(), before);
}

TEST_F(RangeFeedbackTest, GrowingInvertsOnlyTheNewLineAndShrinkingRestoresOnlyIt) {
  CRangeFeedback* range = MakeRange();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  range->Show();
  const std::vector<std::uint32_t> one = Image();
  ASSERT_EQ(range->SetRange(ListOf({lineA_, lineB_})), 1);
  const std::vector<std::uint32_t> two = Image();
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
  EXPECT_EQ(PagePixel(0, 7000, 4500), kInverted);
  EXPECT_EQ(PagePixel(0, 10000, 4500), kPageInk);
  EXPECT_GT(Changed(one, two), 0u);
  // Inverting the whole new range instead of the difference would have turned lineA_ back to
  // plain.
  ExpectChangesOnlyIn(one, two, {PixelsOf(lineB_)});
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  EXPECT_EQ(Image(), one);
}

TEST_F(RangeFeedbackTest, MovingToAnotherPageInvertsTheOldPageBackAndShowsTheNewOne) {
  CRangeFeedback* range = MakeRange();
  const HintedRect onOne = OnPage(1, 2000, 3000, 12000, 4000);
  ASSERT_NE(std::find(SheetVisiblePages(*sheet_).begin(), SheetVisiblePages(*sheet_).end(), onOne.hint),
            SheetVisiblePages(*sheet_).end());
  // Taken before any range exists, so the last check also proves that page 0 keeps no trace of
  // lineA_.
  const std::vector<std::uint32_t> before = Image();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  range->Show();
  ASSERT_EQ(range->SetRange(ListOf({onOne})), 1);
  EXPECT_EQ(range->ItemCount(), 1);
  EXPECT_EQ(range->Target(0).hint.page, 1);
  EXPECT_EQ(PagePixel(0, 7000, 3500), kPageInk);
  EXPECT_EQ(PagePixel(1, 7000, 3500), kInverted);
  ExpectChangesOnlyIn(before, Image(), {PixelsOf(onOne)});
}

TEST_F(RangeFeedbackTest, APageShownBeforeThatGetsOnlyEmptyRectanglesIsRefused) {
  CRangeFeedback* range = MakeRange();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  // The rectangle has no width, from 5000 to 5000. The call is refused and page 0 still holds its
  // one earlier rectangle.
  EXPECT_EQ(range->SetRange(ListOf({OnPage(0, 5000, 5000, 5000, 6000)})), 0);
  EXPECT_EQ(range->RectsOfPage({0, 0}).size(), 1u);
}

TEST_F(RangeFeedbackTest, APaintAwayFromTheRangeDoesNotDrawItAgain) {
  CRangeFeedback* range = MakeRange();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  range->Show();
  const WindowRect onRange = PixelsOf(lineA_);
  const WindowPoint far = At(0, 15000, 20000);
  const WindowRect away{far.x, far.y, far.x + 10, far.y + 10};
  EXPECT_EQ(range->RedrawAfterPaint(sheet_, nullptr, &away), 0);
  // The window system's paint of a part of the range wipes it there; the redraw puts it back.
  const WindowRect part{onRange.left, onRange.top, onRange.left + 5, onRange.bottom};
  PaintNow(part);
  EXPECT_EQ(PagePixel(0, 2100, 3500), kInverted);
  EXPECT_EQ(PagePixel(0, 7000, 3500), kInverted);
  PaintNow(away);
  EXPECT_EQ(PagePixel(0, 2100, 3500), kInverted);
  EXPECT_EQ(Pixel({far.x + 2, far.y + 2}), kPageInk);
}

TEST_F(RangeFeedbackTest, AHitIsInsideARectangleOfThePointsPageWithTheRightEdgeLeftOut) {
  CRangeFeedback* range = MakeRange();
  ASSERT_EQ(range->SetRange(ListOf({lineA_})), 1);
  // Left and top count as inside, right and bottom do not: 11999, 3999 is a hit, while x 12000 or
  // y 4000 is a miss. The last point has fitting coordinates on the wrong page.
  struct Case {
    HintedPoint point;
    int hit;
  } cases[] = {{{2000, 3000, {0, 0}}, 1}, {{11999, 3999, {0, 0}}, 1}, {{12000, 3500, {0, 0}}, 0},
               {{5000, 4000, {0, 0}}, 0}, {{5000, 3500, {0, 1}}, 0}};
  for (const Case& c : cases) {
    FeedbackHit hit;
    EXPECT_EQ(range->HitTest(c.point, hit), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.code, c.hit);
  }
  // The mouse path: a client point over the range.
  std::vector<FeedbackHit> hits;
  EXPECT_EQ(manager_->HitTest(sheet_, At(0, 7000, 3500), hits), 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].code, CRangeFeedback::kHitRange);
  hits.clear();
  EXPECT_EQ(manager_->HitTest(sheet_, At(0, 7000, 4500), hits), 0);
}

// At full size the sheet is taller than its window.
class RangeScrollTest : public RangeFeedbackTest {
 protected:
  void SetUp() override {
    zoom_ = 100;
    RangeFeedbackTest::SetUp();
  }
};

TEST_F(RangeScrollTest, AScrollMovesTheRangeWithThePageAndDrawsItInTheUncoveredStrip) {
  // The test starts scrolled down, so that scrolling back to 0 uncovers 40 pixels at the top.
  sheet_->SetScrollPosition(0, 40, nullptr);
  platform::UpdateWindow(sheet_->Window());
  ASSERT_EQ(sheet_->GetScrollPosition().y, 40);
  CRangeFeedback* range = MakeRange();
  // From 20 pixels above the window to 40 into it; the scroll back uncovers its top.
  const std::int32_t top = sheet_->ClientToPage(DrawHint{0, 0}, 0, -20).y;
  const std::int32_t bottom = sheet_->ClientToPage(DrawHint{0, 0}, 0, 40).y;
  const HintedRect tall = OnPage(0, 2000, top, 12000, bottom);
  ASSERT_EQ(range->SetRange(ListOf({tall})), 1);
  range->Show();
  sheet_->SetScrollPosition(0, 0, nullptr);
  platform::UpdateWindow(sheet_->Window());
  ASSERT_EQ(sheet_->GetScrollPosition().y, 0);
  // The range is 60 pixels high, so a step is about 10. After the scroll it runs from pixel 20 to
  // 80 and the uncovered strip from 0 to 40. The four probes fall near 30, 70, 10 and 90: in the
  // strip, in the moved part, above the range and below it.
  const std::int32_t step = (bottom - top) / 6;
  EXPECT_EQ(PagePixel(0, 7000, top + step), kInverted);     // in the strip the scroll uncovered
  EXPECT_EQ(PagePixel(0, 7000, bottom - step), kInverted);  // moved with the pixels
  EXPECT_EQ(PagePixel(0, 7000, top - step), kPageInk);
  EXPECT_EQ(PagePixel(0, 7000, bottom + step), kPageInk);
  range->Hide();
  EXPECT_EQ(PagePixel(0, 7000, top + step), kPageInk);
  EXPECT_EQ(PagePixel(0, 7000, bottom - step), kPageInk);
}

}  // namespace
}  // namespace mavo::ovmavo
