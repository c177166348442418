#pragma once
// Where the data sheet holds a chart's data: row 1 the series names, row r
// point r - 1, column 1 the category names under "項目名", and each series a
// run of columns by the layout kind of its group's chart type. The layout is
// one table of columns that every data-sheet function walks; the link marks
// (cell pattern 20) are written in the spreadsheet host alone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}

namespace mavo::mavolib {

inline constexpr std::int32_t kLinkPattern = 20;
inline constexpr std::int32_t kMostSheetColumns = 256;

// One column a series uses: the value code it holds; name marks the column
// whose row 1 holds the series' name; shared the X column all series of the
// shared-X layout use (series 1's).
struct LayoutColumn {
  std::int32_t column;
  std::int32_t series;
  std::int32_t code;
  bool name;
  bool shared;
  std::u16string_view heading;
};

// Column 6 of the chart-type table (type 19 always 3); 0 for a type no row has.
[[nodiscard]] std::int32_t LayoutKindOfType(std::int32_t type);
// The type's name (column 1), empty for a type no row has.
[[nodiscard]] std::u16string ChartTypeName(std::int32_t type);
[[nodiscard]] std::int32_t LastColumnOfSeries(std::int32_t type, std::int32_t count);
// The columns of series first to last in column order (the shared X column
// first when series 1 is among them).
[[nodiscard]] std::vector<LayoutColumn> LayoutColumns(std::int32_t type, std::int32_t first, std::int32_t last);
[[nodiscard]] std::u16string DefaultSeriesName(std::int32_t series);

void WriteColumnLabels(platform::IUvraObject* sheet, std::int32_t type, std::int32_t first, std::int32_t last,
                       std::int32_t nameFlag);
// The block cleared of its values and filled along direction (1 a row, 2 a
// column) from its first cell; a bottom above the top is the top row.
void WriteColumnBlock(platform::IUvraObject* sheet, std::int32_t top, std::int32_t left, std::int32_t bottom,
                      std::int32_t right, std::int32_t direction, const platform::MacroValueRecord& array);
void SetCellPattern(platform::IUvraObject* cell, std::int32_t pattern);
[[nodiscard]] std::int32_t GetCellPattern(platform::IUvraObject* cell);
[[nodiscard]] std::int32_t GetCellPatternAt(platform::IUvraObject* sheet, std::int32_t row, std::int32_t column);
[[nodiscard]] bool IsCorvelHost();
void MarkCell(platform::IUvraObject* cell, std::int32_t pattern);
void MarkCellAt(platform::IUvraObject* sheet, std::int32_t row, std::int32_t column, std::int32_t pattern);
void MarkLinkedCells(platform::IUvraObject* sheet, std::int32_t top, std::int32_t column,
                     const platform::MacroValueRecord& sources);
[[nodiscard]] std::int32_t GetSeriesCount(platform::IUvraObject* group);
[[nodiscard]] std::int32_t GroupType(platform::IUvraObject* group);
[[nodiscard]] std::int32_t LastUsedRow(platform::IUvraObject* book);
[[nodiscard]] std::int32_t LastUsedColumn(platform::IUvraObject* book);
// Whether the chart type keeps no category names (9, 10, 11, 13, 19).
[[nodiscard]] bool HasNoCategories(std::int32_t type);

// Worksheet index of the book, the chart's group (1 the main group, any other
// the sub group) and a group's series n, each into holder; null for none.
platform::IUvraObject* GetWorksheet(platform::IUvraObject* book, std::int32_t index, automation::MacroObjectRef& holder);
platform::IUvraObject* GetChartGroup(platform::IUvraObject* chart, std::int32_t group, automation::MacroObjectRef& holder);
platform::IUvraObject* GetGroupSeries(platform::IUvraObject* group, std::int32_t n, automation::MacroObjectRef& holder);
// The Value of the column's block from top to bottom.
void ReadColumnValues(platform::IUvraObject* sheet, std::int32_t column, std::int32_t top, std::int32_t bottom,
                      automation::MacroValue& out);
// The patterns of the column's cells from top to bottom.
[[nodiscard]] std::vector<std::int32_t> ReadColumnPatterns(platform::IUvraObject* sheet, std::int32_t column,
                                                           std::int32_t top, std::int32_t bottom);
// The number of elements the value stands for: an array's count, else 1.
[[nodiscard]] std::int32_t ValueCount(const platform::MacroValueRecord& value);

// GPH_CHANGECELLSTYLE
void BindSheetLayoutFunctions();

}  // namespace mavo::mavolib
