/*
 * Checks how a pane divides its client area among its tiles, and when new settings rebuild those
 * tiles or only move them. Settings go into a view packet, the packet goes to a pane made under
 * the frame that the fixture creates, and the results are read back from the pane's child windows
 * by tile kind. The footnote and comparison tests need no window and question the packet directly.
 * Where rebuilding matters, the sheet's window handle is the evidence: the same handle means the
 * tile was kept.
 */
#include <gtest/gtest.h>

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

class TileLayoutTest : public ::testing::Test {
 protected:
  // The window system and metrics are global, so they are reset before the frame is made; the
  // expected rectangles are fixed pixel values and must not depend on an earlier test.
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
  }
  void TearDown() override { platform::ResetWindowSystemForTests(); }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed creation is
  // therefore reported, but the pane is still returned and the test goes on.
  std::unique_ptr<CTileChild> MakePane(const ViewSettings& s, WindowRect rect) {
    CVantViewPacket packet;
    packet.SetViewSettings(s);
    auto pane = std::make_unique<CTileChild>();
    EXPECT_EQ(pane->SetPacket(packet), 1);
    EXPECT_TRUE(pane->Create(rect, frame_));
    return pane;
  }
  // The tile's window rectangle in pane client coordinates; empty when there is none.
  static WindowRect TileRect(const CTileChild& pane, std::int32_t kind) {
    const platform::HWND tile = platform::GetDlgItem(pane.Window(), kind);
    WindowRect r;
    if (!tile || !platform::GetWindowRect(tile, r)) return {};
    // GetWindowRect answers in screen coordinates, so both corners are converted to the pane's
    // client area before comparing.
    platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    platform::ScreenToClient(pane.Window(), a);
    platform::ScreenToClient(pane.Window(), b);
    return {a.x, a.y, b.x, b.y};
  }

  platform::HWND frame_;
};

TEST_F(TileLayoutTest, PageImagePaneWithBothRulersAndBars) {
  const ViewSettings s;  // page image: both rulers, both scroll bars
  auto pane = MakePane(s, {0, 0, 600, 400});
  // The order of the list is checked as well as its contents.
  EXPECT_EQ(pane->TileList(), (std::vector<std::int32_t>{404, 402, 400, 418, 403, 401}));
  // In a 600 x 400 pane the rulers take 21 pixels and the bars 16, which leaves the sheet 21 to
  // 584 across and 21 to 384 down. The side bar runs from 19 to 385, so it reaches two pixels
  // above the sheet and one below it.
  const struct {
    std::int32_t kind;
    WindowRect rect;
  } cases[] = {
      {kTileHorizontalRuler, {21, 0, 600, 21}}, {kTileRulerCorner, {0, 0, 21, 21}},
      {kTileVerticalRuler, {0, 21, 21, 384}},   {kTileSideBar, {584, 19, 600, 385}},
      {kTileBottomBar, {0, 384, 600, 400}},     {kTileImageSheet, {21, 21, 584, 384}},
  };
  for (const auto& c : cases) {
    WindowRect computed;
    EXPECT_EQ(pane->GetTileRect(c.kind, computed), 0) << c.kind;
    EXPECT_EQ(computed, c.rect) << c.kind;
    EXPECT_EQ(TileRect(*pane, c.kind), c.rect) << c.kind;
  }
  WindowRect band;
  // GetTileRect returns 0 for a tile in the layout and 1 for one that is not, as here.
  EXPECT_EQ(pane->GetTileRect(kTileSideBand, band), 1);
  ASSERT_NE(pane->GetSheet(), nullptr);
  EXPECT_EQ(pane->GetSheet()->Kind(), kTileImageSheet);
  EXPECT_EQ(pane->GetRuler(0), CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), 400)));
}

TEST_F(TileLayoutTest, TilesWithoutRoomAreNotMadeAndComeBackWithIt) {
  const ViewSettings s;
  auto pane = MakePane(s, {0, 0, 105, 300});  // 5 * 21 = 105 is room enough
  EXPECT_NE(platform::GetDlgItem(pane->Window(), kTileVerticalRuler), platform::HWND());
  pane.reset();
  pane = MakePane(s, {0, 0, 104, 300});
  EXPECT_EQ(platform::GetDlgItem(pane->Window(), kTileVerticalRuler), platform::HWND());
  EXPECT_NE(platform::GetDlgItem(pane->Window(), kTileHorizontalRuler), platform::HWND());
  // Moving the window is enough to lay the tiles out again. The width of 300 brings the vertical
  // ruler back, while the height of 100, below 105, removes the horizontal ruler and the corner
  // with it.
  platform::MoveWindow(pane->Window(), 0, 0, 300, 100);
  EXPECT_NE(platform::GetDlgItem(pane->Window(), kTileVerticalRuler), platform::HWND());
  EXPECT_EQ(platform::GetDlgItem(pane->Window(), kTileHorizontalRuler), platform::HWND());
  EXPECT_EQ(platform::GetDlgItem(pane->Window(), kTileRulerCorner), platform::HWND());
}

TEST_F(TileLayoutTest, WithoutAHorizontalRulerTheTilesStartTwoPixelsDown) {
  ViewSettings s;
  s.SetDisplayHRuler(0, kSelectCurrent);
  auto pane = MakePane(s, {0, 0, 600, 400});
  EXPECT_EQ(TileRect(*pane, kTileImageSheet), (WindowRect{21, 2, 584, 384}));
  EXPECT_EQ(TileRect(*pane, kTileVerticalRuler), (WindowRect{0, 2, 21, 384}));
}

TEST_F(TileLayoutTest, DraftFootnotePartIsCutBelowTheRuler) {
  ViewSettings s;
  s.SetScreenType(kScreenDraft);
  s.draft.draftFlags |= kDraftFootnotePart;
  // The bottom bar starts 16 above the pane's lower edge and the separator is 6 high. At height
  // 400, a footnote part of 100 puts the separator's bottom at 384 - 100 = 284. A part of 350
  // would put it at 34, so its top is held at 21 + 64 = 85. At height 106 only 90 - 21 = 69
  // remains, less than 64 + 6, and the separator shrinks to no height at 90.
  struct Case {
    std::int32_t height, footnote;
    WindowRect separator;
  } cases[] = {
      {400, 100, {37, 278, 600, 284}},  // room enough: 100 above the bottom bar
      {400, 350, {37, 85, 600, 91}},    // cut 64 below the ruler
      {106, 100, {37, 90, 600, 90}},    // under 70 of room: onto the bottom bar
  };
  for (const Case& c : cases) {
    s.draft.footnoteHeight = c.footnote;
    CVantViewPacket packet;
    packet.SetViewSettings(s);
    std::vector<std::int32_t> list;
    packet.BuildTileList(list);
    WindowRect r;
    // set-up; the checks below read the outcome
    static_cast<void>(packet.GetTileRect(kTileFootnoteSeparator, list, {0, 0, 600, c.height}, r));
    EXPECT_EQ(r, c.separator) << c.height << "/" << c.footnote;
  }
}

TEST_F(TileLayoutTest, WhatRebuildsTheTilesAndWhatOnlyMovesThem) {
  ViewSettings draft;
  draft.SetScreenType(kScreenDraft);
  CVantViewPacket a, b;
  a.SetViewSettings(draft);
  ViewSettings numbered = draft;
  numbered.draft.draftFlags |= kDraftLineNumber;
  b.SetViewSettings(numbered);
  EXPECT_EQ(b.IsLayoutDifferent(a), 1);
  ViewSettings taller = draft;
  // Sizes alone only move tiles, so they do not count as a different layout.
  taller.draft.footnoteHeight = 200;
  taller.draft.sideColumnWidth = 50;
  b.SetViewSettings(taller);
  EXPECT_EQ(b.IsLayoutDifferent(a), 0);
  ViewSettings image;
  CVantViewPacket c;
  c.SetViewSettings(image);
  EXPECT_EQ(c.IsLayoutDifferent(a), 1);
  ViewSettings noBar = image;
  noBar.SetDisplayHScrollBar(0, kSelectCurrent);
  b.SetViewSettings(noBar);
  EXPECT_EQ(b.IsLayoutDifferent(c), 1);
  ViewSettings marks = image;
  // A display mark changes what is drawn, not which tiles exist, unlike the scroll bar above.
  marks.SetDisplayFlag(kShowReturnMark, 0, kSelectCurrent);
  b.SetViewSettings(marks);
  EXPECT_EQ(b.IsLayoutDifferent(c), 0);
}

TEST_F(TileLayoutTest, ApplyingPacketsRebuildsOnlyForANewTileSet) {
  const ViewSettings s;
  auto pane = MakePane(s, {0, 0, 600, 400});
  const platform::HWND sheet = pane->GetSheet()->Window();
  CVantViewPacket same;
  same.SetViewSettings(s);
  pane->ApplyViewPacket(same);
  pane->ApplyViewPacket(same);
  EXPECT_EQ(pane->GetSheet()->Window(), sheet);  // moved and told, not made again
  ViewSettings draft = s;
  draft.SetScreenType(kScreenDraft);
  CVantViewPacket other;
  other.SetViewSettings(draft);
  pane->ApplyViewPacket(other);
  // A rebuild destroys the old sheet window, so a handle or sheet pointer must be fetched again
  // after a packet that changes the tile set.
  EXPECT_FALSE(platform::IsWindow(sheet));
  EXPECT_NE(platform::GetDlgItem(pane->Window(), kTileDraftSheet), platform::HWND());
}

TEST_F(TileLayoutTest, ADeferredPaneAppliesOnlyTheLastPacketAgainstTheStateBefore) {
  const ViewSettings s;
  auto pane = MakePane(s, {0, 0, 600, 400});
  ASSERT_EQ(pane->BeginDeferredUpdate(), 1);
  // Deferral does not nest: a second begin is refused with 0, and a single end finishes it.
  EXPECT_EQ(pane->BeginDeferredUpdate(), 0);
  ViewSettings draft = s;
  draft.SetScreenType(kScreenDraft);
  CVantViewPacket first, last;
  first.SetViewSettings(draft);
  ViewSettings zoomed = s;
  zoomed.SetZoom(150, kSelectCurrent);
  last.SetViewSettings(zoomed);
  const platform::HWND sheet = pane->GetSheet()->Window();
  // Applying this draft packet at once would replace the sheet, so the unchanged handle below
  // shows that it was dropped in favour of the last one.
  pane->ApplyViewPacket(first);
  pane->ApplyViewPacket(last);
  EXPECT_TRUE(pane->IsUpdateDeferred());
  EXPECT_EQ(pane->GetSheet()->Window(), sheet);  // nothing applied yet
  ASSERT_EQ(pane->EndDeferredUpdate(), 1);
  EXPECT_FALSE(pane->IsUpdateDeferred());
  EXPECT_EQ(pane->Settings().Current().zoom, 150);
  EXPECT_EQ(pane->Settings().ScreenType(), kScreenImage);
  EXPECT_EQ(pane->GetSheet()->Window(), sheet);  // page image before and after: no rebuild
  EXPECT_EQ(pane->EndDeferredUpdate(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
