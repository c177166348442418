// Items of the papers in view drawn again in place on the live control: the
// walk over the visible papers, the kinds a rectangle holds, the drawing
// objects' highlight, and the page pictures a zoom keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/automation/macro_value.h"
#include "platform/graphics/device_context.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

class SheetItemRedrawTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    // Shown: painting the active pane at once needs a visible control.
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    testing::TypeAtCaret(*control_, u"abcdef\nghijkl\nmnopqr");
    sheet_ = dynamic_cast<CVantSheet*>(control_->GetTileManager()->ActivePane()->GetSheet());
    ASSERT_NE(sheet_, nullptr);
  }

  // A free line across line 1 of the main text, laid out as a drawn-line item of page 0.
  void DrawFreeLine() {
    KeisenStore* pieces = control_->GetDocumentModel()->GetKeisenStore();
    ASSERT_NE(pieces, nullptr);
    KeisenPieceValues line;
    line.startPosition = 8;
    line.startX = 2;
    line.endPosition = 10;
    line.endX = 8;
    ASSERT_TRUE(pieces->AddLoadedPiece(testing::MainTextStore(*control_).Number(), line));
    CALayoutManager* layout = control_->GetLayoutManager();
    ASSERT_EQ(layout->FormatToPageIndex(0), 1);
    CLayoutArea* column = layout->FindAreaOnPageByKind(0, CLayoutArea::kTextColumn, 0);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(layout->RebuildKeisenAreas(column, 0), 1);
    ASSERT_NE(layout->FindAreaOnPageByKind(0, CLayoutArea::kRuledPiece, 0), nullptr);
  }

  void PutAutoRedraw(bool on) {
    automation::MacroValue v;
    v.SetBool(on);
    ASSERT_EQ(platform::MacroPutProperty(*control_->GetDispatch(), u"AutoRedraw", v), platform::S_OK);
  }

  const ViewSettings& PaneSettings() { return control_->GetTileManager()->ActivePane()->Settings(); }

  // The client pixels of paper 0.
  WindowRect FirstPaperPixels() {
    WindowRect placed;
    EXPECT_TRUE(sheet_->PositionMap()->GetPageRect(0, placed, nullptr));
    return platform::NormalizeRect(sheet_->ToDeviceRect(placed));
  }

  CVantSheet* sheet_ = nullptr;
};

// A rectangle holds the kinds its mask selects only where such an item lies:
// before the free line is drawn nothing, after it the drawn-line bit alone,
// and no kind at all for mask 0 or a rectangle off the papers.
TEST_F(SheetItemRedrawTest, ARangeHoldsTheKindsOfTheItemsInIt) {
  EXPECT_EQ(sheet_->HasItemsInRange(nullptr, 7), 0);
  DrawFreeLine();
  struct Case {
    std::uint32_t mask;
    int answer;
  };
  for (const Case c : {Case{7, 1}, Case{4, 1}, Case{2, 0}, Case{1, 0}, Case{0, 0}}) {
    EXPECT_EQ(sheet_->HasItemsInRange(nullptr, c.mask), c.answer) << "mask " << c.mask;
  }
  const WindowRect farAway{5000000, 5000000, 5000100, 5000100};
  EXPECT_EQ(sheet_->HasItemsInRange(&farAway, 7), 0);
}

// The redraw walks every paper in view and draws the drawn-line items the
// filter takes; with drawing off no paper is visited. The canvas origin and
// the sheet's current paper are as before afterwards.
TEST_F(SheetItemRedrawTest, ItemsAreDrawnAgainOnThePapersInViewUnlessDrawingIsOff) {
  DrawFreeLine();
  GciPoint before;
  ASSERT_NE(sheet_->Canvas()->GetOrigin(&before), 0);
  const std::int32_t paper = sheet_->GetCurrentPage().paper;

  EXPECT_EQ(sheet_->RedrawItems(0, 1), 1);
  EXPECT_EQ(sheet_->RedrawItemsPlain(0, 1), 1);
  EXPECT_EQ(sheet_->RedrawItemsOfArea(-7, 0, 0), 0) << "no item belongs to that area";
  GciPoint after;
  ASSERT_NE(sheet_->Canvas()->GetOrigin(&after), 0);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(sheet_->GetCurrentPage().paper, paper);

  PutAutoRedraw(false);
  EXPECT_EQ(sheet_->RedrawItems(0, 1), 0);
  EXPECT_EQ(sheet_->HasItemsInRange(nullptr, 7), 0);
  PutAutoRedraw(true);
  EXPECT_EQ(sheet_->RedrawItems(0, 1), 1);
}

// Showing the highlight marks the drawing objects in all three screens of the
// pane, hiding it unmarks them; while a highlight runs they are painted plain.
TEST_F(SheetItemRedrawTest, TheHighlightSwitchesTheMarkersOfEveryScreen) {
  control_->GetTileManager()->HideHighlightInAllPanes();
  for (std::int32_t screen : {kSelectDraft, kSelectImage, kSelectPrint}) {
    EXPECT_EQ(PaneSettings().GetScreenSettings(screen).flags & kDrawingMarkers, 0u) << screen;
  }
  control_->GetTileManager()->ShowHighlightInAllPanes();
  for (std::int32_t screen : {kSelectDraft, kSelectImage, kSelectPrint}) {
    EXPECT_EQ(PaneSettings().GetScreenSettings(screen).flags & kDrawingMarkers, kDrawingMarkers) << screen;
  }

  CSheetPagePainter* painter = dynamic_cast<CSheetPagePainter*>(sheet_->Packet()->GetPainter());
  ASSERT_NE(painter, nullptr);
  ViewSettings prepared = PaneSettings();
  painter->PrepareDrawSettings(*sheet_, prepared);
  EXPECT_NE(prepared.Current().flags & kDrawingMarkers, 0u);
  sheet_->BeginHighlight();
  sheet_->BeginHighlight();
  EXPECT_TRUE(sheet_->IsHighlighted());
  prepared = PaneSettings();
  painter->PrepareDrawSettings(*sheet_, prepared);
  EXPECT_EQ(prepared.Current().flags & kDrawingMarkers, 0u);
  sheet_->EndHighlight();
  EXPECT_FALSE(sheet_->IsHighlighted());
}

class PagePictureTest : public SheetItemRedrawTest {
 protected:
  // A zoom that moves the view keeps page pictures from then on.
  void ZoomIn() {
    const DrawHint hint{0, 0};
    ASSERT_EQ(sheet_->ApplyZoomRect(hint, {1000, 1000, 11000, 8000}, 1), 1);
    ASSERT_TRUE(sheet_->IsPageCacheOn());
    ASSERT_EQ(sheet_->Draw(nullptr, 1, 1), 1);
    ASSERT_GE(sheet_->PagePictureCount(), 1u);
  }
  // A mark put on paper 0's picture only, 10 pixels into the shown part of the paper.
  platform::WindowPoint MarkPicture() {
    CVantSheet::PagePicture* picture = sheet_->FindPagePicture(0);
    EXPECT_NE(picture, nullptr);
    if (!picture) return {-1, -1};
    const WindowRect paper = FirstPaperPixels();
    const platform::WindowPoint at{std::max(paper.left, 0) + 10, std::max(paper.top, 0) + 10};
    EXPECT_TRUE(paper.left <= at.x && paper.top <= at.y && at.x < paper.right && at.y < paper.bottom)
        << paper.left << "," << paper.top << "," << paper.right << "," << paper.bottom;
    const platform::GdiObject brush = platform::CreateSolidBrushObject(kMark);
    const std::int32_t x = at.x - paper.left, y = at.y - paper.top;
    EXPECT_TRUE(picture->entry->GetDevice()->FillRect({x, y, x + 2, y + 2}, brush));
    platform::DeleteGdiObject(brush);
    return at;
  }
  std::uint32_t PixelAt(platform::WindowPoint at) {
    std::uint32_t c = platform::kUnpaintedPixel;
    EXPECT_TRUE(platform::GetWindowPixel(sheet_->Window(), at, c));
    return c;
  }
  static constexpr std::uint32_t kMark = 0x123456;
};

// A paint after the zoom copies the pages from their pictures; anything
// invalidated through the sheet drops them, and the next paint draws the
// pages again.
TEST_F(PagePictureTest, PaintsComeFromThePicturesUntilAPageIsInvalidated) {
  ZoomIn();
  const platform::WindowPoint at = MarkPicture();
  ASSERT_GE(at.x, 0);
  ASSERT_EQ(sheet_->Draw(nullptr, 1, 1), 1);
  EXPECT_EQ(PixelAt(at), kMark) << "the page came from its picture";

  sheet_->InvalidatePageRect(nullptr, nullptr, 0);
  EXPECT_EQ(sheet_->PagePictureCount(), 0u);
  ASSERT_EQ(sheet_->Draw(nullptr, 1, 1), 1);
  EXPECT_NE(PixelAt(at), kMark);
  EXPECT_GE(sheet_->PagePictureCount(), 1u);
}

// Painting the active pane at once drops the pictures when objects lie in
// view (they may show the objects as they were) and keeps them otherwise.
TEST_F(PagePictureTest, PaintingTheActivePaneNowDropsThePicturesOnlyWithObjectsInView) {
  ZoomIn();
  platform::WindowPoint at = MarkPicture();
  control_->GetTileManager()->PaintActivePaneNow(control_->Window());
  EXPECT_EQ(PixelAt(at), kMark) << "no object in view: the picture stays";

  DrawFreeLine();
  at = MarkPicture();
  control_->GetTileManager()->PaintActivePaneNow(control_->Window());
  EXPECT_NE(PixelAt(at), kMark) << "the page was drawn again";
}

// A zoom that changes the scale drops the pictures made at the old one.
TEST_F(PagePictureTest, ANewScaleDropsThePictures) {
  ZoomIn();
  const DrawHint hint{0, 0};
  ASSERT_EQ(sheet_->ApplyZoomRect(hint, {0, 0, 20000, 15000}, 0), 1);
  EXPECT_EQ(sheet_->PagePictureCount(), 0u);
}

// The ring round an object's border is a few pixels wide on every side at
// any zoom: at 25 percent the reach alone is less than a pixel.
TEST_F(SheetItemRedrawTest, TheRingRoundAnObjectIsSeveralPixelsWideAtAnyZoom) {
  for (const std::int32_t scale : {250, 1000, 4000}) {
    SCOPED_TRACE(scale);
    ASSERT_NE(sheet_->Canvas()->SetScale(scale, scale, 0), 0);
    const CVantSheet::ObjectRing ring = sheet_->ObjectRingPixels({5000, 5000, 8000, 8000});
    EXPECT_GE(ring.inner.top - ring.outer.top, 4);
    EXPECT_GE(ring.outer.bottom - ring.inner.bottom, 4);
    EXPECT_GE(ring.inner.left - ring.outer.left, 4);
    EXPECT_GE(ring.outer.right - ring.inner.right, 4);
    EXPECT_FALSE(ring.inner.IsEmpty());
  }
  // An object smaller than the reach has no inside: its whole ring is drawn.
  ASSERT_NE(sheet_->Canvas()->SetScale(1000, 1000, 0), 0);
  EXPECT_TRUE(sheet_->ObjectRingPixels({5000, 5000, 5010, 5010}).inner.IsEmpty());
}

// Pixels moved instead of painted keep clear of the body's edge lines on the
// scrolled axis only.
TEST(ScrollClipTest, EdgesSharedWithABodyMoveOnePixelInOnTheScrolledAxis) {
  const std::vector<WindowRect> bodies{{100, 100, 500, 700}};
  struct Case {
    WindowRect clip;
    platform::WindowPoint offset;
    WindowRect want;
  };
  for (const Case& c : {Case{{100, 100, 500, 700}, {0, 10}, {100, 101, 500, 699}},
                        Case{{100, 100, 500, 700}, {-10, 0}, {101, 100, 499, 700}},
                        Case{{100, 100, 500, 700}, {5, 5}, {101, 101, 499, 699}},
                        Case{{120, 150, 400, 700}, {0, -10}, {120, 150, 400, 699}},
                        Case{{120, 150, 400, 600}, {0, 10}, {120, 150, 400, 600}}}) {
    EXPECT_EQ(CVantSheet::ScrollClip(c.clip, bodies, c.offset), c.want);
  }
}

// Content moved down inside the body goes down by the offset's pixels, and
// the body's top edge line stays where it was, with a clip or without.
TEST_F(SheetItemRedrawTest, ScrolledContentMovesButTheBodysEdgeLineStays) {
  ASSERT_EQ(sheet_->Draw(nullptr, 1, 1), 1);
  WindowRect body;
  ASSERT_TRUE(sheet_->GetBodyRect(0, body));
  const DrawHint hint{0, 0};
  const WindowRect onPaper = sheet_->SheetRectToPage(hint, body);
  const platform::WindowPoint zero = sheet_->PageToClient(hint, 0, 0);
  const platform::WindowPoint down = sheet_->PageToClient(hint, 0, 500);
  const std::int32_t offset = down.y - zero.y;
  ASSERT_GT(offset, 2);
  for (const bool withClip : {true, false}) {
    SCOPED_TRACE(withClip);
    const WindowRect px = platform::NormalizeRect(sheet_->ToDeviceRect(body));
    // Nothing waits to be painted over the marks below.
    platform::UpdateWindow(sheet_->Window());
    constexpr std::uint32_t kEdge = 0x00AA00, kMark = 0x0000AA;
    ASSERT_TRUE(platform::FillWindowRect(sheet_->Window(), {px.left, px.top, px.right, px.top + 1}, kEdge));
    ASSERT_TRUE(platform::FillWindowRect(sheet_->Window(), {px.left + 20, px.top + 20, px.left + 24, px.top + 24}, kMark));
    sheet_->ScrollContents(hint, onPaper, {0, 500}, withClip ? &onPaper : nullptr, 0);
    std::uint32_t c = 0;
    ASSERT_TRUE(platform::GetWindowPixel(sheet_->Window(), {px.left + 21, px.top + 21 + offset}, c));
    EXPECT_EQ(c, kMark);
    ASSERT_TRUE(platform::GetWindowPixel(sheet_->Window(), {px.left + 30, px.top}, c));
    EXPECT_EQ(c, kEdge);
    ASSERT_TRUE(platform::GetWindowPixel(sheet_->Window(), {px.left + 21, px.top + 21}, c));
    EXPECT_NE(c, kMark) << "the uncovered band is drawn again";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
