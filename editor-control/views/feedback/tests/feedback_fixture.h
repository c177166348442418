#pragma once
// A tile manager with one pane whose page-image sheet paints every paper in
// one colour, and the control's feedback manager over it, for the feedback
// tests: the window image shows what the feedbacks drew.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/sheet_painter.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo::testing {

inline constexpr std::uint32_t kPageInk = 0x3366CC;
inline constexpr std::uint32_t kInverted = kPageInk ^ 0xFFFFFF;

// Paints the requested pixels in one colour and counts the paints.
class InkPainter : public SheetPainter {
 public:
  void PrepareDrawSettings(CVantSheet&, ViewSettings&) override {}
  void DrawBackground(CVantSheet&, const ViewSettings&, CGciCanvas&, const platform::WindowRect&) override {}
  void DrawPages(CVantSheet&, const ViewSettings&, CGciCanvas& canvas, const platform::WindowRect&,
                 const platform::WindowRect& pixelRect, int) override {
    ++paints;
    platform::DeviceContext* dc = canvas.GetDC();
    ASSERT_NE(dc, nullptr);
    const platform::GdiObject brush = platform::CreateSolidBrushObject(kPageInk);
    EXPECT_TRUE(dc->FillRect(pixelRect, brush));
    platform::DeleteGdiObject(brush);
  }
  // Pages without layout items.
  int RedrawItems(CVantSheet&, const ViewSettings&, CGciCanvas&, const ItemRedrawFilter&) override { return 0; }
  int HasItemsInRange(CVantSheet&, const ViewSettings&, CGciCanvas&, const platform::WindowRect*,
                      std::uint32_t) override {
    return 0;
  }
  int paints = 0;
};

class FeedbackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::ResetMetricsForTests();
    platform::UseManualClockForTests(1000);
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    manager_ = std::make_unique<CFeedbackManager>(&tiles_);
    ASSERT_TRUE(tiles_.Create({0, 0, 600, 400}, frame_));
    // A quarter size: the first two papers are both in the window.
    settings_.SetZoom(zoom_, kSelectAll);
    CVantViewPacket packet;
    packet.SetViewSettings(settings_);
    packet.SetLayout(&layout_);
    packet.SetPainter(&painter_);
    packet.SetFeedback(manager_.get());
    tiles_.SetPacket(packet, 0);
    ASSERT_NE(tiles_.ActivePane(), nullptr);
    sheet_ = dynamic_cast<CVantSheet*>(tiles_.ActivePane()->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    platform::UpdateWindow(sheet_->Window());
  }
  void TearDown() override {
    manager_.reset();
    platform::UseSystemClock();
    platform::ResetWindowSystemForTests();
  }
  std::uint32_t Pixel(platform::WindowPoint p) {
    std::uint32_t c = 0;
    return platform::GetWindowPixel(sheet_->Window(), p, c) ? c : platform::kUnpaintedPixel;
  }
  // The client pixel of a point of a page.
  platform::WindowPoint At(std::int32_t page, std::int32_t x, std::int32_t y) {
    return sheet_->PageToClient(DrawHint{0, page}, x, y);
  }
  std::uint32_t PagePixel(std::int32_t page, std::int32_t x, std::int32_t y) { return Pixel(At(page, x, y)); }
  // Lines land within a pixel of where the sheet's own rounding puts a page point.
  bool InvertedNear(std::int32_t page, std::int32_t x, std::int32_t y) {
    const platform::WindowPoint p = At(page, x, y);
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        if (Pixel({p.x + dx, p.y + dy}) == kInverted) return true;
      }
    }
    return false;
  }
  bool InkNear(std::int32_t page, std::int32_t x, std::int32_t y) {
    const platform::WindowPoint p = At(page, x, y);
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        if (Pixel({p.x + dx, p.y + dy}) != kPageInk) return false;
      }
    }
    return true;
  }
  // The whole client image, row by row.
  std::vector<std::uint32_t> Image() {
    std::vector<std::uint32_t> out;
    platform::DrawOnWindowImage(sheet_->Window(), [&](platform::WindowPixels& px) {
      for (std::int32_t y = 0; y < px.height; ++y) {
        out.insert(out.end(), px.pixels + y * px.stride, px.pixels + y * px.stride + px.width);
      }
    });
    return out;
  }
  // Pixels that differ between two images.
  static std::size_t Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }
  // A feedback of the kind on the page-image sheet, as the class that draws it.
  template <class T>
  T* Make(std::int32_t kind) {
    auto* f = dynamic_cast<T*>(manager_->Create(kTileImageSheet, kind));
    EXPECT_NE(f, nullptr);
    return f;
  }
  // Paints a client rectangle the way the window system asks.
  void PaintNow(const platform::WindowRect& r) {
    platform::InvalidateRect(sheet_->Window(), &r, true);
    platform::UpdateWindow(sheet_->Window());
  }

  platform::HWND frame_;
  std::int32_t zoom_ = 25;
  ViewSettings settings_;
  FakePaperLayout layout_{4};
  InkPainter painter_;
  CTileManager tiles_;
  std::unique_ptr<CFeedbackManager> manager_;
  CVantSheet* sheet_ = nullptr;
};

inline HintedRect OnPage(std::int32_t page, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  HintedRect h;
  h.left = l;
  h.top = t;
  h.right = r;
  h.bottom = b;
  h.hint = {0, page};
  return h;
}

// The areas a feedback spans, in order.
inline CReverseRectList Areas(std::initializer_list<HintedRect> rects) {
  CReverseRectList list;
  for (const HintedRect& r : rects) list.Add(r);
  return list;
}

}  // namespace mavo::ovmavo::testing
