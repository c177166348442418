/*
 * Maps a chart type to the worksheet columns its series use, and does the reading and writing on
 * those columns. LayoutOf picks one of five constant layouts, and LayoutColumns expands it into
 * the list of columns that labelling and filling walk, so the column arithmetic stays in one
 * place. The other helpers fetch groups, series, blocks and cell patterns through automation
 * properties. Link marks are set through the Mark functions, which act only in the spreadsheet
 * host, while GPH_CHANGECELLSTYLE takes them off a whole run of cells.
 */
#include "macro-library/charts/datasheet/sheet_layout.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/files/document_values.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kCategoryHeading[] = u"項目名";
constexpr char16_t kSpreadsheetHostName[] = u"Corvel";
// Ends the downward search for an unmarked cell, which would otherwise run on through a fully
// marked column.
constexpr std::int32_t kMostSearchRow = 32000;
constexpr std::int32_t kXyzType = 19;

// The columns of one series by layout kind: the offset from the series'
// first column, the value code, the heading, and whether row 1 holds the name.
struct KindColumn {
  std::int32_t code;
  std::u16string_view heading;
  bool name;
};
struct KindLayout {
  std::int32_t width;  // columns per series
  std::int32_t first;  // the first column of series 1
  // The index is the offset from the series' first column. Only the first width entries are read;
  // a layout with fewer than four leaves the rest zeroed.
  std::array<KindColumn, 4> columns;
};
constexpr KindLayout kPlainLayout{1, 2, {{{2044, u"値", true}}}};
constexpr KindLayout kPairedLayout{2, 2, {{{1, u"X値", false}, {2, u"Y値", true}}}};
// Column 2 is taken by the X values that all series share, so series 1 starts at column 3 and each
// series adds one column.
constexpr KindLayout kSharedXLayout{1, 3, {{{2, u"Y値", true}}}};
constexpr KindLayout kXyzLayout{3, 2, {{{1, u"X値", false}, {2, u"Y値", false}, {3, u"Z値", true}}}};
constexpr KindLayout kStockLayout{4, 2, {{{1092, u"始値", false}, {2094, u"高値", false}, {2095, u"安値", false},
                                          {1093, u"終値", true}}}};
constexpr KindColumn kSharedXColumn{1, u"X値", false};
constexpr std::int32_t kPairedScatterType = 9;

// Gives the address of one of the constants, never a copy, because layouts are told apart by
// comparing addresses. A kind outside 1 to 4 gives null, which must be tested before use.
const KindLayout* LayoutOf(std::int32_t type) {
  switch (LayoutKindOfType(type)) {
    case 1: return &kPlainLayout;
    case 2: return type == kPairedScatterType ? &kPairedLayout : &kSharedXLayout;
    case 3: return &kXyzLayout;
    case 4: return &kStockLayout;
    default: return nullptr;
  }
}

bool SharesX(std::int32_t type) { return LayoutOf(type) == &kSharedXLayout; }

bool ChartHasSubGroup() {
  MacroObjectRef chartHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return false;
  MacroValue sub;
  static_cast<void>(GetPropertyByName(chart, u"SubGroup", sub));
  return IsObjectValue(sub);
}

std::int32_t EndOf(IUvraObject* book, std::int32_t index, const char16_t* member) {
  MacroObjectRef sheetHolder, endHolder;
  IUvraObject* sheet = GetWorksheet(book, index, sheetHolder);
  IUvraObject* end = sheet ? GetObjectProperty(sheet, u"End", endHolder) : nullptr;
  return end ? GetLongProperty(end, member) : 0;
}

// The second worksheet counts only when the chart has a sub group. A sheet or end cell that can't
// be found counts as 0, so it cannot raise the maximum.
std::int32_t LastUsed(IUvraObject* book, const char16_t* member) {
  const std::int32_t first = EndOf(book, 1, member);
  if (!ChartHasSubGroup()) return first;
  return std::max(first, EndOf(book, 2, member));
}

// GPH_CHANGECELLSTYLE (worksheet, row, column): the link mark of the whole
// linked run around the cell is taken away.
void ChangeCellStyleFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef sheetHolder;
  IUvraObject* sheet = ArgumentObject(*args.GetArg(0), sheetHolder);
  const std::int32_t row = args.GetArg(1)->ToLong();
  const std::int32_t column = args.GetArg(2)->ToLong();
  if (!sheet || row < 1 || column < 1) return;
  // The corner cell belongs to no series and no category, so it is left alone.
  if (column == 1 && row == 1) return;
  // In row 1 neither branch below applies, and the block stays the single name cell.
  std::int32_t top = row, bottom = row;
  // Steps from a row until it meets a cell of pattern 0 and gives that row, or none when stop is
  // passed first.
  auto firstPlain = [&](std::int32_t from, std::int32_t step, std::int32_t stop, std::int32_t none) {
    for (std::int32_t r = from; step > 0 ? r <= stop : r >= stop; r += step) {
      if (GetCellPatternAt(sheet, r, column) == 0) return r;
    }
    return none;
  };
  if (column == 1 && row == 2) {
    top = 2;
    bottom = firstPlain(2, 1, kMostSearchRow, 2);
  } else if (row >= 2) {
    // The rows found are the first unmarked ones, and they are part of the block although their
    // pattern is 0 already. With rows 3 to 5 marked and row 4 picked, the block is rows 2 to 6;
    // when the picked cell itself is unmarked, the block is that row alone.
    top = firstPlain(row, -1, 2, 2);
    bottom = firstPlain(row, 1, kMostSearchRow, row);
  }
  MacroObjectRef blockHolder, styleHolder;
  IUvraObject* block = GetSheetBlock(sheet, top, column, bottom, column, blockHolder);
  IUvraObject* style = block ? GetObjectProperty(block, u"CellStyle", styleHolder) : nullptr;
  if (style) static_cast<void>(PutPropertyByName(style, u"PATTERN", {MacroCallArg::Long(0)}));
}

}  // namespace

std::int32_t LayoutKindOfType(std::int32_t type) {
  if (type == kXyzType) return 3;
  for (const ChartKindRow& row : ChartKindTable()) {
    if (row.type == type) return row.values;
  }
  return 0;
}

std::u16string ChartTypeName(std::int32_t type) {
  for (const ChartKindRow& row : ChartKindTable()) {
    if (row.type == type) return std::u16string(row.name);
  }
  return {};
}

// Two series of the three-column layout end at 2 - 1 + 3 * 2 = 7. An unknown layout gives 1, the
// category column. With no series the shared-X layout gives 2, so its X column still counts as
// used.
std::int32_t LastColumnOfSeries(std::int32_t type, std::int32_t count) {
  const KindLayout* layout = LayoutOf(type);
  if (!layout) return 1;
  return layout->first - 1 + layout->width * count;
}

std::vector<LayoutColumn> LayoutColumns(std::int32_t type, std::int32_t first, std::int32_t last) {
  std::vector<LayoutColumn> out;
  const KindLayout* layout = LayoutOf(type);
  if (!layout) return out;
  // Listed under series 1 and pushed first, since column 2 lies before every series column. A
  // range that starts at series 2 or later leaves it out.
  if (SharesX(type) && first <= 1 && last >= 1) {
    out.push_back(LayoutColumn{2, 1, kSharedXColumn.code, false, true, kSharedXColumn.heading});
  }
  // A first below 1 is raised to 1, and a last below first adds no series columns.
  for (std::int32_t n = std::max(first, 1); n <= last; ++n) {
    // Series 2 of the paired layout starts at 2 + 2 * 1 = 4 and takes columns 4 and 5.
    const std::int32_t start = layout->first + layout->width * (n - 1);
    for (std::int32_t k = 0; k < layout->width; ++k) {
      const KindColumn& c = layout->columns[static_cast<std::size_t>(k)];
      out.push_back(LayoutColumn{start + k, n, c.code, c.name, false, c.heading});
    }
  }
  return out;
}

std::u16string DefaultSeriesName(std::int32_t series) {
  std::u16string name = u"<系列";
  AppendNumberText(name, series);
  return name + u">";
}

// Series 2 of the paired layout is headed "2-X値" and "2-Y値", while the shared X column carries no
// number. The heading is the cell's ColumnLabel, separate from its Value, which is written only in
// the column that holds the series' name.
void WriteColumnLabels(IUvraObject* sheet, std::int32_t type, std::int32_t first, std::int32_t last,
                       std::int32_t nameFlag) {
  MacroObjectRef cornerHolder;
  if (IUvraObject* corner = GetSheetCell(sheet, 1, 1, cornerHolder)) {
    static_cast<void>(PutPropertyByName(corner, u"ColumnLabel", {MacroCallArg::Text(kCategoryHeading)}));
  }
  const bool stock = LayoutOf(type) == &kStockLayout;
  std::vector<LayoutColumn> columns = LayoutColumns(type, first, last);
  // The shared X column is headed whoever comes first.
  if (SharesX(type) && (columns.empty() || !columns.front().shared)) {
    columns.insert(columns.begin(), LayoutColumn{2, 1, kSharedXColumn.code, false, true, kSharedXColumn.heading});
  }
  for (const LayoutColumn& c : columns) {
    std::u16string heading;
    if (!c.shared) {
      AppendNumberText(heading, c.series);
      heading += u"-";
    }
    heading += c.heading;
    MacroObjectRef cellHolder;
    IUvraObject* cell = GetSheetCell(sheet, 1, c.column, cellHolder);
    if (!cell) continue;
    static_cast<void>(PutPropertyByName(cell, u"ColumnLabel", {MacroCallArg::Text(heading.c_str())}));
    if (!c.name) continue;
    MacroValue value;
    static_cast<void>(GetPropertyByName(cell, u"Value", value));
    // The stock layout has its default name written over whatever the cell holds. The others get
    // one only with flag 1 and an empty cell, so a name already there is kept.
    if (stock || (nameFlag == 1 && IsEmptyArgument(value))) {
      const std::u16string name = DefaultSeriesName(c.series);
      static_cast<void>(PutPropertyByName(cell, u"Value", {MacroCallArg::Text(name.c_str())}));
    }
  }
}

void WriteColumnBlock(IUvraObject* sheet, std::int32_t top, std::int32_t left, std::int32_t bottom,
                      std::int32_t right, std::int32_t direction, const MacroValueRecord& array) {
  MacroObjectRef holder;
  // For an empty array the callers' count plus 1 gives bottom 1 with top 2; the maximum makes that
  // row 2 alone, where the block would otherwise reach up into the names in row 1.
  IUvraObject* block = GetSheetBlock(sheet, top, left, std::max(bottom, top), right, holder);
  if (!block) return;
  MacroValue ignored;
  // Only this block is cleared, so cells below it that a longer column filled earlier keep their
  // contents.
  static_cast<void>(CallMethodByName(block, u"Clear", &ignored,
                                     {MacroCallArg::Long(2), MacroCallArg::Long(0), MacroCallArg::Long(0),
                                      MacroCallArg::Long(0)}));
  static_cast<void>(PutPropertyByName(block, u"xovValue", {MacroCallArg::Long(direction), AnyValueArg(array)}));
}

// Writes the pattern whatever the host is; the host check sits in MarkCell and MarkCellAt.
void SetCellPattern(IUvraObject* cell, std::int32_t pattern) {
  MacroObjectRef holder;
  if (IUvraObject* style = GetObjectProperty(cell, u"CellStyle", holder)) {
    static_cast<void>(PutPropertyByName(style, u"PATTERN", {MacroCallArg::Long(pattern)}));
  }
}

// A cell without a style reads as 0, the same as an unmarked one, so the search for the end of a
// linked run stops there.
std::int32_t GetCellPattern(IUvraObject* cell) {
  MacroObjectRef holder;
  IUvraObject* style = GetObjectProperty(cell, u"CellStyle", holder);
  return style ? GetLongProperty(style, u"PATTERN") : 0;
}

std::int32_t GetCellPatternAt(IUvraObject* sheet, std::int32_t row, std::int32_t column) {
  MacroObjectRef holder;
  IUvraObject* cell = GetSheetCell(sheet, row, column, holder);
  return cell ? GetCellPattern(cell) : 0;
}

bool IsCorvelHost() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return application.Get() && GetTextProperty(application.Get(), u"Name") == kSpreadsheetHostName;
}

void MarkCell(IUvraObject* cell, std::int32_t pattern) {
  if (cell && IsCorvelHost()) SetCellPattern(cell, pattern);
}

void MarkCellAt(IUvraObject* sheet, std::int32_t row, std::int32_t column, std::int32_t pattern) {
  if (!IsCorvelHost()) return;
  MacroObjectRef holder;
  if (IUvraObject* cell = GetSheetCell(sheet, row, column, holder)) SetCellPattern(cell, pattern);
}

void MarkLinkedCells(IUvraObject* sheet, std::int32_t top, std::int32_t column, const MacroValueRecord& sources) {
  // Outside the spreadsheet host no mark could be written, so the sources are not even read.
  if (!IsCorvelHost()) return;
  const MacroValueRecord& list = Dereferenced(sources);
  const std::int32_t count = GetArrayElementCount(list, platform::MacroTypeOf(list.tag));
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue element;
    static_cast<void>(GetArrayElement(list, element, {MacroCallArg::Long(i)}));
    // Source i belongs to row top + i - 1: with top 2, the third source marks row 4. An empty
    // source writes 0, which takes away a mark set earlier.
    MarkCellAt(sheet, top + i - 1, column, Utf16TextOf(element).empty() ? 0 : kLinkPattern);
  }
}

std::int32_t GetSeriesCount(IUvraObject* group) {
  MacroObjectRef holder;
  IUvraObject* series = GetObjectProperty(group, u"SeriesCollection", holder);
  return series ? GetLongProperty(series, u"Count") : 0;
}

// The 0 for a null group lets callers ask about an absent sub group without testing for it first.
std::int32_t GroupType(IUvraObject* group) { return group ? GetLongProperty(group, u"TYPE") : 0; }

std::int32_t LastUsedRow(IUvraObject* book) { return LastUsed(book, u"RowNo"); }

std::int32_t LastUsedColumn(IUvraObject* book) { return LastUsed(book, u"ColumnNo"); }

// This list stands apart from the chart-type table, so a type without categories that is added
// there has to be added here as well.
bool HasNoCategories(std::int32_t type) {
  return type == 9 || type == 10 || type == 11 || type == 13 || type == kXyzType;
}

IUvraObject* GetWorksheet(IUvraObject* book, std::int32_t index, MacroObjectRef& holder) {
  return GetObjectProperty(book, u"WorkSheets", holder, {MacroCallArg::Long(index)});
}

IUvraObject* GetChartGroup(IUvraObject* chart, std::int32_t group, MacroObjectRef& holder) {
  return chart ? GetObjectProperty(chart, group == 1 ? u"MainGroup" : u"SubGroup", holder) : nullptr;
}

IUvraObject* GetGroupSeries(IUvraObject* group, std::int32_t n, MacroObjectRef& holder) {
  return GetObjectProperty(group, u"SeriesCollection", holder, {MacroCallArg::Long(n)});
}

void ReadColumnValues(IUvraObject* sheet, std::int32_t column, std::int32_t top, std::int32_t bottom, MacroValue& out) {
  // Done first, so that a block that can't be got leaves an empty value and not the previous
  // contents.
  out.Reset();
  MacroObjectRef holder;
  if (IUvraObject* block = GetSheetBlock(sheet, top, column, bottom, column, holder)) {
    static_cast<void>(GetPropertyByName(block, u"Value", out));
  }
}

std::vector<std::int32_t> ReadColumnPatterns(IUvraObject* sheet, std::int32_t column, std::int32_t top,
                                             std::int32_t bottom) {
  std::vector<std::int32_t> patterns;
  // Entry 0 belongs to row top. Each row needs its own cell and style lookup, and a bottom above
  // top gives an empty list.
  for (std::int32_t row = top; row <= bottom; ++row) patterns.push_back(GetCellPatternAt(sheet, row, column));
  return patterns;
}

std::int32_t ValueCount(const MacroValueRecord& value) {
  const MacroValueRecord& v = Dereferenced(value);
  // Anything that is not an array counts as one, an empty value included, so a caller that must
  // tell empty apart has to test for it first.
  if (platform::MacroTypeOf(v.tag) != platform::kMacroArray) return 1;
  return GetArrayElementCount(v, platform::kMacroArray);
}

void BindSheetLayoutFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_CHANGECELLSTYLE", &ChangeCellStyleFunction));
}

}  // namespace mavo::mavolib
