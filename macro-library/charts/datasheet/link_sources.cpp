/*
 * Switches a data worksheet's cells from shown values to link sources and back. Both functions
 * first open the same set of objects: the sheet given, the chart being edited and one of its
 * groups. Going to sources reads the shown values into the module-wide sheet state before
 * overwriting the cells; going back writes from that state, so it depends on an earlier switch of
 * the same group. Categories are kept once, series columns and names for each group.
 */
#include "macro-library/charts/datasheet/link_sources.h"

#include <algorithm>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/chart_sheet_state.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/charts/datasheet/sheet_write_back.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_values.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The holders keep the objects behind the raw pointers, so the pointers are good only as long as
// this struct lives.
struct Switch {
  MacroObjectRef sheetHolder, chartHolder, groupHolder, mainHolder;
  IUvraObject* sheet = nullptr;
  IUvraObject* chart = nullptr;
  IUvraObject* group = nullptr;
  std::int32_t number = 1;  // 1 main, 2 sub
  std::int32_t mainType = 0;
};

bool OpenSwitch(MacroArgList& args, Switch& s) {
  s.sheet = ArgumentObject(*args.GetArg(0), s.sheetHolder);
  // Any number but 1 counts as the sub group, which keeps number - 1 a valid index, 0 or 1, into
  // the two kept groups.
  s.number = args.GetArg(1)->ToLong() == 1 ? 1 : 2;
  s.chart = GetActiveChartObject(s.chartHolder);
  s.group = GetChartGroup(s.chart, s.number, s.groupHolder);
  // The main group's type is read even when the sub group is switched, because it helps decide
  // whether the chart has categories.
  s.mainType = GroupType(GetChartGroup(s.chart, 1, s.mainHolder));
  return s.sheet && s.chart && s.group;
}

bool ChartHasCategories(const Switch& s) {
  if (HasNoCategories(s.mainType)) return false;
  MacroValue categories;
  static_cast<void>(GetPropertyByName(s.chart, u"Categories", categories));
  return IsObjectValue(categories);
}

// (worksheet, group) -> false when the cell check refused
void DisplayAsSourceNameFunction(MacroArgList& args, MacroValue& result) {
  // False is set first, so each early return reports it, for a missing sheet, chart or group as
  // well as for a refused cell check.
  result.SetBool(false);
  Switch s;
  if (!OpenSwitch(args, s)) return;
  MacroObjectRef bookHolder;
  IUvraObject* book = GetObjectProperty(s.sheet, u"Parent", bookHolder);
  std::int32_t rows = book ? LastUsedRow(book) : 0;
  if (!CheckSheetCells(s.sheet, rows)) return;
  ChartSheetState& state = SheetState();
  // Emptied even if this chart has no categories, so that those of an earlier switch aren't put
  // back later.
  state.shownCategories.Reset();
  if (ChartHasCategories(s)) {
    MacroObjectRef categoriesHolder;
    IUvraObject* categories = GetObjectProperty(s.chart, u"Categories", categoriesHolder);
    MacroValue sources, values;
    static_cast<void>(GetPropertyByName(categories, u"GetSourceName", sources, {MacroCallArg::Text(u"Names")}));
    ReadColumnValues(s.sheet, 1, 2, rows, values);
    RestoreLinkedValues(s.sheet, rows, 1, values, sources);
    // values has been through RestoreLinkedValues by now, so the shown text is read from the sheet
    // again, before the write below replaces it.
    MacroValue kept;
    ReadColumnValues(s.sheet, 1, 2, rows, kept);
    NormalizeValues(kept, state.shownCategories);
    WriteColumnBlock(s.sheet, 2, 1, rows, 1, 2, values);
  }
  // Data starts in row 2, so a sheet with 0 or 1 used rows still gives a block of one row.
  rows = std::max(rows, 2);
  SheetGroupCopy& copy = state.shownGroups[s.number - 1];
  copy = SheetGroupCopy{};
  copy.filled = true;
  const std::int32_t type = GroupType(s.group);
  const std::int32_t count = GetSeriesCount(s.group);
  // One more than the count, so that a series number indexes directly: 3 series need elements 0 to
  // 3.
  copy.names.resize(static_cast<std::size_t>(count) + 1);
  for (const LayoutColumn& c : LayoutColumns(type, 1, count)) {
    MacroObjectRef seriesHolder;
    IUvraObject* series = GetGroupSeries(s.group, c.series, seriesHolder);
    if (!series) continue;
    if (c.name) {
      MacroObjectRef cellHolder;
      if (IUvraObject* cell = GetSheetCell(s.sheet, 1, c.column, cellHolder)) {
        static_cast<void>(GetPropertyByName(cell, u"Value", copy.names[static_cast<std::size_t>(c.series)]));
        if (GetCellPattern(cell) == kLinkPattern) {
          MacroValue source;
          static_cast<void>(GetPropertyByName(series, u"GetSourceName", source, {MacroCallArg::Text(u"Name")}));
          static_cast<void>(PutPropertyByName(cell, u"Value", {AnyValueArg(source)}));
        }
      }
    }
    SheetColumnCopy column;
    column.column = c.column;
    column.series = c.series;
    column.code = c.code;
    ReadColumnValues(s.sheet, c.column, 2, rows, column.values);
    MacroValue sources;
    static_cast<void>(GetPropertyByName(series, u"GetSourceName", sources,
                                        {MacroCallArg::Text(u"Values"), MacroCallArg::Long(c.code)}));
    // A second set of values takes the sources, leaving column.values as the cells showed them for
    // the way back.
    MacroValue switched;
    NormalizeValues(column.values, switched);
    RestoreLinkedValues(s.sheet, rows, c.column, switched, sources);
    WriteColumnBlock(s.sheet, 2, c.column, rows, c.column, 2, switched);
    copy.columns.push_back(std::move(column));
  }
  result.SetBool(true);
}

// (worksheet, group): what the last switch of the group kept is put back.
void DisplayAsCharacterFunction(MacroArgList& args, MacroValue&) {
  Switch s;
  if (!OpenSwitch(args, s)) return;
  const ChartSheetState& state = SheetState();
  if (ChartHasCategories(s) && state.shownCategories.Type() != platform::kMacroEmpty) {
    // Values begin in row 2, so the last row is the count plus 1: 5 values fill rows 2 to 6.
    WriteColumnBlock(s.sheet, 2, 1, ValueCount(state.shownCategories) + 1, 1, 2, state.shownCategories);
  }
  const SheetGroupCopy& copy = state.shownGroups[s.number - 1];
  for (const SheetColumnCopy& column : copy.columns) {
    if (column.values.Type() != platform::kMacroEmpty) {
      WriteColumnBlock(s.sheet, 2, column.column, ValueCount(column.values) + 1, column.column, 2, column.values);
    }
  }
  const std::int32_t type = GroupType(s.group);
  // The size less the unused element 0 is the series count at the time of the switch: 4 names mean
  // series 1 to 3.
  for (const LayoutColumn& c : LayoutColumns(type, 1, static_cast<std::int32_t>(copy.names.size()) - 1)) {
    if (!c.name) continue;
    MacroObjectRef cellHolder;
    if (IUvraObject* cell = GetSheetCell(s.sheet, 1, c.column, cellHolder)) {
      static_cast<void>(PutPropertyByName(cell, u"Value", {AnyValueArg(copy.names[static_cast<std::size_t>(c.series)])}));
    }
  }
}

}  // namespace

void BindLinkSourceFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_DISPLAYASSOURCENAME", &DisplayAsSourceNameFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_DISPLAYASCHARACTER", &DisplayAsCharacterFunction));
}

}  // namespace mavo::mavolib
