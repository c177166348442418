/*
 * Keeps the series counter controls and the data worksheet in step with a chart group's series.
 * One function sets up a counter's caption, limits and starting value, another shows, labels or
 * hides sheet columns when the count changes, and a third stores the update-mode object. The
 * limits and the columns both follow from the chart type through the layout functions, and the
 * saved counts come from the shared sheet state.
 */
#include "macro-library/charts/datasheet/series_counters.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/chart_sheet_state.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kCountByChart = 1;
constexpr std::int32_t kFigureOfWideSeries = 2;

void HideColumns(IUvraObject* sheet, std::int32_t from, std::int32_t to, bool hidden) {
  MacroObjectRef blockHolder, columnsHolder;
  IUvraObject* block = GetSheetBlock(sheet, 1, from, 1, to, blockHolder);
  IUvraObject* columns = block ? GetObjectProperty(block, u"Columns", columnsHolder) : nullptr;
  if (columns) static_cast<void>(PutPropertyByName(columns, u"Hidden", {MacroCallArg::Bool(hidden)}));
}

void SetUpdateModeFunction(MacroArgList& args, MacroValue&) {
  if (IsEmptyArgument(*args.GetArg(0))) return SetUpdateModeHolder(nullptr);
  MacroObjectRef holder;
  // The state takes a reference of its own, so the local holder may let go on return. An argument
  // that gives no object clears the holder just as an empty one does.
  SetUpdateModeHolder(ArgumentObject(*args.GetArg(0), holder));
}

// (caption control, counter control, group, mode)
void CreateSeriesCounterFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef captionHolder, counterHolder, chartHolder, groupHolder;
  IUvraObject* caption = ArgumentObject(*args.GetArg(0), captionHolder);
  IUvraObject* counter = ArgumentObject(*args.GetArg(1), counterHolder);
  const bool main = args.GetArg(2)->ToLong() == 1;
  const std::int32_t mode = args.GetArg(3)->ToLong();
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  IUvraObject* group = chart ? GetObjectProperty(chart, main ? u"MainGroup" : u"SubGroup", groupHolder) : nullptr;
  const std::int32_t saved = SheetState().savedCounts[main ? 0 : 1];
  const std::int32_t type = GroupType(group);
  if (caption) {
    const std::u16string name = ChartTypeName(type);
    static_cast<void>(PutPropertyByName(caption, u"Caption", {MacroCallArg::Text(name.c_str())}));
  }
  const std::int32_t kind = LayoutKindOfType(type);
  if (counter) {
    if (kind == 3 || kind == 4) static_cast<void>(PutPropertyByName(counter, u"Figure", {MacroCallArg::Long(kFigureOfWideSeries)}));
    // The limits are set before Value, so that the value arrives when the new range is in place.
    static_cast<void>(PutPropertyByName(counter, u"Max", {MacroCallArg::Long(MostSeriesOfType(type, saved))}));
    static_cast<void>(PutPropertyByName(counter, u"Min", {MacroCallArg::Long(1)}));
  }
  // Mode 1 shows the group's live count, 0 without a group, and returns 0; any other mode shows
  // the saved count and returns it.
  if (mode == kCountByChart) {
    if (counter) static_cast<void>(PutPropertyByName(counter, u"Value", {MacroCallArg::Long(group ? GetSeriesCount(group) : 0)}));
    return result.SetLong(0);
  }
  if (counter) static_cast<void>(PutPropertyByName(counter, u"Value", {MacroCallArg::Long(saved)}));
  result.SetLong(saved);
}

void ChangeSeriesCountFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef sheetHolder;
  IUvraObject* sheet = ArgumentObject(*args.GetArg(0), sheetHolder);
  if (!sheet) return;
  ChangeSeriesCount(sheet, args.GetArg(1)->ToLong(), args.GetArg(2)->ToLong(), args.GetArg(3)->ToLong());
}

}  // namespace

// saved matters only for a type outside layout kinds 1 to 4, where it becomes the limit itself.
// Type 9 in kind 2 gets 127, the kind's other types 254.
std::int32_t MostSeriesOfType(std::int32_t type, std::int32_t saved) {
  switch (LayoutKindOfType(type)) {
    case 1: return 255;
    case 2: return type == 9 ? 127 : 254;
    case 3: return 85;
    case 4: return 63;
    default: return saved;
  }
}

void ChangeSeriesCount(IUvraObject* sheet, std::int32_t type, std::int32_t oldCount, std::int32_t newCount) {
  if (oldCount == 0) {
    static_cast<void>(PutPropertyByName(sheet, u"Visible", {MacroCallArg::Bool(true)}));
  } else if (newCount == 0) {
    static_cast<void>(PutPropertyByName(sheet, u"Visible", {MacroCallArg::Bool(false)}));
  }
  // From 2 to 4 series, labels are written for series 3 and 4, and the columns after series 2 up
  // to the last of series 4 are unhidden.
  if (newCount > oldCount) {
    WriteColumnLabels(sheet, type, oldCount + 1, newCount, 1);
    HideColumns(sheet, LastColumnOfSeries(type, oldCount) + 1, LastColumnOfSeries(type, newCount), false);
    return;
  }
  // From 4 to 2 series the same columns are hidden; their cells aren't cleared here, only put out
  // of sight.
  HideColumns(sheet, LastColumnOfSeries(type, newCount) + 1, LastColumnOfSeries(type, oldCount), true);
}

void BindSeriesCounterFunctions() {
  static_cast<void>(BindLibraryFunction(u"DS_SETUPDATEMODE", &SetUpdateModeFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_CREATESERIESCOUNTER", &CreateSeriesCounterFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_CHANGESERIESCOUNT", &ChangeSeriesCountFunction));
}

}  // namespace mavo::mavolib
