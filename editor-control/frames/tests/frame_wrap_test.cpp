// What a frame takes from the line bands that cross it, which part of a band
// lies in its text shape, and which points hit it.

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;
using testing::FrameTableFixture;

class FrameWrapTest : public FrameTableFixture {
 protected:
  // A frame 2000 wide and 3000 high, placed with its corner at x 3000.
  std::int32_t Frame(std::int16_t wrapKind, std::int32_t margin, std::int16_t hAlign = 0) {
    const std::int32_t index = Add(CFrameBase::kLayoutBox);
    table.SetSize(index, 2000, 3000);
    table.SetWrapKind(index, wrapKind);
    table.SetTextMargin(index, margin);
    table.SetHAlign(index, hAlign);
    return index;
  }
  static constexpr WindowPoint kOrigin{3000, 1000};
};

TEST_F(FrameWrapTest, EachWrapKindTakesItsStretchOfTheBand) {
  const WindowRect band{0, 1500, 10000, 1900};
  struct Case {
    const char* name;
    std::int16_t kind;
    std::int32_t margin;
    std::int16_t hAlign;
    bool taken;
    std::int32_t start, end;
  } cases[] = {
      {"both sides", 1, 200, 0, true, 2800, 5200},
      {"the side with more room is after it", 0, 200, 0, true, 0, 5200},
      {"aligned first: text before it", 0, 200, 1, true, 2800, 10000},
      {"only before it", 2, 200, 0, true, 2800, 10000},
      {"only after it", 3, 200, 0, true, 0, 5200},
      {"runs through", 4, 200, 0, false, 0, 0},
      {"neither side", 5, 200, 0, true, 0, 10000},
      {"an unknown kind is both sides", 9, 0, 0, true, 3000, 5000},
      {"a margin past the band is clamped", 1, 4000, 0, true, 0, 9000},
  };
  for (const Case& c : cases) {
    const std::int32_t index = Frame(c.kind, c.margin, c.hAlign);
    std::int32_t start = 0, end = 0;
    EXPECT_EQ(table.GetWrapInterval(index, true, kOrigin, band, start, end), c.taken) << c.name;
    if (!c.taken) continue;
    EXPECT_EQ(start, c.start) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
  // With more room before the frame, kind 0 sends the text there.
  const std::int32_t late = Frame(0, 0);
  std::int32_t start = 0, end = 0;
  ASSERT_TRUE(table.GetWrapInterval(late, true, {7000, 1000}, band, start, end));
  EXPECT_EQ(start, 7000);
  EXPECT_EQ(end, 10000);
  // With as much room on either side, the text goes before it too.
  ASSERT_TRUE(table.GetWrapInterval(late, true, {4000, 1000}, band, start, end));
  EXPECT_EQ(start, 4000);
  EXPECT_EQ(end, 10000);
  // One unit more after it sends the text there.
  ASSERT_TRUE(table.GetWrapInterval(late, true, {3999, 1000}, band, start, end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5999);
}

TEST_F(FrameWrapTest, ABandThatMissesTheFrameLosesNothing) {
  for (std::int16_t kind : {0, 1, 2, 3, 5}) {
    const std::int32_t index = Frame(kind, 200);
    std::int32_t start = -7, end = -7;
    EXPECT_FALSE(table.GetWrapInterval(index, true, kOrigin, {0, 4100, 10000, 4500}, start, end)) << kind;
    EXPECT_EQ(start, -7) << kind;
  }
  std::int32_t start = 0, end = 0;
  EXPECT_FALSE(table.GetWrapInterval(40, true, kOrigin, {0, 1500, 10000, 1900}, start, end)) << "no frame";
}

TEST_F(FrameWrapTest, VerticalBandsAreTurnedIntoTheFramesUprightSpace) {
  const std::int32_t index = Frame(1, 0);
  // Lines run down the page, in turned coordinates: x along the line (down
  // the page) from 3500 to 3800, y across the lines over the whole frame.
  std::int32_t start = 0, end = 0;
  ASSERT_TRUE(table.GetWrapInterval(index, false, kOrigin, {3500, 0, 3800, 20000}, start, end));
  // Turned: left = W - bottom, right = W - top, top = left, bottom = right.
  EXPECT_EQ(start, 3000 + 500);
  EXPECT_EQ(end, 3000 + 800);
  // A band whose turned span lies right of the frame takes nothing, though
  // it crosses the frame's columns unturned.
  EXPECT_FALSE(table.GetWrapInterval(index, false, kOrigin, {3500, -5000, 3800, -1500}, start, end));
}

TEST_F(FrameWrapTest, AnOutlineNarrowsWhatTheFrameTakesAndAMissingLibraryKeepsTheRectangle) {
  const std::int32_t index = Frame(1, 0);
  table.SetWrapAlongDecoration(index, 1);
  const WindowRect nearTop{0, 1000 + 100, 10000, 1000 + 200};
  std::int32_t start = 0, end = 0;
  ASSERT_TRUE(table.GetWrapInterval(index, true, kOrigin, nearTop, start, end));
  EXPECT_EQ(start, 3000) << "no library: the rectangle";
  EXPECT_EQ(end, 5000);

  host.outlines = &ellipse;
  ASSERT_TRUE(table.GetWrapInterval(index, true, kOrigin, nearTop, start, end));
  EXPECT_GT(start, 3300) << "the ellipse is narrow near its top";
  EXPECT_LT(end, 4700);
  EXPECT_EQ(ellipse.built, 2) << "both outer outlines";
  ASSERT_TRUE(table.GetWrapInterval(index, true, kOrigin, {0, 2400, 10000, 2600}, start, end));
  EXPECT_EQ(start, 3000) << "and full across its middle";
  EXPECT_EQ(ellipse.built, 2) << "built once";
}

TEST_F(FrameWrapTest, TextLinesAreClippedInsideTheBoxMargins) {
  const std::int32_t index = Add(CFrameBase::kLayoutBox);
  table.SetSize(index, 5000, 3000);
  FrameTextLayout& layout = *table.GetFrameTextLayout(index);
  layout.LeftMargin = 300;
  layout.TopMargin = 200;
  layout.RightMargin = 100;
  WindowRect out{};
  ASSERT_TRUE(table.ClipLineToFrameText(index, true, out, {0, 0, 6000, 400}));
  EXPECT_EQ(out, (WindowRect{0, 0, 4700, 400})) << "cut at the frame's right edge";
  ASSERT_TRUE(table.ClipLineToFrameText(index, false, out, {0, 0, 400, 6000}));
  // Turned into the frame, moved by the margins, clipped and turned back.
  EXPECT_EQ(out, (WindowRect{0, 0, 400, 4900}));
  EXPECT_FALSE(table.ClipLineToFrameText(index, true, out, {0, 5000, 100, 5400}));
}

TEST_F(FrameWrapTest, HitsOnTheBorderZoneEvenWhereTheOutlineIsAway) {
  host.outlines = &ellipse;
  const std::int32_t placed = Frame(1, 0);
  table.SetWrapAlongDecoration(placed, 1);
  const WindowPoint o = kOrigin;
  struct Case {
    const char* name;
    WindowPoint p;
    int hit;
  } cases[] = {
      {"0.5 mm inside the corner", {o.x + 50, o.y + 50}, 1},
      {"inside, past the border, outside the ellipse", {o.x + 150, o.y + 150}, 0},
      {"the middle", {o.x + 1000, o.y + 1500}, 1},
      {"0.5 mm inside the right edge", {o.x + 1950, o.y + 200}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(table.HitTestFrame(placed, c.p, o), c.hit) << c.name;

  const std::int32_t inLine = Frame(1, 0);
  table.SetPlacementType(inLine, 0);
  EXPECT_EQ(table.HitTestFrame(inLine, {o.x + 10, o.y + 10}, o), 1);
  EXPECT_EQ(table.HitTestFrame(inLine, {o.x - 10, o.y + 10}, o), 0) << "a frame in the line has no border zone";
  EXPECT_EQ(table.HitTestFrame(99, o, o), -1);
}

// The region of a frame's shape laid on {10, 10, 90, 90}, painted black on a
// white bitmap of 100 x 100 pixels: which probe points it covers.
TEST_F(FrameWrapTest, OnlyAFrameWrappingAlongItsDecorationHasItsOutlineAsARegion) {
  const std::int32_t index = Frame(1, 0);
  const WindowRect rect{10, 10, 90, 90};
  const OutlineDrawing diamond{1, {{50, 10}, {90, 50}, {50, 90}, {10, 50}}};
  const OutlineDrawing wedge{2, {{10, 10}, {90, 10}, {50, 90}}};  // a polyline closes into its triangle
  const OutlineDrawing nothing{0, {}};
  const OutlineDrawing tooFew{1, {{10, 10}, {90, 90}}};
  struct Case {
    const char* name;
    bool library;
    std::int16_t along;
    const OutlineDrawing* given;
    std::vector<bool> covered;  // (50, 50), (14, 14), (86, 86); none: no region
  } cases[] = {
      {"no library", false, 1, nullptr, {}},
      {"not along its decoration", true, 0, nullptr, {}},
      {"the ellipse of three corners", true, 1, nullptr, {true, false, false}},
      {"a polygon", true, 1, &diamond, {true, false, false}},
      {"a polyline", true, 1, &wedge, {true, true, false}},
      {"kind 0", true, 1, &nothing, {}},
      {"a polygon of two points", true, 1, &tooFew, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.outlines = c.library ? &ellipse : nullptr;
    ellipse.given = c.given;
    table.SetWrapAlongDecoration(index, c.along);
    platform::GciHandle bitmap = 0;
    const platform::GciHandle context = platform::GciCreateBitmapContext({{0, 0}, 100, 100, 24, 0x00FFFFFF}, &bitmap);
    ASSERT_NE(context, 0u);
    const int asked = ellipse.described;
    const platform::GciHandle region = CreateFrameShapeRegion(&table, index, context, rect);
    EXPECT_EQ(ellipse.described - asked, c.library && c.along ? 1 : 0) << "the library is asked only for a shape";
    ASSERT_EQ(region != 0, !c.covered.empty());
    if (region != 0) {
      const platform::GciHandle black = platform::GciCreateBrush(context, platform::GciBrushRecord{});
      platform::GciHandle previous = 0;
      ASSERT_TRUE(platform::GciSelectObject(context, black, &previous));
      ASSERT_TRUE(platform::GciPaintRegion(context, region));
      std::vector<bool> covered;
      for (const WindowPoint p : {WindowPoint{50, 50}, WindowPoint{14, 14}, WindowPoint{86, 86}}) {
        platform::GciColor colour = 0x00FFFFFF;
        EXPECT_TRUE(platform::GciGetPixel(context, p.x, p.y, &colour));
        covered.push_back(colour == 0);
      }
      EXPECT_EQ(covered, c.covered);
      EXPECT_TRUE(platform::GciDeleteRegion(context, region));
    }
    EXPECT_TRUE(platform::GciDestroyContext(context));
  }
  ellipse.given = nullptr;
  EXPECT_EQ(CreateFrameShapeRegion(nullptr, index, 1, rect), 0u) << "no frame table";
  EXPECT_EQ(CreateFrameShapeRegion(&table, 99, 1, rect), 0u) << "no frame";
}

}  // namespace
}  // namespace mavo::ovmavo
