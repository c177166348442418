/*
 * Checks one caret holder shared by two panes: its size, visibility, placement, scrolling into
 * view, handover between panes and soft caret. The holder keeps its own record of where the caret
 * is and whether it shows, and the tests compare that record with what the window system reports.
 * Most tests start from PlaceInFirst, which attaches, creates, moves and shows the caret in that
 * order. The frame has the focus from the start, because the system caret is moved only while the
 * control has it.
 */
#include "editor-control/views/view_caret.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/system_caret.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

class ViewCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    platform::SetFocus(frame_);
    first_ = MakePane({0, 0, 500, 400});
    second_ = MakePane({500, 0, 1000, 400});
  }
  // The caret goes before the panes, so it is never left attached to a pane that has been
  // destroyed.
  void TearDown() override {
    caret_.reset();
    first_.reset();
    second_.reset();
    platform::ResetWindowSystemForTests();
  }
  std::unique_ptr<CTileChild> MakePane(WindowRect rect) {
    CVantViewPacket packet;
    packet.SetViewSettings(ViewSettings{});
    packet.SetLayout(&layout_);
    // The packet takes a plain pointer. caret_ is made with the fixture, before SetUp, so the
    // pointer is already valid when the panes are built.
    packet.SetCaret(caret_.get());
    auto pane = std::make_unique<CTileChild>();
    EXPECT_EQ(pane->SetPacket(packet), 1);
    EXPECT_TRUE(pane->Create(rect, frame_));
    return pane;
  }
  CTileSheet& SheetOf(CTileChild& pane) { return *pane.GetSheet(); }
  WindowRect Client(CTileSheet& sheet) {
    WindowRect r;
    EXPECT_TRUE(platform::GetClientRect(sheet.Window(), r));
    return r;
  }
  // A caret in the first pane, shown at a point of paper 0.
  void PlaceInFirst(WindowPoint at) {
    // Attaching comes first because a caret without an owner pane cannot be created. The current
    // page is set before the move, which gives coordinates on that page.
    caret_->AttachTo(first_.get());
    SheetOf(*first_).SetCurrentPage({0, 0});
    // The width of 0 does not matter for a vertical bar, which gets its fixed thickness of 2
    // pixels; 370 is the height in sheet units.
    ASSERT_EQ(caret_->CreateCaretOfKind(CViewCaret::kVerticalBar, 0, 370), 1);
    caret_->MoveTo(at.x, at.y, 0, 0, nullptr);
    caret_->Show();
  }

  platform::HWND frame_;
  testing::FakePaperLayout layout_{2};
  std::unique_ptr<CViewCaret> caret_ = std::make_unique<CViewCaret>();
  std::unique_ptr<CTileChild> first_;
  std::unique_ptr<CTileChild> second_;
};

// The thin side is 2 pixels whether 1 or 5000 units were asked for. Only the long side is
// converted from sheet units, so 370 becomes about 14 pixels at 96 pixels an inch.
TEST_F(ViewCaretTest, ABarKeepsItsThinSideWhateverSizeItWasAskedFor) {
  EXPECT_EQ(caret_->CreateCaretOfKind(CViewCaret::kVerticalBar, 370, 370), 0) << "no pane owns it yet";
  caret_->AttachTo(first_.get());
  EXPECT_EQ(caret_->GetWindow(), first_->Window()) << "the holder answers the owner pane, not its sheet";
  struct Case {
    int kind;
    std::int32_t width, height;
  };
  for (const Case c : {Case{CViewCaret::kVerticalBar, 1, 370}, Case{CViewCaret::kVerticalBar, 5000, 370},
                       Case{CViewCaret::kHorizontalBar, 370, 1}, Case{CViewCaret::kHorizontalBar, 370, 9000}}) {
    ASSERT_EQ(caret_->CreateCaretOfKind(c.kind, c.width, c.height), 1);
    platform::SystemCaretInfo info;
    ASSERT_TRUE(platform::GetSystemCaret(info));
    EXPECT_EQ(info.owner, SheetOf(*first_).Window()) << "the system caret lives in the owner's sheet";
    const WindowPoint asked = SheetOf(*first_).ToDeviceSize({c.width, c.height});
    if (c.kind == CViewCaret::kVerticalBar) {
      EXPECT_EQ(info.rect.Width(), 2) << c.width;
      EXPECT_EQ(info.rect.Height(), asked.y);
    } else {
      EXPECT_EQ(info.rect.Height(), 2) << c.height;
      EXPECT_EQ(info.rect.Width(), asked.x);
    }
  }
}

TEST_F(ViewCaretTest, ASuppressedCaretIsMarkedShownAndHiddenWithoutTheWindowSystem) {
  PlaceInFirst({3000, 4000});
  // Starts from one counted hide, so that a single Show at the end should be enough to bring the
  // caret back.
  caret_->Hide();
  caret_->SetSuppressed(true);
  caret_->Show();
  EXPECT_TRUE(caret_->IsShown());
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_FALSE(info.shown) << "the window system was not asked";
  // Hides add up in the window system. If this one were passed on, the Show after suppression
  // would cancel only one of two hides and the caret would stay invisible.
  caret_->Hide();
  EXPECT_FALSE(caret_->IsShown());
  caret_->SetSuppressed(false);
  caret_->Show();
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_TRUE(info.shown) << "no hide was counted while suppressed";
}

TEST_F(ViewCaretTest, ThePlaceIsSetOnlyWhileTheSheetsControlHasTheFocus) {
  PlaceInFirst({3000, 4000});
  WindowPoint before;
  ASSERT_TRUE(platform::GetCaretPos(before));
  // An empty handle takes the focus away from the control altogether.
  platform::SetFocus(platform::HWND());
  caret_->MoveTo(1000, 1000, 0, 0, nullptr);
  WindowPoint after;
  ASSERT_TRUE(platform::GetCaretPos(after));
  EXPECT_EQ(after, before) << "another window has the keyboard";
  EXPECT_EQ(caret_->ClientPosition(), SheetOf(*first_).PageToClient({0, 0}, 1000, 1000)) << "the holder still knows";
}

// The area kept in view reaches 353 units right of and below the caret, and
// a point outside the given area is shown with such an area from itself.
TEST_F(ViewCaretTest, APointOutsideItsAreaIsShownWithA353SquareFromIt) {
  PlaceInFirst({3000, 4000});
  CTileSheet& sheet = SheetOf(*first_);
  const WindowRect client = Client(sheet);
  // A point whose own pixel is in view but whose 353 square reaches past the bottom.
  const WindowPoint point = sheet.ClientToPage({0, 0}, 10, client.bottom - 2);
  ASSERT_GT(sheet.PageToClient({0, 0}, point.x, point.y + 353).y, client.bottom);
  // The given area lies far above the point and does not hold it.
  const WindowPoint above{point.x, point.y - 8000};

  const WindowPoint start = sheet.GetScrollPosition();
  // The locked moves come first and the same move is repeated unlocked, so the lock alone accounts
  // for the difference.
  caret_->SetScrollLock(CViewCaret::kLockBoth);
  caret_->MoveTo(point.x, point.y, 10, 10, &above);
  EXPECT_EQ(sheet.GetScrollPosition(), start) << "scroll lock 3 never scrolls";
  caret_->MoveTo(point.x, point.y + 20000, 0, 0, nullptr);
  EXPECT_EQ(sheet.GetScrollPosition(), start) << "not even far out of view";

  caret_->SetScrollLock(0);
  caret_->MoveTo(point.x, point.y, 10, 10, &above);
  EXPECT_GT(sheet.GetScrollPosition().y, start.y) << "scrolled down to the square, not up to the area";
  // The record names the direction that was scrolled: down is 1, and the untouched horizontal axis
  // stays 0.
  EXPECT_EQ(caret_->State()->lastVerticalScroll, 1);
  EXPECT_EQ(caret_->State()->lastHorizontalScroll, 0);
  // Converted after the scroll, since PageToClient depends on the scroll position.
  const WindowPoint corner = sheet.PageToClient({0, 0}, point.x + 353, point.y + 353);
  EXPECT_LE(corner.y, client.bottom) << "the whole square is in view";
  EXPECT_EQ(caret_->ClientPosition(), sheet.PageToClient({0, 0}, point.x, point.y)) << "placed after the scroll";
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ((WindowPoint{info.rect.left, info.rect.top}), caret_->ClientPosition());
}

TEST_F(ViewCaretTest, AnotherPaneTakesTheCaretOverAsItWas) {
  PlaceInFirst({3000, 4000});
  // The holder keeps the saved copy itself and hands out a pointer to it, which is good until
  // RemoveSavedState.
  const ViewCaretState* saved = caret_->SaveState();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(caret_->SavedStates(), 1u);
  // The second sheet gets its page before the handover, because the caret's page coordinates are
  // converted by the new owner's sheet.
  SheetOf(*second_).SetCurrentPage({0, 0});
  caret_->AttachTo(second_.get());
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ(info.owner, SheetOf(*second_).Window());
  EXPECT_EQ(info.rect.Width(), 2);
  EXPECT_TRUE(info.shown);
  // What is carried over is the place on the paper. The client position is worked out anew from
  // the second sheet.
  EXPECT_EQ((WindowPoint{caret_->State()->x, caret_->State()->y}), (WindowPoint{3000, 4000}));
  EXPECT_EQ(caret_->ClientPosition(), SheetOf(*second_).PageToClient({0, 0}, 3000, 4000));

  // The guard gives the pane back and drops its copy.
  caret_->AttachTo(first_.get());
  caret_->Restore(*saved);
  caret_->RemoveSavedState(saved);
  EXPECT_EQ(caret_->SavedStates(), 0u);
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ(info.owner, SheetOf(*first_).Window());
  EXPECT_TRUE(info.shown);

  WindowPoint screen = caret_->ClientPosition();
  // The position is relative to the sheet's window, not the pane's, so that is the window to
  // convert from.
  ASSERT_TRUE(platform::ClientToScreen(SheetOf(*first_).Window(), screen));
  EXPECT_EQ(caret_->GetScreenPosition(), screen);

  caret_->Destroy();
  EXPECT_FALSE(platform::GetSystemCaret(info)) << "destroyed where the focus is";
  EXPECT_FALSE(caret_->IsCreated());
}

TEST_F(ViewCaretTest, TheSoftCaretInvertsItsRectangleAndBlinksBackToTheImage) {
  PlaceInFirst({3000, 4000});
  CTileSheet& sheet = SheetOf(*first_);
  constexpr std::uint32_t kPaper = 0x00FFFFFF;
  // Inverting can only be checked against a known ground: white 0xFFFFFF turns into 0 and a second
  // inversion brings it back.
  ASSERT_TRUE(platform::FillWindowRect(sheet.Window(), Client(sheet), kPaper));
  const WindowPoint at = caret_->ClientPosition();
  // Reads the caret's top left pixel afresh on each call, so the same check serves every phase of
  // the blinking.
  const auto pixel = [&] {
    std::uint32_t c = 0;
    EXPECT_TRUE(platform::GetWindowPixel(sheet.Window(), at, c));
    return c;
  };

  ASSERT_EQ(caret_->UseSoftCaret(frame_), 1);
  EXPECT_EQ(caret_->UseSoftCaret(frame_), 0) << "one soft caret at a time";
  const CSoftCaret* soft = caret_->SoftCaret();
  ASSERT_NE(soft, nullptr);
  EXPECT_TRUE(soft->IsBlinking());
  // The rectangle matches the system caret's: 2 pixels wide, with the height from the state
  // already in pixels.
  EXPECT_EQ(soft->Rect(), (WindowRect{at.x, at.y, at.x + 2, at.y + caret_->State()->height}));
  EXPECT_EQ(pixel(), 0u) << "shown: white turned black";
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_FALSE(info.shown) << "the system caret is hidden while the soft one shows";

  // The soft caret starts out shown, so three blinks lead through white and black to white and
  // leave it in its hidden phase.
  caret_->BlinkSoftCaret();
  EXPECT_EQ(pixel(), kPaper);
  caret_->BlinkSoftCaret();
  EXPECT_EQ(pixel(), 0u);
  caret_->BlinkSoftCaret();
  EXPECT_EQ(pixel(), kPaper) << "two toggles give the window image back";

  // The switch happens while the soft caret is not drawn. Inverting once more on the way out would
  // leave a black bar behind.
  caret_->UseSystemCaret();
  EXPECT_EQ(caret_->SoftCaret(), nullptr);
  EXPECT_EQ(pixel(), kPaper) << "nothing of the soft caret is left";
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_TRUE(info.shown) << "the system caret is back where the focus is";
}

}  // namespace
}  // namespace mavo::ovmavo
