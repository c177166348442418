// The click count of the small windows that take their own clicks.

#include <gtest/gtest.h>

#include "editor-control/editing/click_tracker.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;

class ClickTrackerTest : public ::testing::Test {
 protected:
  // A manual clock makes the intervals exact to the millisecond. The clock and the key state are
  // set through free functions and outlive the fixture, so TearDown puts both back for the tests
  // that follow.
  void SetUp() override { UseManualClockForTests(5000); }
  void TearDown() override {
    ResetKeyStateForTests();
    UseSystemClock();
  }
  ClickTracker tracker;
};

TEST_F(ClickTrackerTest, ATripleClickCountsFromTheDoubleClickInTheSystemsTime) {
  tracker.OnEvent(mouse_events::kPress, {10, 10}, 0);
  EXPECT_EQ(tracker.State(), ClickCount::kPressed);
  tracker.OnEvent(mouse_events::kRelease, {10, 10}, 0);
  AdvanceClockForTests(100);
  tracker.OnEvent(mouse_events::kDoubleClick, {10, 10}, 0);
  EXPECT_EQ(tracker.State(), ClickCount::kDoubleClicked);
  tracker.OnEvent(mouse_events::kRelease, {10, 10}, 0);
  EXPECT_EQ(tracker.State(), ClickCount::kUp);
  EXPECT_EQ(tracker.Count().previousState, ClickCount::kDoubleClicked);
  // The limit itself still counts: a press exactly GetDoubleClickTime() after the double click is
  // a triple click, even one pixel away in each direction. The 100 ms before the double click play
  // no part.
  AdvanceClockForTests(GetDoubleClickTime());
  tracker.OnEvent(mouse_events::kPress, {11, 9}, 0);
  EXPECT_EQ(tracker.State(), ClickCount::kTripleClick);
  EXPECT_EQ(tracker.LastPoint(), (Point{11, 9}));

  // One millisecond later than the system's time is a new click.
  tracker.OnEvent(mouse_events::kRelease, {11, 9}, 0);
  // No press comes before this double click; the event alone is enough to start the wait for a
  // third click.
  tracker.OnEvent(mouse_events::kDoubleClick, {11, 9}, 0);
  tracker.OnEvent(mouse_events::kRelease, {11, 9}, 0);
  AdvanceClockForTests(GetDoubleClickTime() + 1);
  tracker.OnEvent(mouse_events::kPress, {11, 9}, 0);
  EXPECT_EQ(tracker.State(), ClickCount::kPressed);
}

TEST_F(ClickTrackerTest, TheModifiersComeFromTheMessageAndTheAltKey) {
  // Shift gives 1, Control 2 and Alt 4, so all three together give 7. The left button adds
  // nothing. Alt is set through the key state, not through the flags.
  const struct {
    std::uint32_t flags;
    bool alt;
    std::uint32_t modifiers;
  } cases[] = {{MK_LBUTTON, false, 0}, {MK_SHIFT, false, 1}, {MK_CONTROL, false, 2}, {MK_SHIFT | MK_CONTROL, true, 7}};
  for (const auto& c : cases) {
    SetKeyStateForTests(VK_MENU, c.alt);
    EXPECT_EQ(tracker.OnEvent(mouse_events::kMove, {0, 0}, c.flags), c.modifiers);
    EXPECT_EQ(tracker.Modifiers(), c.modifiers);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
