/*
 * Checks the helpers behind a view window: display switches in the settings records, hint
 * rectangles, the table of entries behind a sheet's timer, and the drag trackers that draw a
 * moving line. The tracker tests draw on a 50 by 30 test window and compare its pixels before and
 * after. A tracker runs from Begin() through Move() or PlaceAndShow() to End(), and a timer table
 * from Add() through Start() to Stop(), so later checks rest on the state left by earlier ones.
 */
#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/hint_rect.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_image.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

TEST(ViewSwitchTest, SettersChangeTheBlocksTheScreenCodeNames) {
  struct Case {
    std::int32_t screen;
    bool draft, image, print;
  } cases[] = {
      {kSelectDraft, true, false, false}, {kSelectImage, false, true, false}, {kSelectPrint, false, false, true},
      {kSelectAll, true, true, true},     {kSelectCurrent, false, true, false},
  };
  for (const auto& c : cases) {
    ViewSettings s;
    s.SetScreenType(kScreenImage);
    // The default flags have many bits set; starting from zero lets the comparison with the four
    // switches be exact.
    s.draft.flags = s.image.flags = s.print.flags = 0;
    s.SetRedrawSuspended(true, c.screen);
    s.SetDisplaySyncButton(true, c.screen);
    s.SetDisplaySplitButton(true, c.screen);
    s.SetDisplayMessageSlot(true, c.screen);
    const std::uint32_t all = kRedrawSuspended | kShowSyncButton | kShowSplitButton | kShowMessageSlot;
    EXPECT_EQ(s.draft.flags == all, c.draft) << c.screen;
    EXPECT_EQ(s.image.flags == all, c.image) << c.screen;
    EXPECT_EQ(s.print.flags == all, c.print) << c.screen;
    s.SetDisplaySplitButton(false, c.screen);
    EXPECT_EQ((s.GetScreenSettings(c.screen).flags & kShowSplitButton), 0u);
    EXPECT_NE((s.GetScreenSettings(c.screen).flags & kShowSyncButton), 0u);
  }
}

TEST(HintRectTest, HintMustMatchAndEmptyRectanglesTakeEveryPoint) {
  const CHintRect box{{10, 10, 20, 20}, {0, 3}};
  EXPECT_EQ(box.HitTest(10, 10, 0, 3), 1);
  EXPECT_EQ(box.HitTest(20, 20, 0, 3), 1);  // edges included
  EXPECT_EQ(box.HitTest(21, 15, 0, 3), 0);
  EXPECT_EQ(box.HitTest(15, 15, 0, 4), 0);
  // An empty rectangle takes points far outside it, but the hint pair must still match in order:
  // {1, 2} is not met by 2, 1.
  const CHintRect empty{{}, {1, 2}};
  EXPECT_EQ(empty.HitTest(-500, 9999, 1, 2), 1);
  EXPECT_EQ(empty.HitTest(0, 0, 2, 1), 0);
}

class SheetWindowTest : public platform::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_ = Make(platform::HWND(), 0, {0, 0, 50, 30});
    ASSERT_TRUE(window_);
  }
  std::vector<std::uint32_t> Image() { return ImageOf(window_); }
  platform::HWND window_;
};

TEST_F(SheetWindowTest, TimerTableEntriesByKindAndTheirCodes) {
  CSheetTimerTable table(window_);
  EXPECT_EQ(table.GetCode(), 0u);
  EXPECT_FALSE(table.SetCode(0x40));  // no current entry: nothing
  EXPECT_TRUE(table.Entries().empty());
  EXPECT_FALSE(table.ClearCodeOfKind(3));
  const platform::WindowRect a{0, 0, 10, 10}, b{5, 5, 20, 8};
  ASSERT_EQ(table.Add(3, &a, 0), 0);
  ASSERT_TRUE(table.Find(3));
  // Include() works on the current entry, chosen by Find(3): accumulated grows to the union of a
  // and b, while last holds b alone.
  table.Include(b);
  ASSERT_EQ(table.Add(6, nullptr, 0), 1);
  EXPECT_EQ(table.Add(7, nullptr, 0), -1);
  ASSERT_EQ(table.Entries().size(), 2u);
  EXPECT_EQ(table.Entries()[0].accumulated, (platform::WindowRect{0, 0, 20, 10}));
  EXPECT_EQ(table.Entries()[0].last, b);
  EXPECT_EQ(table.Entries()[1].code, 0x18u);
  ASSERT_TRUE(table.SetCurrent(0));
  EXPECT_EQ(table.GetCode(), 0x10FDu);
  // Clears the named bits, not the whole code: 0x10FD without 0x107D leaves 0x80.
  table.ClearCode(0x107D);
  EXPECT_EQ(table.GetCode(), 0x80u);
  table.OrCode(0x1);
  EXPECT_EQ(table.GetCode(), 0x81u);
  // By kind, whichever entry is current: only the first of the kind.
  ASSERT_EQ(table.Add(3, nullptr, 0), 2);
  ASSERT_TRUE(table.SetCurrent(1));
  EXPECT_TRUE(table.ClearCodeOfKind(3));
  EXPECT_EQ(table.Entries()[0].code, 0u);
  EXPECT_EQ(table.Entries()[2].code, InitialDeferCode(3));
  EXPECT_EQ(table.GetCode(), 0x18u);
  EXPECT_FALSE(table.ClearCodeOfKind(5));
  EXPECT_TRUE(table.SetCode(0x40));
  EXPECT_EQ(table.Entries()[1].code, 0x40u);
  ASSERT_TRUE(table.SetCurrent(0));
  // There are three entries, so index 3 is out of range. A failed SetCurrent() or Find() leaves
  // the current entry as it was.
  EXPECT_FALSE(table.SetCurrent(3));
  EXPECT_FALSE(table.Find(2));
  EXPECT_EQ(table.Current(), 0);
  // Kind 0 is a special case: Find() answers true and leaves no entry current.
  EXPECT_TRUE(table.Find(0));
  EXPECT_EQ(table.Current(), -1);
  EXPECT_EQ(table.State(), kTimerIdle);
  ASSERT_TRUE(table.Start());
  EXPECT_EQ(table.TimerId(), kSheetTimerId);
  EXPECT_EQ(table.State(), kTimerPending);
  // Stop(false) ends the timer and keeps the entries; Stop(true) empties the table too.
  table.Stop(false);
  EXPECT_EQ(table.State(), kTimerIdle);
  EXPECT_EQ(table.Entries().size(), 3u);
  table.Stop(true);
  EXPECT_TRUE(table.Entries().empty());
}

// A family whose drop is noted.
class NotingTracker final : public CDragTracker {
 public:
  using CDragTracker::CDragTracker;
  // End() hands the drop point here. Keeping each one lets the test count the calls as well as
  // read the point.
  void Apply(std::int32_t x, std::int32_t y) override { applied.push_back({x, y}); }
  std::vector<platform::WindowPoint> applied;
};

TEST_F(SheetWindowTest, TrackerLineComesAndGoesByExclusiveOrAndTheDropApplies) {
  // A known ground colour makes the line's pixels predictable: exclusive-or with white turns
  // 0x336699 into 0xCC9966, and drawing the line a second time restores it.
  platform::FillWindowRect(window_, {0, 0, 50, 30}, 0x336699);
  const auto before = Image();
  NotingTracker tracker(window_);
  EXPECT_EQ(tracker.Move(10, 0), 0) << "no pen before Begin";
  // A vertical line 30 high that moves along x only, kept within x 5-40.
  ASSERT_EQ(tracker.Begin(1, CDragTracker::kMoveX, 0, 0, 0, 30, {5, 0, 40, 30}), 1);
  tracker.HideLine();  // not shown: nothing drawn
  EXPECT_EQ(Image(), before);
  ASSERT_EQ(tracker.Move(10, 17), 1);
  EXPECT_EQ(tracker.Current(), (platform::WindowPoint{10, 0})) << "y stays at the start point's";
  std::uint32_t pixel = 0;
  ASSERT_TRUE(platform::GetWindowPixel(window_, {10, 5}, pixel));
  EXPECT_EQ(pixel, 0x336699u ^ 0xFFFFFFu);
  // A second drawing would wipe the line out, as exclusive-or undoes itself.
  tracker.ShowLine();  // already shown: nothing more
  ASSERT_TRUE(platform::GetWindowPixel(window_, {10, 5}, pixel));
  EXPECT_EQ(pixel, 0x336699u ^ 0xFFFFFFu);
  ASSERT_EQ(tracker.Move(45, 0), 1);
  EXPECT_EQ(tracker.Current().x, 40) << "clamped to the limit";
  ASSERT_TRUE(platform::GetWindowPixel(window_, {10, 5}, pixel));
  EXPECT_EQ(pixel, 0x336699u) << "the old line went";
  // Apply() receives the point as given: y stays 4, although the line itself moves along x alone.
  EXPECT_EQ(tracker.End(33, 4), 1);
  EXPECT_EQ(Image(), before) << "the end takes the line away";
  EXPECT_EQ(tracker.applied, (std::vector<platform::WindowPoint>{{33, 4}}));
  EXPECT_EQ(tracker.End(33, 4), 0) << "once";
}

TEST_F(SheetWindowTest, RulerTrackerPlacesItsLineAndItsEndAppliesNothing) {
  platform::FillWindowRect(window_, {0, 0, 50, 30}, 0x336699);
  const auto before = Image();
  CRulerDragTracker tracker(window_);
  ASSERT_EQ(tracker.Begin(1, CDragTracker::kMoveX, 0, 0, 0, 30, {0, 0, 50, 30}), 1);
  // PlaceAndShow() holds y to the start point as Move() does, so 9 becomes 0.
  tracker.PlaceAndShow({12, 9});
  EXPECT_TRUE(tracker.IsShown());
  EXPECT_EQ(tracker.Current(), (platform::WindowPoint{12, 0}));
  EXPECT_NE(Image(), before);
  tracker.PlaceAndShow({20, 0});  // shown: stays
  EXPECT_EQ(tracker.Current().x, 12);
  // The test takes the capture itself, so that End() has something to let go of.
  static_cast<void>(platform::SetCapture(window_));
  EXPECT_EQ(tracker.End(0, 0), 1);
  EXPECT_EQ(Image(), before);
  EXPECT_FALSE(platform::GetCapture()) << "the end lets the mouse go";
  EXPECT_FALSE(tracker.IsRunning());
}

}  // namespace
}  // namespace mavo::ovmavo
