// The mouse tracker's button records and drag moves against a scripted view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/tests/scripted_mouse_host.h"

namespace mavo::ovmavo {
namespace {

using testing::ScriptedMouseHost;

class EditMouseTrackingTest : public ::testing::Test {
 protected:
  EditMouseTrackingTest() { mouse.SetTrackingHost(&host); }
  void Event(int event, Point p, std::uint32_t advance = 10) {
    host.now += advance;
    mouse.OnButtonEvent(1, event, platform::HWND{}, p, 0);
  }
  ScriptedMouseHost host;
  CEditMouse mouse;
};

TEST_F(EditMouseTrackingTest, ASecondPressInTheClickRectangleInTimeIsADoubleClick) {
  const struct {
    Point second;
    std::uint32_t after;
    int state;
  } cases[] = {
      {{101, 99}, 100, MouseButtonRecord::kDoubleClick},
      {{104, 100}, 100, MouseButtonRecord::kPressed},  // outside the 4 x 4 rectangle
      {{100, 100}, 600, MouseButtonRecord::kPressed},  // too late
  };
  for (const auto& c : cases) {
    CEditMouse m;
    m.SetTrackingHost(&host);
    m.OnButtonEvent(1, mouse_events::kPress, {}, {100, 100}, 0);
    m.OnButtonEvent(1, mouse_events::kRelease, {}, {100, 100}, 0);
    m.OnButtonEvent(1, mouse_events::kReset, {}, {100, 100}, 0);
    host.now += c.after;
    m.OnButtonEvent(1, mouse_events::kPress, {}, c.second, 0);
    EXPECT_EQ(m.Button(1).state, c.state) << c.second.x << "," << c.second.y << " after " << c.after;
  }
}

TEST_F(EditMouseTrackingTest, ADragMarksTheButtonAndTheNextPressIsNoDoubleClick) {
  Event(mouse_events::kPress, {50, 50});
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {51, 50}, 0);
  EXPECT_FALSE(mouse.IsDragging(1)) << "still inside the click rectangle";
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {60, 50}, 0);
  EXPECT_TRUE(mouse.IsDragging(1));
  Event(mouse_events::kRelease, {60, 50});
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kReleased);
  EXPECT_TRUE(mouse.IsDragging(1)) << "the release keeps the drag";
  Event(mouse_events::kPress, {60, 50});
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kPressed);
  EXPECT_FALSE(mouse.IsDragging(1)) << "a new press starts without a drag";
  Event(mouse_events::kReset, {60, 50});
  // Moves are not dispatched; presses, releases and resets are.
  EXPECT_EQ(host.dispatched, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(EditMouseTrackingTest, EndingADragResetsTheButtonAndReleasesIt) {
  Event(mouse_events::kPress, {50, 50});
  mouse.SetButtonDown(1, true);
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {90, 50}, 0);
  ASSERT_TRUE(mouse.IsDragging(1));
  mouse.EndDrag(1);
  EXPECT_FALSE(mouse.IsDragging(1));
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kUp);
  EXPECT_EQ(mouse.Button(1).previousState, MouseButtonRecord::kPressed);
  EXPECT_FALSE(mouse.IsButtonDown(1));
  // The drag of a released button ends as well.
  Event(mouse_events::kPress, {50, 50});
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {90, 50}, 0);
  Event(mouse_events::kRelease, {90, 50});
  ASSERT_TRUE(mouse.IsDragging(1));
  mouse.EndDrag(1);
  EXPECT_FALSE(mouse.IsDragging(1));
}

TEST_F(EditMouseTrackingTest, AMoveResetsAButtonWhoseWindowIsGone) {
  Event(mouse_events::kPress, {50, 50});
  host.windowAlive = false;
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {90, 50}, 0);
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kUp);
  EXPECT_FALSE(mouse.IsDragging(1));
}

TEST_F(EditMouseTrackingTest, ADragNearTheSheetsEdgeScrollsAndInsideFeedsTheRangeDrag) {
  Event(mouse_events::kPress, {200, 150});
  EXPECT_EQ(mouse.OnMouseMove({}, {200, 100}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"range", "window"}));
  host.log.clear();
  const struct {
    Point p;
    bool scrolls;
  } cases[] = {{{11, 100}, false}, {{10, 100}, true}, {{388, 100}, false}, {{389, 100}, true},
               {{200, 289}, true}, {{200, 11}, false}};
  for (const auto& c : cases) {
    host.log.clear();
    EXPECT_EQ(mouse.OnMouseMove({}, c.p, 0), 1);
    const bool scrolled = !host.log.empty() && host.log[0].rfind("scroll", 0) == 0;
    EXPECT_EQ(scrolled, c.scrolls) << c.p.x << "," << c.p.y;
  }
}

TEST_F(EditMouseTrackingTest, AFrameMoveThatMayNotScrollEndsThePressAtTheEdge) {
  Event(mouse_events::kPress, {200, 150});
  host.unscrollableFrame = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {5, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"release", "stop frame", "window"}));
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kUp);
}

TEST_F(EditMouseTrackingTest, APendingActionOrADragHandlerTakesTheMoveFirst) {
  Event(mouse_events::kPress, {200, 150});
  host.pendingAction = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {250, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"action", "window"}));
  host.log.clear();
  host.pendingAction = false;
  host.dragHandler = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {260, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"handler"})) << "no window handler while a drag handler runs";
  host.log.clear();
  host.dragHandler = false;
  host.functionMode = 2;
  EXPECT_EQ(mouse.OnMouseMove({}, {270, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"range", "sheet", "window"}));
  host.log.clear();
  host.busy = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {5, 150}, 0), 0) << "a busy engine does not scroll";
  EXPECT_EQ(host.log, (std::vector<std::string>{"window"}));
}

}  // namespace
}  // namespace mavo::ovmavo
