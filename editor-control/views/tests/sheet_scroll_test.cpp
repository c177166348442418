/*
 * Drives a sheet window inside a tile pane over a fake paper layout and checks how far each kind
 * of input moves the view. The fixture builds a test frame, an input method context and then the
 * pane. Tests mostly post scroll, wheel, button and timer messages to the sheet, then read back
 * its scroll position, timers and cursor. Lengths in the layout are converted to pixels through
 * the sheet itself, so expected values follow its own rounding. Several tests ask for the scroll
 * bar range first, because that is what places the papers and gives the view room to move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/views/ime_context.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tests/ime_test_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/ime/ime_library.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Sent as the low word of WM_VSCROLL and WM_HSCROLL, where they cannot collide with the standard
// SB_ codes, which are all below 16.
constexpr std::uint16_t kPaperBack = 256;
constexpr std::uint16_t kPaperForward = 257;

// Member order matters here: members are destroyed in reverse, so the pane goes before the layout
// and the input method context whose raw pointers its packet was given.
class SheetScrollTest : public ::testing::Test {
 protected:
  // The window system is reset before the frame is made, so no window of an earlier test remains.
  // The context is built on the host, and the host gets its pointer back before Attach runs.
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    platform::ImeResetForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    testing::CreateImeTestWindow(imeHost_, frame_);
    ime_ = std::make_unique<CImeContext>(imeHost_);
    imeHost_.context = ime_.get();
    ime_->Attach();
  }
  // The host's caret pointer is cleared first because a test may have pointed it at a local. The
  // pane then goes before the context it was given, and both go while the window system still has
  // their windows.
  void TearDown() override {
    imeHost_.caret = nullptr;
    pane_.reset();
    ime_.reset();
    platform::ResetWindowSystemForTests();
    platform::ImeResetForTests();
  }
  // The pane over a layout the fixture keeps as long as the pane.
  testing::FakePaperLayout& MakePane(int papers, WindowRect paper = {0, 0, 21000, 29700},
                                     WindowRect body = {2000, 3000, 19000, 26700}) {
    // The old pane must go before layout_ is replaced, since it was handed a raw pointer to the
    // old layout. This lets one test call MakePane twice; references and sheet pointers from the
    // first call are then stale.
    pane_.reset();
    layout_ = std::make_unique<testing::FakePaperLayout>(papers, paper, body);
    Build(*layout_);
    return *layout_;
  }
  // Kept apart from MakePane because gtest's ASSERT_ macros return without a value and so need a
  // void function. The packet is filled completely before SetPacket, and the sheet is fetched only
  // after Create.
  void Build(testing::FakePaperLayout& layout) {
    CVantViewPacket packet;
    // The steps below are counted at the plain size: a fixed zoom of 100
    // percent, which a resized window keeps.
    ViewSettings settings;
    settings.SetImageZoomCode(0, kSelectCurrent);
    packet.SetViewSettings(settings);
    packet.SetLayout(&layout);
    packet.SetInputMethod(ime_.get());
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 500}, frame_));
    // The cast gives null when the pane made another kind of sheet, which the next check reports
    // before a test uses the pointer.
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
  }
  // The sheet's client area made w by h pixels.
  void SizeSheet(std::int32_t w, std::int32_t h) {
    // MoveWindow places a child relative to its parent, so the sheet's screen corner is turned
    // into pane coordinates to keep it where it is. The last check proves that the window has no
    // border eating into w by h, which the tests' pixel sums rely on.
    WindowRect r;
    ASSERT_TRUE(platform::GetWindowRect(sheet_->Window(), r));
    WindowPoint at{r.left, r.top};
    ASSERT_TRUE(platform::ScreenToClient(pane_->Window(), at));
    platform::MoveWindow(sheet_->Window(), at.x, at.y, w, h);
    ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), r));
    ASSERT_EQ(r, (WindowRect{0, 0, w, h}));
  }
  // SendMessage returns only after the sheet has handled the message, so the position read next
  // already includes the step. The high word, where a thumb position would travel, is 0.
  WindowPoint Scroll(std::uint32_t message, std::uint16_t code, platform::HWND bar = platform::HWND()) {
    platform::SendMessage(sheet_->Window(), message, platform::MAKEWPARAM(code, 0), bar.ToParam());
    return sheet_->GetScrollPosition();
  }
  CTileRightRuler& SideBar() {
    // Uses the side bar the pane already has and creates one only if the lookup or the cast yields
    // null, so repeated calls return the same bar.
    auto* bar = dynamic_cast<CTileRightRuler*>(CTilePane::FromWindow(platform::GetDlgItem(pane_->Window(), kTileSideBar)));
    if (!bar) bar = dynamic_cast<CTileRightRuler*>(CreateTileWindow(pane_->Window(), kTileSideBar, {580, 0, 600, 480}));
    EXPECT_NE(bar, nullptr);
    return *bar;
  }

  platform::HWND frame_;
  testing::ImeTestHost imeHost_;
  std::unique_ptr<CImeContext> ime_;
  std::unique_ptr<testing::FakePaperLayout> layout_;
  std::unique_ptr<CTileChild> pane_;
  // Not owned: the pane holds the sheet, so this is good only until the pane is rebuilt. Build
  // sets it again.
  CVantSheet* sheet_ = nullptr;
};

// The range is inclusive, so a range of one page means max - min + 1 equals the page size and the
// thumb has nowhere to go.
TEST_F(SheetScrollTest, ADocumentShorterThanTheWindowHasOnePageOfRange) {
  MakePane(1, {0, 0, 3000, 2000}, {100, 100, 2900, 1900});
  std::int32_t min = -1, max = -1, pos = -1, page = -1;
  sheet_->GetVScrollInfo(min, max, pos, page);
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  EXPECT_EQ(page, client.Height());
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max - min + 1, page);
  EXPECT_EQ(pos, 0);
  sheet_->GetHScrollInfo(min, max, pos, page);
  EXPECT_EQ(page, client.Width());
  EXPECT_EQ(max - min + 1, page);

  // Four papers are taller than the 500 pixel pane, so max now comes from the sheet's extent and
  // not from the window.
  MakePane(4);
  sheet_->GetVScrollInfo(min, max, pos, page);
  EXPECT_EQ(max, sheet_->ToDeviceSize(sheet_->GetSheetExtent()).y) << "a longer plane reports its length";
}

// Line unit u (pixels), a client 20u high: the held arrow scrolls 4u twenty
// times, then 6u, 8u and 10u twenty times each, then never past half the
// window in whole units: 9u.
TEST_F(SheetScrollTest, AHeldLineScrollSpeedsUpInStagesOfTwentyAndNeverPassesHalfTheWindow) {
  testing::FakePaperLayout& layout = MakePane(12);
  // Index of the last of the 12 papers. The whole run covers 20 * (4 + 6 + 8 + 10) + 9 = 569
  // units, about 5690 pixels at u = 10, so fewer papers could stop the scroll early and spoil the
  // last steps.
  layout.lastPlaced = 11;
  constexpr std::int32_t kUnit = 265;  // 10 pixels at 96 pixels an inch
  sheet_->SetLineScrollUnit(kUnit);
  const std::int32_t u = sheet_->ToDeviceSize({0, kUnit}).y;
  // Guards against rounding: 4 * 265 layout units must give exactly four times the pixels of one
  // unit, or the division by u below would not yield whole steps.
  ASSERT_EQ(sheet_->ToDeviceSize({0, 4 * kUnit}).y, 4 * u);
  SizeSheet(300, 20 * u);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet_->GetVScrollInfo(min, max, pos, page);  // the bar's range places every paper

  std::vector<std::int32_t> steps;
  WindowPoint at = sheet_->GetScrollPosition();
  // Eighty steps fill the four stages of twenty; the 81st is the first one held back by the
  // window's height.
  for (int i = 0; i < 81; ++i) {
    const WindowPoint next = Scroll(platform::WM_VSCROLL, platform::SB_LINEDOWN);
    steps.push_back((next.y - at.y) / u);
    at = next;
  }
  std::vector<std::int32_t> expected;
  for (std::int32_t step : {4, 6, 8, 10}) expected.insert(expected.end(), 20, step);
  expected.push_back(9);
  EXPECT_EQ(steps, expected);

  // Turning back resets the speed: the plain step once, and again from the start.
  at = sheet_->GetScrollPosition();
  // The position in `at` is not refreshed between the two checks, so 8u is the sum of two plain
  // steps of 4u. The first step after a turn counts as repeat 0, the second as repeat 1.
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_LINEUP).y, at.y - 4 * u);
  EXPECT_EQ(sheet_->LineScrollRepeats(), 0);
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_LINEUP).y, at.y - 8 * u);
  EXPECT_EQ(sheet_->LineScrollRepeats(), 1);
  static_cast<void>(Scroll(platform::WM_VSCROLL, platform::SB_ENDSCROLL));
  EXPECT_EQ(sheet_->LineScrollRepeats(), 0) << "the end of the scroll ends the speed-up";
}

TEST_F(SheetScrollTest, TheOtherCodesStepByQuarterAndWholeWindowsAndToTheEnds) {
  testing::FakePaperLayout& layout = MakePane(4);
  layout.lastPlaced = 3;
  SizeSheet(400, 400);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet_->GetVScrollInfo(min, max, pos, page);
  const std::int32_t x = sheet_->GetScrollPosition().x;
  // With -1 the line step is a quarter of the window, 400 / 4 = 100 pixels. The checks that follow
  // build on each other: 100, then a whole window to 500, then back to 100.
  sheet_->SetLineScrollUnit(-1);  // vertical main text: the pane step
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_LINEDOWN), (WindowPoint{x, 100}));
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_PAGEDOWN), (WindowPoint{x, 500}));
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_PAGEUP), (WindowPoint{x, 100}));
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_BOTTOM), (WindowPoint{x, max - page}));
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_TOP), (WindowPoint{x, 0}));
  // The host is lent a caret that lives on this test's stack, so the pointer is taken back at the
  // end, before the caret is destroyed.
  CViewCaret caret;
  caret.AttachTo(pane_.get());
  ASSERT_EQ(caret.CreateCaretOfKind(CViewCaret::kVerticalBar, 2, 350), 1);
  caret.MoveTo(2000, 3000, 2, 350, nullptr);
  imeHost_.caret = &caret;
  ASSERT_TRUE(platform::ImeCompose(imeHost_.window, u"かな", {0, 0}, 2));
  ASSERT_TRUE(ime_->HasComposition());
  static_cast<void>(Scroll(platform::WM_VSCROLL, platform::SB_LINEDOWN));
  EXPECT_FALSE(ime_->HasComposition()) << "the composition is finished before the view moves";
  // The text is delivered as a result, so finishing the composition keeps what was typed instead
  // of dropping it.
  EXPECT_EQ(imeHost_.results, (std::vector<std::u16string>{u"かな"}));
  imeHost_.caret = nullptr;
}

TEST_F(SheetScrollTest, TheThumbTrackShowsThePageNumberAndOnlyTheThumbPositionScrolls) {
  testing::FakePaperLayout& layout = MakePane(10);
  layout.lastPlaced = 9;
  CTileRightRuler& bar = SideBar();
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(7, paper, nullptr));
  // Five pixels below the top of paper index 7, so the thumb lies clearly within that paper
  // whichever way the conversion rounds.
  const std::int32_t thumb = sheet_->ToDeviceSize({0, paper.top}).y + 5;
  bar.SetThumbPosition(thumb);
  WindowPoint over{5, 5};
  ASSERT_TRUE(platform::ClientToScreen(bar.Window(), over));
  // The tip depends on the real pointer position, not on the message, so the pointer is put over
  // the bar first.
  platform::SetCursorPos(over);

  const WindowPoint before = sheet_->GetScrollPosition();
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_THUMBTRACK, bar.Window()), before) << "dragging does not scroll";
  EXPECT_TRUE(bar.PageTip().IsShown());
  EXPECT_EQ(bar.PageTip().Text(), u"8") << "page 7 shows as 8";

  // The message carries 0 in its high word, so the sheet must have read the position from the bar
  // passed as lParam.
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, platform::SB_THUMBPOSITION, bar.Window()).y, thumb);
  static_cast<void>(Scroll(platform::WM_VSCROLL, platform::SB_ENDSCROLL, bar.Window()));
  EXPECT_FALSE(bar.PageTip().IsMade()) << "the end of the drag drops the tip";

  // Away from the bar the tip is made but not shown.
  platform::SetCursorPos({900, 700});
  static_cast<void>(Scroll(platform::WM_VSCROLL, platform::SB_THUMBTRACK, bar.Window()));
  EXPECT_TRUE(bar.PageTip().IsMade());
  EXPECT_FALSE(bar.PageTip().IsShown());
}

TEST_F(SheetScrollTest, ARectangleOutOfViewScrollsInWholeLineSteps) {
  MakePane(4);
  SizeSheet(400, 400);
  struct Case {
    WindowRect rect;
    WindowPoint step;
  };
  // The window is 400 by 400 and steps are 100 pixels. A top at -130 needs 130 and is rounded up
  // to 200; a bottom at 430 is 30 too low and costs 100. The last rectangle is 550 high and cannot
  // fit, so its top is brought exactly to the edge by 50, without rounding.
  for (const Case& c : {Case{{10, -130, 20, -100}, {0, -200}}, Case{{10, 380, 20, 430}, {0, 100}},
                        Case{{10, 10, 20, 390}, {0, 0}}, Case{{-30, 10, -20, 20}, {-100, 0}},
                        Case{{10, -50, 20, 500}, {0, -50}}}) {
    EXPECT_EQ(sheet_->ComputeScrollToShow(c.rect, 0), c.step) << c.rect.top << " " << c.rect.bottom;
  }
}

TEST_F(SheetScrollTest, PaperStepsMoveAlongTheAxisPapersAreStackedOn) {
  testing::FakePaperLayout& layout = MakePane(6);
  layout.lastPlaced = 5;
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(0, paper, nullptr));
  const PositionMapParameters p = sheet_->PositionMap()->Parameters();
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet_->GetVScrollInfo(min, max, pos, page);  // the bar's range places every paper
  // One paper step is the paper plus the gap to the next, converted as a single length so that
  // rounding happens once.
  const WindowPoint step = sheet_->ToDeviceSize({paper.Width() + p.xGap, paper.Height() + p.yGap});
  const WindowPoint start = sheet_->GetScrollPosition();
  EXPECT_EQ(Scroll(platform::WM_HSCROLL, kPaperBack), start) << "top to bottom: no paper steps across";
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, kPaperForward), (WindowPoint{start.x, start.y + step.y}));
  EXPECT_EQ(Scroll(platform::WM_VSCROLL, kPaperBack), start);

  layout.vertical = 1;
  // Changing the layout's direction has no effect on the map until it is set up again. The paper
  // rectangle and gap are therefore read anew afterwards.
  ASSERT_EQ(sheet_->SetupPositionMap(), 1);
  ASSERT_TRUE(sheet_->IsRightToLeft());
  sheet_->GetHScrollInfo(min, max, pos, page);
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(0, paper, nullptr));
  const std::int32_t across = sheet_->ToDeviceSize({paper.Width() + sheet_->PositionMap()->Parameters().xGap, 0}).x;
  // Position 0 is not reachable in this direction, so the request is clamped. The clamped value is
  // read back and used as the base for the steps below.
  sheet_->SetScrollPosition(0, 0, sheet_);  // held at the plane's right edge
  const WindowPoint rtl = sheet_->GetScrollPosition();
  EXPECT_EQ(Scroll(platform::WM_HSCROLL, kPaperBack), (WindowPoint{rtl.x - across, rtl.y}))
      << "right to left: the next paper lies to the left";
  EXPECT_EQ(Scroll(platform::WM_HSCROLL, kPaperForward), rtl);
}

TEST_F(SheetScrollTest, TheWheelScrollsWholeNotchesOfWheelLinesAndKeepsTheRest) {
  testing::FakePaperLayout& layout = MakePane(10);
  layout.lastPlaced = 9;
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet_->GetVScrollInfo(min, max, pos, page);
  constexpr std::int32_t kLine = 265;
  sheet_->SetWheelLineHeight(kLine);
  // Starts well down the sheet so that the upward case has room; at the top it would be clamped
  // and the distance would be wrong.
  sheet_->SetScrollPosition(0, 2000, sheet_);
  // Converts the whole distance at once, since multiplying one rounded line by n could differ by a
  // pixel.
  const auto lines = [&](std::int32_t n) { return sheet_->ToDeviceSize({0, n * kLine}).y; };
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int32_t delta;
    std::int32_t moved;  // pixels down
    std::int32_t rest;
  };
  // The order matters, as the rest carries over and counts positive towards the user. After 150
  // away, -150 + 120 leaves -30; the next 60 towards the user makes 30, too little to scroll; 90
  // more makes 120, one full notch of 3 lines. Two notches in one message give 4 lines, not 6.
  const Case cases[] = {
      {"a notch towards the user: 3 lines down", 0, -120, lines(3), 0},
      {"two notches in one message: 4 lines", 0, -240, lines(4), 0},
      {"Shift: nothing", platform::MK_SHIFT, -120, 0, 0},
      {"150 away: 3 lines up, -30 kept", 0, 150, -lines(3), -30},
      {"half a notch gathers", 0, -60, 0, 30},
      {"and the next half scrolls", 0, -90, lines(3), 0},
  };
  for (const Case& c : cases) {
    const WindowPoint before = sheet_->GetScrollPosition();
    sheet_->OnMouseWheel(c.flags, c.delta);
    EXPECT_EQ(sheet_->GetScrollPosition().y - before.y, c.moved) << c.name;
    EXPECT_EQ(sheet_->WheelAccumulator(), c.rest) << c.name;
    EXPECT_FALSE(sheet_->IsInWheel());
  }

  // A page a notch: one paper.
  platform::SetWheelScrollLinesForTests(-1);
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(0, paper, nullptr));
  const std::int32_t step = sheet_->ToDeviceSize({0, paper.Height() + sheet_->PositionMap()->Parameters().yGap}).y;
  const WindowPoint before = sheet_->GetScrollPosition();
  sheet_->OnMouseWheel(0, -120);
  EXPECT_EQ(sheet_->GetScrollPosition().y - before.y, step);
}

TEST_F(SheetScrollTest, CtrlWithTheWheelZoomsThePaneInStepsOfTwenty) {
  MakePane(3);
  EXPECT_EQ(pane_->Packet().Settings()->Current().zoom, 100);
  sheet_->OnMouseWheel(platform::MK_CONTROL, 120);
  EXPECT_EQ(pane_->Packet().Settings()->Current().zoom, 120) << "turned away: larger";
  // The pointer is not owned, so it is taken from the pane again after the zoom rather than
  // trusted to be the same sheet.
  sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
  ASSERT_NE(sheet_, nullptr);
  // Two notches in one message still change the zoom by a single step of 20, from 120 back to 100.
  sheet_->OnMouseWheel(platform::MK_CONTROL, -240);
  EXPECT_EQ(pane_->Packet().Settings()->Current().zoom, 100);
}

TEST_F(SheetScrollTest, TheMiddleButtonScrollsTowardThePointerFasterFartherAway) {
  // A manual clock keeps the timed scrolling independent of how fast the test runs; the system
  // clock is put back at the end.
  platform::UseManualClockForTests(1000);
  testing::FakePaperLayout& layout = MakePane(6);
  layout.lastPlaced = 5;
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet_->GetVScrollInfo(min, max, pos, page);
  // Away from the top, so that scrolling can go both down and up without being clamped.
  sheet_->SetScrollPosition(0, 300, sheet_);
  const WindowPoint start = sheet_->GetScrollPosition();
  const auto send = [&](std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(sheet_->Window(), message, keys, platform::PointToLParam(p));
  };
  send(platform::WM_MBUTTONDOWN, platform::MK_MBUTTON, {100, 100});
  EXPECT_TRUE(sheet_->IsMiddleButtonDown());

  // Within 4 pixels of the anchor: the neutral cursor, no scroll, no timer.
  send(platform::WM_MOUSEMOVE, platform::MK_MBUTTON, {100, 103});
  EXPECT_EQ(platform::GetCursorShape(), 295);
  EXPECT_EQ(sheet_->GetScrollPosition(), start);
  EXPECT_EQ(sheet_->AutoScrollInterval(), 0u);
  EXPECT_TRUE(sheet_->IsAnchorMarkShown());
  EXPECT_EQ(platform::GetCapture(), sheet_->Window());

  // 60 pixels below: a pixel every 10 ms, downwards.
  send(platform::WM_MOUSEMOVE, platform::MK_MBUTTON, {100, 160});
  EXPECT_EQ(platform::GetCursorShape(), 294);
  EXPECT_EQ(sheet_->GetScrollPosition(), (WindowPoint{start.x, start.y + 1}));
  EXPECT_EQ(sheet_->AutoScrollInterval(), 10u);
  // 30 pixels above: slower (300 / 30^0.5 ms a pixel), upwards, on the timer.
  WindowPoint above{100, 70};
  // The timer message carries no point, so the sheet uses the pointer's position on the screen.
  // The client point is converted for that reason.
  ASSERT_TRUE(platform::ClientToScreen(sheet_->Window(), above));
  platform::SetCursorPos(above);
  platform::SendMessage(sheet_->Window(), platform::WM_TIMER, CTileSheet::kAutoScrollTimer, 0);
  EXPECT_EQ(platform::GetCursorShape(), 293);
  // One pixel down and now one pixel up bring the view back to where it began.
  EXPECT_EQ(sheet_->GetScrollPosition(), start);
  // 300 / sqrt(30) is 54.77, cut down to whole milliseconds.
  EXPECT_EQ(sheet_->AutoScrollInterval(), 54u);

  // A right press is ignored; a right release ends it all.
  send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON | platform::MK_MBUTTON, {100, 70});
  EXPECT_TRUE(sheet_->IsMiddleButtonDown());
  send(platform::WM_RBUTTONUP, platform::MK_MBUTTON, {100, 70});
  EXPECT_FALSE(sheet_->IsMiddleButtonDown());
  EXPECT_FALSE(sheet_->IsAnchorMarkShown());
  EXPECT_EQ(sheet_->AutoScrollInterval(), 0u);
  EXPECT_EQ(platform::GetCapture(), platform::HWND());
  platform::UseSystemClock();
}

TEST_F(SheetScrollTest, AcrossTheRightToLeftLayoutTheAutoScrollCursorsAreTheSidewaysOnes) {
  testing::FakePaperLayout& layout = MakePane(3);
  layout.vertical = 1;
  ASSERT_EQ(sheet_->SetupPositionMap(), 1);
  platform::SendMessage(sheet_->Window(), platform::WM_MBUTTONDOWN, platform::MK_MBUTTON,
                        platform::PointToLParam({200, 100}));
  struct Case {
    WindowPoint at;
    std::int32_t cursor;
  };
  // The anchor is at (200, 100) and only the sideways distance counts. At (203, 160) the pointer
  // is 3 pixels across, so the cursor stays neutral despite being 60 below; 50 to the left and 60
  // to the right give the two directions.
  for (const Case& c : {Case{{203, 160}, 292}, Case{{150, 100}, 291}, Case{{260, 100}, 296}}) {
    EXPECT_EQ(sheet_->GetAutoScrollCursor(c.at), c.cursor) << c.at.x;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A drag outside the window scrolls on timers 2-5, every 200, 100 or 50 ms
// by how far out the pointer is; a timer tick scrolls one line step.
TEST_F(SheetScrollTest, ADragOutsideTheWindowScrollsFasterFartherOut) {
  testing::FakePaperLayout& layout = MakePane(4);
  layout.lastPlaced = 3;
  SizeSheet(400, 300);
  // Leaves room to scroll up and to the left as well as down and to the right.
  sheet_->SetScrollPosition(200, 300, sheet_);
  const WindowPoint start = sheet_->GetScrollPosition();
  struct Case {
    WindowPoint point;
    std::uintptr_t timer;
    std::uint32_t interval;
  } cases[] = {
      {{397, 150}, CTileSheet::kDragScrollRight, 200},  // 3 pixels inside the right edge
      {{403, 150}, CTileSheet::kDragScrollRight, 100},  // 3 outside
      {{420, 150}, CTileSheet::kDragScrollRight, 50},   // 20 outside
      {{-3, 150}, CTileSheet::kDragScrollLeft, 200},
      {{-10, 150}, CTileSheet::kDragScrollLeft, 100},
      {{200, -20}, CTileSheet::kDragScrollUp, 50},
      {{200, 305}, CTileSheet::kDragScrollDown, 100},
  };
  // The timer is not stopped between cases, so each new direction or distance must replace the one
  // before it.
  for (const Case& c : cases) {
    sheet_->OnDragPointer(c.point, 0);
    EXPECT_EQ(sheet_->DragScrollTimer(), c.timer) << c.point.x << "," << c.point.y;
    EXPECT_EQ(sheet_->DragScrollInterval(), c.interval) << c.point.x << "," << c.point.y;
  }
  sheet_->OnDragPointer({200, 150}, 0);
  // The down timer is the one left by the last case in the table, so reordering the cases would
  // change this expectation.
  EXPECT_EQ(sheet_->DragScrollTimer(), CTileSheet::kDragScrollDown) << "inside the band nothing changes";

  // Ticks of the timer step a line (a quarter of the window) each.
  sheet_->OnDragPointer({420, 150}, 0);
  platform::SendMessage(sheet_->Window(), platform::WM_TIMER, CTileSheet::kDragScrollRight, 0);
  // The step follows the window's size on the axis that moves: 400 / 4 = 100 across here, and 300
  // / 4 = 75 upwards below.
  EXPECT_EQ(sheet_->GetScrollPosition(), (WindowPoint{start.x + 100, start.y}));
  sheet_->OnDragPointer({200, -20}, 0);
  platform::SendMessage(sheet_->Window(), platform::WM_TIMER, CTileSheet::kDragScrollUp, 0);
  EXPECT_EQ(sheet_->GetScrollPosition(), (WindowPoint{start.x + 100, start.y - 75}));

  // Across horizontal lines is refused by bit 0x4: no timer runs.
  sheet_->OnDragPointer({200, 320}, CTileSheet::kDragNotAcross);
  // The up timer was still running from the step before, so a refused direction also stops the
  // scroll in progress.
  EXPECT_EQ(sheet_->DragScrollTimer(), 0u);
  sheet_->OnDragPointer({420, 150}, CTileSheet::kDragNotAcross);
  EXPECT_EQ(sheet_->DragScrollTimer(), CTileSheet::kDragScrollRight) << "along the lines it scrolls";
  // The release of the button ends it.
  platform::SendMessage(sheet_->Window(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(420, 150));
  EXPECT_EQ(sheet_->DragScrollTimer(), 0u);
  // At the top the scroll stops by itself.
  sheet_->SetScrollPosition(start.x, 0, sheet_);
  sheet_->OnDragPointer({200, -20}, 0);
  platform::SendMessage(sheet_->Window(), platform::WM_TIMER, CTileSheet::kDragScrollUp, 0);
  EXPECT_EQ(sheet_->DragScrollTimer(), 0u);
}

TEST_F(SheetScrollTest, OverItselfTheSheetLeavesTheCursorToThePointersMovesElseShowsTheArrow) {
  MakePane(1);
  // A shape other than the arrow is set first, so that an untouched cursor can be told from one
  // the sheet has reset.
  platform::SetCursorShape(platform::IDC_IBEAM);
  EXPECT_EQ(platform::SendMessage(sheet_->Window(), platform::WM_SETCURSOR, sheet_->Window().ToParam(), 0), 1);
  EXPECT_EQ(platform::GetCursorShape(), platform::IDC_IBEAM);
  // wParam names the window under the pointer. For a window other than the sheet the message
  // returns 0 instead of 1, yet the arrow has already been set.
  EXPECT_EQ(platform::SendMessage(sheet_->Window(), platform::WM_SETCURSOR, pane_->Window().ToParam(), 0), 0);
  EXPECT_EQ(platform::GetCursorShape(), platform::IDC_ARROW);
}

}  // namespace
}  // namespace mavo::ovmavo
