/*
 * Runs drawing primitives through their Begin, Draw and End sequence and checks the canvas calls
 * and pixels that result. Begin selects the mode, pen and brush a description supplies, Draw
 * paints within the window's client area, and End puts the canvas back, so one primitive can go
 * through the sequence repeatedly.
 */
#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/rendering/tests/canvas_test_support.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

// Keeps a plain pointer, so the canvas must outlive the window. The fixed 30 by 30 client area is
// smaller than the canvas of the region test, which makes the cut at its edge visible.
class TestWindow final : public CanvasWindow {
 public:
  explicit TestWindow(CGciCanvas* canvas) : canvas_(canvas) {}
  CGciCanvas* GetCanvas() const override { return canvas_; }
  GciRect GetClientRect() const override { return {0, 0, 30, 30}; }

 private:
  CGciCanvas* canvas_;
};

TEST(PrimitiveTest, MoveToPutsTheBoundingBoxCornerOnThePoint) {
  CGciLine line(nullptr, nullptr, false, false, 0);
  line.SetPoints(30, 40, 5, 60);
  // The box of 30,40 to 5,60 has its corner at 5,40. Moving that to 10,20 shifts both ends by
  // +5,-20, and the line keeps its direction.
  line.MoveTo(10, 20);
  EXPECT_EQ(line.Ends(), (GciRect{35, 20, 10, 40}));
  CGciRectangle rect({});
  rect.SetRect({5, 6, 15, 26});
  rect.MoveTo(-1, -2);
  GciRect bounds;
  rect.GetBounds(&bounds);
  EXPECT_EQ(bounds, (GciRect{-1, -2, 9, 18}));
}

TEST(PrimitiveTest, EmptyRectangleStillSelectsAndRestoresItsAttributes) {
  LoggedCanvas t;
  TestWindow window(&t.canvas);
  GciPrimitiveDesc desc;
  desc.mode = new CGciMode{kRopXor, 1, 0, kWhite};
  desc.pen = new CGciPen(2, 1, kWhite);
  desc.brush = new CGciBrush(0xFBFFFF);
  // Ownership of the three objects made with new passes to the primitive, so the test does not
  // delete them.
  desc.ownsMode = desc.ownsPen = desc.ownsBrush = 1;
  desc.fill = 1;
  CGciRectangle rect(desc);
  // Left equals right, so there is no area to paint, yet the attributes must still be made,
  // selected and released in balance.
  rect.SetRect({10, 10, 10, 20});
  rect.Begin(t.canvas);
  rect.Draw(window);
  rect.End(t.canvas);
  EXPECT_EQ(t.Count("DrawRectangle"), 0u);
  EXPECT_EQ(t.Count("CreatePen"), 1u);
  EXPECT_EQ(t.Count("CreateBrush"), 1u);
  EXPECT_EQ(t.Count("BeginFill"), 1u);
  EXPECT_EQ(t.Count("EndFill"), 1u);
  EXPECT_EQ(t.Count("Delete"), 2u);  // the pen and brush made for it
  std::int32_t rop = 0;
  EXPECT_TRUE(platform::GciGetRasterOp(t.canvas.GetHandle(), &rop));
  EXPECT_EQ(rop, kRopCopy);
  // A non-empty rectangle is drawn, and XOR twice leaves the bitmap as it was.
  rect.SetRect({10, 10, 40, 30});
  const COLORREF before = t.Pixel(20, 20);
  for (int i = 0; i < 2; ++i) {
    rect.Begin(t.canvas);
    rect.Draw(window);
    rect.End(t.canvas);
    if (i == 0) {
      EXPECT_NE(t.Pixel(20, 20), before);
    }
  }
  EXPECT_EQ(t.Pixel(20, 20), before);
}

TEST(PrimitiveTest, BindingsWithoutAnObjectMakeNoCanvasCall) {
  LoggedCanvas t;
  CGciLine line(nullptr, nullptr, false, false, 0);
  line.Begin(t.canvas);
  line.End(t.canvas);
  EXPECT_TRUE(t.log.empty());
  CGciRectangle rect({});
  rect.Begin(t.canvas);
  rect.End(t.canvas);
  EXPECT_TRUE(t.log.empty());
}

TEST(PrimitiveTest, RectangleSetIsPaintedAsOneRegionInsideTheWindow) {
  LoggedCanvas t(40, 40);
  EXPECT_TRUE(t.canvas.SetUnit(kUnitPixel));
  TestWindow window(&t.canvas);
  const CGciBrush brush(0x0000FF);
  GciPrimitiveDesc desc;
  desc.brush = &brush;
  CGciRectsRgn rects(desc);
  rects.SetRects({{2, 2, 8, 8}, {20, 20, 38, 38}});
  rects.Begin(t.canvas);
  rects.Draw(window);
  rects.End(t.canvas);
  EXPECT_EQ(t.Pixel(5, 5), 0x0000FFu);
  EXPECT_EQ(t.Pixel(25, 25), 0x0000FFu);
  // The second rectangle reaches to 38, but the client area ends at 30, so this pixel is inside
  // the rectangle and still stays white.
  EXPECT_EQ(t.Pixel(31, 31), kWhite);  // outside the window's client area
  EXPECT_EQ(t.Pixel(10, 10), kWhite);
  EXPECT_EQ(t.Count("DeleteRegion"), 1u);
}

}  // namespace
}  // namespace mavo::ovmavo
