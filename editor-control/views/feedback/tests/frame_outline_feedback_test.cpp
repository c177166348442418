/*
 * Exercises the frames feedback that the manager creates for the tile image sheet: how a frame is
 * cut into pieces, where its handles sit, what a hit reports and what appears on the window. Each
 * test adds one frame to the feedback made in SetUp. Positions are read back in page units from
 * the pieces and handle items, sizes and colours in window pixels. The drawing test compares whole
 * images, since inverted drawing has to cancel out completely.
 */
#include "editor-control/views/feedback/frame_outline_feedback.h"

#include <gtest/gtest.h>

#include "editor-control/views/feedback/tests/feedback_fixture.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;
using testing::kInverted;
using testing::kPageInk;
using testing::Areas;
using testing::OnPage;

class FrameOutlineTest : public testing::FeedbackFixture {
 protected:
  void SetUp() override {
    zoom_ = 100;
    FeedbackFixture::SetUp();
    frames_ = dynamic_cast<CFrameUnitFeedback*>(manager_->Create(kTileImageSheet, kFeedbackFrames));
    ASSERT_NE(frames_, nullptr);
  }
  // A handle without an item gives a rectangle of -1s, which fails the comparisons with real
  // positions below.
  WindowRect HandleRect(const CFrameOutline* frame, std::int32_t bit) {
    const std::int32_t item = frames_->HandleItem(frame, bit);
    GciRect r{-1, -1, -1, -1};
    if (item >= 0) frames_->Item(item)->GetBounds(&r);
    return r;
  }
  // How wide a page rectangle is on the window.
  std::int32_t PixelsWide(const WindowRect& r) {
    GciRect device = r;
    sheet_->Canvas()->LPtoDPRect(&device);
    return device.Width();
  }

  CFrameUnitFeedback* frames_ = nullptr;
  // A column 6000 high and one 2000 high beside it, on page 0 in the window.
  const HintedRect tall_ = OnPage(0, 1000, 4000, 9000, 10000);
  const HintedRect low_ = OnPage(0, 10000, 4000, 18000, 6000);
};

TEST_F(FrameOutlineTest, TheMiddleHandlesFollowTheFramesMiddleOverItsPieces) {
  CFrameOutline* frame = frames_->AddFrame({2000, 5000, {0, 0}}, {5000, 8000, {0, 0}}, 255);
  ASSERT_NE(frame, nullptr);
  // The box's sides are carried over as distances from each column's left: 2000 is 1000 into
  // tall_, 14000 is 4000 into low_. So the pieces span 2000 to 5000 and 11000 to 14000; the first
  // runs down to its column's bottom, the last starts at its column's top.
  ASSERT_EQ(frames_->SetFrameBox(frame, {2000, 4000, {0, 0}}, {14000, 6000, {0, 0}}, Areas({tall_, low_})), 1);
  ASSERT_EQ(frame->areas.GetCount(), 2);
  EXPECT_EQ(frame->areas[0], OnPage(0, 2000, 4000, 5000, 10000));
  EXPECT_EQ(frame->areas[1], OnPage(0, 11000, 4000, 14000, 6000));
  // The pieces are 6000 and 2000 high, 8000 together. Half of that, 4000, counted down from the
  // first top at 4000 gives 8000, still on the first piece, so both middle handles sit there.
  const WindowRect left = HandleRect(frame, CFrameUnitFeedback::kLeftMiddle);
  const WindowRect right = HandleRect(frame, CFrameUnitFeedback::kRightMiddle);
  // 1000 below the first piece's centre (7000).
  EXPECT_NEAR((left.top + left.bottom) / 2, 8000, 1);
  EXPECT_EQ(left.left, 2000);
  EXPECT_NEAR((right.top + right.bottom) / 2, 8000, 1);
  EXPECT_EQ(right.right, 5000);
  // The corners: top ones on the first piece, bottom ones on the last.
  EXPECT_EQ(HandleRect(frame, CFrameUnitFeedback::kTopLeft).left, 2000);
  EXPECT_EQ(HandleRect(frame, CFrameUnitFeedback::kTopLeft).top, 4000);
  EXPECT_EQ(HandleRect(frame, CFrameUnitFeedback::kBottomRight).right, 14000);
  EXPECT_EQ(HandleRect(frame, CFrameUnitFeedback::kBottomRight).bottom, 6000);
  EXPECT_EQ(PixelsWide(left), 6);
}

TEST_F(FrameOutlineTest, AfterAZoomTheHandlesAreSixPixelsAgainAtTheNextDrawing) {
  CFrameOutline* frame = frames_->AddFrame({2000, 5000, {0, 0}}, {5000, 8000, {0, 0}}, 255);
  ASSERT_NE(frame, nullptr);
  const WindowRect before = HandleRect(frame, CFrameUnitFeedback::kTopLeft);
  EXPECT_EQ(PixelsWide(before), 6);
  CVantViewPacket zoomed(tiles_.ActivePane()->Packet());
  ViewSettings settings = *zoomed.Settings();
  settings.SetZoom(50, kSelectAll);
  zoomed.SetViewSettings(settings);
  tiles_.ActivePane()->ApplyViewPacket(zoomed);
  platform::UpdateWindow(sheet_->Window());
  // The size is checked after this drawing. At half the zoom the same six pixels cover more page
  // units, so the page rectangle has to grow.
  frames_->Show();
  const WindowRect after = HandleRect(frame, CFrameUnitFeedback::kTopLeft);
  EXPECT_GT(after.Width(), before.Width());
  EXPECT_EQ(PixelsWide(after), 6);
}

TEST_F(FrameOutlineTest, HitCodesNameTheHandleTheEdgeAndTheInside) {
  CFrameOutline* frame = frames_->AddFrame({2000, 5000, {0, 0}}, {6000, 9000, {0, 0}}, 255);
  ASSERT_NE(frame, nullptr);
  const WindowRect topRight = HandleRect(frame, CFrameUnitFeedback::kTopRight);
  // The points pick out, in order, the top right handle just inside its corner, the left side
  // between two handles, the interior clear of the middle, and the interior position on another
  // page. The call answers 1 even for the last, so the code is what tells a real hit from none.
  struct Case {
    HintedPoint point;
    std::int32_t code;
  } cases[] = {
      {{topRight.left + 10, topRight.top + 10, {0, 0}}, 9},
      {{2000, 6000, {0, 0}}, 2},
      {{4000, 6500, {0, 0}}, 3},
      {{4000, 6500, {0, 1}}, 1},  // another page: no frame there, the first frame in general
  };
  for (const Case& c : cases) {
    CFrameOutline* hit = nullptr;
    std::int32_t code = -1;
    ASSERT_EQ(frames_->HitTestCode(c.point, hit, code), 1);
    EXPECT_EQ(code, c.code) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit, frame);
  }
  // The mouse path through the manager.
  std::vector<FeedbackHit> hits;
  EXPECT_EQ(manager_->HitTest(sheet_, At(0, 4000, 6500), hits), 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].code, CFrameUnitFeedback::kHitInside);
  EXPECT_EQ(hits[0].frame, frame);
}

TEST_F(FrameOutlineTest, FixedHandlesStayWhereTheyWereWhenTheBoxMoves) {
  CFrameOutline* frame = frames_->AddFrame({2000, 5000, {0, 0}}, {5000, 8000, {0, 0}}, 255);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frames_->FixHandles(frame), 1);
  const WindowRect handle = HandleRect(frame, CFrameUnitFeedback::kBottomRight);
  // With the handles fixed a change of flags is refused, and the flags are still 255 at the end.
  EXPECT_EQ(frames_->SetHandleFlags(frame, 1), 0);
  ASSERT_EQ(frames_->SetFrameBox(frame, {3000, 6000, {0, 0}}, {7000, 9000, {0, 0}}, Areas({tall_})), 1);
  EXPECT_EQ(frame->areas[0], OnPage(0, 3000, 6000, 7000, 9000));
  // The box's bottom right corner is now at 7000, 9000, yet the handle keeps its place at the old
  // one.
  EXPECT_EQ(HandleRect(frame, CFrameUnitFeedback::kBottomRight), handle);
  EXPECT_EQ(frame->handleFlags, 255);
}

TEST_F(FrameOutlineTest, OnTheWindowTheOutlineAndItsHandlesComeAndGo) {
  const std::vector<std::uint32_t> before = Image();
  CFrameOutline* frame = frames_->AddFrame({2000, 5000, {0, 0}}, {6000, 9000, {0, 0}}, 255);
  ASSERT_NE(frame, nullptr);
  frames_->Show();
  EXPECT_TRUE(InvertedNear(0, 3000, 5000));  // the top side
  const WindowRect corner = HandleRect(frame, CFrameUnitFeedback::kBottomLeft);
  const WindowPoint inHandle = At(0, (corner.left + corner.right) / 2, (corner.top + corner.bottom) / 2);
  EXPECT_EQ(Pixel(inHandle), kInverted);  // a filled square
  EXPECT_TRUE(InkNear(0, 4000, 7000));
  ASSERT_EQ(frames_->SetOutlineShown(frame, 0), 1);
  // Asking for the state it already has answers 0. A second inversion here would bring the side
  // back.
  EXPECT_EQ(frames_->SetOutlineShown(frame, 0), 0);
  EXPECT_TRUE(InkNear(0, 3000, 5000));
  EXPECT_EQ(Pixel(inHandle), kInverted);
  ASSERT_EQ(frames_->SetActiveHandle(frame, CFrameUnitFeedback::kBottomLeft), 1);
  EXPECT_EQ(Pixel(inHandle), kPageInk);  // an outlined square now
  ASSERT_EQ(frames_->RemoveFrame(frame), 1);
  EXPECT_EQ(frames_->FrameCount(), 0);
  frames_->Hide();
  // Every inversion must have been paired by now, with the outline hidden and a handle changed in
  // between; one unpaired drawing would leave pixels different.
  EXPECT_EQ(Image(), before);
}

}  // namespace
}  // namespace mavo::ovmavo
