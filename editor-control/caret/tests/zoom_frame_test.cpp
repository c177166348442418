// The zoom rectangle over a pane that records what it is asked: its limits
// from the pane's size and zoom, the dragged rectangle in the pane's
// proportions, a click without a drag, another paper, the state changes, and
// the way back to the old zoom.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor-control/caret/zoom_frame.h"

namespace mavo::ovmavo {
namespace {

// Keeps zoom, flags and caret as plain state that a test can preset or change midway. The event
// list takes just the bar refresh, box creation and removal, guidance and point status, so checks
// on the first or last event are about these.
class RecordingPane : public ZoomFramePane {
 public:
  bool holds = true;
  bool draft = false;
  std::int32_t width = 800, height = 600;
  std::int32_t zoom = 100;
  // Starts above 0 so that both its drop to 0 after a zoom and its return after a cancel can be
  // seen.
  std::int32_t special = 8;
  PagePoint caret;
  std::int32_t paper = 0;
  std::set<std::uint32_t> flags;
  std::vector<std::string> events;
  // Stays -1 until a zoom is asked for, since 0 is a valid paper.
  std::int32_t zoomedPaper = -1;
  PageRect zoomed;
  bool boxShown = false;

  bool HoldsCaret() override { return holds; }
  bool IsDraft() override { return draft; }
  void ClientSize(std::int32_t& w, std::int32_t& h) override {
    w = width;
    h = height;
  }
  std::int32_t Zoom() override { return zoom; }
  void SetZoom(std::int32_t z) override { zoom = z; }
  std::int32_t SpecialZoom() override { return special; }
  void SetSpecialZoom(std::int32_t v) override { special = v; }
  void RefreshZoomBar() override { events.push_back("bar"); }
  // Records the request and leaves the zoom value alone.
  int ZoomToRect(std::int32_t p, const PageRect& r) override {
    zoomedPaper = p;
    zoomed = r;
    return 1;
  }
  void CaretPoint(PagePoint& p, std::int32_t& pp) override {
    p = caret;
    pp = paper;
  }
  // Written to the fields CaretPoint reads, so a caret placed by the zoom frame is where its next
  // query finds it.
  void PlaceCaret(std::int32_t p, PagePoint point) override {
    paper = p;
    caret = point;
  }
  void RedisplayCaret() override {}
  bool MakeBox() override {
    events.push_back("box");
    return true;
  }
  void SetBox(PagePoint, std::int32_t, PagePoint, std::int32_t) override {}
  void ShowBox(bool shown) override { boxShown = shown; }
  void DropBox() override {
    events.push_back("drop");
    boxShown = false;
  }
  void SetStatusFlag(std::uint32_t n, bool on) override {
    if (on) {
      flags.insert(n);
    } else {
      flags.erase(n);
    }
  }
  void FireGuidance(std::int32_t mode) override { events.push_back("guidance " + std::to_string(mode)); }
  void FirePointStatusChanged(std::int32_t s) override { events.push_back("point status " + std::to_string(s)); }
};

struct ZoomFrameTest : ::testing::Test {
  // Declared before the zoom frame, so it outlives the object that is given its address.
  RecordingPane pane;
  CZoomFrame zoom;
  // The user's clicks: the caret goes to the point, then the button is released.
  void ClickAt(std::int32_t x, std::int32_t y) {
    // End and Track take no point; they ask the pane for the caret, which therefore has to move
    // first.
    pane.caret = {x, y};
    zoom.End();
  }
  void MoveTo(std::int32_t x, std::int32_t y) {
    pane.caret = {x, y};
    zoom.Track();
  }
};

// The least size is the pane's size times its zoom over 800, the greatest the same product over
// 25: 800 at 100 gives 100 and 3200. Multiplying comes before dividing, as the small pane shows:
// 10 x 25 / 25 is 10, while cutting 2.5 to 2 first would give 8.
TEST_F(ZoomFrameTest, LimitsComeFromThePaneSizeAndItsZoom) {
  const struct {
    std::int32_t zoom, width, height;
    std::int32_t minW, minH, maxW, maxH;
  } cases[] = {
      {100, 800, 600, 100, 75, 3200, 2400},
      {200, 400, 300, 100, 75, 3200, 2400},
      // A small pane at a small zoom would give a minimum of 0, which the
      // tracking divides by: it stays 1.
      {25, 20, 10, 1, 1, 20, 10},
  };
  for (const auto& c : cases) {
    RecordingPane p;
    p.zoom = c.zoom;
    p.width = c.width;
    p.height = c.height;
    CZoomFrame z;
    ASSERT_EQ(z.Begin(&p, 1, nullptr, nullptr), 1);
    EXPECT_EQ(z.State(), CZoomFrame::kWaiting);
    EXPECT_EQ(z.MinWidth(), c.minW) << c.zoom;
    EXPECT_EQ(z.MinHeight(), c.minH) << c.zoom;
    EXPECT_EQ(z.MaxWidth(), c.maxW) << c.zoom;
    EXPECT_EQ(z.MaxHeight(), c.maxH) << c.zoom;
    EXPECT_TRUE(p.flags.count(CZoomFrame::kFlagZoomFrame));
    // A click and a drag in the small pane work through the minimum.
    p.caret = {1000, 1000};
    // The first release fixes one corner and starts the drag, the second one zooms.
    z.End();
    p.caret = {1007, 1001};
    z.Track();
    z.End();
    EXPECT_EQ(z.State(), CZoomFrame::kIdle);
    EXPECT_GT(p.zoomed.right, p.zoomed.left) << c.zoom;
  }
}

TEST_F(ZoomFrameTest, ADragTakesThePaneProportionsAndZooms) {
  ASSERT_EQ(zoom.Begin(&pane, 1, nullptr, nullptr), 1);
  pane.paper = 2;
  ClickAt(1000, 2000);
  EXPECT_EQ(zoom.State(), CZoomFrame::kDragging);
  EXPECT_TRUE(pane.boxShown);
  MoveTo(1500, 2010);
  // The pane's limits are 100 to 75, so a drag 500 wide needs a height of 375, more than the 10
  // dragged: 2000 + 375 = 2375.
  EXPECT_EQ(zoom.Second(), (PagePoint{1500, 2375})) << "the height is raised to the pane's proportion";
  // Up and to the left the rectangle lies on that side.
  MoveTo(400, 1000);
  // Here 600 wide would need just 450, less than the 1000 dragged, so the width grows to 1000 x
  // 100 / 75 = 1333, and 1000 - 1333 = -333.
  EXPECT_EQ(zoom.Second(), (PagePoint{-333, 1000})) << "the width is raised this time";
  MoveTo(1500, 2010);
  ClickAt(1500, 2010);
  EXPECT_EQ(zoom.State(), CZoomFrame::kIdle);
  EXPECT_EQ(pane.zoomedPaper, 2);
  EXPECT_EQ(pane.zoomed, (PageRect{1000, 2000, 1500, 2375}));
  EXPECT_EQ(pane.special, 0) << "the zoom-by-rectangle setting ends";
  EXPECT_FALSE(pane.flags.count(CZoomFrame::kFlagZoomFrame));
  EXPECT_EQ(pane.events.back(), "point status 1");
  EXPECT_FALSE(zoom.HasBox());
}

TEST_F(ZoomFrameTest, AClickWithoutADragGivesHalfTheMinimumUpAndLeft) {
  ASSERT_EQ(zoom.Begin(&pane, 1, nullptr, nullptr), 1);
  ClickAt(5000, 4000);
  ClickAt(5000, 4000);
  // With no movement the rectangle is the least size, 100 by 75, up and left of the click, from
  // 4900, 3925. Its far corner stays and the near one moves back by half: 5000 - 50 = 4950 and
  // 4000 - 37 = 3963, as 75 / 2 is cut to 37.
  EXPECT_EQ(pane.zoomed, (PageRect{4900, 3925, 4950, 3963}));
}

TEST_F(ZoomFrameTest, AnotherPaperKeepsTheRectangle) {
  ASSERT_EQ(zoom.Begin(&pane, 1, nullptr, nullptr), 1);
  ClickAt(1000, 1000);
  MoveTo(1500, 1000);
  const PagePoint kept = zoom.Second();
  // The first corner lies on paper 0, and a rectangle cannot span two papers, so the move is
  // ignored.
  pane.paper = 1;
  MoveTo(3000, 3000);
  EXPECT_EQ(zoom.Second(), kept);
}

// Waiting (1) and fixed (3) are entered from idle (0), dragging (2) from waiting, and idle from
// anywhere. Setting the state already held answers 1 and tells the host nothing; a refused change
// leaves the state as it was.
TEST_F(ZoomFrameTest, StatesChangeOnlyAlongTheirWay) {
  const struct {
    int from, to, answer;
    const char* guidance;  // the first thing the host hears, if anything
  } cases[] = {
      {0, 1, 1, "guidance 2"}, {0, 2, 0, nullptr}, {0, 3, 1, "guidance 4"}, {1, 2, 1, "guidance 3"},
      {1, 3, 0, nullptr},      {2, 1, 0, nullptr}, {2, 3, 0, nullptr},      {3, 1, 0, nullptr},
      {3, 2, 0, nullptr},      {1, 0, 1, nullptr}, {2, 0, 1, "guidance 0"}, {3, 0, 1, "guidance 0"},
      {2, 2, 1, nullptr},
  };
  for (const auto& c : cases) {
    RecordingPane p;
    CZoomFrame z;
    ASSERT_EQ(z.Begin(&p, 1, nullptr, nullptr), 1);
    // Begin is needed to hand over the pane but leaves the frame waiting, so it is put back to
    // idle first.
    ASSERT_EQ(z.SetState(0), 1);
    // The way to the starting state.
    if (c.from == 1 || c.from == 2) {
      ASSERT_EQ(z.SetState(1), 1);
    }
    if (c.from == 2) {
      ASSERT_EQ(z.SetState(2), 1);
    }
    if (c.from == 3) {
      ASSERT_EQ(z.SetState(3), 1);
    }
    p.events.clear();
    EXPECT_EQ(z.SetState(c.to), c.answer) << c.from << " to " << c.to;
    EXPECT_EQ(z.State(), c.answer ? c.to : c.from) << c.from << " to " << c.to;
    if (c.guidance) {
      ASSERT_FALSE(p.events.empty()) << c.from << " to " << c.to;
      // Guidance has to be the first event, ahead of any box made or dropped by the same change.
      EXPECT_EQ(p.events.front(), c.guidance) << c.from << " to " << c.to;
    } else {
      EXPECT_TRUE(p.events.empty()) << c.from << " to " << c.to;
    }
    // A box exists in the dragging and fixed states and in no other, whether the change was
    // accepted or refused.
    EXPECT_EQ(z.HasBox(), z.State() >= 2) << c.from << " to " << c.to;
  }
}

TEST_F(ZoomFrameTest, CancellingOrLosingThePaneRestoresTheZoom) {
  for (bool losePane : {false, true}) {
    RecordingPane p;
    CZoomFrame z;
    ASSERT_EQ(z.Begin(&p, 1, nullptr, nullptr), 1);
    p.caret = {1000, 1000};
    z.End();
    // Changed after Begin, so getting 100 and 8 back shows that the old values were saved when the
    // frame began.
    p.zoom = 400;  // as a zoom the sheet took meanwhile
    p.special = 0;
    if (losePane) {
      p.holds = false;
      p.caret = {2000, 2000};
      // The loss of the pane is noticed on the next caret move, which then ends the frame as
      // Cancel does and does not extend the rectangle.
      z.Track();
    } else {
      z.Cancel();
    }
    EXPECT_EQ(z.State(), CZoomFrame::kIdle);
    EXPECT_EQ(p.zoom, 100);
    EXPECT_EQ(p.special, 8);
    EXPECT_EQ(p.zoomedPaper, -1) << "nothing is zoomed";
    EXPECT_FALSE(p.flags.count(CZoomFrame::kFlagZoomFrame));
    ASSERT_GE(p.events.size(), 2u);
    EXPECT_EQ(p.events[p.events.size() - 2], "bar");
    // Status 0 reports an end without a zoom, where a completed one reports 1.
    EXPECT_EQ(p.events.back(), "point status 0");
  }
}

TEST_F(ZoomFrameTest, AFixedRectangleFollowsTheCaretCentredAndZoomsAsItIs) {
  EXPECT_EQ(zoom.Begin(&pane, 0, nullptr, nullptr), 0) << "a fixed rectangle needs one";
  EXPECT_EQ(zoom.State(), CZoomFrame::kIdle);
  const std::int32_t paper = 1;
  const PageRect rect{1000, 1000, 1301, 1201};
  ASSERT_EQ(zoom.Begin(&pane, 0, &paper, &rect), 1);
  EXPECT_EQ(zoom.State(), CZoomFrame::kFixed);
  // The sides are 301 and 201, whose halves are cut to 150 and 100, hence 1150, 1100. The same
  // halves are taken off the caret on each move: 5000 - 150 = 4850, and the full width added back
  // gives 5151.
  EXPECT_EQ(pane.caret, (PagePoint{1150, 1100})) << "the caret goes to the centre";
  MoveTo(5000, 6000);
  EXPECT_EQ(zoom.First(), (PagePoint{4850, 5900}));
  EXPECT_EQ(zoom.Second(), (PagePoint{5151, 6101}));
  // One release is enough here, as there is no first corner to set.
  ClickAt(5000, 6000);
  EXPECT_EQ(pane.zoomed, (PageRect{4850, 5900, 5151, 6101})) << "a fixed rectangle is not halved";
}

}  // namespace
}  // namespace mavo::ovmavo
