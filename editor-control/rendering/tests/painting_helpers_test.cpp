/*
 * Exercises the drawing helpers on small rasters and judges them by pixels left behind, by calls
 * logged on the canvas, or by coordinates returned from the mapping functions. Tests that paint
 * through a device context attach it to the canvas first and detach it before the context is
 * destroyed. Frame drawing runs on a canvas that records pens and clips yet still draws. Where one
 * canvas serves several calls, its log or pen list is cleared between them, so each count belongs
 * to one call.
 */
#include "editor-control/rendering/painting_helpers.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

// Ink is read from the bitmap behind the attached context. The target is declared before the
// context because the context is built from its raw pointer, and members are destroyed in reverse
// order, so the bitmap outlives the context.
class BaseRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a context. Pixel units let the
    // area's coordinates be compared directly with raster columns and rows.
    ASSERT_EQ(t.canvas.AttachDC(&dc), 1);
    EXPECT_TRUE(t.canvas.SetUnit(kUnitPixel));
  }
  // Runs before the members are destroyed, so the canvas lets go of the context while it still
  // exists.
  void TearDown() override { EXPECT_TRUE(t.canvas.DetachDC()); }
  // Counts the pixels of row y that are not white in the half-open range from..to, so neighbouring
  // ranges share no column.
  int InkOnRow(int y, int from, int to) {
    int ink = 0;
    EXPECT_TRUE(target->AccessPixels([&](platform::WindowPixels& px) {
      for (int x = from; x < to; ++x) ink += px.pixels[y * px.stride + x] != kWhite ? 1 : 0;
    }));
    return ink;
  }
  LoggedCanvas t{100, 40};
  std::unique_ptr<platform::DrawTarget> target = platform::MakeBitmapTarget(100, 40, kWhite);
  platform::DeviceContext dc{target.get()};
};

TEST_F(BaseRuleTest, GapsInterruptTheRuleOnePixelBelowTheArea) {
  BaseRuleArea area;
  area.displayBetweenLine = true;
  area.rect = {0, 0, 100, 20};
  area.gaps = {{20, 40}, {60, 70}};
  // The bottom is 20 and the rule lies on row 21, with row 20 left clean. Gaps 20..40 and 60..70
  // leave three stretches. Columns 20 and 60, where a stretch meets a gap, are not checked, and
  // the last stretch need only ink more than 25 of its 30 columns, so the exact end pixels stay
  // open.
  DrawAreaBaseRule(t.canvas, area);
  EXPECT_EQ(InkOnRow(20, 0, 100), 0);
  EXPECT_EQ(InkOnRow(21, 0, 20), 20);
  EXPECT_EQ(InkOnRow(21, 21, 40), 0);
  EXPECT_EQ(InkOnRow(21, 40, 60), 20);
  EXPECT_EQ(InkOnRow(21, 61, 70), 0);
  EXPECT_GT(InkOnRow(21, 70, 100), 25);
  // The helper must hand the context back with the copy mix mode and the stock black pen, or later
  // drawing would inherit the rule's settings.
  EXPECT_EQ(dc.GetROP2(), platform::kMixCopyPen);
  EXPECT_EQ(dc.CurrentPen(), platform::GetStockGdiObject(platform::kStockBlackPen));
}

TEST_F(BaseRuleTest, NothingWhenGapsCoverTheAreaOrTheSwitchIsOff) {
  BaseRuleArea area;
  area.rect = {0, 0, 100, 20};
  // The switch is left at its default and there are no gaps, so the empty row shows that the rule
  // is off unless asked for.
  DrawAreaBaseRule(t.canvas, area);
  EXPECT_EQ(InkOnRow(21, 0, 100), 0);
  area.displayBetweenLine = true;
  // These gaps reach past both ends of the area and meet at 50, which leaves no stretch to draw.
  // The row is still white from the first call, so the same raster can serve again.
  area.gaps = {{-10, 50}, {50, 120}};
  DrawAreaBaseRule(t.canvas, area);
  EXPECT_EQ(InkOnRow(21, 0, 100), 0);
}

TEST(GridFrameTest, FirstAndLastLinesEncloseTheRectangle) {
  // Lines stand at the origin plus or minus whole steps. For 100..950 with step 200 the enclosing
  // lines are 0 and 1000; origin 5000 gives the same pair, since 5000 - 25 * 200 is 0. The minor
  // distance is the step divided by the subdivisions, 200 / 4 = 50, and is 0 when there are fewer
  // than two.
  struct Case {
    GciRect rect;
    std::int32_t origin, step, sub;
    std::int32_t first, last, minor;
  } cases[] = {
      {{100, 100, 950, 950}, 0, 200, 4, 0, 1000, 50},
      {{100, 100, 950, 950}, 5000, 200, 1, 0, 1000, 0},     // origin right of the rectangle
      {{-350, -350, 0, 0}, 50, 200, 2, -350, 50, 100},
      {{400, 400, 800, 800}, 0, 200, 0, 400, 800, 0},       // on the lines themselves
  };
  for (const auto& c : cases) {
    const GridLines g = GridFrame(c.rect, c.origin, c.origin, c.step, c.step, c.sub, c.sub);
    EXPECT_EQ(g.firstX, c.first) << c.origin;
    EXPECT_EQ(g.firstY, c.first);
    EXPECT_EQ(g.lastX, c.last) << c.origin;
    EXPECT_EQ(g.minorX, c.minor);
    // Holds for every row whatever its expected numbers: the first line may not lie inside the
    // rectangle's left edge, nor the last inside its right edge.
    EXPECT_LE(g.firstX, c.rect.left);
    EXPECT_GE(g.lastX, c.rect.right);
  }
}

TEST(CornerMarkTest, EmptyOrHiddenCornersLoseTheirBits) {
  const GciRect outer{0, 0, 100, 100};
  EXPECT_EQ(VisibleCornerMarks(kAllCorners, {10, 10, 90, 90}, outer, nullptr), kAllCorners);
  // The inner rectangle touches the outer on the left: both left corners are empty.
  EXPECT_EQ(VisibleCornerMarks(kAllCorners, {0, 10, 90, 90}, outer, nullptr), kCornerTopRight | kCornerBottomRight);
  // Stands in for a visibility test on each corner's own rectangle. Only the two upper corners
  // start at the outer top, 0, so only their bits survive.
  auto onlyTop = [](const GciRect& r) { return r.top == 0; };
  EXPECT_EQ(VisibleCornerMarks(kAllCorners, {10, 10, 90, 90}, outer, onlyTop), kCornerTopLeft | kCornerTopRight);
}

TEST(TextAreaSidesTest, ConsecutiveChosenSidesFormOnePath) {
  LoggedCanvas t;
  const CGciPen pen(0, 0, 0);
  const GciRect outer{0, 0, 1000, 1000};
  // Inner rectangle, outer rectangle and clip come in that order; here the clip is the whole outer
  // rectangle. Four sides in a row need a single MoveTo, as each begins where the previous one
  // ended.
  DrawTextAreaSides(t.canvas, {100, 100, 900, 900}, outer, outer, kAllSides, pen);
  EXPECT_EQ(t.Count("MoveTo"), 1u);
  EXPECT_EQ(t.Count("LineTo"), 4u);
  t.log.clear();
  // The right side lies on the outer edge: the path breaks there.
  DrawTextAreaSides(t.canvas, {100, 100, 1000, 900}, outer, outer, kAllSides, pen);
  EXPECT_EQ(t.Count("MoveTo"), 2u);
  EXPECT_EQ(t.Count("LineTo"), 3u);
  t.log.clear();
  // The clip ends at 50 and the nearest sides lie at 100, so all four are dropped even though all
  // were chosen.
  DrawTextAreaSides(t.canvas, {100, 100, 900, 900}, outer, {0, 0, 50, 50}, kAllSides, pen);
  EXPECT_EQ(t.Count("LineTo"), 0u);  // no side meets the clip
}

TEST(DraftMappingTest, TurnedMappingsSwapAxesAndLinePositionsMove) {
  DraftMapping map;
  map.rotatedA = map.rotatedB = true;
  map.right = 1000;
  map.leftOffset = 10;
  map.topOffset = 20;
  // With both turns on, the axes swap: y 200 is measured back from the right edge at 1000 and
  // gives x 780, while x 100 becomes y 130, the offsets included.
  EXPECT_EQ(MapDraftPoint(map, {100, 200}), (GciPoint{780, 130}));
  // The page layout cursor overrides the turn, and the point comes back unchanged. Further down,
  // one turn flag without the other has no effect either.
  map.pageLayoutCursor = true;
  EXPECT_EQ(MapDraftPoint(map, {100, 200}), (GciPoint{100, 200}));
  map.pageLayoutCursor = false;
  map.rotatedB = false;
  EXPECT_EQ(MapDraftPoint(map, {100, 200}), (GciPoint{100, 200}));
  DraftMapping draft;
  draft.draftCursor = true;
  draft.positions = {0, 100, 300};
  draft.targets = {0, 1000, 2000};
  // Top 150 lies between positions 100 and 300, whose targets are 1000 and 2000, and moves to
  // 1100. Bottom 50 lies in the first stretch, which starts at 0 in both lists, and stays.
  EXPECT_EQ(MapDraftRect(draft, {0, 150, 10, 50}), (GciRect{0, 1100, 10, 50}));
  DraftMapping page;
  EXPECT_EQ(MapDraftRect(page, {1, 2, 3, 4}), (GciRect{1, 2, 3, 4}));
}

// The length is taken at the scale: at 90 degrees (900 tenths) a length of
// 1000 at scale 500 lies 500 below the start.
TEST(PointAtAngleTest, TheLengthAtTheScaleAlongTheAngle) {
  struct Case {
    std::int64_t angle;
    std::int32_t length, scale;
    GciPoint want;
  };
  // Scale 1000 keeps the length and y grows downwards. At 1800 tenths, 400 to the left of x 100 is
  // -300; at 2700, a length of 1000 doubled by scale 2000 goes up from y 200 to -1800.
  for (const Case& c : {Case{900, 1000, 500, {100, 700}}, Case{0, 1000, 1000, {1100, 200}},
                        Case{1800, 400, 1000, {-300, 200}}, Case{2700, 1000, 2000, {100, -1800}}}) {
    EXPECT_EQ(PointAtAngle({100, 200}, c.angle, c.length, c.scale), c.want) << c.angle;
  }
}

TEST(ArrowHeadTest, TipAndTwoPointsAtTheSpread) {
  LoggedCanvas t(60, 60);
  EXPECT_TRUE(t.canvas.SetUnit(kUnitPixel));
  const CGciBrush brush(0x0000FF);
  EXPECT_TRUE(t.canvas.SelectBrush(&brush, 1));
  // The tip is at 40,30 and the head is 20 long. Direction 1800 tenths runs from the tip back to
  // the left, so the filled triangle lies to the left of x 40.
  DrawArrowHead(t.canvas, 1800, 300, 20, 40, 30);
  EXPECT_TRUE(t.canvas.RestoreBrush(1));
  EXPECT_EQ(t.Count("DrawPolygon 3"), 1u);
  EXPECT_EQ(t.Pixel(30, 30), 0x0000FFu);  // inside, towards the tail
  EXPECT_EQ(t.Pixel(45, 30), kWhite);     // beyond the tip
}

TEST(ArrowHeadTest, PointsPastTheRangeAreHeldAtItsEnd) {
  // A tip near the right end of the range with a long head: wrapped points
  // would come back from the left and fill the whole raster.
  LoggedCanvas t(60, 60);
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.SetUnit(kUnitPixel));
  const CGciBrush brush(0x0000FF);
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.SelectBrush(&brush, 1));
  // The tip is 47 below the largest 32-bit value and the head extends a billion further right; the
  // next call mirrors this at the negative end. Both polygons are still drawn, but neither may
  // reach the raster.
  DrawArrowHead(t.canvas, 0, 300, 1000000000, 2147483600, 30);
  DrawArrowHead(t.canvas, 1800, 300, 1000000000, -2147483600, 30);
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.RestoreBrush(1));
  EXPECT_EQ(t.Count("DrawPolygon 3"), 2u);
  EXPECT_EQ(t.Pixel(30, 30), kWhite);
}

TEST(PreparePainterTest, TheGivenDeviceTakesThePaletteAndBothCopyModes) {
  auto targetA = platform::MakeBitmapTarget(20, 20, kWhite);
  auto targetB = platform::MakeBitmapTarget(20, 20, kWhite);
  platform::DeviceContext held(targetA.get()), given(targetB.get());
  const CControlPalette palette;
  struct Case {
    bool ownBuffer;
    bool withPalette;
    bool background;
    platform::DeviceContext* painted;  // the device the canvas ends on
  } cases[] = {
      {false, true, true, &given},
      {true, true, false, &held},  // the sheet's own buffer stays
      {false, false, false, &given},
  };
  for (const auto& c : cases) {
    LoggedCanvas t(20, 20);
    ASSERT_EQ(t.canvas.AttachDC(&held), 1);
    // Both contexts outlive the loop passes. Without this reset, the last case, which has no
    // palette, would still find the one selected in the first.
    held.SelectPalette(nullptr);
    given.SelectPalette(nullptr);
    // XOR and opaque differ from what the preparation sets, so both the change and the later
    // return to the old modes can be seen.
    c.painted->SetROP2(platform::kMixXorPen);
    c.painted->SetBkMode(platform::kBkOpaque);
    std::vector<GciRect> filled;
    PainterDevice painter;
    painter.canvas = &t.canvas;
    painter.palette = c.withPalette ? &palette : nullptr;
    painter.ownBuffer = c.ownBuffer;
    painter.fillBackground = c.background;
    painter.fillRegion = [&](const GciRect& r) { filled.push_back(r); };
    t.log.clear();
    PreparePainter(painter, &given, {0, 0, 100, 50});
    EXPECT_EQ(t.canvas.GetDC(), c.painted);
    EXPECT_EQ(c.painted->Palette(), c.withPalette ? palette.Entries().data() : nullptr);
    EXPECT_EQ(c.painted->GetROP2(), platform::kMixCopyPen);
    EXPECT_EQ(c.painted->GetBkMode(), platform::kBkTransparent);
    EXPECT_EQ(t.Count("SetRasterOp"), 0u);  // the library's mode is already the copy mode
    // The background is filled 500 beyond the rectangle on each side: 0,0,100,50 becomes
    // -500,-500,600,550.
    const std::vector<GciRect> grown = {{-500, -500, 600, 550}};
    EXPECT_EQ(filled, c.background ? grown : std::vector<GciRect>());
    RestorePainterModes(t.canvas);
    EXPECT_EQ(c.painted->GetROP2(), platform::kMixXorPen);
    EXPECT_EQ(c.painted->GetBkMode(), platform::kBkOpaque);
    EXPECT_EQ(t.canvas.RestoreMode(1), 0);  // both modes were taken back
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.DetachDC());
  }
}

TEST(FrameFigureTest, TheFigureLibraryGetsTheContextAndTheFrameUnderAClip) {
  LoggedCanvas t;
  FigureDrawBlock seen;
  // The block is copied out of the callback because it is examined after the call has returned.
  DrawFrameFigures(t.canvas, {10, 20, 30, 40}, 7, 0x00FFFF, [&](const FigureDrawBlock& b) { seen = b; });
  EXPECT_EQ(seen.context, t.canvas.GetHandle());
  EXPECT_EQ(seen.source, (GciRect{10, 20, 30, 40}));
  EXPECT_EQ(seen.target, seen.source);
  EXPECT_EQ(seen.mode, 7);
  EXPECT_EQ(seen.kind, 2);
  EXPECT_EQ(t.Count("SetBkTransparent 0"), 1u);
  EXPECT_EQ(t.Count("SetClipRect"), 2u);  // pushed and popped
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A canvas that keeps the pens selected on it.
class PenCanvas final : public CBmpCanvas {
 public:
  PenCanvas() {
    const GciRect rect{0, 0, 50, 50};
    GciHandle bitmap = 0;
    CreateBitmap(&bitmap, &rect, 0, 24);
  }
  // Copies the pen, so the tests can read it after the drawing has returned, then passes the call
  // on so that selection still works. The pen must not be null, as it is dereferenced here.
  int SelectPen(const CGciPen* pen, int useLibrary) override {
    pens.push_back(*pen);
    return CBmpCanvas::SelectPen(pen, useLibrary);
  }
  int PushClipRect(const GciRect* rect, std::int32_t combine, std::int32_t target, std::int32_t inclusive) override {
    clips.push_back(*rect);
    return CBmpCanvas::PushClipRect(rect, combine, target, inclusive);
  }
  std::vector<CGciPen> pens;
  std::vector<GciRect> clips;
};

TEST(FrameUnitTest, BorderPenFollowsStyleColourAndEditing) {
  // Styles 0, 1 and 2 give line types 1, 0 and 2. The colour is the border's own except on black
  // paper, and only editing widens the pen, to 64.
  struct Case {
    std::int32_t style;
    COLORREF paper;
    bool edited;
    std::int32_t lineType;
    COLORREF colour;
    std::int32_t width;
  } cases[] = {
      {0, kWhite, false, 1, 0x123456, 0},
      {1, kWhite, false, 0, 0x123456, 0},
      {2, kWhite, false, 2, 0x123456, 0},
      {1, 0, false, 0, kWhite, 0},  // black paper: a white border
      {1, kWhite, true, 0, 0x123456, 64},
  };
  for (const auto& c : cases) {
    PenCanvas canvas;
    FrameUnitDrawing frame;
    frame.rect = frame.inner = {100, 100, 900, 900};
    frame.borderStyle = c.style;
    frame.borderColour = 0x123456;
    frame.paperColour = c.paper;
    frame.beingEdited = c.edited;
    frame.pane = {0, 0, 5000, 5000};
    DrawFrameUnit(canvas, frame);
    ASSERT_EQ(canvas.pens.size(), 1u) << c.style;
    EXPECT_EQ(canvas.pens[0].lineType, c.lineType);
    EXPECT_EQ(canvas.pens[0].colour, c.colour);
    EXPECT_EQ(canvas.pens[0].width, c.width);
    EXPECT_EQ(canvas.clips.size(), c.edited ? 1u : 0u);
    if (c.edited) {
      // The clip is the frame grown by half the pen's width, 64 / 2 = 32, so the thick border
      // fits: 100 - 32 = 68 and 900 + 32 = 932.
      EXPECT_EQ(canvas.clips[0], (GciRect{68, 68, 932, 932}));
    }
  }
}

TEST(FrameUnitTest, StoreMarksComeBeforeTheOverflowMarkAndTheSecondEndsTheDrawing) {
  PenCanvas canvas;
  FrameUnitDrawing frame;
  frame.rect = {0, 0, 1000, 1000};
  frame.inner = {100, 100, 900, 900};
  frame.showSides = true;
  frame.overflowArea = true;
  std::vector<int> marks;
  int overflow = 0;
  frame.drawMark = [&](CGciCanvas&, int which) {
    marks.push_back(which);
    return true;
  };
  frame.drawOverflowMark = [&](CGciCanvas&) { ++overflow; };
  DrawFrameUnit(canvas, frame);
  EXPECT_EQ(overflow, 1);  // no store marks
  ASSERT_EQ(canvas.pens.size(), 3u);  // border, red overflow pen, inner sides
  EXPECT_EQ(canvas.pens[1].colour, 0x0000FFu);
  canvas.pens.clear();
  // The overflow count is not reset as the pens are, so its staying at 1 shows that the second
  // drawing never reached the overflow mark.
  frame.hasMark[1] = true;
  DrawFrameUnit(canvas, frame);
  EXPECT_EQ(marks, (std::vector<int>{1}));
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(canvas.pens.size(), 2u);  // border and mark pen: nothing after the second mark
}

}  // namespace
}  // namespace mavo::ovmavo
