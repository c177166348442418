// Overlay papers on the print screen of the live control: the paper printed
// under the papers after it is painted once into the sheet's bitmap and
// copied under them from then on; the copy shows what painting it would, and
// a change of its text is never shown from an old bitmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

constexpr int kBaseLines = 50;  // more than a paper holds: the text goes on to paper 1

class OverlayPaperBitmapTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    // Long lines fill paper 0; paper 1 holds short ones, so paper 0's ink
    // shows beside them where it is painted under paper 1.
    std::u16string text;
    for (int i = 0; i < kBaseLines; ++i) text += u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij\n";
    testing::TypeAtCaret(*control_, text);
    Pump();
    CALayoutManager& layout = *control_->GetLayoutManager();
    ASSERT_EQ(layout.FormatToExistingPage(1), 1);
    ASSERT_GE(layout.PaperCount(), 2);
    ASSERT_NO_FATAL_FAILURE(MakeOverlay());
    ASSERT_EQ(layout.GetPaper(0)->groupState, 1);
    ASSERT_EQ(layout.GetPaper(1)->groupState, 2);
    MarkBackSides();
    control_->GetTileManager()->SetScreenType(kScreenPrint);
    ASSERT_EQ(Pane().Settings().ScreenType(), kScreenPrint);
    sheet_ = dynamic_cast<CVantSheet*>(Pane().GetSheet());
    ASSERT_NE(sheet_, nullptr);
    // The caret at the text's end, past paper 0.
    Press(platform::VK_END, kShiftStateCtrl);
    Pump();
    ASSERT_GE(sheet_->GetCurrentPage().paper, 1);
    // Half size: a paper fits the screen.
    ViewSettings s = Pane().Settings();
    s.SetZoom(50, kSelectCurrent);
    CTileManager::ApplyPaneViewSettings(Pane(), s);
    sheet_->ApplyZoom();
    painter_ = dynamic_cast<CSheetPagePainter*>(sheet_->Packet()->GetPainter());
    ASSERT_NE(painter_, nullptr);
    ShowPaper(1);
    // The papers in view laid out, then their sides told.
    static_cast<void>(Paint());
    MarkBackSides();
  }

  // Pages 1 and 2 made an overlay by the page styles' member, as a script does.
  void MakeOverlay() {
    automation::MacroValue styles;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PageStyles", styles), platform::S_OK);
    ASSERT_EQ(styles.Type(), platform::kMacroObject);
    automation::MacroValue args[3];
    args[0].SetLong(1);
    args[1].SetLong(2);
    args[2].SetLong(0);
    automation::MacroValue result;
    ASSERT_EQ(platform::MacroCallByName(*styles.payload.object, u"OverlayPageSet", platform::kInvokeMethod, args, 3, result),
              platform::S_OK);
    ASSERT_EQ(result.ToLong(), 0);
  }

  CTileChild& Pane() { return *control_->GetTileManager()->ActivePane(); }

  // Back sides, as papers of a style with alternating margins would be; the
  // layout does not tell the sides of its papers yet.
  void MarkBackSides() {
    CALayoutManager& layout = *control_->GetLayoutManager();
    for (std::int32_t paper = 0; paper < layout.PaperCount(); ++paper) layout.GetPaper(paper)->flags |= LayoutPaper::kBackSide;
  }

  void SetOverlayBitmaps(bool on) {
    ViewSettings s = Pane().Settings();
    std::uint32_t& word = s.GetImageSettings(kSelectCurrent).displayWord2;
    word = on ? (word | 0x1u) : (word & ~0x1u);
    CTileManager::ApplyPaneViewSettings(Pane(), s);
  }

  // Paper's top-left corner at the sheet's top-left corner.
  void ShowPaper(std::int32_t paper) {
    WindowRect placed;
    ASSERT_TRUE(sheet_->PositionMap()->GetPageRect(paper, placed, nullptr));
    const WindowRect pixels = platform::NormalizeRect(sheet_->ToDeviceRect(placed));
    const platform::WindowPoint at = sheet_->GetScrollPosition();
    sheet_->ScrollTo(at.x + pixels.left, at.y + pixels.top, nullptr, 0);
  }

  // Paper 1's pixels within the sheet, a few pixels in from its edges.
  WindowRect PaperOnePixels() {
    WindowRect placed;
    EXPECT_TRUE(sheet_->PositionMap()->GetPageRect(1, placed, nullptr));
    WindowRect r = platform::NormalizeRect(sheet_->ToDeviceRect(placed));
    const platform::WindowPoint extent = sheet_->GetClientExtent();
    r = platform::IntersectRects(r, {0, 0, extent.x, extent.y});
    return {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  }

  // The whole sheet painted; its pixels over paper 1.
  std::vector<std::uint32_t> Paint() {
    EXPECT_EQ(sheet_->Draw(nullptr, 1, 1), 1);
    const WindowRect r = PaperOnePixels();
    std::vector<std::uint32_t> out;
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(platform::DrawOnWindowImage(sheet_->Window(), [&](platform::WindowPixels& image) {
      for (std::int32_t y = r.top; y < r.bottom && y < image.height; ++y) {
        for (std::int32_t x = r.left; x < r.right && x < image.width; ++x) out.push_back(image.pixels[y * image.stride + x] & 0xFFFFFFu);
      }
    }));
    return out;
  }

  // How much ink the pixels hold: text of two papers may overlap, so the
  // darkness counts, not the pixels touched.
  static std::uint64_t Ink(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t n = 0;
    for (const std::uint32_t p : pixels) n += 0xFFu - (p & 0xFFu);
    return n;
  }

  CVantSheet* sheet_ = nullptr;
  CSheetPagePainter* painter_ = nullptr;
};

// Paper 0 shows under paper 1 only with the option on. Painted without the
// bitmap it is painted at every paint; with it, the first paint paints it
// into the bitmap and the next ones copy it: one paper fewer is painted, and
// the pixels are those of painting it.
TEST_F(OverlayPaperBitmapTest, TheBottomPaperIsPaintedOnceAndCopiedAfterwards) {
  SetOverlayBitmaps(false);
  const std::uint64_t alone = Ink(Paint());
  EXPECT_EQ(sheet_->PageBitmapCount(), 0u);

  SetOverlayBitmaps(true);
  sheet_->MarkPageCacheTooLarge(true);  // painted as if no bitmap could be kept
  const std::vector<std::uint32_t> painted = Paint();
  EXPECT_GT(Ink(painted), alone) << "paper 0's lines beside paper 1's";
  int before = painter_->PapersPainted();
  ASSERT_EQ(Paint(), painted);
  const int eachPaint = painter_->PapersPainted() - before;
  ASSERT_GE(eachPaint, 2) << "paper 1 and paper 0 under it";
  EXPECT_EQ(sheet_->PageBitmapCount(), 0u);

  sheet_->MarkPageCacheTooLarge(false);
  before = painter_->PapersPainted();
  EXPECT_EQ(Paint(), painted) << "painted into the bitmap and copied";
  const int first = painter_->PapersPainted() - before;
  EXPECT_EQ(sheet_->PageBitmapCount(), 1u);
  before = painter_->PapersPainted();
  EXPECT_EQ(Paint(), painted) << "copied from the bitmap";
  const int next = painter_->PapersPainted() - before;
  EXPECT_EQ(first, next + 1) << "paper 0 painted once, into the bitmap";
  EXPECT_LT(next, eachPaint) << "paper 0 came from its bitmap";
}

// Text changed on paper 0 shows under paper 1 at the next paint: the change
// drops the bitmap, which is painted again.
TEST_F(OverlayPaperBitmapTest, AChangeOnTheBottomPaperIsNeverShownFromAnOldBitmap) {
  SetOverlayBitmaps(true);
  const std::vector<std::uint32_t> first = Paint();
  ASSERT_EQ(Paint(), first);
  ASSERT_EQ(sheet_->PageBitmapCount(), 1u);

  // Paper 0's second line emptied by the keys.
  CEditCaret& caret = *control_->GetEditPublic()->GetCaret();
  const std::u16string text = testing::MainTextOf(*control_);
  ASSERT_EQ(caret.SetLocation(0, 1, CEditCaret::kPlaceByMove), 1);
  for (int i = 0; i < 36; ++i) Press(platform::VK_DELETE, 0);
  ASSERT_EQ(testing::MainTextOf(*control_).size(), text.size() - 36);
  // The caret off paper 0 again: the bitmap is not dropped for the caret standing there.
  Press(platform::VK_END, kShiftStateCtrl);
  Pump();
  MarkBackSides();
  ASSERT_EQ(control_->GetLayoutManager()->GetPaper(0)->groupState, 1);
  ASSERT_GE(control_->GetLayoutManager()->GetPaperOfPage(caret.GetLocation().page), 1);
  ShowPaper(1);
  const std::vector<std::uint32_t> changed = Paint();
  EXPECT_NE(changed, first);
  EXPECT_LT(Ink(changed), Ink(first));

  sheet_->MarkPageCacheTooLarge(true);
  EXPECT_EQ(Paint(), changed) << "as painting paper 0 as it is now";
}

// A paper larger than the screen is not kept: the bitmaps go and none is made
// again until the scale changes.
TEST_F(OverlayPaperBitmapTest, APaperLargerThanTheScreenIsNotKept) {
  SetOverlayBitmaps(true);
  const std::vector<std::uint32_t> painted = Paint();
  ASSERT_EQ(sheet_->PageBitmapCount(), 1u);
  platform::SetSystemMetricForTests(0, 40);
  const int before = painter_->PapersPainted();
  EXPECT_EQ(Paint(), painted);
  EXPECT_TRUE(sheet_->IsPageCacheTooLarge());
  EXPECT_EQ(sheet_->PageBitmapCount(), 0u);
  const int eachPaint = painter_->PapersPainted() - before;
  EXPECT_EQ(Paint(), painted);
  EXPECT_EQ(painter_->PapersPainted() - before, 2 * eachPaint) << "both papers painted each time";
  platform::SetSystemMetricForTests(0, 1024);
}

}  // namespace
}  // namespace mavo::ovmavo
