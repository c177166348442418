// The zoom of the page-image sheet: the rectangle each zoom mode shows on A4
// papers, the scale and view that show it, the wheel zoom's limits and the
// hand-over to the host at the largest scale and for the zoom frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

struct FakeZoomHost : SheetZoomHost {
  std::int32_t EditMode() override { return editMode; }
  int InquireInstructionAccepted(std::int32_t id, std::int32_t buttons) override {
    inquiries.push_back({id, buttons});
    return 1;
  }
  void UpdateCaretPosition() override { ++placements; }
  void RedisplayCaret() override { ++redisplays; }
  bool IsCaretAreaVertical() override { return vertical; }
  int StartZoomFrame(CTileSheet&, const WindowRect* rect, const DrawHint* hint) override {
    frames.push_back({rect ? *rect : WindowRect{}, hint ? hint->paper : -1, rect != nullptr});
    return frameStarts ? 1 : 0;
  }
  bool UpdateWheelLineHeight(CTileSheet&) override {
    ++wheelMeasures;
    return true;
  }
  std::int32_t MainTextLineScrollUnit() override { return 0; }
  void BeforePaperScroll() override {}
  void AfterScroll() override {}
  int wheelMeasures = 0;
  struct Frame {
    WindowRect rect;
    std::int32_t paper;
    bool withRect;
  };
  std::int32_t editMode = 1;
  bool vertical = false;
  bool frameStarts = true;
  int placements = 0;
  int redisplays = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> inquiries;
  std::vector<Frame> frames;
};

class SheetZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1200, 1000});
    ViewSettings s;
    s.SetDisplayMarginArea(1, kSelectCurrent);  // every margin shown: a paper is its whole A4 sheet
    s.SetImageZoomCode(0, kSelectCurrent);
    CVantViewPacket packet;
    packet.SetViewSettings(s);
    packet.SetLayout(&layout_);
    packet.SetZoomHost(&host_);
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 1000, 800}, frame_));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    ASSERT_NO_FATAL_FAILURE(ResizeSheet(800, 600));
  }
  void TearDown() override {
    pane_.reset();
    platform::ResetWindowSystemForTests();
  }
  void ResizeSheet(std::int32_t w, std::int32_t h) {
    ASSERT_TRUE(platform::MoveWindow(sheet_->Window(), 0, 0, w, h));
    WindowRect client;
    ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
    ASSERT_EQ(client.Width(), w);
    ASSERT_EQ(client.Height(), h);
  }
  // The pane takes settings changed as a script or a command changes them.
  template <class Change>
  void Apply(Change change) {
    ViewSettings s = pane_->Settings();
    change(s);
    std::unique_ptr<CVantViewPacket> next = pane_->Packet().Clone();
    ASSERT_TRUE(next);
    next->SetViewSettings(s);
    pane_->ApplyViewPacket(*next);
  }
  std::int32_t Scale() {
    std::int32_t s[2];
    sheet_->GetZoomScale(s);
    return s[0];
  }
  std::int32_t Zoom() { return pane_->Settings().Current().zoom; }
  std::int32_t Mode() { return pane_->Settings().GetImageZoomCode(kSelectCurrent); }

  platform::HWND frame_;
  testing::FakePaperLayout layout_{3};
  FakeZoomHost host_;
  std::unique_ptr<CTileChild> pane_;
  CVantSheet* sheet_ = nullptr;
};

TEST_F(SheetZoomTest, FittingModesGiveTheRectangleOfThePaperOrBodyWithRoomBeside) {
  // A4 portrait in an 800 x 600 window; the body is 17000 x 23700 from (2000, 3000).
  const struct {
    std::int32_t mode;
    WindowRect expected;  // paper units
  } cases[] = {
      // Whole paper: 600 x 21000 < 800 x 29700, so fit its height, 350 above
      // it; the width 800 x 30400 / 600 is wider than the paper and its room.
      {5, {-700, -350, -700 + 40533, -350 + 30400}},
      {3, {-700, -350, -700 + 40533, -350 + 30400}},
      // Paper width: 700 wider, 350 before it, 600 x 21700 / 800 high; its
      // top is held half-way into the paper's top margin.
      {1, {-350, 1500, -350 + 21700, 1500 + 16275}},
      // Body width from 350 before the body.
      {2, {1650, 1500, 1650 + 17700, 1500 + 13275}},
      // Whole body: 600 x 17000 < 800 x 23700, so the body's height; wider than the paper with its room.
      {6, {-700, 2650, -700 + 800 * 24400 / 600, 2650 + 24400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    sheet_->SetScrollPosition(0, 0, nullptr);
    Apply([&](ViewSettings& s) { s.SetImageZoomCode(c.mode, kSelectCurrent); });
    // The pane lays its tiles out again: the window back to 800 x 600.
    ASSERT_NO_FATAL_FAILURE(ResizeSheet(800, 600));
    sheet_->SetScrollPosition(0, 0, nullptr);
    DrawHint hint;
    WindowRect rect;
    ASSERT_EQ(sheet_->ComputeZoomRect(hint, rect, 0), CVantSheet::kZoomRect);
    EXPECT_EQ(hint.paper, 0);
    EXPECT_EQ(rect, c.expected);
  }
}

TEST_F(SheetZoomTest, APaperWidthZoomScalesTheWindowToThePaperAndStoresThePercent) {
  Apply([](ViewSettings& s) { s.SetImageZoomCode(1, kSelectCurrent); });
  const std::int32_t clientWidth = sheet_->GetClientExtent().x;
  EXPECT_NEAR(clientWidth, 21700, 30) << "the window holds the paper and its room";
  EXPECT_EQ(Zoom(), Scale() / 10) << "the fitted percent goes into the settings";
  EXPECT_EQ(Mode(), 1) << "a fit stays a fit";
  // The whole width of the paper shows.
  WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  const WindowPoint left = sheet_->PageToClient({0, 0}, 0, 0);
  const WindowPoint right = sheet_->PageToClient({0, 0}, 21000, 0);
  EXPECT_GE(left.x, 0);
  EXPECT_LE(right.x, client.right);
}

// A resized window fits a fitted zoom again; a fixed zoom keeps its scale.
TEST_F(SheetZoomTest, AFittedZoomFitsTheWindowAgainWhenItIsResized) {
  Apply([](ViewSettings& s) { s.SetImageZoomCode(1, kSelectCurrent); });
  const std::int32_t wide = Scale();
  ASSERT_NO_FATAL_FAILURE(ResizeSheet(400, 600));
  EXPECT_NEAR(sheet_->GetClientExtent().x, 21700, 60) << "the paper and its room fill the narrower window";
  EXPECT_LT(Scale(), wide);
  EXPECT_EQ(Mode(), 1);

  Apply([](ViewSettings& s) {
    s.SetImageZoomCode(0, kSelectCurrent);
    s.SetZoom(100, kSelectCurrent);
  });
  const std::int32_t fixed = Scale();
  ASSERT_NO_FATAL_FAILURE(ResizeSheet(800, 600));
  EXPECT_EQ(Scale(), fixed);
}

// A layout refresh measures the wheel line again and fits a fitted zoom to
// the papers as they are now: paper 0 turned to landscape fills the window.
TEST_F(SheetZoomTest, ALayoutRefreshFitsAFittedZoomToThePapersAsTheyAreNow) {
  Apply([](ViewSettings& s) { s.SetImageZoomCode(1, kSelectCurrent); });
  sheet_->SetScrollPosition(0, 0, nullptr);
  ASSERT_NEAR(sheet_->GetClientExtent().x, 21700, 30);
  layout_.widePage = 0;
  host_.wheelMeasures = 0;
  static_cast<void>(sheet_->RefreshLayout(0));  // whether the map changed is not the point here
  EXPECT_EQ(host_.wheelMeasures, 1);
  EXPECT_NEAR(sheet_->GetClientExtent().x, 29700 + 700, 60);
  EXPECT_EQ(Mode(), 1);
}

TEST_F(SheetZoomTest, AZoomOfZeroShowsThePlainSizeAndAnEmptyWindowComputesNothing) {
  Apply([](ViewSettings& s) { s.SetZoom(0, kSelectCurrent); });
  EXPECT_EQ(Scale(), 1000);
  Apply([](ViewSettings& s) { s.SetZoom(-5, kSelectCurrent); });
  EXPECT_EQ(Scale(), 1000);
  EXPECT_EQ(sheet_->ZoomToScale(0), 1000);
  Apply([](ViewSettings& s) { s.SetImageZoomCode(1, kSelectCurrent); });
  const std::int32_t fitted = Scale();
  ASSERT_NO_FATAL_FAILURE(ResizeSheet(0, 600));
  DrawHint hint;
  WindowRect rect;
  EXPECT_EQ(sheet_->ComputeZoomRect(hint, rect, 0), CVantSheet::kZoomNothing);
  EXPECT_EQ(sheet_->ApplyZoomRect({0, 0}, {0, 0, 0, 500}, 1), 0);
  sheet_->ZoomFit(1);
  EXPECT_EQ(Scale(), fitted);
}

TEST_F(SheetZoomTest, AZoomRectangleNeverScalesBeyondEightTimes) {
  DrawHint hint{0, 0};
  ASSERT_EQ(sheet_->ApplyZoomRect(hint, {1000, 1000, 1010, 1010}, 1), 1);
  EXPECT_EQ(Scale(), CVantSheet::kLargestZoomScale);
}

TEST_F(SheetZoomTest, TheZoomFrameAtTheLargestScaleAsksTheHostAndEndsItsMode) {
  // Without a zoom frame a zoom in goes to its rectangle at once.
  host_.frameStarts = false;
  Apply([](ViewSettings& s) { s.SetZoom(800, kSelectCurrent); });
  ASSERT_EQ(Scale(), 8000);
  Apply([](ViewSettings& s) { s.SetImageZoomCode(8, kSelectCurrent); });
  ASSERT_EQ(host_.inquiries.size(), 1u);
  EXPECT_EQ(host_.inquiries[0].first, 0x1010BBA);
  EXPECT_EQ(host_.inquiries[0].second, 1);
  EXPECT_EQ(Mode(), 0);
  EXPECT_EQ(Scale(), 8000);
  host_.frames.clear();
  // Below the largest scale the zoom frame is started, without a rectangle.
  Apply([](ViewSettings& s) { s.SetZoom(100, kSelectCurrent); });
  Apply([](ViewSettings& s) { s.SetImageZoomCode(8, kSelectCurrent); });
  ASSERT_EQ(host_.frames.size(), 1u);
  EXPECT_FALSE(host_.frames[0].withRect);
}

TEST_F(SheetZoomTest, AFixedZoomInWithTheCaretKeptMovesOffTheMarginsToTheVisiblePaper) {
  // The view's centre in the gap before paper 1: off every body.
  WindowRect paper1;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(1, paper1, nullptr));
  const std::int32_t viewHeight = sheet_->GetClientExtent().y;
  sheet_->SetScrollPosition(0, sheet_->ToDeviceSize({0, paper1.top - 125 - viewHeight / 2}).y, nullptr);
  Apply([](ViewSettings& s) { s.SetZoom(200, kSelectCurrent); });
  ASSERT_EQ(host_.frames.size(), 1u);
  const FakeZoomHost::Frame& f = host_.frames[0];
  EXPECT_TRUE(f.withRect);
  // The rectangle is centred on the part of its paper in view, at half the size.
  WindowRect paper;
  ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(f.paper, paper, nullptr));
  WindowRect view;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), view));
  view = sheet_->ToSheetRect(view);
  const WindowRect seen = platform::WindowRect{std::max(paper.left, view.left), std::max(paper.top, view.top),
                                               std::min(paper.right, view.right), std::min(paper.bottom, view.bottom)};
  ASSERT_FALSE(seen.IsEmpty());
  const WindowRect onSheet = sheet_->PageRectToSheet({0, f.paper}, f.rect);
  EXPECT_NEAR(onSheet.left + onSheet.Width() / 2, seen.left + seen.Width() / 2, 1);
  EXPECT_NEAR(onSheet.top + onSheet.Height() / 2, seen.top + seen.Height() / 2, 1);
  EXPECT_NEAR(onSheet.Width(), view.Width() / 2, 2);
  EXPECT_EQ(Scale(), 1000) << "the frame, not the zoom, changes the view";
}

TEST_F(SheetZoomTest, TheWheelZoomStepsByTwentyBetweenTwentyFiveAndEightHundred) {
  Apply([](ViewSettings& s) { s.SetImageZoomCode(1, kSelectCurrent); });
  const std::int32_t fitted = Zoom();
  sheet_->OnMouseWheel(platform::MK_CONTROL, -120);
  EXPECT_EQ(Zoom(), fitted - 20);
  EXPECT_EQ(Mode(), 0) << "a wheel zoom is a fixed zoom";
  Apply([](ViewSettings& s) { s.SetZoom(790, kSelectCurrent); });
  // Turned away from the user: larger.
  sheet_->OnMouseWheel(platform::MK_CONTROL, 120);
  EXPECT_EQ(Zoom(), 800);
  EXPECT_EQ(Scale(), 8000);
  sheet_->OnMouseWheel(platform::MK_CONTROL, 120);
  EXPECT_EQ(Zoom(), 800);
  Apply([](ViewSettings& s) { s.SetZoom(40, kSelectCurrent); });
  sheet_->OnMouseWheel(platform::MK_CONTROL, -120);
  EXPECT_EQ(Zoom(), 25);
  EXPECT_EQ(Scale(), 250);
  sheet_->OnMouseWheel(platform::MK_CONTROL, -120);
  EXPECT_EQ(Zoom(), 25);
  // Not while the zoom frame's wheel is off.
  host_.editMode = 11;
  sheet_->OnMouseWheel(platform::MK_CONTROL, 120);
  EXPECT_EQ(Zoom(), 25);
}

}  // namespace
}  // namespace mavo::ovmavo
