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
  // Moves the host's clock on before the event. With the default step of 10, a run of events stays
  // well inside the triple-click time, so a test that gets no triple click must owe it to
  // something else.
  void Event(int event, Point p, std::uint32_t advance = 10) {
    host.now += advance;
    mouse.OnButtonEvent(1, event, platform::HWND{}, p, 0);
  }
  ScriptedMouseHost host;
  CEditMouse mouse;
};

// Press, release, the double-click message, release, then a third press.
TEST_F(EditMouseTrackingTest, AThirdPressAfterADoubleClickInTheRectangleAndInTimeIsATripleClick) {
  // The clock stands still from the first press to the second release, so "after" is the whole gap
  // before the third press. A gap of 500 still counts and 501 does not; with handling time, 900 -
  // 450 = 450 counts. In the wrap rows the clock starts 256 ticks before zero, so 300 later it
  // reads 44, and the gap must come from an unsigned difference.
  const struct {
    Point third;
    std::uint32_t after;
    std::uint32_t handling;
    std::uint32_t start;
    int state;
  } cases[] = {
      {{101, 99}, 100, 0, 1000, MouseButtonRecord::kTripleClick},
      {{98, 98}, 500, 0, 1000, MouseButtonRecord::kTripleClick},     // the rectangle's left and top edges are in
      {{102, 100}, 100, 0, 1000, MouseButtonRecord::kPressed},      // its right edge is out (4 x 4)
      {{100, 102}, 100, 0, 1000, MouseButtonRecord::kPressed},      // its bottom edge too
      {{100, 100}, 501, 0, 1000, MouseButtonRecord::kPressed},      // too late
      {{100, 100}, 900, 450, 1000, MouseButtonRecord::kTripleClick},  // the handling time is not counted
      {{100, 100}, 300, 0, 0xFFFFFF00u, MouseButtonRecord::kTripleClick},  // the tick count wrapped
      {{100, 100}, 600, 0, 0xFFFFFF00u, MouseButtonRecord::kPressed},
  };
  for (const auto& c : cases) {
    // A fresh tracker for each row keeps the button record of the row before out of the result.
    CEditMouse m;
    m.SetTrackingHost(&host);
    host.now = c.start;
    m.OnButtonEvent(1, mouse_events::kPress, {}, {100, 100}, 0);
    m.OnButtonEvent(1, mouse_events::kRelease, {}, {100, 100}, 0);
    m.OnButtonEvent(1, mouse_events::kDoubleClick, {}, {100, 100}, 0);
    EXPECT_EQ(m.Button(1).state, MouseButtonRecord::kDoubleClicked);
    m.SetHandlingTime(1, c.handling);
    m.OnButtonEvent(1, mouse_events::kRelease, {}, {100, 100}, 0);
    host.now += c.after;
    m.OnButtonEvent(1, mouse_events::kPress, {}, c.third, 0);
    EXPECT_EQ(m.Button(1).state, c.state) << c.third.x << "," << c.third.y << " after " << c.after;
  }
}

TEST_F(EditMouseTrackingTest, APressAfterADragIsNeverATripleClick) {
  Event(mouse_events::kPress, {50, 50});
  Event(mouse_events::kRelease, {50, 50});
  Event(mouse_events::kDoubleClick, {50, 50});
  // Moves go straight to the tracker and leave the clock alone. One pixel to the right is not yet
  // a drag; ten pixels are.
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {51, 50}, 0);
  EXPECT_FALSE(mouse.IsDragging(1)) << "still inside the click rectangle";
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {60, 50}, 0);
  EXPECT_TRUE(mouse.IsDragging(1));
  // Coming back to the press point does not undo the drag. The next press is therefore at the
  // right place and only 20 ticks after the double click, so the drag alone keeps it from being a
  // triple click.
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {50, 50}, 0);
  Event(mouse_events::kRelease, {50, 50});
  EXPECT_FALSE(mouse.IsDragging(1)) << "the release ends the drag";
  Event(mouse_events::kPress, {50, 50});
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kPressed);
  // Presses, double clicks and releases are dispatched; moves are not.
  EXPECT_EQ(host.dispatched, (std::vector<int>{1, 0, 2, 0, 1}));
}

// Moves after the release do not make a drag of a button that is up.
TEST_F(EditMouseTrackingTest, MovesAfterTheReleaseAreNoDrag) {
  Event(mouse_events::kPress, {200, 150});
  Event(mouse_events::kRelease, {200, 150});
  // Clears what the press and release logged, so that the check below sees the calls of the move
  // alone. The result 0 says that no drag took the move, while the window handler still hears of
  // it.
  host.log.clear();
  EXPECT_EQ(mouse.OnMouseMove({}, {300, 150}, 0), 0);
  EXPECT_FALSE(mouse.IsDragging(1));
  EXPECT_EQ(host.log, (std::vector<std::string>{"window"})) << "no range drag, no scrolling";
}

TEST_F(EditMouseTrackingTest, EndingADragResetsTheButtonAndReleasesIt) {
  Event(mouse_events::kPress, {50, 50});
  // The pressed mask has its own setter beside the button record. It is set here so that the test
  // can see EndDrag clear both.
  mouse.SetButtonDown(1, true);
  EXPECT_EQ(mouse.PressedButtons(), CEditMouse::kLeftBit);
  mouse.OnButtonEvent(1, mouse_events::kMove, {}, {90, 50}, 0);
  ASSERT_TRUE(mouse.IsDragging(1));
  mouse.EndDrag(1);
  EXPECT_FALSE(mouse.IsDragging(1));
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kUp);
  EXPECT_EQ(mouse.Button(1).previousState, MouseButtonRecord::kUp) << "a dragged press is not counted on";
  EXPECT_FALSE(mouse.IsButtonDown(1));
}

TEST(EditMouseButtonsTest, ThePressedMaskHasLeftOneMiddleTwoRightFour) {
  CEditMouse mouse;
  // Record numbers do not follow the bit order: right (record 2) gives 4, middle (record 3) makes
  // it 4 + 2 = 6, and left makes it 7. Letting go of the right button must leave the middle one
  // down.
  mouse.SetButtonDown(2, true);
  EXPECT_EQ(mouse.PressedButtons(), 4u) << "record 2 is the right button";
  mouse.SetButtonDown(3, true);
  EXPECT_EQ(mouse.PressedButtons(), 6u) << "record 3 is the middle button";
  mouse.SetButtonDown(1, true);
  EXPECT_EQ(mouse.PressedButtons(), 7u);
  mouse.SetButtonDown(2, false);
  EXPECT_TRUE(mouse.IsButtonDown(3));
  EXPECT_FALSE(mouse.IsButtonDown(2));
}

TEST_F(EditMouseTrackingTest, AMoveResetsAButtonWhoseWindowIsGone) {
  Event(mouse_events::kPress, {50, 50});
  // The window goes away between press and move. The move of 40 pixels would otherwise start a
  // drag, but the tracker resets the record instead.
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
  // Pairs of neighbouring points pin the scroll border: x = 10 scrolls and 11 does not, 388 does
  // not and 389 does. The press from above still holds, so each point continues the same drag.
  const struct {
    Point p;
    bool scrolls;
  } cases[] = {{{11, 100}, false}, {{10, 100}, true}, {{388, 100}, false}, {{389, 100}, true},
               {{200, 289}, true}, {{200, 11}, false}};
  for (const auto& c : cases) {
    host.log.clear();
    EXPECT_EQ(mouse.OnMouseMove({}, c.p, 0), 1);
    // Matches any entry that begins with "scroll", whatever follows it; rfind with start 0 can
    // match only at the very beginning.
    const bool scrolled = !host.log.empty() && host.log[0].rfind("scroll", 0) == 0;
    EXPECT_EQ(scrolled, c.scrolls) << c.p.x << "," << c.p.y;
  }
}

TEST_F(EditMouseTrackingTest, AFrameMoveThatMayNotScrollEndsThePressAtTheEdge) {
  Event(mouse_events::kPress, {200, 150});
  // At x = 5 a drag would normally scroll. For a frame that may not scroll, the button is released
  // and the frame move stopped before the window handler runs, and the record goes back to up.
  host.unscrollableFrame = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {5, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"release", "stop frame", "window"}));
  EXPECT_EQ(mouse.Button(1).state, MouseButtonRecord::kUp);
}

TEST_F(EditMouseTrackingTest, APendingActionOrADragHandlerTakesTheMoveFirst) {
  // This one press serves all the steps below, which switch the host's settings between moves to
  // show which receiver comes first.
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
  // With no action or handler in the way, function mode 2 adds a call for the sheet between the
  // range drag and the window handler.
  host.functionMode = 2;
  EXPECT_EQ(mouse.OnMouseMove({}, {270, 150}, 0), 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"range", "sheet", "window"}));
  host.log.clear();
  // Function mode 2 is still on, yet a busy engine gets neither range nor sheet call. The point x
  // = 5 lies in the scrolling border, so the missing scroll is due to the busy state alone.
  host.busy = true;
  EXPECT_EQ(mouse.OnMouseMove({}, {5, 150}, 0), 0) << "a busy engine does not scroll";
  EXPECT_EQ(host.log, (std::vector<std::string>{"window"}));
}

}  // namespace
}  // namespace mavo::ovmavo
