// The overlays in the running control: a range selected by keys shows
// inverted on the sheet's window image and goes when the range is dropped;
// the outline of a ruled-line operation being drawn shows the same way.

#include <cstdlib>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/line_feedback.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/range_feedback.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

class OverlayFeedbackTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CTileSheet* Sheet() { return control_->GetTileManager()->ActivePane()->GetSheet(); }
  std::uint32_t Pixel(platform::WindowPoint p) {
    std::uint32_t c = 0;
    return platform::GetWindowPixel(Sheet()->Window(), p, c) ? c : platform::kUnpaintedPixel;
  }
  // Lets every pending paint of the sheet run.
  void Paint() {
    Pump();
    platform::UpdateWindow(Sheet()->Window());
  }
  platform::WindowRect Client() {
    platform::WindowRect client;
    EXPECT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
    return client;
  }
  std::vector<std::uint32_t> Image() {
    const platform::WindowRect client = Client();
    std::vector<std::uint32_t> out;
    for (std::int32_t y = 0; y < client.bottom; ++y) {
      for (std::int32_t x = 0; x < client.right; ++x) out.push_back(Pixel({x, y}));
    }
    return out;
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
    for (std::int32_t x = 0; x < client.right; ++x) before.push_back(Pixel({x, y}));
  }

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
  ASSERT_LT(a.x + 2, b.x);
  ASSERT_LT(a.y + 2, b.y);
  std::size_t inverted = 0, changedOutside = 0;
  for (std::int32_t y = 0; y < client.bottom; ++y) {
    for (std::int32_t x = 0; x < client.right; ++x) {
      const std::uint32_t was = before[static_cast<std::size_t>(y * client.right + x)];
      const std::uint32_t now = Pixel({x, y});
      const bool inside = a.x < x && x < b.x - 1 && a.y < y && y < b.y - 1;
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
  for (std::int32_t y = a.y + 1; y < b.y - 1; ++y) {
    for (std::int32_t x = a.x + 1; x < b.x - 1; ++x) {
      differ += Pixel({x, y}) != before[static_cast<std::size_t>(y * client.right + x)] ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0u);
}

// Ruled-line drawing: the press starts the operation at the caret and the
// arrows move its end; the outline of each operation's kind is drawn over
// the page with the exclusive-or mix and goes when the mode is left.
TEST_F(OverlayFeedbackTest, TheOutlineOfARuledLineBeingDrawnIsInvertedOnTheWindowAndGoesWithTheMode) {
  const struct {
    int operation;
    std::int32_t kind;
  } cases[] = {{1, kFeedbackCutBox}, {4, kFeedbackLine}, {5, kFeedbackWideBox}};
  testing::TypeAtCaret(*control_, u"abcdef\nghijkl\nmnopqr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    ASSERT_EQ(Caret().SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
    Caret().KeisenState().startOption = c.operation;
    ASSERT_EQ(control_->SetEditMode(2), 1);
    CKeisenEditController* controller = Caret().GetKeisenController();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->OperationKind(), c.operation);
    Paint();
    const std::vector<std::uint32_t> before = Image();

    ASSERT_EQ(controller->Press(false, false, false), 1);
    for (int i = 0; i < 4; ++i) Press(platform::VK_RIGHT);
    for (int i = 0; i < 2; ++i) Press(platform::VK_DOWN);
    Paint();
    CFeedbackManager* overlays = control_->GetOverlayList();
    CViewFeedback* outline = overlays->FindByKind(c.kind);
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->IsVisible());
    EXPECT_EQ(overlays->Count(), 1u) << "one outline for the operation";

    // Where the outline lies: the line from the press to the caret, or the box they span.
    HintedPoint from, to;
    if (auto* line = dynamic_cast<CViewFeedbackLine*>(outline)) {
      ASSERT_EQ(line->GetLineCount(), 1);
      const auto* item = dynamic_cast<const CGciLine*>(line->Item(0));
      ASSERT_NE(item, nullptr);
      const GciRect ends = item->Ends();
      from = {ends.left, ends.top, line->Target(0).hint};
      to = {ends.right, ends.bottom, line->Target(0).hint};
    } else {
      auto* box = dynamic_cast<CViewFeedback3*>(outline);
      ASSERT_NE(box, nullptr);
      ASSERT_EQ(box->GetPieceCount(), 1);
      const auto* item = dynamic_cast<const CGciRectangle*>(box->Item(0));
      ASSERT_NE(item, nullptr);
      GciRect r;
      item->GetBounds(&r);
      from = {r.left, r.top, box->Target(0).hint};
      to = {r.right, r.bottom, box->Target(0).hint};
    }
    const platform::WindowPoint a = Sheet()->PageToClient(DrawHint{0, from.hint.page}, from.x, from.y);
    const platform::WindowPoint b = Sheet()->PageToClient(DrawHint{0, to.hint.page}, to.x, to.y);
    ASSERT_GT(b.x - a.x, 8) << "four columns to the right";
    ASSERT_GT(b.y - a.y, 8) << "two lines down";

    // Every changed pixel is inverted, and lies on the outline (within the
    // wide box's two pixels): none inside the box, none away from it.
    const platform::WindowRect client = Client();
    const std::vector<std::uint32_t> shown = Image();
    const std::int32_t slack = c.kind == kFeedbackWideBox ? 3 : 2;
    std::size_t changed = 0, notInverted = 0, offTheOutline = 0;
    for (std::int32_t y = 0; y < client.bottom; ++y) {
      for (std::int32_t x = 0; x < client.right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * client.right + x);
        if (shown[i] == before[i]) continue;
        ++changed;
        notInverted += shown[i] != (before[i] ^ 0xFFFFFFu) ? 1 : 0;
        bool near = false;
        if (c.kind == kFeedbackLine) {
          // Distance to the segment a-b, in pixels, by the cross product.
          const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
          const std::int64_t cross = std::llabs(dx * (y - a.y) - dy * (x - a.x));
          near = cross * cross <= 4 * (dx * dx + dy * dy) && x >= a.x - 1 && x <= b.x + 1;
        } else {
          const bool inBand = x >= a.x - slack && x <= b.x + slack && y >= a.y - slack && y <= b.y + slack;
          const bool inside = x > a.x + slack && x < b.x - slack && y > a.y + slack && y < b.y - slack;
          near = inBand && !inside;
        }
        offTheOutline += near ? 0 : 1;
      }
    }
    EXPECT_GT(changed, static_cast<std::size_t>(b.x - a.x)) << "the outline is on the window";
    EXPECT_EQ(notInverted, 0u);
    EXPECT_EQ(offTheOutline, 0u);
    if (c.kind == kFeedbackWideBox) {
      // Two pixels outside the box (whose right and bottom pixels are one in from its edges), and not on it.
      const auto changedAt = [&](std::int32_t x, std::int32_t y) {
        const std::size_t i = static_cast<std::size_t>(y * client.right + x);
        return shown[i] != before[i];
      };
      const std::int32_t midX = (a.x + b.x) / 2, midY = (a.y + b.y) / 2;
      EXPECT_TRUE(changedAt(a.x - 2, midY));
      EXPECT_TRUE(changedAt(b.x + 1, midY));
      EXPECT_TRUE(changedAt(midX, b.y + 1));
      EXPECT_FALSE(changedAt(a.x, midY));
      EXPECT_FALSE(changedAt(b.x - 1, midY));
      EXPECT_FALSE(changedAt(midX, b.y - 1));
    }

    // Leaving ruled-line drawing takes the outline off: the pixels it inverted come back.
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Paint();
    EXPECT_EQ(overlays->FindByKind(c.kind), nullptr);
    EXPECT_EQ(overlays->Count(), 0u);
    std::size_t left = 0;
    const std::vector<std::uint32_t> after = Image();
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (shown[i] != before[i]) left += after[i] != before[i] ? 1 : 0;
    }
    EXPECT_EQ(left, 0u);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
