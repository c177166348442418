/*
 * Checks how the place where a ruler edge is dropped becomes a margin or column gap, and how such
 * a value turns back into a place. ChooseEdgeTarget first decides from the page description what
 * the edge stands for; its result then goes, with the same page, to EdgeValueAt for a drop or to
 * EdgePositionOf for a value. The cases vary a few fields of one basic page, so each expected
 * number can be worked out from its extents.
 */
#include "editor-control/views/ruler_edges.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mavo::ovmavo {
namespace {

using T = RulerEdgeTarget;

// A4 upright, horizontal writing, a body from 3000 to 18000 across.
RulerEdgePage Page(bool start) {
  // The body ends at 3000 + 15000 = 18000, which leaves 3000 up to the page end at 21000.
  RulerEdgePage p;
  p.startEdge = start;
  p.pageExtent = 21000;
  p.bodyStart = 3000;
  p.bodyExtent = 15000;
  return p;
}

// n is the number of columns and g the index of the one whose edge is dragged, counted from 0.
RulerEdgePage Columns(bool start, std::int32_t n, std::int32_t g) {
  RulerEdgePage p = Page(start);
  p.columns = n;
  p.column = g;
  return p;
}

struct EdgeCase {
  const char* what;
  RulerEdgePage page;
  // Counted from the start of the page, not of the body; the column cases therefore add 3000 to
  // their offsets.
  std::int32_t drop;
  T::Kind kind;
  // As the cases show, 0 is top, 1 bottom, 2 left and 3 right. It is compared only for
  // kOuterMargin; the 0 in gap and centre rows is a filler.
  std::int32_t margin;  // for outer margins
  std::int32_t value;
};

// Gaps follow from equal columns filling the body. A start edge of column 1 at 5200 means width +
// gap = 5200; with 3 widths + 2 gaps = 15000 the gap is 600. An end edge of column 0 at 4700 is
// the width itself, so the gap is (15000 - 14100) / 2 = 450. At 5200 the widths alone need 15600,
// and the negative rest becomes 0.
TEST(RulerEdgesTest, ADropGivesTheMarginOrGapTheEdgeStandsFor) {
  RulerEdgePage vertical = Page(true);
  vertical.verticalRuler = true;
  vertical.pageExtent = 29700;
  RulerEdgePage verticalEnd = vertical;
  verticalEnd.startEdge = false;
  // Copied from the vertical page, so the extent is 29700 and its middle 14850. A start edge at
  // 15350 lies 500 past the middle; the centre margin counts both sides, hence 1000.
  RulerEdgePage stacked = verticalEnd;
  stacked.columnType = 2;
  stacked.secondPage = true;  // its start edge faces the first half
  RulerEdgePage back = Page(true);
  // On a back side only the margin written changes, not the measuring: a start edge at 2000 still
  // gives 2000, but for the right margin.
  back.backSide = true;
  RulerEdgePage backEnd = Page(false);
  backEnd.backSide = true;
  RulerEdgePage sideBySide = Page(false);
  sideBySide.columnType = 1;
  RulerEdgePage sideBySideStart = Page(true);
  sideBySideStart.columnType = 1;
  RulerEdgePage secondHalf = Page(true);
  secondHalf.columnType = 1;
  secondHalf.secondPage = true;
  RulerEdgePage turned = Page(true);  // vertical writing under a horizontal ruler: the halves exchange
  turned.columnType = 1;
  turned.verticalWriting = true;
  turned.matching = false;
  // The columns stay set while matching is false, which shows that matching decides before the
  // column count does.
  RulerEdgePage across = Columns(true, 3, 1);
  across.matching = false;
  const EdgeCase cases[] = {
      {"three columns: the start edge of column 1 at 5200 (from the body start)", Columns(true, 3, 1), 3000 + 5200,
       T::kColumnGap, 0, 600},
      {"three columns: the end edge of column 0 at 4700", Columns(false, 3, 0), 3000 + 4700, T::kColumnGap, 0, 450},
      {"three columns: the end edge of column 1, 5200 before the body end", Columns(false, 3, 1), 18000 - 5200,
       T::kColumnGap, 0, 600},
      {"two columns: the start edge of the last column, width 7000", Columns(true, 2, 1), 18000 - 7000,
       T::kColumnGap, 0, 1000},
      {"a gap never goes below 0", Columns(false, 3, 0), 3000 + 5200, T::kColumnGap, 0, 0},
      {"the start edge of the first column is the left margin", Columns(true, 3, 0), 2500, T::kOuterMargin, 2, 2500},
      {"columns seen across the lines are margins", across, 2500, T::kOuterMargin, 2, 2500},
      {"left margin", Page(true), 2000, T::kOuterMargin, 2, 2000},
      {"never below 0", Page(true), -300, T::kOuterMargin, 2, 0},
      {"right margin counts from the page's right", Page(false), 19000, T::kOuterMargin, 3, 2000},
      {"past the page end: 0", Page(false), 21400, T::kOuterMargin, 3, 0},
      {"top margin", vertical, 3500, T::kOuterMargin, 0, 3500},
      {"bottom margin", verticalEnd, 27700, T::kOuterMargin, 1, 2000},
      {"a back-side paper: the start edge is the right margin", back, 2000, T::kOuterMargin, 3, 2000},
      {"a back-side paper: the end edge the left", backEnd, 19000, T::kOuterMargin, 2, 2000},
      {"side by side: the first half's end edge faces the second", sideBySide, 10000, T::kCentreMargin, 0, 1000},
      {"side by side: its start edge is the left margin", sideBySideStart, 2000, T::kOuterMargin, 2, 2000},
      {"side by side: the second half's start edge", secondHalf, 11000, T::kCentreMargin, 0, 1000},
      {"vertical writing: the first half's start edge faces the second", turned, 11000, T::kCentreMargin, 0, 1000},
      {"stacked halves: the second's start edge", [&] {
         RulerEdgePage p = stacked;
         p.startEdge = true;
         return p;
       }(), 15350, T::kCentreMargin, 0, 1000},
      {"stacked halves: the end edge writes the top margin", stacked, 27700, T::kOuterMargin, 0, 2000},
  };
  for (const EdgeCase& c : cases) {
    // The target is computed once and handed on, so a wrong choice here also shows up in the value
    // below.
    const T target = ChooseEdgeTarget(c.page);
    EXPECT_EQ(target.kind, c.kind) << c.what;
    if (c.kind == T::kOuterMargin) {
      EXPECT_EQ(target.margin, c.margin) << c.what;
    }
    EXPECT_EQ(EdgeValueAt(c.page, target, c.drop), c.value) << c.what;
  }
}

// The reverse direction: a value, such as the smallest or largest one allowed, goes in and the
// edge's place on the page comes out. The end edge of column 1 has two widths and one gap before
// it, 3000 + 9200 + 600 = 12800.
TEST(RulerEdgesTest, TheLimitsOfAValueArePlacesOfTheEdge) {
  struct PlaceCase {
    const char* what;
    RulerEdgePage page;
    std::int32_t value;
    bool found;
    std::int32_t position;
  } cases[] = {
      // Three columns, gap 600: width (15000 - 1200) / 3 = 4600.
      {"the start edge of column 1", Columns(true, 3, 1), 600, true, 3000 + 5200},
      {"the end edge of column 1", Columns(false, 3, 1), 600, true, 3000 + 600 + 2 * 4600},
      {"the end edge of column 0", Columns(false, 3, 0), 600, true, 3000 + 4600},
      {"a left margin", Page(true), 1500, true, 1500},
      {"a right margin", Page(false), 1500, true, 21000 - 1500},
  };
  for (const PlaceCase& c : cases) {
    std::int32_t at = 0;
    EXPECT_EQ(EdgePositionOf(c.page, ChooseEdgeTarget(c.page), c.value, at), c.found) << c.what;
    EXPECT_EQ(at, c.position) << c.what;
  }
  // A centre margin of 1000 on a side-by-side page of 21000.
  RulerEdgePage first = Page(false);
  // The margin is split evenly about the middle at 10500, so 1000 puts the first half's end at
  // 10000 and the second half's start at 11000.
  first.columnType = 1;
  std::int32_t at = 0;
  ASSERT_TRUE(EdgePositionOf(first, ChooseEdgeTarget(first), 1000, at));
  EXPECT_EQ(at, 10000);
  RulerEdgePage second = Page(true);
  second.columnType = 1;
  second.secondPage = true;
  ASSERT_TRUE(EdgePositionOf(second, ChooseEdgeTarget(second), 1000, at));
  EXPECT_EQ(at, 11000);
}

}  // namespace
}  // namespace mavo::ovmavo
