/*
 * Drives a tile manager through resizing, grouping, hit testing, zooming and deferred updates, and
 * checks the window rectangles, activation and settings that come out. The control starts with a
 * single pane, so a test that needs more first raises the pane count and, where geometry matters,
 * places the windows by hand. Rectangles are compared in the manager's client coordinates, so the
 * expected numbers do not depend on where the control sits on the screen.
 */
#include "editor-control/views/tile_manager.h"

#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

class TileManagerTest : public testing::PaneFixture {
 protected:
  CTileManager& Tiles() { return *control_->GetTileManager(); }
  // GetWindowRect answers in screen coordinates, so both corners are converted to the manager's
  // client area. A negative left therefore means that the pane reaches past the manager's left
  // edge.
  WindowRect RectOf(platform::HWND w) {
    WindowRect r;
    platform::GetWindowRect(w, r);
    platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    platform::ScreenToClient(Tiles().Window(), a);
    platform::ScreenToClient(Tiles().Window(), b);
    return {a.x, a.y, b.x, b.y};
  }
  static void Place(platform::HWND w, const WindowRect& r) { platform::MoveWindow(w, r.left, r.top, r.Width(), r.Height()); }
};

TEST_F(TileManagerTest, ShrinkingKeepsTheFirstColumnWideByMovingItPastTheLeftEdge) {
  ASSERT_EQ(Tiles().PaneCount(), 1);
  CTileChild* a = Tiles().PaneAt(0);
  Tiles().Resize(600, 300);
  EXPECT_EQ(RectOf(a->Window()), (WindowRect{0, 0, 600, 300}));  // the only pane takes the growth
  Place(a->Window(), {0, 0, 300, 300});
  CTileResizeBar* bar = Tiles().CreateResizeBar({300, 0, 304, 300}, 1);
  ASSERT_NE(bar, nullptr);
  const WindowRect right{304, 0, 600, 300};
  CTileChild* b = Tiles().CreatePane(a, &right);
  ASSERT_NE(b, nullptr);

  // The 100 lost pixels move the bar and the right pane by the full amount, so b stays 296 wide.
  // Pane a narrows only from 300 to 240, and with its right edge at 200 its left edge lands at 200
  // - 240 = -40, which Origin reports too.
  Tiles().Resize(500, 300);
  EXPECT_EQ(RectOf(a->Window()), (WindowRect{-40, 0, 200, 300}));
  EXPECT_EQ(RectOf(bar->Window()), (WindowRect{200, 0, 204, 300}));
  EXPECT_EQ(RectOf(b->Window()), (WindowRect{204, 0, 500, 300}));
  EXPECT_EQ(Tiles().Origin().x, -40);

  // Growing back must undo both the narrowing and the shift, or repeated resizing would let the
  // layout drift.
  Tiles().Resize(600, 300);
  EXPECT_EQ(RectOf(a->Window()), (WindowRect{0, 0, 300, 300}));
  EXPECT_EQ(RectOf(bar->Window()), (WindowRect{300, 0, 304, 300}));
  EXPECT_EQ(RectOf(b->Window()), (WindowRect{304, 0, 600, 300}));
  EXPECT_EQ(Tiles().Origin().x, 0);
}

// The selector picks the group: 0 gives all panes, 1 the active pane with those linked to it, 2
// the active pane alone and 3 the others. With a single pane, group 3 is empty.
TEST_F(TileManagerTest, GroupsPutTheActivePaneFirst) {
  EXPECT_EQ(Tiles().CollectPanes(3).size(), 0u);
  Tiles().SetPaneCountForTests(3);
  CTileChild* p0 = Tiles().PaneAt(0);
  CTileChild* p1 = Tiles().PaneAt(1);
  CTileChild* p2 = Tiles().PaneAt(2);
  Tiles().ActivatePane(p1);
  EXPECT_EQ(Tiles().CollectPanes(1), (std::vector<CTileChild*>{p1}));
  EXPECT_EQ(Tiles().CollectPanes(0), (std::vector<CTileChild*>{p1, p0, p2}));
  EXPECT_EQ(Tiles().CollectPanes(2), (std::vector<CTileChild*>{p1}));
  EXPECT_EQ(Tiles().CollectPanes(3), (std::vector<CTileChild*>{p0, p2}));
  // p1 is joined to p0 on chain 0 and to p2 on chain 1, so group 1 grows from p1 alone to all
  // three panes.
  ASSERT_EQ(Tiles().LinkPanes(p0, p1, 0), 1);
  ASSERT_EQ(Tiles().LinkPanes(p1, p2, 1), 1);
  EXPECT_EQ(Tiles().CollectPanes(1), (std::vector<CTileChild*>{p1, p0, p2}));
  EXPECT_EQ(Tiles().GetNextPane(p0), p1);
  EXPECT_EQ(Tiles().GetNextPane(p2), nullptr);
  EXPECT_EQ(Tiles().GetAdjacentPane(p1, 2), p2);
  EXPECT_EQ(Tiles().GetAdjacentPane(p1, 0), p0);
  EXPECT_EQ(Tiles().GetAdjacentPane(p0, 1), nullptr);
}

TEST_F(TileManagerTest, NeighboursAndThePaneUnderAPoint) {
  Tiles().SetPaneCountForTests(4);
  CTileChild* tl = Tiles().PaneAt(0);
  CTileChild* tr = Tiles().PaneAt(1);
  CTileChild* bl = Tiles().PaneAt(2);
  CTileChild* br = Tiles().PaneAt(3);
  Place(tl->Window(), {0, 0, 200, 150});
  Place(tr->Window(), {204, 0, 400, 150});
  Place(bl->Window(), {0, 154, 200, 300});
  Place(br->Window(), {204, 154, 400, 300});
  // The Find functions take screen coordinates, while GetPaneAt below takes client coordinates of
  // the manager and gets its numbers unconverted.
  auto screen = [&](std::int32_t x, std::int32_t y) {
    platform::WindowPoint p{x, y};
    platform::ClientToScreen(Tiles().Window(), p);
    return p;
  };
  const auto c = screen(100, 75);  // in the top-left pane
  EXPECT_EQ(Tiles().FindPaneBelow(c.x, c.y), bl);
  EXPECT_EQ(Tiles().FindPaneRightOf(c.x, c.y), tr);
  EXPECT_EQ(Tiles().FindPaneAbove(c.x, c.y), nullptr);
  EXPECT_EQ(Tiles().FindPaneLeftOf(c.x, c.y), nullptr);
  const auto d = screen(300, 200);
  EXPECT_EQ(Tiles().FindPaneAbove(d.x, d.y), tr);
  EXPECT_EQ(Tiles().FindPaneLeftOf(d.x, d.y), bl);
  EXPECT_EQ(Tiles().GetPaneAt(300, 200), br);
  EXPECT_EQ(Tiles().GetPaneAt(202, 200), nullptr);  // on the gap

  Tiles().ActivatePane(tl);
  // The sheet's window lies inside the pane, so ActivatePaneOf has to find the pane that contains
  // it. It answers 1 only when the active pane changes: 0 comes back for a pane already active and
  // for the manager's own window, which is in no pane.
  const platform::HWND inside = br->GetSheet()->Window();
  EXPECT_EQ(Tiles().ActivatePaneOf(inside), 1);
  EXPECT_EQ(Tiles().ActivePane(), br);
  EXPECT_EQ(Tiles().ActivatePaneOf(inside), 0);
  EXPECT_EQ(Tiles().ActivatePaneOf(Tiles().Window()), 0);
}

TEST_F(TileManagerTest, ZoomNeedsTwoPanesAndHidesTheRest) {
  EXPECT_EQ(Tiles().ZoomActivePane(), 0);
  Tiles().SetPaneCountForTests(2);
  CTileChild* a = Tiles().PaneAt(0);
  CTileChild* b = Tiles().PaneAt(1);
  Place(a->Window(), {0, 0, 250, 300});
  Place(b->Window(), {254, 0, 400, 300});
  CTileResizeBar* bar = Tiles().CreateResizeBar({250, 0, 254, 300}, 1);
  Tiles().ActivatePane(a);
  // The split button is switched on before the zoom, so that its flag can be seen to go off while
  // zoomed and come back on restore.
  ViewSettings s = a->Settings();
  s.SetDisplaySplitButton(1, kSelectCurrent);
  Tiles().ApplyPaneSettings(s);
  ASSERT_EQ(Tiles().ZoomActivePane(), 1);
  EXPECT_EQ(Tiles().ZoomActivePane(), 0);
  EXPECT_EQ(RectOf(a->Window()), (WindowRect{0, 0, 400, 300}));
  EXPECT_FALSE(platform::IsWindowVisible(b->Window()));
  EXPECT_FALSE(platform::IsWindowVisible(bar->Window()));
  EXPECT_EQ(a->Settings().Current().flags & kShowSplitButton, 0u);
  ASSERT_EQ(Tiles().RestoreZoomedPane(), 1);
  EXPECT_EQ(Tiles().RestoreZoomedPane(), 0);
  EXPECT_EQ(RectOf(a->Window()), (WindowRect{0, 0, 250, 300}));
  EXPECT_TRUE(platform::IsWindowVisible(b->Window()));
  EXPECT_TRUE(platform::IsWindowVisible(bar->Window()));
  EXPECT_NE(a->Settings().Current().flags & kShowSplitButton, 0u);
}

TEST_F(TileManagerTest, DeferringAGroupHoldsItsPacketsUntilResumed) {
  Tiles().SetPaneCountForTests(2);
  CVantViewPacket packet = Tiles().OwnPacket();
  ViewSettings s = Tiles().Settings();
  s.SetZoom(75, kSelectCurrent);
  packet.SetViewSettings(s);
  // Selector 4 stands for no group of panes and is refused here, whereas SetViewPacket at the end
  // accepts it and changes the manager's own settings.
  EXPECT_EQ(Tiles().DeferPaneUpdates(4), 0);
  ASSERT_EQ(Tiles().DeferPaneUpdates(0), 1);
  Tiles().SetViewPacket(packet, 0);
  EXPECT_TRUE(Tiles().PaneAt(1)->IsUpdateDeferred());
  ASSERT_EQ(Tiles().ResumePaneUpdates(0), 1);
  EXPECT_EQ(Tiles().PaneAt(0)->Settings().Current().zoom, 75);
  EXPECT_EQ(Tiles().PaneAt(1)->Settings().Current().zoom, 75);
  Tiles().SetViewPacket(packet, 4);
  EXPECT_EQ(Tiles().Settings().Current().zoom, 75);
}

}  // namespace
}  // namespace mavo::ovmavo
