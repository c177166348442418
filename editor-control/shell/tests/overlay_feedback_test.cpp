// The range display in the running control: a range selected by keys shows
// inverted on the sheet's window image and goes when the range is dropped.

#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/range_feedback.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

// Checks the range display by comparing window pixels: an image of the sheet is taken before a
// range exists, while it is open and after it is dropped. Paint has to run before each reading,
// since key presses and caret moves may leave painting undone. The range item's page rectangle,
// turned into client points, tells which pixels should be inverted and which should be untouched.
class OverlayFeedbackTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  void Chars(std::u16string_view text) {
    for (char16_t c : text) {
      platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CTileSheet* Sheet() { return control_->GetTileManager()->ActivePane()->GetSheet(); }
  std::uint32_t Pixel(platform::WindowPoint p) {
    std::uint32_t c = 0;
    // A pixel that cannot be read becomes kUnpaintedPixel, so a failed reading never counts as
    // inverted against another failed one.
    return platform::GetWindowPixel(Sheet()->Window(), p, c) ? c : platform::kUnpaintedPixel;
  }
  // Lets every pending paint of the sheet run.
  void Paint() {
    // Posted messages run first, as they may call for more painting; UpdateWindow then paints what
    // is still due.
    Pump();
    platform::UpdateWindow(Sheet()->Window());
  }
};

TEST_F(OverlayFeedbackTest, ARangeSelectedByKeysIsInvertedOnTheWindowAndGoesWithIt) {
  Chars(u"abcdef");
  ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
  Paint();
  ASSERT_NE(Sheet(), nullptr);
  // Every pixel of the sheet before the range.
  std::vector<std::uint32_t> before;
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
  for (std::int32_t y = 0; y < client.bottom; ++y) {
    // Stored row by row, so the pixel at x, y is found again at y * client.right + x.
    for (std::int32_t x = 0; x < client.right; ++x) before.push_back(Pixel({x, y}));
  }

  // From column 1, two shifted steps select the letters b and c.
  Press(platform::VK_RIGHT, kShiftStateShift);
  Press(platform::VK_RIGHT, kShiftStateShift);
  Paint();
  ASSERT_TRUE(Caret().HasOpenRange());
  auto* range = dynamic_cast<CRangeFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackRange));
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->IsVisible());
  ASSERT_EQ(range->ItemCount(), 1);
  const std::vector<platform::WindowRect> rects = range->RectsOfPage(range->Target(0).hint);
  ASSERT_EQ(rects.size(), 1u);
  const platform::WindowPoint a = Sheet()->PageToClient(DrawHint{0, 0}, rects[0].left, rects[0].top);
  const platform::WindowPoint b = Sheet()->PageToClient(DrawHint{0, 0}, rects[0].right, rects[0].bottom);
  // The rectangle must be more than two pixels wide and high, or no inner pixels would be left to
  // count.
  ASSERT_LT(a.x + 2, b.x);
  ASSERT_LT(a.y + 2, b.y);
  std::size_t inverted = 0, changedOutside = 0;
  for (std::int32_t y = 0; y < client.bottom; ++y) {
    for (std::int32_t x = 0; x < client.right; ++x) {
      const std::uint32_t was = before[static_cast<std::size_t>(y * client.right + x)];
      const std::uint32_t now = Pixel({x, y});
      // Leaves out the outermost pixels of the rectangle. With a.x 10 and b.x 20, x runs from 11
      // to 18, which is 8 columns, or b.x - a.x - 2 as expected below.
      const bool inside = a.x < x && x < b.x - 1 && a.y < y && y < b.y - 1;
      // A thin band around the border, where rounding from page units may fall either way, is
      // counted neither as inverted nor as changed.
      const bool edge = !inside && a.x - 1 <= x && x <= b.x && a.y - 1 <= y && y <= b.y;
      if (inside) inverted += now == (was ^ 0xFFFFFFu) ? 1 : 0;
      if (!inside && !edge && now != was) ++changedOutside;
    }
  }
  EXPECT_EQ(inverted, static_cast<std::size_t>((b.x - a.x - 2) * (b.y - a.y - 2)));
  EXPECT_EQ(changedOutside, 0u);

  // A plain arrow drops the range: its pixels come back.
  Press(platform::VK_RIGHT);
  Paint();
  EXPECT_FALSE(Caret().HasRange());
  std::size_t differ = 0;
  // Goes over the same inner pixels that were counted as inverted.
  for (std::int32_t y = a.y + 1; y < b.y - 1; ++y) {
    for (std::int32_t x = a.x + 1; x < b.x - 1; ++x) {
      differ += Pixel({x, y}) != before[static_cast<std::size_t>(y * client.right + x)] ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
