// The data sheet's layout rules written out by hand: cell and block
// addresses, the last column of n series, the columns each layout gives a
// series, the most series a counter allows and the default names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro-library/charts/datasheet/series_counters.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"

namespace mavo::mavolib {
namespace {

TEST(SheetAddressing, AddressesAreDecimalWithoutPadding) {
  EXPECT_EQ(CellAddressText(3, 12), u"R3C12");
  EXPECT_EQ(CellAddressText(1, 256), u"R1C256");
  EXPECT_EQ(CellAddressText(32000, 1), u"R32000C1");
  std::u16string text = u"系列";
  AppendNumberText(text, 10);
  EXPECT_EQ(text, u"系列10");
  EXPECT_EQ(DefaultSeriesName(7), u"<系列7>");
}

struct LastColumnCase {
  std::int32_t type;
  std::int32_t kind;
  std::int32_t lastOfZero, lastOfOne, lastOfThree;
  std::int32_t most;
};

TEST(SheetLayout, EachLayoutsLastColumnAndMostSeries) {
  const LastColumnCase cases[] = {
      {1, 1, 1, 2, 4, 255},    {7, 1, 1, 2, 4, 255}, {9, 2, 1, 3, 7, 127}, {10, 2, 2, 3, 5, 254},
      {19, 3, 1, 4, 10, 85},   {15, 4, 1, 5, 13, 63}, {16, 1, 1, 2, 4, 255},
  };
  for (const LastColumnCase& c : cases) {
    EXPECT_EQ(LayoutKindOfType(c.type), c.kind) << c.type;
    EXPECT_EQ(LastColumnOfSeries(c.type, 0), c.lastOfZero) << c.type;
    EXPECT_EQ(LastColumnOfSeries(c.type, 1), c.lastOfOne) << c.type;
    EXPECT_EQ(LastColumnOfSeries(c.type, 3), c.lastOfThree) << c.type;
    EXPECT_EQ(MostSeriesOfType(c.type, 9), c.most) << c.type;
  }
  EXPECT_EQ(LayoutKindOfType(12), 0);
  EXPECT_EQ(MostSeriesOfType(12, 9), 9) << "a type of no layout takes the saved count";
}

// (column, series, code, name cell) of series 2 to 3 of each layout.
TEST(SheetLayout, TheColumnsOfTheSecondAndThirdSeries) {
  auto shown = [](std::int32_t type) {
    std::string out;
    for (const LayoutColumn& c : LayoutColumns(type, 2, 3)) {
      out += std::to_string(c.column) + ":" + std::to_string(c.series) + ":" + std::to_string(c.code) +
             (c.name ? "n" : "") + " ";
    }
    return out;
  };
  EXPECT_EQ(shown(1), "3:2:2044n 4:3:2044n ");
  EXPECT_EQ(shown(9), "4:2:1 5:2:2n 6:3:1 7:3:2n ");
  EXPECT_EQ(shown(10), "4:2:2n 5:3:2n ");
  EXPECT_EQ(shown(19), "5:2:1 6:2:2 7:2:3n 8:3:1 9:3:2 10:3:3n ");
  EXPECT_EQ(shown(15), "6:2:1092 7:2:2094 8:2:2095 9:2:1093n 10:3:1092 11:3:2094 12:3:2095 13:3:1093n ");
  ASSERT_FALSE(LayoutColumns(10, 1, 1).empty());
  EXPECT_TRUE(LayoutColumns(10, 1, 1).front().shared) << "series 1 of the shared-X layout owns column 2";
  EXPECT_EQ(LayoutColumns(10, 1, 1).front().column, 2);
}

}  // namespace
}  // namespace mavo::mavolib
