// The pieces of an HTML table as the export writes them: the start and end
// tags of tables, rows and cells with their attributes, and the row scan
// that tells the rows of a table from rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/converters/html_table.h"
#include "editor-control/converters/html_table_walker.h"
#include "editor-control/converters/html_text_buffer.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::string Made(const CHtmlTextBuffer& buffer) { return platform::Utf16ToUtf8(buffer.Flatten()); }

TEST(HtmlTableMarkup, ATableWithoutABorderWritesNoBorderAndNoColours) {
  CHtmlTextBuffer buffer;
  CHtmlTable table;
  table.border = 0;
  table.cellSpacing = 0;
  table.width = 320;
  table.borderColour = 0x00FF0000;
  ASSERT_EQ(table.WriteStartTag(buffer, false), 1);
  EXPECT_EQ(Made(buffer), "<TABLE CELLSPACING=\"0\" WIDTH=\"320\">");
}

// Red is the lowest byte of a colour yet comes first in the markup.
TEST(HtmlTableMarkup, ABorderedTableWritesItsColoursRedFirst) {
  CHtmlTextBuffer buffer;
  CHtmlTable table;
  table.border = 2;
  table.cellPadding = 1;
  table.cellSpacing = 0;
  table.width = 0;
  table.borderColour = 0x00FF0000;
  table.borderColourLight = 0x000080FF;
  table.borderColourDark = 0x00123456;
  ASSERT_EQ(table.WriteStartTag(buffer, false), 1);
  ASSERT_EQ(table.WriteEndTag(buffer), 1);
  EXPECT_EQ(Made(buffer),
            "<TABLE BORDER=\"2\" CELLPADDING=\"1\" CELLSPACING=\"0\" BORDERCOLOR=\"#0000FF\" "
            "BORDERCOLORLIGHT=\"#FF8000\" BORDERCOLORDARK=\"#563412\"></TABLE>");
}

TEST(HtmlTableMarkup, ACellWritesOnlyTheAttributesItHas) {
  struct Case {
    std::int32_t align;
    std::int16_t rowSpan, colSpan, width;
    bool background;
    const char* tag;
  } cases[] = {
      {CHtmlTableCell::kAlignNone, 0, 0, -1, false, "<TD VALIGN=\"TOP\">"},
      {CHtmlTableCell::kAlignLeft, 1, 1, 0, false, "<TD ALIGN=\"LEFT\" VALIGN=\"TOP\">"},
      {CHtmlTableCell::kAlignCenter, 2, 1, 40, false, "<TD ALIGN=\"CENTER\" VALIGN=\"TOP\" ROWSPAN=\"2\" WIDTH=\"40\">"},
      {CHtmlTableCell::kAlignRight, 1, 3, 7, true,
       "<TD ALIGN=\"RIGHT\" VALIGN=\"TOP\" COLSPAN=\"3\" WIDTH=\"7\" BGCOLOR=\"#0000FF\">"},
  };
  for (const Case& c : cases) {
    CHtmlTextBuffer buffer;
    CHtmlTableCell cell;
    cell.align = c.align;
    cell.rowSpan = c.rowSpan;
    cell.colSpan = c.colSpan;
    cell.width = c.width;
    cell.hasBackground = c.background;
    cell.background = 0x00FF0000;
    ASSERT_EQ(cell.WriteStartTag(buffer), 1);
    EXPECT_EQ(Made(buffer), c.tag);
  }
}

TEST(HtmlTableMarkup, RowsListTheirCellsAndNewCellsGoWhereAsked) {
  CHtmlTableRow row;
  CHtmlTableCell* b = row.NewCell();
  CHtmlTableCell* a = row.NewCellAt(-1);
  CHtmlTableCell* c = row.NewCellAt(1);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(row.CellCount(), 3);
  EXPECT_EQ(row.GetCell(0), a);
  EXPECT_EQ(row.GetCell(1), b);
  EXPECT_EQ(row.GetCell(2), c);
  EXPECT_EQ(row.GetCell(3), nullptr);
  EXPECT_EQ(row.RemoveCell(1, true), nullptr);
  EXPECT_EQ(row.GetCell(1), c);
}

// A row's grid: one flag word per position, bits 1 and 2 the halves of a
// vertical line, 4 the centre line, 8 the boundary line under the row.
CHtmlTableWalker::RowRecord Row(const std::vector<std::uint16_t>& flags) {
  CHtmlTableWalker::RowRecord row;
  row.flags = flags;
  row.attrs.resize(flags.size());
  return row;
}

TEST(HtmlTableScan, RowsOfLinesOnlyAreRulesAndRowsCrossedByVerticalsGoOn) {
  using namespace html_row;
  struct Case {
    std::vector<std::uint16_t> flags;
    bool ranThrough;
    std::uint16_t expected;
  } cases[] = {
      {{0, 0, 0, 0}, true, kB | kT},                      // no piece: a one-row table
      {{0, 4, 4, 0}, true, kL | kB | kT},                 // a centre rule alone
      {{0, 8, 8, 0}, true, kM | kB | kT},                 // a boundary rule alone
      {{4, 8, 0, 0}, true, kB | kT},                      // both kinds: no rule
      {{2, 4, 4, 2}, true, kB},                           // a box's top: lower halves
      {{1, 4, 4, 1}, true, kT},                           // its bottom: upper halves
      {{3, 0, 0, 3}, false, 0},                           // a body row stops at its first full vertical
      {{2, 0, 1, 0}, false, 0},                           // halves of both kinds end the scan too
  };
  for (const Case& c : cases) {
    bool ranThrough = false;
    EXPECT_EQ(CHtmlTableWalker::ScanRow(Row(c.flags), ranThrough), c.expected) << c.flags.size();
    EXPECT_EQ(ranThrough, c.ranThrough);
  }
}

TEST(HtmlTableScan, ALinesLookIsTakenInTheOrderOneTwoEightFour) {
  CHtmlTableWalker::RowRecord row = Row({0, 0xF});
  EXPECT_FALSE(CHtmlTableWalker::GetLineAttr(row, -1, 0xF).present);
  EXPECT_FALSE(CHtmlTableWalker::GetLineAttr(row, 0, 0xF).present);
  EXPECT_FALSE(CHtmlTableWalker::GetLineAttr(row, 2, 0xF).present);
  EXPECT_TRUE(CHtmlTableWalker::GetLineAttr(row, 1, 4).present);
}

}  // namespace
}  // namespace mavo::ovmavo
