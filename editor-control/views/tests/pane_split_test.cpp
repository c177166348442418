// Splitting and joining panes, resize bars, split boxes, the interactive
// split and pane links, driven as a user drives them: automation members,
// mouse messages to the bars and boxes, control commands.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/pane_layout_snapshot.h"
#include "editor-control/views/pane_settings_record.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tests/control_event_sink.h"
#include "editor-control/views/split_trackers.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::HWND;
using platform::WindowPoint;
using platform::WindowRect;

class PaneSplitTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    platform::MoveWindow(control_->Window(), 0, 0, 800, 600);
    ASSERT_EQ(Rect(Pane(0)), (WindowRect{0, 0, 800, 600}));
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);  // records are kept from the first step on
    platform::PumpUntilIdle();
  }
  CTileChild* Pane(int i) { return Tiles().PaneAt(static_cast<std::size_t>(i)); }
  WindowRect Rect(const CTileChild* pane) { return Tiles().RectInControl(pane->Window()); }
  WindowRect Rect(HWND window) { return Tiles().RectInControl(window); }
  std::vector<CTileResizeBar*> Bars() {
    std::vector<CTileResizeBar*> bars;
    for (HWND child : Tiles().ControlChildren()) {
      if (CTileResizeBar* bar = ResizeBarOf(child)) bars.push_back(bar);
    }
    return bars;
  }
  std::size_t UndoSize() { return control_->GetUndoManager()->UndoStreamData().Bytes().size(); }
  std::uint32_t LastUndoType() {
    const auto bytes = control_->GetUndoManager()->UndoStreamData().Bytes();
    const std::size_t n = bytes.size();
    return bytes[n - 4] | (bytes[n - 3] << 8) | (bytes[n - 2] << 16) | (std::uint32_t(bytes[n - 1]) << 24);
  }
  // A press, a move and a release on a window, the points in control client coordinates.
  void Drag(HWND window, WindowPoint from, WindowPoint to) {
    const auto at = [&](WindowPoint p) {
      platform::ClientToScreen(Tiles().Window(), p);
      platform::ScreenToClient(window, p);
      return platform::MAKELPARAM(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y));
    };
    platform::PumpUntilIdle();  // a drag waits for every window to be painted
    platform::SendMessage(window, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at(from));
    platform::SendMessage(window, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, at(to));
    platform::SendMessage(window, platform::WM_LBUTTONUP, 0, at(to));
  }
  void Command(std::uint16_t id) { platform::SendMessage(control_->Window(), platform::WM_COMMAND, id, 0); }
};

TEST_F(PaneSplitTest, SplitAtXKeeps240PixelsEachSideAndPutsTheNewPaneLeft) {
  CTileChild* old = Pane(0);
  platform::MoveWindow(old->Window(), 100, 0, 600, 600);  // [100, 700]
  EXPECT_EQ(Tiles().SplitAtX(old, 339), nullptr);
  EXPECT_EQ(Tiles().SplitAtX(old, 461), nullptr);
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_TRUE(Bars().empty());
  const std::size_t before = UndoSize();
  CTileChild* made = Tiles().SplitAtX(old, 340);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Rect(made), (WindowRect{100, 0, 338, 600}));
  EXPECT_EQ(Rect(old), (WindowRect{342, 0, 700, 600}));
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(Rect(Bars()[0]->Window()), (WindowRect{338, 0, 342, 600}));
  EXPECT_NE(dynamic_cast<CVerticalResizeBar*>(Bars()[0]), nullptr);
  // The crossing names: a left-and-right bar is the "horizontal split" window.
  EXPECT_EQ(platform::GetClassName(Bars()[0]->Window()), "CTileHorizontalSplitWnd");
  EXPECT_EQ(LastUndoType(), undo::kView76);
  EXPECT_GT(UndoSize(), before);
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 2);
}

TEST_F(PaneSplitTest, SplitAtYKeepsTheOldPanesTextWhereItWas) {
  CTileChild* old = Pane(0);
  CTileSheet* sheet = old->GetSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->ScrollTo(0, 200, nullptr, 1);
  const WindowPoint scrolled = sheet->GetScrollPosition();
  ASSERT_EQ(scrolled.y, 200) << "the page is long enough to scroll";
  EXPECT_EQ(Tiles().SplitAtY(old, 139), nullptr);
  CTileChild* made = Tiles().SplitAtY(old, 250);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Rect(made), (WindowRect{0, 0, 800, 248}));
  EXPECT_EQ(Rect(old), (WindowRect{0, 252, 800, 600}));
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(platform::GetClassName(Bars()[0]->Window()), "CTileVerticalSplitWnd");
  // The new pane starts at the old pane's first point; the old pane's text did not move on the screen.
  ASSERT_NE(made->GetSheet(), nullptr);
  EXPECT_EQ(made->GetSheet()->GetScrollPosition().y, scrolled.y);
  EXPECT_EQ(old->GetSheet()->GetScrollPosition().y, scrolled.y + 252);
}

TEST_F(PaneSplitTest, DraggingAHorizontalBarMovesCollapsesOrIsRefused) {
  CTileChild* lower = Pane(0);
  CTileChild* upper = Tiles().SplitAtY(lower, 300);
  ASSERT_NE(upper, nullptr);
  CTileResizeBar* bar = Bars()[0];
  const HWND barWindow = bar->Window();
  // A release where it was pressed moves nothing and records nothing.
  std::size_t before = UndoSize();
  Drag(barWindow, {400, 300}, {400, 300});
  EXPECT_EQ(UndoSize(), before);
  EXPECT_EQ(Rect(barWindow), (WindowRect{0, 298, 800, 302}));
  EXPECT_EQ(control_->EditMode(), 1);
  // A drop further than 32 pixels from the limits only moves it.
  Drag(barWindow, {400, 300}, {400, 200});
  EXPECT_EQ(Rect(barWindow), (WindowRect{0, 198, 800, 202}));
  EXPECT_EQ(Rect(upper), (WindowRect{0, 0, 800, 198}));
  EXPECT_EQ(Rect(lower), (WindowRect{0, 202, 800, 600}));
  EXPECT_EQ(LastUndoType(), undo::kView76);
  // A drop that would leave the lower pane under 140 is refused, after the record.
  before = UndoSize();
  Drag(barWindow, {400, 200}, {400, 500});
  EXPECT_GT(UndoSize(), before);
  EXPECT_EQ(Rect(barWindow), (WindowRect{0, 198, 800, 202}));
  // Within 32 pixels of the top the bar collapses and the pane above goes.
  Drag(barWindow, {400, 200}, {400, 30});
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_EQ(Tiles().PaneAt(0), lower);
  EXPECT_EQ(Rect(lower), (WindowRect{0, 0, 800, 600}));
  EXPECT_FALSE(platform::IsWindowVisible(barWindow)) << "collapsed";
  Tiles().DestroyHiddenBars();
  EXPECT_TRUE(Bars().empty());
}

TEST_F(PaneSplitTest, ABarDroppedNearAnotherBarAcrossItsSpanLinesUpWithIt) {
  // A full-width bar at 300; below it a left column split again at 450.
  CTileChild* bottom = Pane(0);
  ASSERT_NE(Tiles().SplitAtY(bottom, 300), nullptr);
  CTileResizeBar* full = Bars()[0];
  ASSERT_NE(Tiles().SplitAtX(bottom, 400), nullptr);
  CTileChild* bottomLeft = Tiles().PaneAt(2);
  ASSERT_NE(Tiles().SplitAtY(bottomLeft, 450), nullptr);
  CTileResizeBar* half = nullptr;
  for (CTileResizeBar* b : Bars()) {
    if (b->Direction() == 0 && b != full) half = b;
  }
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(Rect(half->Window()), (WindowRect{0, 448, 398, 452}));
  const HWND fullWindow = full->Window();
  Drag(fullWindow, {600, 300}, {600, 440});
  EXPECT_EQ(Rect(fullWindow), (WindowRect{0, 448, 800, 452}));
  // The pane it swept went; the right column's top follows the bar.
  EXPECT_EQ(Tiles().PaneCount(), 3);
  EXPECT_EQ(Rect(bottom), (WindowRect{402, 452, 800, 600}));
}

TEST_F(PaneSplitTest, DeletePanePrefersABarAlongTheWholeSide) {
  // Left and right halves, the right one split at 300.
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  CTileChild* upperRight = Tiles().SplitAtY(right, 300);
  ASSERT_NE(upperRight, nullptr);
  // The lower right pane: the vertical bar runs past its top, the bar above it is exact.
  MacroValue holder;
  IUvraObject* lowerRight = nullptr;
  const auto count = Get(*panes_, u"Count").ToLong();
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item = Call(*panes_, u"Item", {Arg::Long(i)});
    if (Tiles().PaneAt(static_cast<std::size_t>(i - 1)) == right) {
      Take(holder, std::move(item));
      lowerRight = ObjectOf(holder);
    }
  }
  ASSERT_NE(lowerRight, nullptr);
  EXPECT_EQ(Call(*lowerRight, u"Delete").ToLong(), 1);
  EXPECT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(upperRight), (WindowRect{402, 0, 800, 600}));
  EXPECT_EQ(Rect(left), (WindowRect{0, 0, 398, 600}));
  // The last pane has no bar: nothing to delete it with.
  Tiles().DestroyHiddenBars();
  ASSERT_EQ(Tiles().DeletePane(left), 1);
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_EQ(Tiles().DeletePane(Tiles().PaneAt(0)), 0);
}

TEST_F(PaneSplitTest, DoubleClickingABarRemovesThePaneBelow) {
  CTileChild* lower = Pane(0);
  CTileChild* upper = Tiles().SplitAtY(lower, 300);
  ASSERT_NE(upper, nullptr);
  platform::SendMessage(Bars()[0]->Window(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, 0);
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_EQ(Tiles().PaneAt(0), upper);
  EXPECT_EQ(Rect(upper), (WindowRect{0, 0, 800, 600}));
  // Outside edit mode 1 a double click does nothing.
  ASSERT_NE(Tiles().SplitAtY(upper, 300), nullptr);
  Tiles().DestroyHiddenBars();
  ASSERT_EQ(control_->SetEditMode(6), 1);
  platform::SendMessage(Bars()[0]->Window(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, 0);
  EXPECT_EQ(Tiles().PaneCount(), 2);
}

TEST_F(PaneSplitTest, TheBottomBarsSplitBoxSplitsWhereItIsDropped) {
  MacroValue one = Call(*panes_, u"Item", {Arg::Long(1)});
  ASSERT_EQ(Put(*ObjectOf(one), u"DisplaySplitButton", Arg::Bool(true)), platform::S_OK);
  CTileChild* pane = Pane(0);
  const HWND bar = platform::GetDlgItem(pane->Window(), kTileBottomBar);
  ASSERT_TRUE(platform::IsWindow(bar));
  const HWND box = platform::GetDlgItem(bar, 101);
  ASSERT_TRUE(platform::IsWindow(box)) << "split boxes are shown";
  const WindowRect boxRect = Rect(box);
  EXPECT_EQ(boxRect.Width(), 8);
  const WindowPoint onBox{boxRect.left + 4, boxRect.top + 4};
  // Released on the box, or 20 pixels from the pane's edge: nothing.
  Drag(box, onBox, onBox);
  Drag(box, onBox, {20, 300});
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_EQ(control_->EditMode(), 1);
  // 200 pixels in: the split is pulled to 240.
  Drag(box, onBox, {200, 300});
  ASSERT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(Pane(1)), (WindowRect{0, 0, 238, 600}));
  EXPECT_EQ(Rect(pane), (WindowRect{242, 0, 800, 600}));
  // The windows over the control went with the drag.
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(Tiles().Window(), kSplitOverlayId)));
}

TEST_F(PaneSplitTest, TheInteractiveSplitMovesByKeysAndClampsTheConfirmedLine) {
  MacroValue one = Call(*panes_, u"Item", {Arg::Long(1)});
  MacroValue splitter = Call(*ObjectOf(one), u"Split", {Arg::Bool(false)});
  ASSERT_NE(ObjectOf(splitter), nullptr);
  CPaneSplitMode* mode = PanesOf(*control_)->SplitInProgress();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Tracker()->Current().x, 400) << "the line starts in the middle";
  Command(33025);  // 16 to the right
  EXPECT_EQ(mode->Tracker()->Current().x, 416);
  Command(33028);  // 1 to the left
  EXPECT_EQ(mode->Tracker()->Current().x, 415);
  Command(33094);  // to the edge
  EXPECT_EQ(mode->Tracker()->Current().x, 800);
  Command(33129);  // back to the middle
  EXPECT_EQ(mode->Tracker()->Current().x, 400);
  Command(33094);
  ASSERT_EQ(Put(*ObjectOf(splitter), u"Link", Arg::Long(3)), platform::S_OK);
  Command(33039);  // confirm
  EXPECT_EQ(PanesOf(*control_)->SplitInProgress(), nullptr);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(129), 0);
  ASSERT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(Pane(1)), (WindowRect{0, 0, 558, 600}));
  EXPECT_TRUE(Pane(1)->IsLinked(0));
  EXPECT_TRUE(Pane(1)->IsLinked(1));
  EXPECT_EQ(Pane(0)->LinkNext(1), Pane(1)->Window());
}

TEST_F(PaneSplitTest, AClickOnAnotherPaneOnlyMovesTheLineThere) {
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  Tiles().ActivatePane(right);
  ASSERT_NE(PanesOf(*control_)->StartSplit(1, HWND()), nullptr);
  CPaneSplitMode* mode = PanesOf(*control_)->SplitInProgress();
  CSplitTracker* tracker = mode->Tracker();
  EXPECT_EQ(tracker->Target(), right);
  const HWND absorber = tracker->Absorber();
  ASSERT_TRUE(platform::IsWindow(absorber));
  platform::SendMessage(absorber, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(100, 200));
  EXPECT_EQ(tracker->Target(), left);
  EXPECT_FALSE(mode->IsTracking());
  EXPECT_EQ(tracker->Current().y, 200);
  // The next press starts the drag; the release confirms it.
  platform::SendMessage(absorber, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(100, 250));
  EXPECT_TRUE(mode->IsTracking());
  platform::SendMessage(absorber, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::MAKELPARAM(100, 320));
  EXPECT_EQ(tracker->Current().y, 320);
  platform::SendMessage(absorber, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(100, 320));
  EXPECT_EQ(PanesOf(*control_)->SplitInProgress(), nullptr);
  ASSERT_EQ(Tiles().PaneCount(), 3);
  EXPECT_EQ(Rect(left), (WindowRect{0, 322, 398, 600}));
}

TEST_F(PaneSplitTest, UndoingALinkReleasesItAndRecordsTheOpposite) {
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  MacroValue a = Call(*panes_, u"Item", {Arg::Long(1)});
  MacroValue b = Call(*panes_, u"Item", {Arg::Long(2)});
  EXPECT_TRUE(Call(*ObjectOf(a), u"Link", {Arg::Object(ObjectOf(b))}).ToBool());
  EXPECT_TRUE(right->IsLinked(1));
  EXPECT_EQ(LastUndoType(), undo::kPaneLink);
  // Linking again succeeds and records nothing.
  const std::size_t before = UndoSize();
  EXPECT_TRUE(Call(*ObjectOf(a), u"Link", {Arg::Object(ObjectOf(b))}).ToBool());
  EXPECT_EQ(UndoSize(), before);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  EXPECT_FALSE(right->IsLinked(1));
  EXPECT_FALSE(left->IsLinked(1));
  ASSERT_EQ(control_->ReplayUndoStep(true), 1);
  EXPECT_TRUE(right->IsLinked(1));
  EXPECT_TRUE(left->IsLinked(1));
  // Releasing a pane's link writes one record; IPanes.ReleaseLink two a pane.
  std::size_t at = UndoSize();
  Call(*ObjectOf(b), u"ReleaseLink", {Arg::Long(2)});
  const std::size_t one = UndoSize() - at;
  EXPECT_EQ(LastUndoType(), undo::kPaneLink);
  at = UndoSize();
  Call(*panes_, u"ReleaseLink");
  EXPECT_FALSE(right->IsLinked(1));
  EXPECT_FALSE(left->IsLinked(1));
  EXPECT_EQ(UndoSize() - at, 4 * one);
}


TEST_F(PaneSplitTest, TheLinkBoxShowsTheLinkStateAndAsksForTheLinkMenu) {
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  const HWND boxWindow = platform::GetDlgItem(right->Window(), kTileRulerCorner);
  auto* box = dynamic_cast<CAWindowLinkRB*>(CTilePane::FromWindow(boxWindow));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->LinkState(), 0);
  // What the box shows on its face: a point on the across mark and one on the up-and-down mark.
  const auto marks = [&] {
    platform::InvalidateRect(boxWindow, nullptr, true);
    platform::UpdateWindow(boxWindow);
    platform::COLORREF across = 0, upDown = 0;
    EXPECT_TRUE(platform::GetWindowPixel(boxWindow, {6, 10}, across));
    EXPECT_TRUE(platform::GetWindowPixel(boxWindow, {10, 6}, upDown));
    return std::vector<platform::COLORREF>{across, upDown};
  };
  EXPECT_EQ(marks(), (std::vector<platform::COLORREF>{0xC0C0C0, 0xC0C0C0})) << "the plain button face";
  MacroValue a = Call(*panes_, u"Item", {Arg::Long(1)});
  MacroValue b = Call(*panes_, u"Item", {Arg::Long(2)});
  EXPECT_TRUE(Call(*ObjectOf(a), u"Link", {Arg::Object(ObjectOf(b)), Arg::Long(2)}).ToBool());
  EXPECT_EQ(box->LinkState(), 1) << "direction 2 is link chain 0";
  EXPECT_EQ(marks(), (std::vector<platform::COLORREF>{0x000000, 0xC0C0C0}));
  EXPECT_TRUE(Call(*ObjectOf(a), u"Link", {Arg::Object(ObjectOf(b)), Arg::Long(1)}).ToBool());
  EXPECT_EQ(box->LinkState(), 3);
  EXPECT_EQ(marks(), (std::vector<platform::COLORREF>{0x000000, 0x000000}));

  EventSink sink;
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), platform::S_OK);
  std::uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&sink, &cookie), platform::S_OK);
  platform::SendMessage(boxWindow, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 0);
  WindowPoint origin{0, 0};
  platform::ClientToScreen(boxWindow, origin);
  const std::vector<std::vector<std::int32_t>> menu = {{kEventShortcutMenuRequired, 34, origin.x, origin.y}};
  EXPECT_EQ(sink.events, menu);
  // Not while the control is busy with any of these states (129: a split runs).
  for (std::uint32_t flag : {16u, 18u, 129u}) {
    control_->SetStatusFlag(flag);
    platform::SendMessage(boxWindow, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 0);
    EXPECT_EQ(sink.events, menu) << flag;
    control_->ClearStatusFlag(flag);
  }
  EXPECT_EQ(source->Unadvise(cookie), platform::S_OK);
  source->Release();
}

TEST_F(PaneSplitTest, TheRightBarHasItsSplitBoxOnlyWhileSplitBoxesAreShown) {
  MacroValue one = Call(*panes_, u"Item", {Arg::Long(1)});
  const HWND bar = platform::GetDlgItem(Pane(0)->Window(), kTileSideBar);
  ASSERT_TRUE(platform::IsWindow(bar));
  ASSERT_EQ(Put(*ObjectOf(one), u"DisplaySplitButton", Arg::Bool(false)), platform::S_OK);
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(bar, 101)));
  ASSERT_EQ(Put(*ObjectOf(one), u"DisplaySplitButton", Arg::Bool(true)), platform::S_OK);
  const HWND box = platform::GetDlgItem(bar, 101);
  ASSERT_TRUE(platform::IsWindow(box));
  EXPECT_EQ(Rect(box).Height(), 8);
  // Dragged up into the pane and dropped at 100: pulled to 140 from the top.
  const WindowRect boxRect = Rect(box);
  Drag(box, {boxRect.left + 2, boxRect.top + 2}, {300, 100});
  ASSERT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(Pane(1)), (WindowRect{0, 0, 800, 138}));
}

// ---- Undoing layouts ------------------------------------------------------------

TEST_F(PaneSplitTest, ASplitUndoneAndRedoneGivesBothLayoutsBack) {
  CTileChild* old = Pane(0);
  const HWND oldWindow = old->Window();
  CTileChild* made = Tiles().SplitAtX(old, 400);
  ASSERT_NE(made, nullptr);
  const HWND madeWindow = made->Window();
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  // One pane again over the whole area, the split's pane and bar gone.
  ASSERT_EQ(Tiles().PaneCount(), 1);
  EXPECT_EQ(Tiles().PaneAt(0)->Window(), oldWindow);
  EXPECT_FALSE(platform::IsWindow(madeWindow));
  EXPECT_EQ(Rect(oldWindow), (WindowRect{0, 0, 800, 600}));
  EXPECT_TRUE(Bars().empty());
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 1);
  // The pane made again takes the active pane's settings of the moment.
  ViewSettings zoomed = Pane(0)->Settings();
  zoomed.SetZoom(150, kSelectCurrent);
  Tiles().ApplyPaneSettings(zoomed);
  ASSERT_EQ(control_->ReplayUndoStep(true), 1);
  ASSERT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(oldWindow), (WindowRect{402, 0, 800, 600}));
  CTileChild* again = Pane(0)->Window() == oldWindow ? Pane(1) : Pane(0);
  EXPECT_EQ(Rect(again), (WindowRect{0, 0, 398, 600}));
  EXPECT_EQ(again->Settings().Current().zoom, 150);
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(Rect(Bars()[0]->Window()), (WindowRect{398, 0, 402, 600}));
  EXPECT_NE(dynamic_cast<CVerticalResizeBar*>(Bars()[0]), nullptr);
  // And undone once more: the redo wrote its own inverse.
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  EXPECT_EQ(Tiles().PaneCount(), 1);
  EXPECT_TRUE(Bars().empty());
}

// The user's way: a split pulled out of the split box, then the document's
// Undo and Redo by name.
TEST_F(PaneSplitTest, ASplitBoxSplitIsUndoneAndRedoneByTheDocumentsMembers) {
  MacroValue one = Call(*panes_, u"Item", {Arg::Long(1)});
  ASSERT_EQ(Put(*ObjectOf(one), u"DisplaySplitButton", Arg::Bool(true)), platform::S_OK);
  CTileChild* pane = Pane(0);
  const HWND oldWindow = pane->Window();
  const HWND bar = platform::GetDlgItem(oldWindow, kTileBottomBar);
  const HWND box = platform::GetDlgItem(bar, 101);
  ASSERT_TRUE(platform::IsWindow(box));
  const WindowRect boxRect = Rect(box);
  Drag(box, {boxRect.left + 4, boxRect.top + 4}, {300, 300});
  ASSERT_EQ(Get(*panes_, u"Count").ToLong(), 2);
  const WindowRect split = Rect(oldWindow);
  const WindowRect made = Rect(Pane(0)->Window() == oldWindow ? Pane(1) : Pane(0));
  ASSERT_NE(split, (WindowRect{0, 0, 800, 600}));
  IUvraObject& doc = *control_->GetDocument()->GetDispatch();
  static_cast<void>(Call(doc, u"Undo"));  // answers nothing; the panes show it
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 1);
  EXPECT_EQ(Rect(oldWindow), (WindowRect{0, 0, 800, 600}));
  EXPECT_TRUE(Bars().empty());
  static_cast<void>(Call(doc, u"Redo"));
  ASSERT_EQ(Get(*panes_, u"Count").ToLong(), 2);
  EXPECT_EQ(Rect(oldWindow), split);
  EXPECT_EQ(Rect(Pane(0)->Window() == oldWindow ? Pane(1) : Pane(0)), made);
  EXPECT_EQ(Bars().size(), 1u);
}

TEST_F(PaneSplitTest, AnUndoneCollapseMakesThePaneAgainAndLinksIt) {
  CTileChild* lower = Pane(0);
  CTileChild* upper = Tiles().SplitAtY(lower, 300);
  ASSERT_NE(upper, nullptr);
  ASSERT_EQ(Tiles().LinkPanes(upper, lower, 1), 1);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  Drag(Bars()[0]->Window(), {400, 300}, {400, 30});
  ASSERT_EQ(Tiles().PaneCount(), 1);
  EXPECT_FALSE(lower->IsLinked(1));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  ASSERT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(lower), (WindowRect{0, 302, 800, 600}));
  CTileChild* remade = Pane(0) == lower ? Pane(1) : Pane(0);
  EXPECT_EQ(Rect(remade), (WindowRect{0, 0, 800, 298}));
  EXPECT_TRUE(remade->IsLinked(1));
  EXPECT_TRUE(lower->IsLinked(1));
  EXPECT_TRUE(Tiles().InSameChain(*remade, *lower, 1));
  EXPECT_FALSE(remade->IsLinked(0));
  ASSERT_EQ(Bars().size(), 1u);
  EXPECT_EQ(Rect(Bars()[0]->Window()), (WindowRect{0, 298, 800, 302}));
}

TEST_F(PaneSplitTest, AMovedBarComesBackAndAResizedControlKeepsItsLayout) {
  CTileChild* lower = Pane(0);
  CTileChild* upper = Tiles().SplitAtY(lower, 300);
  ASSERT_NE(upper, nullptr);
  const HWND bar = Bars()[0]->Window();
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  Drag(bar, {400, 300}, {400, 200});
  ASSERT_EQ(Rect(bar), (WindowRect{0, 198, 800, 202}));
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  // The same windows are moved back, none made.
  EXPECT_TRUE(platform::IsWindow(bar));
  EXPECT_EQ(Rect(bar), (WindowRect{0, 298, 800, 302}));
  EXPECT_EQ(Rect(upper), (WindowRect{0, 0, 800, 298}));
  EXPECT_EQ(Rect(lower), (WindowRect{0, 302, 800, 600}));
  ASSERT_EQ(control_->ReplayUndoStep(true), 1);
  EXPECT_EQ(Rect(bar), (WindowRect{0, 198, 800, 202}));
  // After the control was resized the record no longer fits: nothing changes
  // and no inverse is written.
  platform::MoveWindow(control_->Window(), 0, 0, 900, 600);
  platform::PumpUntilIdle();
  const WindowRect upperNow = Rect(upper), lowerNow = Rect(lower), barNow = Rect(bar);
  const std::size_t redoBefore = control_->GetUndoManager()->RedoStreamData().Bytes().size();
  static_cast<void>(control_->ReplayUndoStep(false));
  EXPECT_EQ(Tiles().PaneCount(), 2);
  EXPECT_EQ(Rect(upper), upperNow);
  EXPECT_EQ(Rect(lower), lowerNow);
  EXPECT_EQ(Rect(bar), barNow);
  // Only the step's own state went to the redo side: a layout record of two
  // panes would take more than its header and pane entries alone.
  EXPECT_LT(control_->GetUndoManager()->RedoStreamData().Bytes().size() - redoBefore,
            kLayoutHeaderSize + 2 * kLayoutPaneRecordSize);
}

TEST_F(PaneSplitTest, AZoomUndoneRestoresThePaneAndClearsTheZoomFlag) {
  CTileChild* right = Pane(0);
  ASSERT_NE(Tiles().SplitAtX(right, 400), nullptr);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  MacroValue first = Call(*panes_, u"Item", {Arg::Long(1)});
  ASSERT_EQ(Put(*ObjectOf(first), u"Zoom", Arg::Bool(true)), platform::S_OK);
  ASSERT_TRUE(Tiles().IsZoomed());
  EXPECT_EQ(LastUndoType(), undo::kViewSwitch);
  EXPECT_NE(control_->IsStatusFlagSet(16), 0);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->ReplayUndoStep(false), 1);
  EXPECT_FALSE(Tiles().IsZoomed());
  EXPECT_EQ(control_->IsStatusFlagSet(16), 0);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(platform::IsWindowVisible(Pane(i)->Window()));
  ASSERT_EQ(control_->ReplayUndoStep(true), 1);
  EXPECT_TRUE(Tiles().IsZoomed());
  EXPECT_NE(control_->IsStatusFlagSet(16), 0);
  EXPECT_EQ(Rect(Tiles().ActivePane()), (WindowRect{0, 0, 800, 600}));
}

// A pane's settings record (the pane's window id, then its settings' blocks)
// puts the settings back on the pane that has that id now; a window id of a
// pane closed since, or of a window that is no pane, changes nothing.
TEST_F(PaneSplitTest, APaneSettingsRecordGoesBackToThePaneOfItsWindowIdOrIsDropped) {
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  CTileChild* gone = Tiles().SplitAtY(right, 300);
  ASSERT_NE(gone, nullptr);
  const std::uint32_t goneId = gone->Window().id();
  ASSERT_EQ(Tiles().DeletePane(gone), 1);
  Tiles().DestroyHiddenBars();
  ASSERT_EQ(Bars().size(), 1u);
  const std::uint32_t barId = Bars()[0]->Window().id();
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);

  // Each record in a log of its own: records written while a redo is pending
  // go to the redo side as well.
  const auto recordSettings = [&](std::uint32_t window, ViewSettings settings) {
    control_->GetUndoManager()->Clear();
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
    std::vector<std::uint8_t> data(kPaneSettingsRecordSize, 0);
    PutLE32(data.data(), window);
    BigEndianWriter out(std::span<std::uint8_t>(data).subspan(4));
    for (CSettingsBlock* block : PaneSettingsBlocks(settings)) {
      block->version = 2;
      block->Write(out);
      block->WriteExtension(out);
    }
    ASSERT_TRUE(out.Ok()) << "the blocks fit the record";
    ASSERT_EQ(control_->GetUndoManager()->Record(undo::kViewSettings, data.data(), data.size()), 1);
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  };
  const std::int32_t rightZoom = right->Settings().Current().zoom;
  const std::uint32_t rightBack = right->Settings().draft.backColor;
  ViewSettings recorded = left->Settings();
  recorded.SetZoom(175, kSelectCurrent);
  recorded.draft.backColor = 0x123456;
  ASSERT_NE(left->Settings().Current().zoom, 175);

  struct Case {
    const char* name;
    std::uint32_t window;
    bool takes;
  } cases[] = {
      {"a pane closed since", goneId, false},
      {"a bar's window", barId, false},
      {"the left pane", left->Window().id(), true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(recordSettings(c.window, recorded));
    const std::int32_t leftZoom = left->Settings().Current().zoom;
    ASSERT_EQ(control_->ReplayUndoStep(false), 1) << c.name;
    EXPECT_EQ(left->Settings().Current().zoom, c.takes ? 175 : leftZoom) << c.name;
    EXPECT_EQ(left->Settings().draft.backColor == 0x123456u, c.takes) << c.name;
    EXPECT_EQ(right->Settings().Current().zoom, rightZoom) << c.name;
    EXPECT_EQ(right->Settings().draft.backColor, rightBack) << c.name;
    EXPECT_EQ(Tiles().PaneCount(), 2) << c.name;
  }
}

TEST_F(PaneSplitTest, LinkNeighboursArePackedAsTheirMiddlesWithSignedHalves) {
  struct Case {
    WindowRect rect;
    std::uint32_t packed;
  };
  const Case cases[] = {
      {{-300, 150, -200, 250}, 0x00C8FF06u},  // x -250, y 200
      {{0, 0, 398, 600}, 0x012C00C7u},
      {{101, 10, 200, 21}, 0x000F0096u},      // halves round toward the top left
  };
  for (const Case& c : cases) EXPECT_EQ(PackMiddlePoint(c.rect), c.packed) << c.rect.left;
  // Through the snapshot: a linked pane moved past the left edge.
  CTileChild* right = Pane(0);
  CTileChild* left = Tiles().SplitAtX(right, 400);
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(Tiles().LinkPanes(left, right, 1), 1);
  platform::MoveWindow(left->Window(), -300, 150, 100, 100);
  const CPaneLayoutSnapshot s = CPaneLayoutSnapshot::Capture(Tiles());
  ASSERT_EQ(s.panes.size(), 2u);
  const auto& rightRecord = s.panes[0].window == right->Window().id() ? s.panes[0] : s.panes[1];
  EXPECT_EQ(rightRecord.links[2], 0x00C8FF06u) << "previous in chain 1";
  EXPECT_EQ(rightRecord.links[0], kNoLinkPoint);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
