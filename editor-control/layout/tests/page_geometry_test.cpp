/*
 * Checks the arithmetic that turns page style values into rectangles: the pages of a sheet and
 * their bodies, the shift a sheet form adds, the widths of columns, and the decorations in the
 * margins. The tests fill plain value structs by hand, call the geometry functions directly and
 * compare the results with worked numbers, so they need neither a document nor a layout manager.
 * Rectangles are written as left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/page_geometry.h"

namespace mavo::ovmavo {
namespace {

// The four margins all differ, so an edge that takes the wrong one shows up in the comparison. For
// a single page the body is 1500, 1000, 20000 - 2500 = 17500 and 30000 - 2000 = 28000.
PageStyleValues Page(std::int32_t twoUp) {
  PageStyleValues s;
  s.width = 20000;
  s.height = 30000;
  s.twoUp = twoUp;
  s.top = 1000;
  s.bottom = 2000;
  s.left = 1500;
  s.right = 2500;
  s.pairGap = 600;
  return s;
}

TEST(PageGeometryTest, PageAndBodyRectanglesFollowTheTwoUpType) {
  struct Case {
    const char* name;
    PageStyleValues style;
    bool second;
    bool backSide;
    AreaRect page;
    AreaRect body;
  };
  PageStyleValues vertical = Page(1);
  vertical.vertical = true;
  // Mirroring swaps the two margins and keeps the body's size: on a back side mode 1 gives left
  // 2500 and right 20000 - 1500 = 18500, mode 2 gives top 2000 and bottom 30000 - 1000 = 29000.
  PageStyleValues mirrorSides = Page(0);
  mirrorSides.mirrorMode = 1;
  PageStyleValues mirrorTops = Page(0);
  mirrorTops.mirrorMode = 2;
  // Two pages halve the sheet, and at the inner edge half of pairGap replaces the margin: 10000 -
  // 300 = 9700 on the left page, 10000 + 300 = 10300 on the right one, 15000 - 300 = 14700 on the
  // upper one.
  const Case cases[] = {
      {"one page", Page(0), false, false, {0, 0, 20000, 30000}, {1500, 1000, 17500, 28000}},
      {"side by side, first page on the left", Page(1), false, false, {0, 0, 10000, 30000}, {1500, 1000, 9700, 28000}},
      {"side by side, second page on the right", Page(1), true, false, {10000, 0, 20000, 30000},
       {10300, 1000, 17500, 28000}},
      {"vertical writing puts the second page left", vertical, true, false, {0, 0, 10000, 30000},
       {1500, 1000, 9700, 28000}},
      {"stacked, upper page", Page(2), false, false, {0, 0, 20000, 15000}, {1500, 1000, 17500, 14700}},
      {"stacked, lower page", Page(2), true, false, {0, 15000, 20000, 30000}, {1500, 15300, 17500, 28000}},
      {"mirror mode 1 swaps left and right on a back side", mirrorSides, false, true, {0, 0, 20000, 30000},
       {2500, 1000, 18500, 28000}},
      {"mirror mode 1 keeps a front side", mirrorSides, false, false, {0, 0, 20000, 30000},
       {1500, 1000, 17500, 28000}},
      {"mirror mode 2 swaps top and bottom on a back side", mirrorTops, false, true, {0, 0, 20000, 30000},
       {1500, 2000, 17500, 29000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaRect page, body;
    ASSERT_TRUE(PageRectOf(c.style, c.second, page));
    ASSERT_TRUE(BodyRectOf(c.style, c.second, c.backSide, body));
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(body, c.body);
  }
  AreaRect none;
  EXPECT_FALSE(PageRectOf(Page(4), false, none)) << "no such two-up type";
}

TEST(PageGeometryTest, SheetFormsShiftTheBody) {
  PageStyleValues s = Page(0);
  s.baseCharSize = 1000;
  s.sheetForm = 11;
  AreaRect first, second;
  ASSERT_TRUE(BodyRectOf(s, false, false, first));
  ASSERT_TRUE(BodyRectOf(s, true, false, second));
  // 450 - 500 is below 0: the body does not move down.
  EXPECT_EQ(first, (AreaRect{1500 - 150, 1000, 17500 - 150, 28000}));
  EXPECT_EQ(second, (AreaRect{1500 - 250, 1000, 17500 - 250, 28000}));
  s.baseCharSize = 300;
  s.sheetForm = 12;
  ASSERT_TRUE(BodyRectOf(s, false, false, first));
  EXPECT_EQ(first, (AreaRect{1800, 1300, 17800, 28300})) << "every edge by 450 - 150";
}

TEST(PageGeometryTest, ColumnsShareTheBodyAndGapsGiveWay) {
  // The width is (length - gap * columnsMinusOne) / (columnsMinusOne + 1); while that is negative,
  // the gap drops by 100 and the division is repeated. In the second case (200 - 40) / 3 gives 53,
  // and the remainder of 1 goes to no column.
  struct Case {
    std::int32_t length, gap, columnsMinusOne;
    ColumnGeometry expected;
  } cases[] = {
      {12000, 600, 2, {3600, 600}},
      {200, 120, 2, {53, 20}},  // (200 - 240) / 3 < 0: the gap gives way by 100
      {100, 300, 1, {0, 100}},  // exactly 0 once the gap is 100
      {-50, 0, 0, {0, 0}},      // nothing can give way in one column: the loop ends at 0
  };
  for (const auto& c : cases) {
    const ColumnGeometry g = ComputeColumns(c.length, c.gap, c.columnsMinusOne);
    EXPECT_EQ(g.width, c.expected.width) << c.length << " " << c.gap << " " << c.columnsMinusOne;
    EXPECT_EQ(g.gap, c.expected.gap) << c.length << " " << c.gap << " " << c.columnsMinusOne;
  }
}

TEST(PageGeometryTest, DecorationsAppearByModeAndMirrorOntoFacingPages) {
  const struct {
    std::int32_t mode, side;
    bool present;
  } presence[] = {{0, 0, false}, {1, 1, true}, {2, 0, true}, {2, 1, false}, {3, 0, false}, {3, 1, true}};
  for (const auto& p : presence) {
    DecorationValues d;
    d.mode = p.mode;
    EXPECT_EQ(IsDecorationPresent(d, p.side), p.present) << p.mode << " on side " << p.side;
  }

  DecorationGeometry g;
  g.twoUp = 2;
  g.side = 1;
  DecorationValues top;
  top.mode = 1;
  top.edge = 0;
  top.mirrorOnFacingPages = true;
  EXPECT_EQ(MirrorDecorationEdge(top.edge, top, g), 1) << "stacked pages mirror top and bottom";
  g.side = 0;
  EXPECT_EQ(MirrorDecorationEdge(top.edge, top, g), 0);
}

TEST(PageGeometryTest, DecorationRectanglesLieInTheMargins) {
  DecorationGeometry g;
  g.page = {0, 0, 20000, 30000};
  g.body = {1500, 1000, 17500, 28000};
  DecorationValues header;
  header.mode = 1;
  header.edge = 0;
  header.insetTop = 200;
  header.insetBottom = 300;
  AreaRect r;
  ASSERT_TRUE(DecorationRectOf(3, header, g, r));
  EXPECT_EQ(r, (AreaRect{1500, 200, 17500, 700})) << "top margin less the inset towards the body";

  // Two pages side by side: a side decoration on every page takes the
  // narrower side margin, with the mirror flag its own extent.
  g.twoUp = 1;
  g.page = {0, 0, 10000, 30000};
  g.body = {1500, 1000, 9700, 28000};
  DecorationValues side;
  side.mode = 1;
  side.edge = 2;
  ASSERT_TRUE(DecorationRectOf(5, side, g, r));
  // The inner margin, 10000 - 9700 = 300, is the narrowest, and a decoration with one extent for
  // every page has to fit it. Once mirrored, it can use the full 1500 on the left.
  EXPECT_EQ(r.right - r.left, 300) << "min(1500, 1500, 300)";
  side.mirrorOnFacingPages = true;
  ASSERT_TRUE(DecorationRectOf(5, side, g, r));
  EXPECT_EQ(r.right - r.left, 1500);
}

}  // namespace
}  // namespace mavo::ovmavo
