// A frame's rectangle from its anchor, alignments, offsets and size.

#include "editor-control/frames/frame_placer.h"

#include <gtest/gtest.h>

#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::FrameTableFixture;

// Places frames held in the fixture's table. Frames pile up within a test, so each case works
// through the index its own Frame call returned.
class FramePlacerTest : public FrameTableFixture {
 protected:
  // Anchor 0 is in line, 1 is a line and 2 is a page. Alignments 0, 1 and 2 mean start, centre and
  // end. A pageBase of 0 measures from the body and 1 from the page; it matters for page anchors.
  std::int32_t Frame(std::int16_t kind, std::int16_t anchor, std::int16_t hAlign, std::int16_t vAlign, std::int32_t h,
                     std::int32_t v, std::int32_t w, std::int32_t ht, std::int16_t pageBase = 0) {
    const std::int32_t index = Add(kind);
    table.SetPlacementType(index, anchor);
    table.SetHAlign(index, hAlign);
    table.SetVAlign(index, vAlign);
    table.SetHOffset(index, h);
    table.SetVOffset(index, v);
    table.SetSize(index, w, ht);
    table.SetPageBasePosition(index, pageBase);
    return index;
  }
  Rect Place(std::int32_t index, const Rect& page, const Rect& base, std::int32_t x, std::int32_t y,
             bool vertical = false) {
    // No expected rectangle equals this one, so a Compute that leaves it unwritten fails the
    // comparison. The check below is an EXPECT because ASSERT macros cannot be used in a function
    // that returns a value.
    Rect out{-1, -1, -1, -1};
    EXPECT_TRUE(FramePlacer(table).Compute(page, base, x, y, index, vertical, out));
    return out;
  }
  // Rectangles are left, top, right, bottom. The body is 17000 wide and 23700 high inside the
  // page.
  static constexpr Rect kPage{0, 0, 21000, 29700};
  static constexpr Rect kBody{2000, 3000, 19000, 26700};
  static constexpr Rect kLine{0, 0, 1000, 500};
};

// The centred case halves separately in integers: 500 - 150 = 350, where halving the difference of
// 699 would give 349. Its offset of 999 is ignored. Pushing back comes before holding at the
// start: a width of 1200 would first land at -200 and then goes to 0.
TEST_F(FramePlacerTest, ALineFrameStandsByItsAlignmentAcrossTheLineAndItsOffsetBelowTheAnchor) {
  const std::int32_t box = CFrameBase::kLayoutBox;
  struct Case {
    const char* name;
    std::int16_t hAlign;
    std::int32_t h, v, w;
    std::int32_t y;
    Rect want;
  } cases[] = {
      {"start: the offset from the line's start", 0, 200, 50, 300, 100, {200, 150, 500, 250}},
      {"centred: half the line less half the frame", 1, 999, 0, 301, 0, {350, 0, 651, 100}},
      {"end: the offset from the line's end", 2, 100, 0, 300, 0, {600, 0, 900, 100}},
      {"past the line's end: pushed back in", 0, 900, 0, 300, 0, {700, 0, 1000, 100}},
      {"wider than the line: held at its start", 0, 100, 0, 1200, 0, {0, 0, 1200, 100}},
  };
  for (const Case& c : cases) {
    const std::int32_t f = Frame(box, 1, c.hAlign, 0, c.h, c.v, c.w, 100);
    EXPECT_EQ(Place(f, kPage, kLine, 0, c.y), c.want) << c.name;
  }
  // Above its line (a negative top) the frame is left where it is.
  const std::int32_t above = Frame(box, 1, 0, 0, 900, -300, 300, 100);
  // The right edge at 1200 is past the line's 1000, yet nothing is pushed back, because the top is
  // -300.
  EXPECT_EQ(Place(above, kPage, kLine, 0, 0), (Rect{900, -300, 1200, -200}));
}

// The horizontal alignment and offset now act down the line, while the vertical offset and the
// anchor's y are both taken off the right edge.
TEST_F(FramePlacerTest, InVerticalWritingTheLineRunsDownAndTheOffsetGoesLeftFromItsRightEdge) {
  const Rect line{0, 0, 600, 1000};
  const std::int32_t f = Frame(CFrameBase::kLayoutBox, 1, 2, 0, 100, 50, 200, 300);
  // Left = 600 - 50 - 20 - 200; top = 1000 - 100 - 300.
  EXPECT_EQ(Place(f, kPage, line, 0, 20, true), (Rect{330, 600, 530, 900}));
  // An offset of 900 plus a height of 300 would end at 1200, past the line's 1000, so the top
  // becomes 700.
  const std::int32_t low = Frame(CFrameBase::kLayoutBox, 1, 0, 0, 900, 0, 200, 300);
  EXPECT_EQ(Place(low, kPage, line, 0, 0, true), (Rect{400, 700, 600, 1000})) << "pushed up into the line";
}

// Every frame here is 4000 by 2000. Centring in the body takes its middle, 10500 across and 14850
// down, less half the size, giving 8500 and 13850. An offset of 20000 from the page would end at
// 24000, so the left comes back to 21000 - 4000 = 17000.
TEST_F(FramePlacerTest, APageFrameMeasuresFromTheBaseItsPagePositionNamesAndStaysOnThePage) {
  const std::int32_t box = CFrameBase::kLayoutBox;
  struct Case {
    const char* name;
    std::int16_t hAlign, vAlign;
    std::int32_t h, v;
    std::int16_t pageBase;
    Rect want;
  } cases[] = {
      {"base 0: the body's corner", 0, 0, 3000, 3000, 0, {5000, 6000, 9000, 8000}},
      {"base 1: the page's corner", 0, 0, 3000, 3000, 1, {3000, 3000, 7000, 5000}},
      {"end alignment on the page touches its right and bottom", 2, 2, 0, 0, 1, {17000, 27700, 21000, 29700}},
      {"centred in the body", 1, 1, 0, 0, 0, {8500, 13850, 12500, 15850}},
      {"left of 0 goes to 0, not to the page's edge", 0, 0, -3000, 0, 0, {0, 3000, 4000, 5000}},
      {"past the page's end comes back onto it", 0, 0, 20000, 0, 1, {17000, 0, 21000, 2000}},
  };
  for (const Case& c : cases) {
    const std::int32_t f = Frame(box, 2, c.hAlign, c.vAlign, c.h, c.v, 4000, 2000, c.pageBase);
    EXPECT_EQ(Place(f, kPage, kBody, 0, 0), c.want) << c.name;
  }
  // The body's left of 2000 less 3000 gives -1000. That is raised to 0 and not to 1000, so the
  // lower limit does not follow the page rectangle.
  const std::int32_t left = Frame(box, 2, 0, 0, -3000, 0, 4000, 2000, 0);
  EXPECT_EQ(Place(left, Rect{1000, 0, 21000, 29700}, kBody, 0, 0), (Rect{0, 3000, 4000, 5000}))
      << "a page starting at 1000 still lets the frame go to 0";
}

TEST_F(FramePlacerTest, AFigureStaysWhereItsValuesPutItAndAnInLineFrameWhereTheLayoutSays) {
  // Measured from the page's corner, the left of -3000 is kept, where a layout box would be moved
  // to 0.
  const std::int32_t figure = Frame(CFrameBase::kFigure, 2, 0, 0, -3000, -1000, 4000, 2000, 1);
  EXPECT_EQ(Place(figure, kPage, kBody, 0, 0), (Rect{-3000, -1000, 1000, 1000}));
  // With anchor 0 the end alignments and the offsets of 500 have no effect: the corner is the
  // given 40, 70 and the size is added to it.
  const std::int32_t inLine = Frame(CFrameBase::kLayoutBox, 0, 2, 2, 500, 500, 300, 200);
  EXPECT_EQ(Place(inLine, kPage, kBody, 40, 70), (Rect{40, 70, 340, 270}));
}

TEST_F(FramePlacerTest, UnknownAnchorsAndPageBasesAndMissingFramesGiveNoRectangle) {
  Rect out{};
  FramePlacer placer(table);
  EXPECT_FALSE(placer.Compute(kPage, kBody, 0, 0, 5, false, out)) << "no frame";
  // A page anchor is valid, so the page base of 2 is what gets this frame refused. The next frame
  // reverses this, with an accepted base and the unknown anchor 3.
  const std::int32_t base2 = Frame(CFrameBase::kLayoutBox, 2, 0, 0, 0, 0, 100, 100, 2);
  EXPECT_FALSE(placer.Compute(kPage, kBody, 0, 0, base2, false, out));
  const std::int32_t kind3 = Frame(CFrameBase::kLayoutBox, 3, 0, 0, 0, 0, 100, 100);
  EXPECT_FALSE(placer.Compute(kPage, kBody, 0, 0, kind3, false, out));
}

}  // namespace
}  // namespace mavo::ovmavo
