/*
 * Copies the data sheet and its cell patterns into the shared ChartSheetState and later writes
 * that copy back into a sheet and its chart. GPH_SAVEDATAFORCELL fills the state: the categories
 * from sheet 1, then one SheetGroupCopy per chart group, the main group from sheet 1 and the sub
 * group from sheet 2. RestoreGroup and RestoreCategories read the same state, so a save has to
 * come before them. A waiting paste link is worked in during the restore: RestoreGroup calls
 * ApplyPasteLink between the names and the columns, while RestoreCategories handles a link to
 * category names itself.
 */
#include "macro-library/charts/datasheet/sheet_snapshot.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/chart_sheet_state.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_values.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

void SaveCategories(IUvraObject* chart, IUvraObject* sheet, std::int32_t type, std::int32_t rows) {
  ChartSheetState& s = SheetState();
  // A chart of a type without categories keeps what an earlier save left.
  if (HasNoCategories(type)) return;
  // Both are emptied before the chart is asked, so a chart that answers no Categories object
  // leaves an empty snapshot and not the names of an earlier save.
  s.categories.Reset();
  s.categoryPatterns.clear();
  MacroObjectRef holder;
  if (!GetObjectProperty(chart, u"Categories", holder)) return;
  ReadColumnValues(sheet, 1, 2, rows, s.categories);
  s.categoryPatterns = ReadColumnPatterns(sheet, 1, 2, rows + 1);
}

// Starts from a fresh copy, so nothing of the group's earlier save remains, then walks the layout
// columns of series 1 to count. For type 9 with 3 series the last column is 7, names gets 4 slots,
// and column 5 is kept as columnMap[4] = {2, 2}, that is series 2 with code 2.
void SaveGroup(IUvraObject* sheet, std::int32_t type, std::int32_t count, std::int32_t rows, SheetGroupCopy& copy) {
  copy = SheetGroupCopy{};
  copy.filled = true;
  copy.lastColumn = LastColumnOfSeries(type, count);
  // Names and their patterns are indexed by the series number, which starts at 1, hence one slot
  // more than there are series. A negative count is taken as 0.
  copy.names.resize(static_cast<std::size_t>(std::max(count, 0)) + 1);
  copy.namePatterns.assign(copy.names.size(), 0);
  // Indexed by column - 1. Columns that belong to no series, such as the category column 1, keep
  // {0, 0}, and ApplyPasteLink takes series 0 as no series.
  copy.columnMap.assign(static_cast<std::size_t>(std::max(copy.lastColumn, 1)), {0, 0});
  for (const LayoutColumn& c : LayoutColumns(type, 1, count)) {
    if (c.name) {
      MacroObjectRef cellHolder;
      if (IUvraObject* cell = GetSheetCell(sheet, 1, c.column, cellHolder)) {
        static_cast<void>(GetPropertyByName(cell, u"Value", copy.names[static_cast<std::size_t>(c.series)]));
        copy.namePatterns[static_cast<std::size_t>(c.series)] = GetCellPattern(cell);
      }
    }
    SheetColumnCopy column;
    column.column = c.column;
    column.series = c.series;
    column.code = c.code;
    ReadColumnValues(sheet, c.column, 2, rows, column.values);
    column.patterns = ReadColumnPatterns(sheet, c.column, 2, rows + 1);
    copy.columns.push_back(std::move(column));
    if (static_cast<std::size_t>(c.column) <= copy.columnMap.size()) {
      copy.columnMap[static_cast<std::size_t>(c.column - 1)] = {c.series, c.code};
    }
  }
}

// (book, main series count, sub series count)
void SaveDataForCellFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef bookHolder, chartHolder, mainHolder, subHolder, sheet1Holder, sheet2Holder;
  IUvraObject* book = ArgumentObject(*args.GetArg(0), bookHolder);
  const std::int32_t mainCount = args.GetArg(1)->ToLong();
  const std::int32_t subCount = args.GetArg(2)->ToLong();
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  // Leaving here or at the next check keeps the earlier snapshot and its saved flag as they were.
  if (!book || !chart) return;
  IUvraObject* sheet1 = GetWorksheet(book, 1, sheet1Holder);
  IUvraObject* main = GetChartGroup(chart, 1, mainHolder);
  IUvraObject* sub = GetChartGroup(chart, 2, subHolder);
  if (!sheet1 || !main) return;
  ChartSheetState& s = SheetState();
  // Taken once from the book; the categories and both groups are read down to this same row.
  s.rowCount = LastUsedRow(book);
  const std::int32_t mainType = GroupType(main);
  SaveCategories(chart, sheet1, mainType, s.rowCount);
  SaveGroup(sheet1, mainType, mainCount, s.rowCount, s.groups[0]);
  // Without a sub group its part of the snapshot stays as it was.
  if (IUvraObject* sheet2 = sub ? GetWorksheet(book, 2, sheet2Holder) : nullptr) {
    SaveGroup(sheet2, GroupType(sub), subCount, s.rowCount, s.groups[1]);
  }
  // The counts are kept as the caller gave them, the sub count even when the chart has no sub
  // group.
  s.savedCounts[0] = mainCount;
  s.savedCounts[1] = subCount;
  s.saved = true;
}

bool PasteLinkWaits(const MacroValueRecord& data) { return GetLongAt2(data, 3, 2) != 0; }

IUvraObject* PasteRange(const MacroValueRecord& data, MacroObjectRef& holder) {
  MacroValue range;
  if (!GetArrayElement(data, range, {MacroCallArg::Long(3), MacroCallArg::Long(3)})) return nullptr;
  // The object is handed to the caller's holder, because the local value that brought it ends with
  // this function.
  return TakeObject(range, holder);
}

// Marks count cells downwards from top as linked; a count of 0 or less marks none.
void MarkRun(IUvraObject* sheet, std::int32_t top, std::int32_t column, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) MarkCellAt(sheet, top + i, column, kLinkPattern);
}

}  // namespace

// Uses the saved columnMap to find which series and value code the pasted column stands for, then
// writes the source's cells to the sheet and hands the source range itself to the series, so that
// the chart holds a reference and the sheet shows the values.
std::int32_t ApplyPasteLink(IUvraObject* sheet, IUvraObject* groupObject, std::int32_t group,
                            const MacroValueRecord& data) {
  if (!PasteLinkWaits(data) || GetLongAt3(data, 3, 1, 1) != group) return 0;
  const std::int32_t kind = GetLongAt2(data, 3, 5);
  const std::int32_t column = GetLongAt3(data, 3, 1, 2);
  const SheetGroupCopy& copy = SheetState().groups[group == 1 ? 0 : 1];
  // Also catches a group that has no saved columns, whose map is empty.
  if (column < 1 || static_cast<std::size_t>(column) > copy.columnMap.size()) return 0;
  const auto [seriesNumber, code] = copy.columnMap[static_cast<std::size_t>(column - 1)];
  MacroObjectRef rangeHolder, seriesHolder;
  IUvraObject* range = PasteRange(data, rangeHolder);
  // Series 0 gives no series: the sheet cells are still written and marked, but nothing is linked
  // in the chart.
  IUvraObject* series = seriesNumber > 0 ? GetGroupSeries(groupObject, seriesNumber, seriesHolder) : nullptr;
  if (!range) return 0;
  if (kind == kPasteSeriesName) {
    const std::u16string text = GetTextProperty(range, u"Text");
    MacroObjectRef cellHolder;
    if (IUvraObject* cell = GetSheetCell(sheet, 1, column, cellHolder)) {
      static_cast<void>(PutPropertyByName(cell, u"Value", {MacroCallArg::Text(text.c_str())}));
      MarkCell(cell, kLinkPattern);
    }
    if (series) static_cast<void>(PutPropertyRefByName(series, u"Name", {MacroCallArg::Object(range)}));
    // A name link returns 0 as well, so that RestoreGroup still puts back the values of this
    // column from the snapshot.
    return 0;
  }
  if (kind != kPasteValues) return 0;
  MacroValue values;
  ReadRangeCells(range, u"Value", values);
  const std::int32_t count = ValueCount(values);
  // Values start in row 2 below the name, so 5 values fill rows 2 to 6, hence count + 1 as the
  // last row.
  WriteColumnBlock(sheet, 2, column, count + 1, column, 2, values);
  MarkRun(sheet, 2, column, count);
  if (series) {
    static_cast<void>(PutPropertyRefByName(series, u"Values", {MacroCallArg::Long(code), MacroCallArg::Object(range)}));
  }
  return column;
}

void RestoreCategories(IUvraObject* sheet1, IUvraObject* sheet2, const MacroValueRecord& data) {
  ChartSheetState& s = SheetState();
  IUvraObject* sheets[] = {sheet1, sheet2};
  const bool pasted = PasteLinkWaits(data) && GetLongAt2(data, 3, 5) == kPasteCategories;
  MacroObjectRef rangeHolder, chartHolder, categoriesHolder;
  // Stays null when no category link waits or when its range can't be had; both cases fall back to
  // the saved patterns.
  IUvraObject* range = pasted ? PasteRange(data, rangeHolder) : nullptr;
  if (!range) {
    for (IUvraObject* sheet : sheets) {
      if (!sheet) continue;
      for (std::size_t i = 0; i < s.categoryPatterns.size(); ++i) {
        MarkCellAt(sheet, static_cast<std::int32_t>(i) + 2, 1, s.categoryPatterns[i]);
      }
    }
  } else {
    IUvraObject* chart = GetActiveChartObject(chartHolder);
    IUvraObject* categories = chart ? GetObjectProperty(chart, u"Categories", categoriesHolder) : nullptr;
    if (categories) static_cast<void>(PutPropertyRefByName(categories, u"Names", {MacroCallArg::Object(range)}));
    // The pasted names replace the saved ones in the state, so the write at the end serves the
    // pasted and the saved case alike.
    ReadRangeCells(range, u"Text", s.categories);
    for (IUvraObject* sheet : sheets) {
      if (sheet) MarkRun(sheet, 2, 1, ValueCount(s.categories));
    }
  }
  if (s.categories.Type() == platform::kMacroEmpty) return;
  for (IUvraObject* sheet : sheets) {
    if (sheet) WriteColumnBlock(sheet, 2, 1, ValueCount(s.categories) + 1, 1, 2, s.categories);
  }
}

// The group number picks the worksheet and the snapshot too: 1 is the main group on sheet 1 with
// groups[0], 2 the sub group on sheet 2 with groups[1].
void RestoreGroup(IUvraObject* book, const MacroValueRecord& data, std::int32_t savedCount, std::int32_t group) {
  MacroObjectRef chartHolder, groupHolder, sheetHolder, collectionHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  IUvraObject* groupObject = GetChartGroup(chart, group, groupHolder);
  IUvraObject* sheet = GetWorksheet(book, group, sheetHolder);
  IUvraObject* collection = groupObject ? GetObjectProperty(groupObject, u"SeriesCollection", collectionHolder) : nullptr;
  if (!sheet || !collection) return;
  const std::int32_t type = GroupType(groupObject);
  // The chart has the saved count of series before any cell is written.
  for (std::int32_t count = GetLongProperty(collection, u"Count"); count > savedCount; --count) {
    // Deleting goes from the last series down, so the numbers of those still to go don't shift:
    // with 5 series and a saved count of 3, number 5 goes first, then 4.
    MacroObjectRef seriesHolder;
    if (IUvraObject* series = GetGroupSeries(groupObject, count, seriesHolder)) {
      static_cast<void>(CallMethodByName(series, u"Delete", nullptr));
    }
  }
  for (std::int32_t count = GetLongProperty(collection, u"Count"); count < savedCount; ++count) {
    static_cast<void>(CallMethodByName(collection, u"Add", nullptr));
  }
  const SheetGroupCopy& copy = SheetState().groups[group == 1 ? 0 : 1];
  for (const LayoutColumn& c : LayoutColumns(type, 1, savedCount)) {
    // The second test covers a saved count above the count the snapshot was taken with, for which
    // there is no name slot.
    if (!c.name || static_cast<std::size_t>(c.series) >= copy.names.size()) continue;
    MacroObjectRef cellHolder;
    IUvraObject* cell = GetSheetCell(sheet, 1, c.column, cellHolder);
    if (!cell) continue;
    static_cast<void>(PutPropertyByName(cell, u"Value",
                                        {AnyValueArg(copy.names[static_cast<std::size_t>(c.series)])}));
    MarkCell(cell, copy.namePatterns[static_cast<std::size_t>(c.series)]);
  }
  // Has to follow the names, or a pasted series name would be overwritten by the saved one, and
  // has to precede the columns, which need to know the column it filled.
  const std::int32_t pasted = ApplyPasteLink(sheet, groupObject, group, data);
  for (const SheetColumnCopy& column : copy.columns) {
    // The pasted column keeps its new values and link marks. A result of 0 matches no column, so
    // then the saved columns up to the saved count are all written.
    if (column.column == pasted || column.series > savedCount) continue;
    if (column.values.Type() != platform::kMacroEmpty) {
      WriteColumnBlock(sheet, 2, column.column, ValueCount(column.values) + 1, column.column, 2, column.values);
    }
    for (std::size_t i = 0; i < column.patterns.size(); ++i) {
      MarkCellAt(sheet, static_cast<std::int32_t>(i) + 2, column.column, column.patterns[i]);
    }
  }
}

void BindSheetSnapshotFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_SAVEDATAFORCELL", &SaveDataForCellFunction));
}

}  // namespace mavo::mavolib
