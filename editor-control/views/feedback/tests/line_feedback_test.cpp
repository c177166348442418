/*
 * Covers the feedbacks made of line segments: a plain line, a line with a marker, and a polyline
 * built at once or vertex by vertex. Endpoints go in with their page, the feedback splits them
 * over the given areas, and the tests read the resulting segments back through EndsOf. Other tests
 * look at the window, where showing, painting, scrolling and removing must leave each segment
 * inverted exactly once or not at all.
 */
#include "editor-control/views/feedback/line_feedback.h"

#include <gtest/gtest.h>

#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/tests/feedback_fixture.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;
using testing::kInverted;
using testing::kPageInk;
using testing::Areas;
using testing::OnPage;

// Item does not check its index, so callers compare ItemCount first. An item that is not a line
// gives -1s, which match no expected segment.
GciRect EndsOf(const CViewFeedback& f, std::int32_t i) {
  auto* line = dynamic_cast<CGciLine*>(f.Item(i));
  return line ? line->Ends() : GciRect{-1, -1, -1, -1};
}

class LineFeedbackTest : public testing::FeedbackFixture {
 protected:
  void SetUp() override {
    zoom_ = 100;
    FeedbackFixture::SetUp();
  }
  const HintedRect page0_ = OnPage(0, 0, 0, 10000, 10000);
  const HintedRect page1_ = OnPage(1, 0, 0, 10000, 10000);
  // An area of page 0 inside the window (the page's top lies above it).
  const HintedRect shown_ = OnPage(0, 1000, 4000, 9000, 11000);
};

// In the first case the line covers 2000 down to the end of page 0 and 2000 more on page 1. The
// border is halfway, so x there is halfway from 2000 to 6000, at 4000. The same object serves each
// case, so the last one also checks that two segments shrink to one.
TEST_F(LineFeedbackTest, ALineOverTwoPagesIsStraightWithThePagesJoined) {
  auto* line = Make<CViewFeedback1>(kFeedbackLine);
  struct Case {
    HintedPoint a, b;
    int result;
    std::vector<GciRect> segments;
  } cases[] = {
      {{2000, 8000, {0, 0}}, {6000, 2000, {0, 1}}, 1, {{2000, 8000, 4000, 10000}, {4000, 0, 6000, 2000}}},
      // Given from the last area: drawn from B.
      {{6000, 2000, {0, 1}}, {2000, 8000, {0, 0}}, 1, {{2000, 8000, 4000, 10000}, {4000, 0, 6000, 2000}}},
      // No length along the flow: along the border, without a division by zero.
      {{2000, 10000, {0, 0}}, {6000, 0, {0, 1}}, 1, {{2000, 10000, 6000, 10000}, {6000, 0, 6000, 0}}},
      // One area: one segment.
      {{2000, 3000, {0, 0}}, {5000, 4000, {0, 0}}, 1, {{2000, 3000, 5000, 4000}}},
  };
  for (const Case& c : cases) {
    const CReverseRectList areas = c.segments.size() == 1 ? Areas({page0_}) : Areas({page0_, page1_});
    ASSERT_EQ(line->SetLine(c.a, c.b, areas), c.result);
    ASSERT_EQ(line->ItemCount(), static_cast<std::int32_t>(c.segments.size()));
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      EXPECT_EQ(EndsOf(*line, static_cast<std::int32_t>(i)), c.segments[i]) << c.a.x << "," << c.a.y << " #" << i;
    }
  }
  // A in a middle area: refused, the line stays.
  const HintedRect page2 = OnPage(2, 0, 0, 10000, 10000);
  EXPECT_EQ(line->SetLine({2000, 2000, {0, 1}}, {3000, 3000, {0, 2}}, Areas({page0_, page1_, page2})), 0);
  // The one segment is left over from the last case above.
  EXPECT_EQ(line->ItemCount(), 1);
}

TEST_F(LineFeedbackTest, TheMarkerStaysTheLastTwoItemsWhenTheLineGrows) {
  auto* line = Make<CViewFeedback2>(kFeedbackMarkedLine);
  ASSERT_EQ(line->SetLine({2000, 3000, {0, 0}}, {5000, 4000, {0, 0}}, Areas({page0_})), 1);
  ASSERT_EQ(line->ShowMarker({5000, 4000, {0, 0}}), 1);
  // The marker is already at this point, so nothing changes and the answer is 0.
  EXPECT_EQ(line->ShowMarker({5000, 4000, {0, 0}}), 0);
  ASSERT_EQ(line->SetLine({2000, 8000, {0, 0}}, {6000, 2000, {0, 1}}, Areas({page0_, page1_})), 1);
  ASSERT_EQ(line->ItemCount(), 4);
  EXPECT_EQ(line->GetLineCount(), 2);
  // Two line segments come first, then the marker's two strokes, each reaching 100 to either side
  // of 5000, 4000. GetLineCount leaves the strokes out.
  EXPECT_EQ(EndsOf(*line, 2), (GciRect{5000, 3900, 5000, 4100}));
  EXPECT_EQ(EndsOf(*line, 3), (GciRect{4900, 4000, 5100, 4000}));
  ASSERT_EQ(line->HideMarker(), 1);
  EXPECT_EQ(line->HideMarker(), 0);
  EXPECT_EQ(line->ItemCount(), 2);
}

TEST_F(LineFeedbackTest, ShownOnTheWindowALineIsInvertedAndHideGivesTheImageBack) {
  auto* line = Make<CViewFeedback1>(kFeedbackLine);
  ASSERT_EQ(line->SetLine({2000, 5000, {0, 0}}, {8000, 5000, {0, 0}}, Areas({shown_})), 1);
  const std::vector<std::uint32_t> before = Image();
  line->Show();
  EXPECT_TRUE(InvertedNear(0, 5000, 5000));
  EXPECT_TRUE(InkNear(0, 5000, 6000));
  // A paint over part of it takes it off whole and shows it again whole.
  const platform::WindowPoint mid = At(0, 5000, 5000);
  PaintNow({mid.x - 5, mid.y - 5, mid.x + 5, mid.y + 5});
  EXPECT_TRUE(InvertedNear(0, 5000, 5000));
  // This spot lies 2000 to the left of the painted middle. Drawing the line once more without
  // first taking it off would have inverted it back here.
  EXPECT_TRUE(InvertedNear(0, 3000, 5000));
  line->Hide();
  EXPECT_EQ(Image(), before);
}

TEST_F(LineFeedbackTest, AfterAScrollAHiddenLineIsShownAndAHiddenBoxIsNot) {
  auto* line = Make<CViewFeedback1>(kFeedbackLine);
  auto* box = Make<CViewFeedback3>(kFeedbackBox);
  ASSERT_EQ(line->SetLine({2000, 8000, {0, 0}}, {8000, 8000, {0, 0}}, Areas({shown_})), 1);
  ASSERT_EQ(box->SetBox({2000, 6000, {0, 0}}, {8000, 7000, {0, 0}}, Areas({shown_})), 1);
  // Neither feedback has been shown by the test, so whatever is visible afterwards comes from the
  // scroll.
  sheet_->SetScrollPosition(0, 10, nullptr);
  platform::UpdateWindow(sheet_->Window());
  // A scroll cut short by the sheet's range would make the checks below meaningless.
  ASSERT_EQ(sheet_->GetScrollPosition().y, 10);
  EXPECT_TRUE(line->IsVisible());
  EXPECT_FALSE(box->IsVisible());
  EXPECT_TRUE(InvertedNear(0, 5000, 8000));
  EXPECT_TRUE(InkNear(0, 5000, 6000));
  EXPECT_TRUE(InkNear(0, 5000, 7000));
}

TEST_F(LineFeedbackTest, APolylineIsSplitAtAreaBordersWithItsPieceFlags) {
  auto* poly = Make<CViewFeedback5>(kFeedbackPolyline);
  const HintedRect a0 = OnPage(0, 0, 0, 4000, 10000), a1 = OnPage(0, 5000, 0, 9000, 10000),
                   a2 = OnPage(0, 10000, 0, 14000, 10000);
  ASSERT_EQ(poly->SetPolyline({{1000, 2000, {0, 0}}, {3000, 6000, {0, 0}}}, Areas({a0, a1, a2})), 1);
  ASSERT_EQ(poly->ItemCount(), 1);
  EXPECT_EQ(poly->GetPieceFlag(0), CViewFeedback5::kWhole);
  ASSERT_EQ(poly->SetPolyline({{1000, 2000, {0, 0}}, {12000, 6000, {0, 0}}}, Areas({a0, a1, a2})), 1);
  // The items come as start, end, then middle, with flags 1, 2 and 3. The start runs straight down
  // to its area's bottom and the end comes straight down from its area's top. The middle keeps the
  // start's distance of 1000 from the left side: 5000 + 1000 = 6000.
  ASSERT_EQ(poly->ItemCount(), 3);
  EXPECT_EQ(poly->GetPieceFlag(0), 1);
  EXPECT_EQ(poly->GetPieceFlag(1), 2);
  EXPECT_EQ(poly->GetPieceFlag(2), 3);
  EXPECT_EQ(EndsOf(*poly, 0), (GciRect{1000, 2000, 1000, 10000}));
  EXPECT_EQ(EndsOf(*poly, 1), (GciRect{12000, 0, 12000, 6000}));
  EXPECT_EQ(EndsOf(*poly, 2), (GciRect{6000, 0, 6000, 10000}));
  EXPECT_EQ(poly->FindSegmentStart(2), 0);
  EXPECT_EQ(poly->Target(2), a1);
  // A vertex in no area: nothing is kept.
  EXPECT_EQ(poly->SetPolyline({{1000, 2000, {0, 0}}, {4500, 6000, {0, 0}}}, Areas({a0, a1, a2})), 0);
  EXPECT_EQ(poly->ItemCount(), 0);
}

TEST_F(LineFeedbackTest, TheRubberBandFollowsThePointAndRemovingItGoesBack) {
  auto* poly = Make<CViewFeedback5>(kFeedbackPolyline);
  const std::vector<std::uint32_t> before = Image();
  // Shown while still empty, so the changes below reach the window without another Show.
  poly->Show();
  ASSERT_EQ(poly->AddVertex({2000, 5000, {0, 0}}, shown_), 1);
  ASSERT_EQ(poly->MoveLastVertex({6000, 5000, {0, 0}}, shown_), 1);
  EXPECT_EQ(EndsOf(*poly, 0), (GciRect{2000, 5000, 6000, 5000}));
  EXPECT_TRUE(InvertedNear(0, 4000, 5000));
  EXPECT_EQ(poly->MoveLastVertex({6000, 20000, {0, 0}}, shown_), 0);  // outside the area
  ASSERT_EQ(poly->AddVertex({6000, 8000, {0, 0}}, shown_), 1);
  EXPECT_EQ(poly->ItemCount(), 2);
  EXPECT_EQ(poly->StartPoint(), (HintedPoint{6000, 8000, {0, 0}}));
  ASSERT_EQ(poly->RemoveLastVertex(), 1);
  EXPECT_EQ(poly->StartPoint(), (HintedPoint{2000, 5000, {0, 0}}));
  // The free end stays at the vertex just removed, while the start steps back to the one before
  // it.
  EXPECT_EQ(poly->CurrentPoint(), (HintedPoint{6000, 8000, {0, 0}}));
  ASSERT_EQ(poly->RemoveLastVertex(), 1);
  EXPECT_EQ(poly->ItemCount(), 0);
  EXPECT_EQ(poly->CurrentPoint(), poly->StartPoint());
  EXPECT_EQ(poly->RemoveLastVertex(), 0);
  // The feedback was not hidden, so the image matches because removing each segment also took it
  // off the window.
  EXPECT_EQ(Image(), before);
}

}  // namespace
}  // namespace mavo::ovmavo
