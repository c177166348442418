/*
 * Feeds column classes and a line's last cell to MeasureRowColumns, which counts half-width
 * columns and answers in whole characters, and feeds half-width counts to RowWidthToLength, which
 * turns them into a length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/ruled_table_fit.h"

// The width of a ruled-line row from its template and the line's last cell,
// and that width as a length.
namespace mavo::ovmavo {
namespace {

CLayoutLine LineWithLastCell(std::int32_t used, std::uint16_t flags) {
  CLayoutLine line;
  LineKeisenCell cell;
  cell.usedLength = used;
  cell.flags = flags;
  line.keisenCells.push_back(cell);
  return line;
}

TEST(RuledTableFitTest, RowWidthFromTheTemplateClasses) {
  struct Case {
    const char* what;
    std::vector<std::uint16_t> classes;
    std::int32_t used;
    std::uint16_t flags;
    std::int32_t columns;
  };
  // Seven half-width columns make 3 characters, as the odd half is dropped. With 0x21 as the last
  // class the row counts one half more, and 8 halves make 4.
  const std::vector<std::uint16_t> seven(7, 0x1);
  std::vector<std::uint16_t> sevenWide = seven;
  sevenWide.back() = 0x21;
  std::vector<std::uint16_t> trailing = seven;
  trailing.insert(trailing.end(), 5, 0x40);  // classes without a column bit after the last ruled column
  std::vector<std::uint16_t> twenty(20, 0x1);
  twenty.insert(twenty.end(), 10, 0x40);
  // Adds entries without a column bit, so that the end of the template does not cut off what the
  // inner column classes add to the width.
  const auto padded = [](std::vector<std::uint16_t> v) {
    v.insert(v.end(), 4, 0x40);
    return v;
  };
  const Case cases[] = {
      {"seven half-width columns, the last cell empty", seven, 0, 0, 3},
      {"the last column of class 0x21", sevenWide, 0, 0, 4},
      {"text in the last cell reaches four columns further", twenty, 3, 0, 12},
      {"only its end mark in the last cell", twenty, 1, LineKeisenCell::kEndsWithEndMark, 10},
      {"the template's own end bounds the width", std::vector<std::uint16_t>(20, 0x1), 3, 0, 10},
      {"columns without a column bit are passed over", trailing, 0, 0, 3},
      {"an inner column after an inner two-more one", padded({0x1, 0x1, 0x24, 0x4}), 0, 0, 3},
      {"an inner column after a plain inner one", padded({0x1, 0x1, 0x4, 0x8}), 0, 0, 2},
      {"a side column after an inner one-more column", padded({0x1, 0x8, 0x14, 0x2}), 0, 0, 2},
      {"a side column after an inner two-more column", padded({0x1, 0x8, 0x24, 0x2}), 0, 0, 3},
      {"a side column after a two-more side column", padded({0x1, 0x21, 0x2}), 0, 0, 2},
  };
  for (const Case& c : cases) {
    const CLayoutLine line = LineWithLastCell(c.used, c.flags);
    EXPECT_EQ(MeasureRowColumns(c.classes, line), c.columns) << c.what;
  }
}

TEST(RuledTableFitTest, NoTemplateOrNoColumnMeasuresNothing) {
  // This line has no cells at all. -1 stands for "nothing to measure", both for an empty template
  // and for one without a column bit.
  const CLayoutLine line;
  EXPECT_EQ(MeasureRowColumns({}, line), -1);
  const std::vector<std::uint16_t> none(6, 0x40);
  EXPECT_EQ(MeasureRowColumns(none, line), -1);
}

TEST(RuledTableFitTest, OnlyTheFirst512ColumnsAreMeasured) {
  // All 600 columns would make 300 characters; the first 512 make 256.
  std::vector<std::uint16_t> wide(600, 0x1);
  const CLayoutLine line;
  EXPECT_EQ(MeasureRowColumns(wide, line), 256);
}

TEST(RuledTableFitTest, HalfColumnsBecomeALengthWithTheLeftoverSpread) {
  // Pitch 370 for 10 characters in a base of 4000: 300 left over.
  const LineLengthShare share{370, 3700, 300};
  // Four halves are two pitches, 740, and their part of the leftover is 60, so the length is 800.
  // Five halves give 925 + 75 = 1000. The text part, 3700, is the divisor, so a share without one
  // has to answer 0.
  EXPECT_EQ(RowWidthToLength(4, share), 740 + 740 * 300 / 3700);
  EXPECT_EQ(RowWidthToLength(5, share), 740 + 185 + (740 + 185) * 300 / 3700);
  EXPECT_EQ(RowWidthToLength(4, LineLengthShare{370, 0, 0}), 0) << "no text part";
}

}  // namespace
}  // namespace mavo::ovmavo
