/*
 * Tests the box, cut box, wide box and zoom frame feedbacks in two ways: by the stored bounds of
 * their items in page units, and by probing pixels of the window for inverted or plain page
 * colour. Most tests set the geometry, show the feedback, change or probe it and hide it again.
 * Comparing the whole image from before Show with the one after Hide proves that each inversion
 * was undone exactly once, as a leftover or doubled line would change pixels.
 */
#include "editor-control/views/feedback/box_feedback.h"

#include <gtest/gtest.h>

#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/feedback/tests/feedback_fixture.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;
using testing::kInverted;
using testing::kPageInk;
using testing::Areas;
using testing::OnPage;

// Gives the stored geometry in page units, which is independent of zoom and of any widening at
// drawing time. The index must be that of an existing item.
WindowRect BoundsOf(const CViewFeedback& f, std::int32_t i) {
  GciRect r;
  f.Item(i)->GetBounds(&r);
  return r;
}

class BoxFeedbackTest : public testing::FeedbackFixture {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which builds the view settings from zoom_.
    zoom_ = 100;
    FeedbackFixture::SetUp();
  }
  // Two columns side by side on page 0, in the window (the page's top lies above it).
  const HintedRect left_ = OnPage(0, 1000, 4000, 5000, 11000);
  const HintedRect right_ = OnPage(0, 6000, 4000, 10000, 11000);
};

TEST_F(BoxFeedbackTest, ABoxOverTwoPagesIsOnePieceAPageOpenAtTheBorder) {
  auto* box = Make<CViewFeedback3>(kFeedbackBox);
  const HintedRect a0 = OnPage(0, 1000, 1000, 9000, 20000), a1 = OnPage(1, 1000, 1000, 9000, 20000);
  ASSERT_EQ(box->SetBox({2000, 15000, {0, 0}}, {5000, 4000, {0, 1}}, Areas({a0, a1})), 1);
  ASSERT_EQ(box->ItemCount(), 2);
  // The piece runs from A's y of 15000 past the area's bottom at 20000 by 1000, which puts the
  // closing side outside the area. The next piece likewise starts 1000 above its area's top, at 0.
  EXPECT_EQ(BoundsOf(*box, 0), (WindowRect{2000, 15000, 5000, 21000}));
  EXPECT_EQ(BoundsOf(*box, 1), (WindowRect{2000, 0, 5000, 4000}));
  EXPECT_EQ(box->Target(0), a0);
  EXPECT_EQ(box->Target(1), a1);
  // One area again: one closed piece, the surplus one removed.
  ASSERT_EQ(box->SetBox({2000, 3000, {0, 0}}, {5000, 4000, {0, 0}}, Areas({a0})), 1);
  ASSERT_EQ(box->ItemCount(), 1);
  EXPECT_EQ(BoundsOf(*box, 0), (WindowRect{2000, 3000, 5000, 4000}));
  // Without areas there is nothing to place a piece in, and the call reports 0.
  EXPECT_EQ(box->SetBox({0, 0, {}}, {1, 1, {}}, Areas({})), 0);
}

TEST_F(BoxFeedbackTest, OnTheWindowEachPieceIsOpenWhereTheBoxCrossesIntoTheNextArea) {
  auto* box = Make<CViewFeedback3>(kFeedbackBox);
  // The corners count as offsets from the left side of their own area: A is 1000 into left_, B is
  // 3000 into right_. Both pieces span these offsets, so they cover x 2000 to 4000 and 7000 to
  // 9000.
  ASSERT_EQ(box->SetBox({2000, 6000, {0, 0}}, {9000, 8000, {0, 0}}, Areas({left_, right_})), 1);
  const std::vector<std::uint32_t> before = Image();
  box->Show();
  // First piece: from A down through its area's bottom, open there.
  EXPECT_TRUE(InvertedNear(0, 2000, 9000));
  EXPECT_TRUE(InvertedNear(0, 3000, 6000));
  EXPECT_TRUE(InvertedNear(0, 4000, 10500));
  // Just inside the area's bottom at 11000; a closing side there would show as inverted pixels.
  EXPECT_TRUE(InkNear(0, 3000, 10900));
  EXPECT_TRUE(InkNear(0, 3000, 9000));
  // Second piece: open at its area's top, closed at B.
  EXPECT_TRUE(InvertedNear(0, 7000, 5000));
  EXPECT_TRUE(InvertedNear(0, 8000, 8000));
  EXPECT_TRUE(InvertedNear(0, 9000, 6000));
  // Just below the area's top at 4000, where the second piece has no side; the next probe lies
  // below B, where the box has ended.
  EXPECT_TRUE(InkNear(0, 8000, 4100));
  EXPECT_TRUE(InkNear(0, 8000, 9000));
  box->Hide();
  EXPECT_EQ(Image(), before);
}

TEST_F(BoxFeedbackTest, MovingAShownBoxLeavesOnlyTheNewOutline) {
  auto* box = Make<CViewFeedback3>(kFeedbackBox);
  const std::vector<std::uint32_t> before = Image();
  ASSERT_EQ(box->SetBox({2000, 5000, {0, 0}}, {4000, 7000, {0, 0}}, Areas({left_})), 1);
  box->Show();
  // Set while shown, so the old outline has to leave the screen and the new one has to appear
  // without another Show.
  ASSERT_EQ(box->SetBox({2000, 5000, {0, 0}}, {4500, 9000, {0, 0}}, Areas({left_})), 1);
  EXPECT_TRUE(InkNear(0, 3000, 7000));  // the old bottom side
  EXPECT_TRUE(InvertedNear(0, 3000, 9000));
  EXPECT_TRUE(InvertedNear(0, 4500, 8000));
  box->Hide();
  // Also proves that nothing of the first, smaller box was left behind.
  EXPECT_EQ(Image(), before);
}

// Runs on the zoom given as the test parameter, again stored before the base SetUp reads it.
class WideBoxTest : public testing::FeedbackFixture, public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    zoom_ = GetParam();
    FeedbackFixture::SetUp();
  }
};

TEST_P(WideBoxTest, TheOutlineLiesTwoPixelsOutsideTheBox) {
  const CReverseRectList areas = Areas({OnPage(0, 1000, 4000, 9000, 11000)});
  const HintedPoint a{3000, 6000, {0, 0}}, b{6000, 9000, {0, 0}};
  // The middle of 3000 to 6000 and of 6000 to 9000. Scans towards it from the left and from the
  // top meet the outline's left and top sides.
  const WindowPoint mid = At(0, 4500, 7500);
  // The first inverted pixel of the row and of the column through the box's middle.
  const auto edges = [&] {
    WindowPoint first{-1, -1};
    // The value stays -1 until an inverted pixel is found, which ends the loop; -1 at the end
    // means there was none.
    for (std::int32_t x = 0; x < mid.x && first.x < 0; ++x) first.x = Pixel({x, mid.y}) == kInverted ? x : -1;
    for (std::int32_t y = 0; y < mid.y && first.y < 0; ++y) first.y = Pixel({mid.x, y}) == kInverted ? y : -1;
    return first;
  };
  auto* plain = dynamic_cast<CViewFeedback3*>(manager_->Create(kTileImageSheet, kFeedbackBox));
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->SetBox(a, b, areas), 1);
  plain->Show();
  const WindowPoint box = edges();
  // Hidden before the wide box is drawn, so that the second scan cannot meet the plain outline.
  plain->Hide();
  ASSERT_GE(box.x, 0);
  ASSERT_GE(box.y, 0);

  auto* wide = dynamic_cast<CViewFeedback8*>(manager_->Create(kTileImageSheet, kFeedbackWideBox));
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(wide->SetBox(a, b, areas), 1);
  wide->Show();
  const WindowPoint outside = edges();
  // The distance is two device pixels and not a page length, so the same 2 must hold at each zoom
  // of the suite.
  EXPECT_EQ(outside.x, box.x - 2);
  EXPECT_EQ(outside.y, box.y - 2);
  // The stored box is not widened.
  EXPECT_EQ(BoundsOf(*wide, 0), (WindowRect{3000, 6000, 6000, 9000}));
}

INSTANTIATE_TEST_SUITE_P(Zooms, WideBoxTest, ::testing::Values(25, 100, 150));

// The expected number of items is the one box piece, two lines per marker and the cuts. For the
// first case that is 1 + 2 + 2 = 5.
TEST_F(BoxFeedbackTest, CrossPointsCutTheBoxOncePerOffsetAndNotOnItsEdge) {
  auto* box = Make<CViewFeedback4>(kFeedbackCutBox);
  ASSERT_EQ(box->SetCrossPoints(1, nullptr, 1), 0);  // no box yet
  ASSERT_EQ(box->SetBox({2000, 5000, {0, 0}}, {4000, 9000, {0, 0}}, Areas({left_})), 1);
  ASSERT_EQ(box->ItemCount(), 1);
  struct Case {
    std::vector<HintedPoint> points;
    std::int32_t cuts;
  } cases[] = {
      {{{3000, 7000, {0, 0}}}, 2},                         // one across, one along
      {{{3000, 5000, {0, 0}}}, 1},                         // on the top edge: no cut across the flow
      {{{3000, 7000, {0, 0}}, {3000, 8000, {0, 0}}}, 3},   // the same x: one line along
      {{{2500, 7000, {0, 0}}, {3500, 7000, {0, 0}}}, 3},   // the same y: one line across
      {{{9000, 7000, {0, 0}}}, 0},                         // in no piece
  };
  for (const Case& c : cases) {
    // The cases share one box, so each call must replace the markers and cuts of the call before;
    // otherwise the counts would add up.
    ASSERT_EQ(box->SetCrossPoints(static_cast<std::int32_t>(c.points.size()), c.points.data(), 1), 1);
    // A point outside the box still gets its marker: the last case expects 1 + 2 + 0 = 3 items.
    const std::int32_t markers = 2 * static_cast<std::int32_t>(c.points.size());
    EXPECT_EQ(box->ItemCount(), 1 + markers + c.cuts) << c.points[0].x << "," << c.points[0].y;
  }
  // The marker is 2 mm across, centred on the point.
  EXPECT_EQ(BoundsOf(*box, 1), (WindowRect{9000, 6900, 9000, 7100}));
  // Items 1 and 2 are the upright and the level stroke for the last case's point, 9000, 7000. Each
  // reaches 100 units to either side, 200 in all.
  EXPECT_EQ(BoundsOf(*box, 2), (WindowRect{8900, 7000, 9100, 7000}));
}

// The point is 2000 into left_, so the cut along the flow stands at 3000 in the first piece and at
// 6000 + 2000 = 8000 in the second.
TEST_F(BoxFeedbackTest, AlongTheFlowACutGoesThroughEveryPiece) {
  auto* box = Make<CViewFeedback4>(kFeedbackCutBox);
  ASSERT_EQ(box->SetBox({2000, 6000, {0, 0}}, {9000, 8000, {0, 0}}, Areas({left_, right_})), 1);
  const HintedPoint p{3000, 8000, {0, 0}};
  ASSERT_EQ(box->SetCrossPoints(1, &p, 1), 1);
  // Two pieces, one marker, a cut across piece 0 and one along in each piece.
  ASSERT_EQ(box->ItemCount(), 2 + 2 + 3);
  // Items 0 and 1 are the pieces, 2 and 3 the marker, and the cuts follow from 4. The cuts along
  // the flow have the open ends of their pieces, 12000 and 3000.
  EXPECT_EQ(BoundsOf(*box, 4), (WindowRect{2000, 8000, 4000, 8000}));
  EXPECT_EQ(BoundsOf(*box, 5), (WindowRect{3000, 6000, 3000, 12000}));
  EXPECT_EQ(BoundsOf(*box, 6), (WindowRect{8000, 3000, 8000, 8000}));
  EXPECT_EQ(box->Target(6), right_);
}

// A box without height is held as a line, so gaining a height has to exchange the primitive and
// not just its bounds.
TEST_F(BoxFeedbackTest, AFlatBoxIsALineUntilItGetsAHeight) {
  auto* box = Make<CViewFeedback4>(kFeedbackCutBox);
  ASSERT_EQ(box->SetBox({2000, 6000, {0, 0}}, {4000, 6000, {0, 0}}, Areas({left_})), 1);
  box->Show();
  EXPECT_NE(dynamic_cast<CGciLine*>(box->Item(0)), nullptr);
  const WindowPoint mid = At(0, 3000, 6000);
  EXPECT_EQ(Pixel({mid.x - 1, mid.y - 1}), kInverted);  // drawn one pixel up and to the left
  ASSERT_EQ(box->SetBox({2000, 6000, {0, 0}}, {4000, 8000, {0, 0}}, Areas({left_})), 1);
  EXPECT_NE(dynamic_cast<CGciRectangle*>(box->Item(0)), nullptr);
  // The rectangle's top side lies where the line was. The pixel stays inverted only if the line
  // was taken off before the rectangle was drawn.
  EXPECT_EQ(Pixel({mid.x - 1, mid.y - 1}), kInverted);
  EXPECT_TRUE(InkNear(0, 3000, 7000));
  box->Hide();
  EXPECT_EQ(Pixel({mid.x - 1, mid.y - 1}), kPageInk);
}

TEST_F(BoxFeedbackTest, TheZoomFrameIsSixLinesOnOnePage) {
  auto* frame = Make<CZoomFrameFeedback>(kFeedbackZoomFrame);
  EXPECT_EQ(frame->RestrictedPane(), tiles_.ActivePane()->Window());
  // Corners on different pages are refused and leave the frame without items.
  EXPECT_EQ(frame->SetFrame({2000, 5000, {0, 0}}, {6000, 9000, {0, 1}}), 0);
  EXPECT_EQ(frame->ItemCount(), 0);
  ASSERT_EQ(frame->SetFrame({2000, 5000, {0, 0}}, {6000, 9000, {0, 0}}), 1);
  ASSERT_EQ(frame->ItemCount(), 6);
  const std::vector<std::uint32_t> before = Image();
  frame->Show();
  // The lines are four sides and two diagonals. At y 6000 the diagonals pass x 3000 and 5000, so
  // 4000 between them is still page colour.
  EXPECT_TRUE(InvertedNear(0, 3000, 6000));  // on a diagonal
  EXPECT_TRUE(InvertedNear(0, 2000, 7000));
  EXPECT_TRUE(InkNear(0, 4000, 6000));
  // The narrower frame has its right side at 4000, so the spot that was plain is now inverted and
  // the old side at 6000 is gone.
  ASSERT_EQ(frame->SetFrame({2000, 5000, {0, 0}}, {4000, 9000, {0, 0}}), 1);
  EXPECT_TRUE(InkNear(0, 6000, 7000));
  EXPECT_TRUE(InvertedNear(0, 4000, 6000));
  frame->Hide();
  EXPECT_EQ(Image(), before);
}

}  // namespace
}  // namespace mavo::ovmavo
