// The bars of a pane as a user meets them: the bottom bar's buttons, status
// items, scroll bar and split box laid out and painted, its clicks turned
// into the host's menus and message-slot events; the right bar's scroll bar;
// both scroll bars driven by the mouse and kept in step with the sheet.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/bar_indicator.h"
#include "editor-control/views/tests/control_event_sink.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::HWND;
using platform::WindowPoint;
using platform::WindowRect;

// IPane.ScreenType counts the screens from 1.
constexpr std::int32_t kDraftScreen = kScreenDraft + 1;
constexpr std::int32_t kPageImageScreen = kScreenImage + 1;

// The pane is reached two ways: pane_ is its automation object, used with Put and Get as a host
// would, while Pane() is the window object at index 0, used to look at the result.
class PaneBarsTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    // The tests' pixel numbers rest on this size: the bottom bar comes out 600 pixels wide, and
    // its right-hand positions are measured from there.
    platform::MoveWindow(control_->Window(), 0, 0, 600, 400);
    Take(paneValue_, Call(*panes_, u"Item", {Arg::Long(1)}));
    pane_ = ObjectOf(paneValue_);
    ASSERT_NE(pane_, nullptr);
    platform::PumpUntilIdle();
  }
  void TearDown() override {
    // Only tests that called Listen have a source. The connection must end here, before the sink
    // member it points to is destroyed, and Release gives back the reference that QueryInterface
    // added.
    if (source_) {
      EXPECT_EQ(source_->Unadvise(cookie_), platform::S_OK);
      source_->Release();
    }
    // pane_ came out of this value and is not released separately, so the value is cleared while
    // the base fixture's control still exists, and pane_ must not be used afterwards.
    paneValue_.Clear();
    PaneFixture::TearDown();
  }
  CTileChild& Pane() { return *Tiles().PaneAt(0); }
  // Looks the bar up by its child id on every call. Tests that change a display setting call it
  // again instead of relying on a reference taken before the change.
  CTileBottomRuler& Bottom() {
    auto* bar = dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(platform::GetDlgItem(Pane().Window(), kTileBottomBar)));
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  CTileRightRuler& Right() {
    auto* bar = dynamic_cast<CTileRightRuler*>(CTilePane::FromWindow(platform::GetDlgItem(Pane().Window(), kTileSideBar)));
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // A child's rectangle in its parent's client coordinates.
  static WindowRect InParent(HWND child) {
    // GetWindowRect answers in screen coordinates. Only the top left corner is converted; the size
    // is the same in both systems, so width and height are simply added to it.
    WindowRect r;
    platform::GetWindowRect(child, r);
    WindowPoint p{r.left, r.top};
    platform::ScreenToClient(platform::GetParent(child), p);
    return {p.x, p.y, p.x + r.Width(), p.y + r.Height()};
  }
  // The caret's position items 20 to 25, as the caret shows them in the main text.
  void ShowPositionItems() {
    // Each entry gives id, width, style and text. The even ids have no text and show a number, the
    // odd ids are the fixed words after them. The widths 25 and 20 decide the pixel positions
    // checked in the layout test.
    Pane().SetBarItems({{20, 25, 2, u""}, {21, 20, 0, u"頁"}, {22, 25, 2, u""}, {23, 20, 0, u"行"},
                        {24, 25, 2, u""}, {25, 20, 0, u"字"}});
  }
  std::u16string Shown(std::int32_t id) {
    // An id that is not on the bar has index -1; the null item that follows from it becomes
    // "(none)", so a missing item fails a comparison with readable text instead of crashing.
    const CBarIndicator* item = Pane().GetIndicatorAt(Pane().FindIndicatorIndex(id));
    return item ? item->Shown() : u"(none)";
  }
  void Listen() {
    // Events are recorded only from this call on, so tests do their setup first and call it just
    // before the clicks they want to check.
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source_)), platform::S_OK);
    ASSERT_EQ(source_->Advise(&sink_, &cookie_), platform::S_OK);
  }
  static void Click(HWND window, WindowPoint p) {
    // SendMessage returns only after the window has handled the message, so the effects of a click
    // can be checked directly, without pumping. The point is in the client coordinates of the
    // window itself, not of its parent.
    platform::SendMessage(window, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(p.x, p.y));
    platform::SendMessage(window, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(p.x, p.y));
  }
  static WindowPoint Screen(HWND window, WindowPoint p) {
    platform::ClientToScreen(window, p);
    return p;
  }

  // Keeps the automation object behind pane_ alive for the length of the test.
  MacroValue paneValue_;
  IUvraObject* pane_ = nullptr;
  // Registered by address in Listen, so it has to outlive the connection that TearDown ends.
  EventSink sink_;
  IOVMavoEventSource* source_ = nullptr;
  std::uint32_t cookie_ = 0;
};

TEST_F(PaneBarsTest, TheBottomBarPlacesButtonsItemsScrollBarAndSplitBox) {
  ASSERT_EQ(Put(*pane_, u"ScreenType", Arg::Long(kPageImageScreen)), platform::S_OK);
  ASSERT_EQ(Put(*pane_, u"DisplayMessageSlot", Arg::Bool(true)), platform::S_OK);
  ASSERT_EQ(Put(*pane_, u"DisplaySplitButton", Arg::Bool(true)), platform::S_OK);
  ShowPositionItems();
  // With the zoom word gone, the six position items alone decide where the scroll bar starts. The
  // result 1 also confirms that the word was there to remove.
  EXPECT_EQ(Pane().RemoveIndicator(CBarIndicator::kZoom), 1) << "the page-image screen shows its zoom word";
  CTileBottomRuler& bar = Bottom();
  ASSERT_EQ(InParent(bar.Window()).Width(), 600);
  WindowRect r;
  ASSERT_EQ(bar.GetIndicatorRect(20, r), 1);
  EXPECT_EQ(r.left, 31) << "after two 16-pixel menu buttons sharing a pixel";
  ASSERT_EQ(bar.GetIndicatorRect(25, r), 1);
  // The items begin at 31 and their widths add up to 3 * (25 + 20) = 135, which gives 166.
  EXPECT_EQ(r.right, 166);
  ASSERT_TRUE(platform::IsWindow(bar.ScrollBar()));
  const WindowRect scroll = InParent(bar.ScrollBar());
  // The scroll bar overlaps its neighbours by one pixel on either side: it starts at 165 where the
  // items end at 166, and ends at 578 where the split box starts at 577.
  EXPECT_EQ(scroll.left, 165);
  EXPECT_EQ(scroll.right, 578);
  const HWND box = platform::GetDlgItem(bar.Window(), kBarSplitBoxId);
  ASSERT_TRUE(platform::IsWindow(box));
  EXPECT_EQ(InParent(box).left, 577);
  EXPECT_EQ(InParent(box).right, 585);
  EXPECT_TRUE(platform::IsWindow(platform::GetDlgItem(bar.Window(), kBarFirstMenuButtonId)));
  EXPECT_TRUE(platform::IsWindow(platform::GetDlgItem(bar.Window(), kBarSecondMenuButtonId)));
  // The point query names what lies there.
  EXPECT_EQ(bar.GetAreaCode({40, 5}), 31);
  // Points in the first and the last position item give the same code: the query names the area,
  // not the single item.
  EXPECT_EQ(bar.GetAreaCode({160, 5}), 31);
  EXPECT_EQ(bar.GetAreaCode({300, 5}), 14);
  EXPECT_EQ(bar.GetAreaCode({580, 5}), 21);
  // The menu buttons cover 0 to 16 and 15 to 31, so x = 3 lies in the first and x = 20 in the
  // second.
  EXPECT_EQ(bar.GetAreaCode({3, 5}), 24);
  EXPECT_EQ(bar.GetAreaCode({20, 5}), 25);

  // Without the status area: no buttons and no items; the scroll bar starts one pixel before the bar.
  ASSERT_EQ(Put(*pane_, u"DisplayMessageSlot", Arg::Bool(false)), platform::S_OK);
  CTileBottomRuler& after = Bottom();
  ASSERT_TRUE(platform::IsWindow(after.ScrollBar()));
  // The same one-pixel overlap as before, now with nothing to its left: 0 - 1 instead of 166 - 1.
  EXPECT_EQ(InParent(after.ScrollBar()).left, -1);
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(after.Window(), kBarFirstMenuButtonId)));
  EXPECT_EQ(after.GetAreaCode({300, 5}), 14);
  // Without split boxes the scroll bar takes the box's room.
  ASSERT_EQ(Put(*pane_, u"DisplaySplitButton", Arg::Bool(false)), platform::S_OK);
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(Bottom().Window(), kBarSplitBoxId)));
  // One pixel further than the split box reached, which ended at 585.
  EXPECT_EQ(InParent(Bottom().ScrollBar()).right, 586);
}

TEST_F(PaneBarsTest, TheStatusWordsFollowTheSettingsAndTheDocument) {
  struct Rank {
    std::int32_t level;
    std::u16string shown;
  } ranks[] = {{3, u"ﾗﾝｸ･3"}, {9, u"ﾗﾝｸ･9"}, {12, u"ﾗﾝｸ･"}};
  // The panes' rank member, then a stored level past the digits.
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(3)), platform::S_OK);
  EXPECT_EQ(Shown(CBarIndicator::kRank), u"ﾗﾝｸ･3");
  for (const Rank& rank : ranks) {
    // The level is changed in a copy of the pane's settings and applied directly, not through the
    // RankDisplay member, so that 12 can be tried as a stored value. It shows the prefix with no
    // digit after it.
    ViewSettings s = Pane().Settings();
    s.draft.rankDisplayLevel = rank.level;
    CTileManager::ApplyPaneViewSettings(Pane(), s);
    EXPECT_EQ(Shown(CBarIndicator::kRank), rank.shown) << rank.level;
  }
  ViewSettings none = Pane().Settings();
  // A level of -1 takes the item off the bar altogether, which is why the index is checked and not
  // the text.
  none.draft.rankDisplayLevel = -1;
  CTileManager::ApplyPaneViewSettings(Pane(), none);
  EXPECT_EQ(Pane().FindIndicatorIndex(CBarIndicator::kRank), -1);

  // The zoom word by screen: the same code reads differently in the draft.
  ASSERT_EQ(Put(*pane_, u"ScreenType", Arg::Long(kPageImageScreen)), platform::S_OK);
  MacroValue image = Get(*pane_, u"ImageSetup");
  ASSERT_EQ(Put(*ObjectOf(image), u"ZoomSpecial", Arg::Long(102)), platform::S_OK);
  EXPECT_EQ(Shown(CBarIndicator::kZoom), u"75%");
  MacroValue draft = Get(*pane_, u"DraftSetup");
  // The draft's code is set while the page image is still on screen, so the switch that follows
  // has to pick up the draft's own zoom and word it by the draft's rules.
  ASSERT_EQ(Put(*ObjectOf(draft), u"ZoomSpecial", Arg::Long(102)), platform::S_OK);
  ASSERT_EQ(Put(*pane_, u"ScreenType", Arg::Long(kDraftScreen)), platform::S_OK);
  EXPECT_EQ(Shown(CBarIndicator::kZoom), u"66%");

  // The correction mode of the document shows after the whole-view refresh.
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  ASSERT_EQ(Put(*ObjectOf(document), u"CorrectionMode", Arg::Bool(true)), platform::S_OK);
  Tiles().RefreshBottomBars();
  EXPECT_EQ(Shown(CBarIndicator::kCorrectionMode), u"添削");
  const CBarIndicator* word = Pane().GetIndicatorAt(Pane().FindIndicatorIndex(CBarIndicator::kCorrectionMode));
  EXPECT_EQ(word->Alignment(), CBarIndicator::kCentred);
  EXPECT_EQ(word->FrameStyle(), CBarIndicator::kFlatDark);
  EXPECT_GT(word->Width(), 8) << "as wide as its text and 8 pixels more";
}

TEST_F(PaneBarsTest, ThePositionItemsKeepTheirNumbersUntilTheCaretChangesTheSet) {
  ShowPositionItems();
  // A fresh set starts its numbers at 1, so 7 tells a kept number from a reset one.
  Pane().SetIndicator(22, 7);
  ShowPositionItems();
  EXPECT_EQ(Pane().Indicator(22), 7) << "the same set again keeps the numbers";
  EXPECT_EQ(Pane().FindIndicatorIndex(20), 0) << "the position items come first";
  // Counting grid columns changes the column word.
  Pane().SetBarItems({{20, 25, 2, u""}, {21, 20, 0, u"頁"}, {22, 25, 2, u""}, {23, 20, 0, u"行"},
                      {24, 25, 2, u""}, {25, 20, 0, u"列"}});
  EXPECT_EQ(Shown(25), u"列");
  // Only the text of item 25 differs from the set before, yet that is enough to make it a new set:
  // item 22 falls back from 7 to 1.
  EXPECT_EQ(Pane().Indicator(22), 1) << "a new set starts its numbers at 1";
  // In a footnote: the footnote word first, no page number.
  Pane().SetBarItems({{35, 40, 0, u"脚注"}, {22, 25, 2, u""}, {23, 20, 0, u"行"}, {24, 25, 2, u""}, {25, 20, 0, u"字"}});
  EXPECT_EQ(Pane().FindIndicatorIndex(35), 0);
  EXPECT_EQ(Pane().FindIndicatorIndex(20), -1);
  Pane().SetIndicator(20, 4);
  EXPECT_EQ(Pane().Indicator(20), -1) << "an item not shown takes no number";
}

TEST_F(PaneBarsTest, TheBottomBarPaintsItsFaceAndTheItemsFrames) {
  ShowPositionItems();
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(3)), platform::S_OK);
  CTileBottomRuler& bar = Bottom();
  WindowRect rank;
  ASSERT_EQ(bar.GetIndicatorRect(CBarIndicator::kRank, rank), 1);
  // Invalidating and then updating makes the bar paint at once, so the pixels read next come from
  // this paint.
  platform::InvalidateRect(bar.Window(), nullptr, true);
  platform::UpdateWindow(bar.Window());
  platform::COLORREF pixel = 0;
  // Five pixels down the left edge is on the frame and clear of its corners. The second point, one
  // pixel in from the left and just above the lower edge, is inside the frame and away from the
  // text.
  ASSERT_TRUE(platform::GetWindowPixel(bar.Window(), {rank.left, rank.top + 5}, pixel));
  EXPECT_EQ(pixel, 0x000000u) << "a status word has a flat dark frame";
  ASSERT_TRUE(platform::GetWindowPixel(bar.Window(), {rank.left + 1, rank.bottom - 2}, pixel));
  EXPECT_EQ(pixel, 0xC0C0C0u) << "inside it the bar's face";
  // A pane that does not draw leaves its bar unpainted.
  platform::FillWindowRect(bar.Window(), {rank.left, 0, rank.left + 1, 20}, 0x123456);
  ViewSettings off = Pane().Settings();
  off.Current().flags |= kRedrawSuspended;
  CTileManager::ApplyPaneViewSettings(Pane(), off);
  platform::InvalidateRect(Bottom().Window(), nullptr, true);
  platform::UpdateWindow(Bottom().Window());
  ASSERT_TRUE(platform::GetWindowPixel(Bottom().Window(), {rank.left, rank.top + 5}, pixel));
  EXPECT_EQ(pixel, 0x123456u);
}

TEST_F(PaneBarsTest, ClicksOnTheItemsAskForMenusAndReportTheMessageSlot) {
  ShowPositionItems();
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  ASSERT_EQ(Put(*ObjectOf(document), u"CorrectionMode", Arg::Bool(true)), platform::S_OK);
  Tiles().RefreshBottomBars();
  CTileBottomRuler& bar = Bottom();
  WindowRect page, correction, zoom;
  ASSERT_EQ(bar.GetIndicatorRect(20, page), 1);
  ASSERT_EQ(bar.GetIndicatorRect(CBarIndicator::kCorrectionMode, correction), 1);
  ASSERT_EQ(bar.GetIndicatorRect(CBarIndicator::kZoom, zoom), 1);
  Listen();
  Click(bar.Window(), {page.left + 3, 5});
  // The menu event carries the item's top left corner in screen coordinates, not the clicked
  // point, which was 3 pixels further right.
  const WindowPoint at = Screen(bar.Window(), {page.left, page.top});
  Click(bar.Window(), {correction.left + 3, 5});
  Click(bar.Window(), {zoom.left + 3, 5});
  const WindowPoint zoomAt = Screen(bar.Window(), {zoom.left, zoom.top});
  // The whole list is compared, so a missing, extra or misplaced event fails the test. The
  // position items ask for menu 22 and the zoom word for 23, while the correction word asks for no
  // menu and reports slot 6.
  const std::vector<std::vector<std::int32_t>> fired = {{kEventShortcutMenuRequired, 22, at.x, at.y},
                                                        {kEventMessageSlotClicked, 6},
                                                        {kEventShortcutMenuRequired, 23, zoomAt.x, zoomAt.y}};
  EXPECT_EQ(sink_.events, fired);

  // The first menu button asks for its menu at its own corner.
  sink_.events.clear();
  const HWND button = platform::GetDlgItem(bar.Window(), kBarFirstMenuButtonId);
  ASSERT_TRUE(platform::IsWindow(button));
  Click(button, {5, 5});
  const WindowPoint corner = Screen(button, {0, 0});
  EXPECT_EQ(sink_.events, (std::vector<std::vector<std::int32_t>>{{kEventShortcutMenuRequired, 24, corner.x, corner.y}}));
}

// The whole-view refresh rebuilds and paints the bottom bar of every pane,
// not only the active one: each shows the correction mode at once.
TEST_F(PaneBarsTest, TheWholeViewRefreshRepaintsTheBarOfEveryPane) {
  // Kept as a pointer because Pane() looks up index 0 anew each time and need not name the same
  // pane once the view is split.
  CTileChild* right = &Pane();
  CTileChild* left = Tiles().SplitAtX(right, 300);
  ASSERT_NE(left, nullptr);
  Tiles().ActivatePane(right);
  platform::PumpUntilIdle();
  MacroValue document = Get(*control_->GetDispatch(), u"Document");
  ASSERT_EQ(Put(*ObjectOf(document), u"CorrectionMode", Arg::Bool(true)), platform::S_OK);
  // Both bars are made dirty first; otherwise a bar that was already up to date would pass the
  // check below without being painted. Nothing is pumped in between, so only the refresh itself
  // can have cleared the update region.
  for (CTileChild* pane : {left, right}) {
    platform::InvalidateRect(platform::GetDlgItem(pane->Window(), kTileBottomBar), nullptr, true);
  }
  Tiles().RefreshBottomBars();
  for (CTileChild* pane : {left, right}) {
    SCOPED_TRACE(pane == left ? "the other pane" : "the active pane");
    const CBarIndicator* word = pane->GetIndicatorAt(pane->FindIndicatorIndex(CBarIndicator::kCorrectionMode));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Shown(), u"添削");
    WindowRect update;
    EXPECT_FALSE(platform::GetUpdateRect(platform::GetDlgItem(pane->Window(), kTileBottomBar), update))
        << "painted within the call";
  }
}

TEST_F(PaneBarsTest, AClickOnAnotherPanesBarMakesThatPaneActive) {
  CTileChild* right = &Pane();
  CTileChild* left = Tiles().SplitAtX(right, 300);
  ASSERT_NE(left, nullptr);
  Tiles().ActivatePane(right);
  // Starts after the right pane was activated, so that activation is not among the recorded
  // events.
  Listen();
  const HWND leftBar = platform::GetDlgItem(left->Window(), kTileBottomBar);
  const HWND scroll = dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(leftBar))->ScrollBar();
  const WindowRect r = InParent(scroll);
  Click(leftBar, {r.left - 1, 5});  // the bar's own pixel under the scroll bar's left edge
  EXPECT_EQ(Tiles().ActivePane(), left);
  // The click may report other things as well, so the list is reduced to the two activation
  // events. Their order matters: the old pane is told before the new one becomes active.
  std::vector<std::int32_t> activation;
  for (const auto& e : sink_.events) {
    if (e[0] == kEventBeforeDeactivatePane || e[0] == kEventActivatePane) activation.push_back(e[0]);
  }
  EXPECT_EQ(activation, (std::vector<std::int32_t>{kEventBeforeDeactivatePane, kEventActivatePane}));
  // A second click on the active pane's bar changes nothing.
  sink_.events.clear();
  Click(leftBar, {r.left - 1, 5});
  for (const auto& e : sink_.events) EXPECT_NE(e[0], kEventActivatePane);
  // The copied items came with the split.
  EXPECT_EQ(left->GetIndicatorCount(), right->GetIndicatorCount());
}

TEST_F(PaneBarsTest, TheScrollBarsScrollTheSheetAndFollowIt) {
  ASSERT_EQ(Put(*pane_, u"DisplaySplitButton", Arg::Bool(false)), platform::S_OK);
  CTileRightRuler& right = Right();
  const HWND scroll = right.ScrollBar();
  ASSERT_TRUE(platform::IsWindow(scroll));
  const WindowRect client = [&] {
    WindowRect c;
    platform::GetClientRect(right.Window(), c);
    return c;
  }();
  EXPECT_EQ(InParent(scroll), client) << "without split boxes the scroll bar fills the bar";
  EXPECT_FALSE(platform::IsWindow(platform::GetDlgItem(right.Window(), kBarSplitBoxId)));

  CTileSheet* sheet = Pane().GetSheet();
  ASSERT_NE(sheet, nullptr);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  // Without this much travel, a page down could stop at the end of the range and say little about
  // paging.
  ASSERT_GT(max - page, 2 * page) << "the empty page is taller than the window";
  platform::ScrollBarState state;
  ASSERT_TRUE(platform::GetScrollBarState(scroll, state));
  EXPECT_EQ(state.min, min);
  EXPECT_EQ(state.max, max);
  EXPECT_EQ(state.page, page);
  // A press below the thumb pages the sheet down; the bar follows.
  const WindowRect sr = InParent(scroll);
  // The arrow button at the end is taken to be as high as the bar is wide. In a bar 16 wide and
  // 300 high the point is y = 282, two pixels above an arrow that starts at 284, and so in the
  // track.
  Click(scroll, {sr.Width() / 2, sr.Height() - sr.Width() - 2});
  const std::int32_t moved = sheet->GetScrollPosition().y;
  EXPECT_GT(moved, pos);
  ASSERT_TRUE(platform::GetScrollBarState(scroll, state));
  EXPECT_EQ(state.pos, moved);
  // The whole-view refresh brings a bar that fell behind up to date.
  platform::SetScrollBarRange(scroll, 0, 10, false);
  Tiles().RefreshAllPanes(0x7FFFFFFF, 0);
  ASSERT_TRUE(platform::GetScrollBarState(scroll, state));
  EXPECT_EQ(state.max, max);

  // The bottom bar's scroll bar moves the sheet across.
  const HWND across = Bottom().ScrollBar();
  ASSERT_TRUE(platform::IsWindow(across));
  const std::int32_t x = sheet->GetScrollPosition().x;
  std::int32_t hmin = 0, hmax = 0, hpos = 0, hpage = 0;
  sheet->GetHScrollInfo(hmin, hmax, hpos, hpage);
  const WindowRect ar = InParent(across);
  Click(across, {ar.Width() - 2, ar.Height() / 2});  // the right arrow
  // A sheet that already fits across the window has nowhere to scroll, so the move is checked only
  // when the range exceeds one page.
  if (hmax - hpage > hmin) {
    EXPECT_GT(sheet->GetScrollPosition().x, x);
    ASSERT_TRUE(platform::GetScrollBarState(across, state));
    EXPECT_EQ(state.pos, sheet->GetScrollPosition().x);
  }
}

TEST_F(PaneBarsTest, ABarButtonClicksOnlyWhenReleasedOverIt) {
  CTileBottomRuler& bar = Bottom();
  const HWND button = platform::GetDlgItem(bar.Window(), kBarSecondMenuButtonId);
  ASSERT_TRUE(platform::IsWindow(button));
  // The plain press-and-release of the base form, on a button of its own.
  auto* plain = CVantRulerButton::Create(std::make_unique<CVantRulerButton>(0), bar.Window(), {200, 0, 216, 16}, 120);
  ASSERT_NE(plain, nullptr);
  const HWND w = plain->Window();
  platform::SendMessage(w, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
  EXPECT_TRUE(plain->IsPressed());
  // x = 40 is outside the 16-pixel button, though the message is still sent to it with the left
  // button held. The release at the same place must then not count as a click.
  platform::SendMessage(w, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::MAKELPARAM(40, 5));
  EXPECT_FALSE(plain->IsPressed()) << "shown raised again once the mouse leaves it";
  platform::SendMessage(w, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(40, 5));
  EXPECT_EQ(plain->Clicks(), 0);
  Click(w, {5, 5});
  EXPECT_EQ(plain->Clicks(), 1);
  EXPECT_FALSE(plain->IsPressed());
}

}  // namespace
}  // namespace mavo::ovmavo::testing
