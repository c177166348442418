/*
 * Checks a sheet inside a real pane: its position map, scrolling, drawing, deferred updates and
 * saved position. The layout and painter reach the sheet through the pane's view packet, and
 * drawing is judged by the draw counter, the record of the last draw and the pixels left in the
 * window image. Time comes from a manual clock, so timers run only when a test advances it and
 * pumps messages. Many expectations depend on the current scroll position, which is why tests
 * scroll to a known place before they compute or compare.
 */
#include "editor-control/views/vant_sheet.h"

#include <gtest/gtest.h>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_painter.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Differs from the white that the drawing test fills in first, so painted and untouched pixels can
// be told apart.
constexpr std::uint32_t kInk = 0x3366CC;

// Paints the pixel rectangle of each request in one colour.
class FillPainter : public SheetPainter {
 public:
  void PrepareDrawSettings(CVantSheet&, ViewSettings&) override { ++prepared; }
  void DrawBackground(CVantSheet&, const ViewSettings&, CGciCanvas&, const WindowRect& sheetRect) override {
    backgrounds.push_back(sheetRect);
  }
  // Only the requested pixels are filled, without any clipping or rounding here. A pixel of this
  // colour outside the expected rectangle therefore points to the sheet's own arithmetic.
  void DrawPages(CVantSheet&, const ViewSettings&, CGciCanvas& canvas, const WindowRect&, const WindowRect& pixelRect,
                 int) override {
    platform::DeviceContext* dc = canvas.GetDC();
    ASSERT_NE(dc, nullptr);
    const platform::GdiObject brush = platform::CreateSolidBrushObject(kInk);
    EXPECT_TRUE(dc->FillRect(pixelRect, brush));
    platform::DeleteGdiObject(brush);
  }
  // Pages without layout items.
  int RedrawItems(CVantSheet&, const ViewSettings&, CGciCanvas&, const ItemRedrawFilter&) override { return 0; }
  int HasItemsInRange(CVantSheet&, const ViewSettings&, CGciCanvas&, const platform::WindowRect*,
                      std::uint32_t) override {
    return 0;
  }
  int prepared = 0;
  std::vector<WindowRect> backgrounds;
};

// The packet is given plain pointers to layout_ and painter_, so both are declared before pane_
// and outlive it. sheet_ is borrowed from the pane and has to be fetched again whenever the pane
// is replaced.
class VantSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    // With the clock held at 1000, a 500 ms timer cannot fire because a test happens to run
    // slowly.
    platform::UseManualClockForTests(1000);
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    MakePane(ViewSettings{});
  }
  void TearDown() override {
    // The pane goes first, while the window system that holds its windows is still in place.
    pane_.reset();
    platform::UseSystemClock();
    platform::ResetWindowSystemForTests();
  }
  void MakePane(const ViewSettings& s) {
    pane_.reset();
    CVantViewPacket packet;
    packet.SetViewSettings(s);
    packet.SetLayout(&layout_);
    packet.SetPainter(&painter_);
    pane_ = std::make_unique<CTileChild>();
    // The packet is set before Create, so the sheet already has its layout and painter when its
    // window appears.
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 400}, frame_));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    // Runs the first paint now, so that it is not counted among the draws a test measures later.
    platform::UpdateWindow(sheet_->Window());
  }
  void Pump() { platform::PumpUntilIdle(); }
  // A failed read gives the unpainted marker instead of 0, which would look like black.
  std::uint32_t Pixel(WindowPoint p) {
    std::uint32_t c = 0;
    return platform::GetWindowPixel(sheet_->Window(), p, c) ? c : platform::kUnpaintedPixel;
  }

  platform::HWND frame_;
  testing::FakePaperLayout layout_{3};
  FillPainter painter_;
  std::unique_ptr<CTileChild> pane_;
  CVantSheet* sheet_ = nullptr;
};

TEST_F(VantSheetTest, PapersLieOnThePlaneByTheirMapAndConvertBothWays) {
  // One paper a row, left and right margins shown: gaps 250 across, 400 down.
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(0, paper, nullptr));
  EXPECT_EQ(paper, (WindowRect{125, 325, 21125, 325 + 23700}));
  const DrawHint first{0, 0};
  // Paper y 3000 falls on the paper's top edge at 325 on the plane, because the top margin is not
  // shown. The visible height is 23700 for the same reason, as GetPageExtent confirms below.
  const WindowPoint corner = sheet_->PageToClient(first, 0, 3000);  // the body's top in paper coordinates
  EXPECT_EQ(corner, sheet_->ToDevicePoint({125, 325}));
  const WindowPoint back = sheet_->ClientToPage(first, corner.x, corner.y);
  // A pixel covers 2540 / 96 = 26.46 units, so the way through whole pixels and back can lose up
  // to that much.
  EXPECT_NEAR(back.x, 0, 27);  // within a pixel of 1/100 mm at 96 pixels an inch
  EXPECT_NEAR(back.y, 3000, 27);
  DrawHint hint;
  EXPECT_EQ(sheet_->HitTestPage(corner.x + 5, corner.y + 5, hint), 1);
  EXPECT_EQ(hint.paper, 0);
  EXPECT_EQ(sheet_->HitTestPage(1, 1, hint), 0);  // the outer margin before the first paper
  std::vector<std::int32_t> visible;
  sheet_->GetVisiblePages(visible);
  EXPECT_EQ(visible, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(sheet_->GetVisiblePaperAt(0), 0);
  // An index past the end of the visible list gives -1, not a paper number.
  EXPECT_EQ(sheet_->GetVisiblePaperAt(1), -1);
  EXPECT_EQ(sheet_->GetPageExtent(first), (WindowPoint{21000, 23700}));
}

TEST_F(VantSheetTest, ScrollsAreClampedToThePlane) {
  WindowRect client;
  platform::GetClientRect(sheet_->Window(), client);
  // The furthest scroll position is the plane's size in pixels less the client size, which puts
  // the plane's far edge on the client's far edge.
  const WindowPoint extent = sheet_->ToDeviceSize(sheet_->GetSheetExtent());
  sheet_->ScrollTo(100000, 100000, sheet_, 0);
  EXPECT_EQ(sheet_->GetScrollPosition(), (WindowPoint{extent.x - client.Width(), extent.y - client.Height()}));
  sheet_->ScrollTo(-5, -5, sheet_, 0);
  EXPECT_EQ(sheet_->GetScrollPosition(), (WindowPoint{0, 0}));

  layout_.vertical = 1;
  // The map is built from the layout, so the changed writing direction takes effect on the plane
  // only after this call.
  EXPECT_EQ(sheet_->SetupPositionMap(), 1);
  EXPECT_TRUE(sheet_->IsRightToLeft());
  // In a right-to-left sheet the plane runs from 0 towards negative x. The view's left edge may be
  // at most minus the client width, or its right edge would pass 0; both 0 and -width + 1 have to
  // be pulled back.
  for (std::int32_t x : {0, -client.Width() + 1, -100000}) {
    const WindowPoint at = sheet_->ClampScrollPosition(x, 0);
    EXPECT_LE(at.x, -client.Width()) << x;
  }
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(0, paper, nullptr));
  EXPECT_LT(paper.right, 0);
}

TEST_F(VantSheetTest, OneAxisScrollsOfUpTo49PixelsDrawThroughTheBitmap) {
  // Each target is reached from the one before it, so the order of the rows matters: 49 to 99 is
  // 50 pixels down, and 109 to 60 is 49 pixels up.
  struct Case {
    WindowPoint to;
    int useBitmap;
  } cases[] = {
      {{0, 49}, 1},    // 49 down
      {{0, 99}, 0},    // 50 down
      {{10, 109}, 0},  // diagonal
      {{10, 60}, 1},   // 49 up
  };
  sheet_->ScrollTo(0, 0, sheet_, 0);  // a new sheet came back to its saved place
  for (const Case& c : cases) {
    const int before = sheet_->Draws();
    sheet_->ScrollTo(c.to.x, c.to.y, sheet_, 1);
    ASSERT_EQ(sheet_->GetScrollPosition(), c.to);
    EXPECT_GT(sheet_->Draws(), before) << c.to.y;
    EXPECT_EQ(sheet_->GetLastDraw().useBitmap, c.useBitmap) << c.to.x << "," << c.to.y;
    WindowRect update;
    EXPECT_FALSE(platform::GetUpdateRect(sheet_->Window(), update));  // the strip was drawn at once
  }
}

TEST_F(VantSheetTest, DrawsPaintExactlyTheirRectanglesIntoTheWindowImage) {
  WindowRect client;
  platform::GetClientRect(sheet_->Window(), client);
  // A white ground makes the pixels just outside each rectangle meaningful.
  platform::FillWindowRect(sheet_->Window(), client, 0xFFFFFF);
  for (int useBitmap : {1, 0}) {
    // The direct draw uses a rectangle one pixel high, the size at which an error of one row would
    // show most clearly. The right and bottom edges are exclusive, so the last inked pixel is at
    // right - 1, bottom - 1.
    const WindowRect r = useBitmap ? WindowRect{10, 10, 50, 40} : WindowRect{100, 60, 130, 61};
    ASSERT_EQ(sheet_->Draw(&r, 1, useBitmap), 1);
    EXPECT_EQ(sheet_->GetLastDraw().pixelRect, r);
    EXPECT_EQ(Pixel({r.left, r.top}), kInk);
    EXPECT_EQ(Pixel({r.right - 1, r.bottom - 1}), kInk);
    EXPECT_EQ(Pixel({r.right, r.bottom - 1}), 0xFFFFFFu) << useBitmap;
    EXPECT_EQ(Pixel({r.left - 1, r.top}), 0xFFFFFFu) << useBitmap;
    EXPECT_EQ(Pixel({r.left, r.bottom}), 0xFFFFFFu) << useBitmap;
  }
  // In sheet units: the converted rectangle grows one pixel at the top, right and bottom.
  const WindowRect sheetRect{2000, 2000, 4000, 3000};
  ASSERT_EQ(sheet_->Draw(&sheetRect, 0, 1), 1);
  const WindowRect px = sheet_->ToDeviceRect(sheetRect);
  EXPECT_EQ(sheet_->GetLastDraw().pixelRect, (WindowRect{px.left, px.top - 1, px.right + 1, px.bottom + 1}));
  EXPECT_EQ(sheet_->GetLastDraw().sheetRect, sheetRect);
  // An empty request in sheet units paints nothing.
  const WindowRect empty{10, 10, 10, 10};
  ASSERT_EQ(sheet_->Draw(&empty, 0, 1), 1);
  EXPECT_FALSE(sheet_->GetLastDraw().painted);
  // Drawing switched off paints nothing.
  ViewSettings off = pane_->Settings();
  off.SetRedrawSuspended(1, kSelectAll);
  CVantViewPacket packet = pane_->Packet();
  packet.SetViewSettings(off);
  // Changing the copied settings does nothing to the pane until the packet holding them is
  // applied.
  pane_->ApplyViewPacket(packet);
  const WindowRect r{200, 200, 210, 210};
  // Draw still answers 1 with redraw suspended, so its result does not tell whether anything was
  // painted. Only the painted flag and the pixels do.
  ASSERT_EQ(sheet_->Draw(&r, 1, 1), 1);
  EXPECT_FALSE(sheet_->GetLastDraw().painted);
  EXPECT_EQ(Pixel({200, 200}), 0xFFFFFFu);
}

TEST_F(VantSheetTest, PaintMessagesAndBatches) {
  const int before = sheet_->Draws();
  platform::InvalidateRect(sheet_->Window(), nullptr, false);
  platform::UpdateWindow(sheet_->Window());
  EXPECT_EQ(sheet_->Draws(), before + 1);
  EXPECT_EQ(sheet_->GetLastDraw().useBitmap, 0);
  EXPECT_FALSE(sheet_->HasOffscreenBuffer());  // made for the paint, gone after it
  // Switching painting off swallows a single paint message: the draw count stays as it was, and
  // the flag is back at 1 afterwards.
  sheet_->SetPaintEnabled(0);
  platform::InvalidateRect(sheet_->Window(), nullptr, false);
  platform::UpdateWindow(sheet_->Window());
  EXPECT_EQ(sheet_->Draws(), before + 1);
  EXPECT_EQ(sheet_->PaintEnabled(), 1);

  // Batches do not nest, so a second begin is refused and one end closes the batch.
  ASSERT_EQ(sheet_->BeginPaintBatch(), 1);
  EXPECT_EQ(sheet_->BeginPaintBatch(), 0);
  const WindowRect a{10, 10, 20, 20}, b{40, 30, 50, 35};
  // set-up; the checks below read the outcome
  static_cast<void>(sheet_->Draw(&a, 1, 1));
  // set-up; the checks below read the outcome
  static_cast<void>(sheet_->Draw(&b, 1, 1));
  EXPECT_EQ(sheet_->Draws(), before + 1);
  ASSERT_EQ(sheet_->EndPaintBatch(), 1);
  EXPECT_EQ(sheet_->Draws(), before + 2);
  // The two requests join into {10, 10, 50, 35}, which then grows by one pixel on each side. They
  // cost one draw together.
  EXPECT_EQ(sheet_->GetLastDraw().pixelRect, (WindowRect{9, 9, 51, 36}));
  EXPECT_EQ(sheet_->EndPaintBatch(), 0);
}

TEST_F(VantSheetTest, DeferredUpdatesRunOnceOnTimerOne) {
  CSheetTimerTable* table = sheet_->GetDeferredTable();
  ASSERT_NE(table, nullptr);
  Pump();
  // Entries left over from creating the pane would upset the counts below, so the table is emptied
  // first.
  table->Stop(true);
  const WindowRect range{1000, 1000, 3000, 2000};
  // Four entries go in under kinds 2, 3, 4 and 5; DeferRangeRedraw is the one that adds kind 3.
  ASSERT_EQ(sheet_->DeferUpdate(2, &range, 0), 1);
  ASSERT_EQ(sheet_->DeferRangeRedraw(&range), 1);
  ASSERT_EQ(sheet_->DeferUpdateValue(4, nullptr, 0x5, 1), 1);
  ASSERT_EQ(sheet_->DeferUpdate(5, &range, 1), 1);
  EXPECT_EQ(table->State(), kTimerPending);
  EXPECT_EQ(table->TimerId(), kSheetTimerId);
  EXPECT_EQ(sheet_->ClearDeferredCode(3), 0);  // a timer is pending

  // The button is down when the first 500 ms run out, so that tick leaves all entries in place.
  // The next one is due another 500 ms later, which the steps of 499 and 1 pin down to the
  // millisecond.
  sheet_->SetMiddleButtonDown(true);
  platform::AdvanceClockForTests(500);
  Pump();
  EXPECT_EQ(table->Entries().size(), 4u);  // waits while the middle button is down
  sheet_->SetMiddleButtonDown(false);
  const int draws = sheet_->Draws();
  platform::AdvanceClockForTests(499);
  Pump();
  EXPECT_EQ(table->Entries().size(), 4u);
  platform::AdvanceClockForTests(1);
  Pump();
  EXPECT_TRUE(table->Entries().empty());
  EXPECT_EQ(table->State(), kTimerIdle);
  EXPECT_EQ(sheet_->Draws(), draws + 1);  // kind 3 only; kind 2 is never run
  EXPECT_EQ(sheet_->GetLastDraw().useBitmap, 1);
  EXPECT_GE(sheet_->RulerRepaints(), 2);  // both rulers of the pane
  // The value deferred with kind 4 has to arrive unchanged in the one event it causes.
  ASSERT_EQ(sheet_->InputStyleEvents().size(), 1u);
  EXPECT_EQ(sheet_->InputStyleEvents()[0].value, 0x5);
}

TEST_F(VantSheetTest, RedrawBitsWithNothingToRedrawAreDroppedAndTheTimerStops) {
  CSheetTimerTable* table = sheet_->GetDeferredTable();
  table->Stop(true);
  // No range is given, so this entry leaves nothing to draw. It still has to leave the table, or
  // the timer would go on firing for it.
  ASSERT_EQ(sheet_->DeferUpdate(1, nullptr, 1), 1);
  platform::AdvanceClockForTests(500);
  Pump();
  EXPECT_TRUE(table->Entries().empty());
  EXPECT_EQ(table->TimerId(), 0u);
}

TEST_F(VantSheetTest, TheScrollPositionComesBackSevenMillimetresBeforeTheBody) {
  sheet_->SetCurrentPage({0, 2});
  WindowRect client;
  platform::GetClientRect(sheet_->Window(), client);
  pane_->SavedPosition() = {0, 0, 0, 1};
  // ToDevicePoint is relative to the scroll position. At 0, 0 a device x equals the scroll
  // position that would bring that point to the left edge, so expected has to be computed after
  // this call and before the restore.
  sheet_->ScrollTo(0, 0, sheet_, 0);
  // Body of paper 0: the paper less the left and right margins shown.
  const WindowPoint expected = sheet_->ToDevicePoint({125 + 2000 - 700, 0});
  sheet_->RestoreScrollPosition();
  EXPECT_EQ(sheet_->GetScrollPosition().x, expected.x);
  EXPECT_EQ(sheet_->GetScrollPosition().y, 0);  // above the first paper: clamped

  // Puts the second paper's top exactly on the client's top edge, so the position saved next is
  // page 1 with nothing scrolled along it.
  sheet_->ScrollToPageY(1, 0);
  WindowRect second;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(1, second, nullptr));
  EXPECT_EQ(sheet_->ToDevicePoint({0, second.top}).y, 0);
  sheet_->SaveScrollPosition(-1);
  EXPECT_EQ(pane_->SavedPosition().page, 1);
  EXPECT_EQ(pane_->SavedPosition().along, 0);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Both scrolls end with the whole client area drawn through the bitmap, although they are far
// beyond the 49 pixels of the small-scroll case.
TEST_F(VantSheetTest, AScrollBeyondTheClientSizeRedrawsTheWholeArea) {
  sheet_->SetCurrentPage({0, 2});
  sheet_->ScrollTo(0, 0, sheet_, 0);
  WindowRect client;
  platform::GetClientRect(sheet_->Window(), client);
  sheet_->ScrollTo(0, client.Height(), sheet_, 1);  // exactly the height: the bits move, the band is drawn
  EXPECT_EQ(sheet_->GetLastDraw().pixelRect, client);
  // The sheet already stands at one client height, so this target is a jump of the height plus one
  // and no old pixel stays in view.
  sheet_->ScrollTo(0, 2 * client.Height() + 1, sheet_, 1);  // one more: all of it again
  EXPECT_EQ(sheet_->GetLastDraw().pixelRect, client);
  EXPECT_EQ(sheet_->GetLastDraw().useBitmap, 1);
}

TEST_F(VantSheetTest, LinkedSheetsFollowAtTheirOwnScale) {
  auto other = std::make_unique<CTileChild>();
  ViewSettings s;
  s.SetZoom(200, kSelectCurrent);
  // Starting from the first pane's packet gives the follower the same layout and painter; only the
  // settings are replaced.
  CVantViewPacket packet = pane_->Packet();
  packet.SetViewSettings(s);
  ASSERT_EQ(other->SetPacket(packet), 1);
  ASSERT_TRUE(other->Create({600, 0, 1000, 400}, frame_));
  auto* follower = dynamic_cast<CVantSheet*>(other->GetSheet());
  ASSERT_NE(follower, nullptr);
  sheet_->SetCurrentPage({0, 2});
  follower->SetCurrentPage({0, 2});
  // Both sheets start from 0, 0 so that the follower's position can be read directly as the scaled
  // distance.
  follower->ScrollTo(0, 0, follower, 0);
  sheet_->ScrollTo(0, 0, sheet_, 0);
  // Chain 0 couples the vertical positions.
  pane_->SetLinkNext(0, other->Window());
  other->SetLinkPrev(0, pane_->Window());
  sheet_->ScrollTo(0, 40, sheet_, 1);
  // At zoom 200 a pixel covers half as much paper, so 40 pixels in the first sheet become 80 in
  // the follower.
  EXPECT_EQ(follower->GetScrollPosition(), (WindowPoint{0, 80}));
  // The same position again still makes the follower follow.
  follower->ScrollTo(0, 0, follower, 0);
  sheet_->ScrollTo(0, 40, sheet_, 1);
  EXPECT_EQ(follower->GetScrollPosition().y, 80);
  other.reset();
}

}  // namespace
}  // namespace mavo::ovmavo
