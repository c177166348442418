// Bringing a rectangle of a paper into view on a page-image sheet: centred in
// the window, or beside a window lying over the sheet.

#include "editor-control/views/rect_into_view.h"

#include <gtest/gtest.h>

#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

class RectIntoViewTest : public ::testing::Test {
 protected:
  // Window system and metrics go back to a known state before the frame exists, so windows or
  // settings left by an earlier test cannot shift the pixel positions. The packet gets the address
  // of layout_, which is a member and so lives as long as the fixture that owns the pane.
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    CVantViewPacket packet;
    packet.SetViewSettings(ViewSettings{});
    packet.SetLayout(&layout_);
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 400}, frame_));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    ASSERT_TRUE(platform::GetWindowRect(sheet_->Window(), window_));
    // The tests below place ranges by halves and quarters of this height plus fixed pixels. At
    // half the height plus 50 a range still ends inside the window only from 100 pixels up.
    ASSERT_GT(window_.Height(), 100);
    // Into paper 1, away from every end of the plane.
    sheet_->ScrollToPage(1, 0, true);
    // The baseline for the tests that expect no scrolling. It must be above 0, so that the view
    // has room to move up as well as down.
    start_ = sheet_->GetScrollPosition();
    ASSERT_GT(start_.y, 0);
  }
  // The pane goes before the window system is reset, because its windows belong to that system.
  // sheet_ is a plain pointer taken from the pane and must not be used after this.
  void TearDown() override {
    pane_.reset();
    platform::ResetWindowSystemForTests();
  }
  // A paper rectangle on the screen as it stands now.
  WindowRect OnScreen(const WindowRect& r, std::int32_t paper = 1) {
    // Converts by corners, from paper to client to screen. The result depends on the scroll
    // position at the time of the call, so calling it again after a scroll shows where the same
    // paper rectangle went.
    WindowPoint a = sheet_->PageToClient({0, paper}, r.left, r.top);
    WindowPoint b = sheet_->PageToClient({0, paper}, r.right, r.bottom);
    platform::ClientToScreen(sheet_->Window(), a);
    platform::ClientToScreen(sheet_->Window(), b);
    return {a.x, a.y, b.x, b.y};
  }
  // The paper rectangle that lies on the screen rectangle now.
  WindowRect OnPaper(const WindowRect& s, std::int32_t paper = 1) {
    // The reverse of OnScreen. Whole-number conversion both ways can lose a fraction, which is why
    // positions that went through both are compared with a tolerance of 1.
    WindowPoint a{s.left, s.top}, b{s.right, s.bottom};
    platform::ScreenToClient(sheet_->Window(), a);
    platform::ScreenToClient(sheet_->Window(), b);
    a = sheet_->ClientToPage({0, paper}, a.x, a.y);
    b = sheet_->ClientToPage({0, paper}, b.x, b.y);
    return {a.x, a.y, b.x, b.y};
  }
  static WindowPoint Centre(const WindowRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Shared edges count as inside; an empty inner rectangle passes too if its corner lies within.
  static bool Inside(const WindowRect& outer, const WindowRect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
  }

  platform::HWND frame_;
  testing::FakePaperLayout layout_{3};
  std::unique_ptr<CTileChild> pane_;
  CVantSheet* sheet_ = nullptr;
  WindowRect window_;
  WindowPoint start_;
};

// Both helpers return 1 when nothing has to move, so the result alone does not tell whether the
// sheet scrolled; the scroll position is compared as well. The covering window starts 50 pixels
// right of the sheet and hides none of it.
TEST_F(RectIntoViewTest, AVisibleRectangleIsLeftAloneByBothHelpers) {
  const WindowRect screen{window_.left + 20, window_.top + 20, window_.left + 120, window_.top + 60};
  const WindowRect paper = OnPaper(screen);
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  EXPECT_EQ(CenterRectInSheet(sheet_, client), 1) << "edges included";
  EXPECT_EQ(sheet_->GetScrollPosition(), start_);
  const WindowRect farAway{window_.right + 50, window_.top, window_.right + 300, window_.bottom};
  EXPECT_EQ(ScrollRectIntoFreeArea(farAway, *sheet_, paper, {0, 1}), 1);
  EXPECT_EQ(sheet_->GetScrollPosition(), start_);
}

// The rectangle is 40 high and starts 40 below the client area. With a client bottom of 380 it
// spans 420 to 460, its middle is 440, and the sheet must scroll by 440 - 190 = 250.
TEST_F(RectIntoViewTest, CentringMovesTheRectangleToTheMiddleOfTheClientArea) {
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  const std::int32_t middle = client.right / 2;
  const WindowRect below{middle - 20, client.bottom + 40, middle + 20, client.bottom + 80};
  ASSERT_EQ(CenterRectInSheet(sheet_, below), 1);
  const WindowPoint at = sheet_->GetScrollPosition();
  EXPECT_EQ(at.y - start_.y, (below.top + 20) - client.bottom / 2);
  EXPECT_EQ(at.x, start_.x) << "centred across already";
  // Only editing sheets are centred.
  EXPECT_EQ(CenterRectInSheet(nullptr, below), 0);
}

TEST_F(RectIntoViewTest, ACoveringWindowOutsideTheSheetLeavesOneCandidateEqualToTheWindow) {
  const WindowRect right{window_.right + 10, window_.top, window_.right + 200, window_.bottom};
  // Candidates that offer no room stay in the list with an empty area, so a caller has to look at
  // the area and not at the length of the list.
  const auto candidates = MakeFreeAreaCandidates(window_, right);
  int whole = 0;
  for (const auto& c : candidates) {
    if (c->area == window_) {
      ++whole;
    } else {
      EXPECT_TRUE(c->area.IsEmpty());
    }
  }
  EXPECT_EQ(whole, 1);
}

TEST_F(RectIntoViewTest, ARangeUnderTheCoveringWindowMovesIntoTheFreePartAbove) {
  // A window over the lower half; the range lies under it.
  const std::int32_t half = window_.top + window_.Height() / 2;
  // Reaching 50 pixels past the left, right and bottom edges leaves no free strip on those sides,
  // so only the upper half can be chosen.
  const WindowRect covering{window_.left - 50, half, window_.right + 50, window_.bottom + 50};
  const WindowRect screen{window_.left + 40, half + 30, window_.left + 200, half + 50};
  const WindowRect paper = OnPaper(screen);
  ASSERT_EQ(ScrollRectIntoFreeArea(covering, *sheet_, paper, {0, 1}), 1);
  const WindowRect now = OnScreen(paper);
  const WindowRect above{window_.left, window_.top, window_.right, half};
  EXPECT_TRUE(Inside(above, now));
  EXPECT_NEAR(Centre(now).y, Centre(above).y, 1) << "centred in the free part, moved as little as that asks";
}

TEST_F(RectIntoViewTest, ARectangleLargerThanTheWindowIsPlacedByItsTopLeftCorner) {
  const WindowRect outside{window_.right + 10, window_.top, window_.right + 20, window_.bottom};
  ASSERT_EQ(ScrollRectIntoFreeArea(outside, *sheet_, {1000, 2000, 21000, 29700}, {0, 1}), 1);
  // An empty rectangle at the range's top left corner, used to map that single point to the
  // screen.
  const WindowRect now = OnScreen({1000, 2000, 1000, 2000});
  EXPECT_NEAR(now.left, window_.left, 1);
  EXPECT_NEAR(now.top, window_.top, 1);
}

TEST_F(RectIntoViewTest, WhenNoFreePartCanShowTheRangeTheViewStays) {
  // Covers the sheet with 5 pixels to spare on each side. The range would be visible without the
  // covering window, so the 0 comes from the lack of free room, and the scroll position must stay
  // untouched.
  const WindowRect all{window_.left - 5, window_.top - 5, window_.right + 5, window_.bottom + 5};
  const WindowRect paper = OnPaper({window_.left + 40, window_.top + 40, window_.left + 80, window_.top + 60});
  EXPECT_EQ(ScrollRectIntoFreeArea(all, *sheet_, paper, {0, 1}), 0);
  EXPECT_EQ(sheet_->GetScrollPosition(), start_);
}

// A range taller than the free part: the band it spans across is taken.
TEST_F(RectIntoViewTest, ARangeTallerThanTheFreePartFallsBackToTheBandItSpans) {
  const std::int32_t quarter = window_.top + window_.Height() / 4;
  const WindowRect covering{window_.left - 50, quarter, window_.right + 50, window_.bottom + 50};
  // The range is three quarters of the window less 30 pixels high, the free part one quarter. At a
  // height of 400 that is 270 against 100, and it stays taller for any height the set-up accepts.
  const WindowRect screen{window_.left + 40, quarter + 20, window_.left + 200, window_.bottom - 10};
  const WindowRect paper = OnPaper(screen);
  ASSERT_EQ(ScrollRectIntoFreeArea(covering, *sheet_, paper, {0, 1}), 1);
  const WindowRect now = OnScreen(paper);
  // The range sticks out of the free band at both ends, so it fills the band from top to bottom,
  // with its middle on the band's middle.
  EXPECT_LT(now.top, window_.top + 1);
  EXPECT_GT(now.bottom, quarter);
  EXPECT_NEAR(Centre(now).y, (window_.top + quarter) / 2, 1);
}

}  // namespace
}  // namespace mavo::ovmavo
