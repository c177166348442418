/*
 * Writes the data sheet into the active chart. GPH_SETDATATOCHART first has CheckSheetCells look
 * through the sheets, then puts the category names, then the main group and, where there is one,
 * the sub group. For each group WriteGroupToChart brings the number of series into line before
 * WriteGroupColumns puts names and values. In link mode, cells marked with kLinkPattern are
 * replaced by the source names the chart itself reports, so these must be read from the chart
 * before the matching property is put. The result stays -1 until the last step has been reached.
 */
#include "macro-library/charts/datasheet/sheet_write_back.h"

#include <algorithm>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/files/document_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kUnusableCellsMessage = 50732416;
constexpr std::int32_t kButtonSetOne = 1;
constexpr std::int32_t kYesButton = 5;
constexpr std::int32_t kMostSearches = 32000;
constexpr std::int32_t kSearchUnusable = 4;
// The link mode in which marked cells give their source; with another mode the cells' shown
// contents are put.
constexpr std::int32_t kHonourLinks = 1;
constexpr std::int32_t kNotWritten = -1;
// The value code of the X column that the series of a shared-X layout have in common.
constexpr std::int32_t kSharedXCode = 1;

std::int32_t ArrayCountOf(const MacroValueRecord& value) {
  // The value may be a reference to an array, so it is followed before the elements are counted.
  const MacroValueRecord& v = Dereferenced(value);
  return GetArrayElementCount(v, platform::MacroTypeOf(v.tag));
}

// The stock values are put opening, low, high, closing.
int PutRank(std::int32_t code) {
  switch (code) {
    case 2095: return 1;
    case 2094: return 2;
    default: return 0;
  }
}

void PutSeriesValues(IUvraObject* series, std::int32_t code, const MacroValue& values) {
  // Goes through NormalizeValues so that the series gets an array without objects in it, even for
  // a single cell.
  MacroValue normal;
  NormalizeValues(values, normal);
  static_cast<void>(PutPropertyByName(series, u"Values", {MacroCallArg::Long(code), MacroCallArg::Array(&normal)}));
}

// One group's columns back into its series, per series name first.
void WriteGroupColumns(IUvraObject* sheet, IUvraObject* group, std::int32_t type, std::int32_t wanted,
                       std::int32_t rows, std::int32_t linkMode) {
  std::vector<LayoutColumn> columns = LayoutColumns(type, 1, wanted);
  // Orders by series, then the shared column first, then by PutRank. A type 15 series has codes
  // 1092, 2094, 2095, 1093 from left to right; 1092 and 1093 both rank 0 and keep their column
  // order, so they are put as 1092, 1093, 2095, 2094. The stable sort is needed for such ties.
  std::stable_sort(columns.begin(), columns.end(), [](const LayoutColumn& a, const LayoutColumn& b) {
    if (a.series != b.series) return a.series < b.series;
    if (a.shared != b.shared) return a.shared;
    return PutRank(a.code) < PutRank(b.code);
  });
  for (std::int32_t n = 1; n <= wanted; ++n) {
    MacroObjectRef seriesHolder;
    IUvraObject* series = GetObjectProperty(group, u"SeriesCollection", seriesHolder, {MacroCallArg::Long(n)});
    if (!series) continue;
    for (const LayoutColumn& c : columns) {
      if (c.series != n || !c.name) continue;
      MacroObjectRef cellHolder;
      IUvraObject* cell = GetSheetCell(sheet, 1, c.column, cellHolder);
      MacroValue name;
      if (cell) static_cast<void>(GetPropertyByName(cell, u"Text", name));
      // A linked name cell shows the text of its source. Putting that text would replace the link
      // by a fixed name, so the series is asked for the source name and gets it back.
      if (linkMode == kHonourLinks && cell && GetCellPattern(cell) == kLinkPattern) {
        name.Reset();
        static_cast<void>(GetPropertyByName(series, u"GetSourceName", name, {MacroCallArg::Text(u"Name")}));
      }
      const std::u16string text = Utf16TextOf(name);
      static_cast<void>(PutPropertyByName(series, u"Name", {MacroCallArg::Text(text.c_str())}));
    }
    for (const LayoutColumn& c : columns) {
      if (c.series != n) continue;
      MacroObjectRef blockHolder;
      IUvraObject* block = GetSheetBlock(sheet, 2, c.column, rows, c.column, blockHolder);
      MacroValue values;
      if (block) static_cast<void>(GetPropertyByName(block, u"Value", values));
      // The sources are asked for by value code and before PutSeriesValues below, since that put
      // replaces what the series refers to.
      if (linkMode == kHonourLinks) {
        MacroValue sources;
        static_cast<void>(GetPropertyByName(series, u"GetSourceName", sources,
                                            {MacroCallArg::Text(u"Values"), MacroCallArg::Long(c.code)}));
        RestoreLinkedValues(sheet, rows, c.column, values, sources);
      }
      // The shared X values are put even when the column is empty.
      if (IsEmptyArgument(values) && !(c.shared && c.code == kSharedXCode)) continue;
      PutSeriesValues(series, c.code, values);
    }
  }
}

// Takes surplus series away from the end, by deleting or by hiding them, adds missing ones, and
// then fills series 1 to wanted from the sheet.
void WriteGroupToChart(IUvraObject* sheet, IUvraObject* group, std::int32_t wanted, std::int32_t rows,
                       std::int32_t linkMode, bool deleteSurplus) {
  MacroObjectRef collectionHolder;
  IUvraObject* collection = GetObjectProperty(group, u"SeriesCollection", collectionHolder);
  if (!collection) return;
  const std::int32_t type = GroupType(group);
  std::int32_t count = GetLongProperty(collection, u"Count");
  // Counting down keeps the lower numbers valid after a deletion. With 5 series and 3 wanted, it
  // handles 5 and then 4.
  for (; count > wanted; --count) {
    MacroObjectRef seriesHolder;
    IUvraObject* series = GetObjectProperty(collection, u"Item", seriesHolder, {MacroCallArg::Long(count)});
    if (!series) continue;
    if (deleteSurplus) {
      static_cast<void>(CallMethodByName(series, u"Delete", nullptr));
    } else {
      static_cast<void>(PutPropertyByName(series, u"Visible", {MacroCallArg::Bool(false)}));
    }
  }
  // Hidden series still count: a higher count later finds them there.
  for (count = GetLongProperty(collection, u"Count"); count < wanted; ++count) {
    static_cast<void>(CallMethodByName(collection, u"Add", nullptr));
  }
  WriteGroupColumns(sheet, group, type, wanted, rows, linkMode);
}

// (book, main count, sub count, link mode, delete flag) -> 1 or -1
void SetDataToChartFunction(MacroArgList& args, MacroValue& result) {
  // Set before the first check, so each early return reports that the sheet was not written
  // through to the end.
  result.SetLong(kNotWritten);
  MacroObjectRef bookHolder, chartHolder, mainHolder, subHolder, sheet1Holder, sheet2Holder;
  IUvraObject* book = ArgumentObject(*args.GetArg(0), bookHolder);
  const std::int32_t mainCount = args.GetArg(1)->ToLong();
  const std::int32_t subCount = args.GetArg(2)->ToLong();
  const std::int32_t linkMode = args.GetArg(3)->ToLong();
  const bool deleteSurplus = args.GetArg(4)->ToBool();
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!book || !chart) return;
  IUvraObject* sheet1 = GetObjectProperty(book, u"WorkSheets", sheet1Holder, {MacroCallArg::Long(1)});
  IUvraObject* main = GetObjectProperty(chart, u"MainGroup", mainHolder);
  IUvraObject* sub = GetObjectProperty(chart, u"SubGroup", subHolder);
  IUvraObject* sheet2 = sub ? GetObjectProperty(book, u"WorkSheets", sheet2Holder, {MacroCallArg::Long(2)}) : nullptr;
  if (!sheet1 || !main) return;
  const std::int32_t rows = LastUsedRow(book);
  if (rows == 0) return;
  // Both sheets are checked before the first put, so a refusal on either one leaves the chart
  // unchanged. Sheet 2 is fetched, and so checked, when the chart has a sub group.
  if (!CheckSheetCells(sheet1, rows) || (sheet2 && !CheckSheetCells(sheet2, rows))) return;
  if (!HasNoCategories(GroupType(main))) {
    MacroObjectRef categoriesHolder, blockHolder;
    IUvraObject* categories = GetObjectProperty(chart, u"Categories", categoriesHolder);
    MacroValue sources;
    if (categories) {
      // Read before Names is put below, because that put replaces the sources the chart could
      // still report here.
      static_cast<void>(GetPropertyByName(categories, u"GetSourceName", sources, {MacroCallArg::Text(u"Names")}));
    }
    IUvraObject* block = GetSheetBlock(sheet1, 2, 1, rows, 1, blockHolder);
    if (!block) return;
    MacroValue names;
    // The names are taken as shown text, while the series values are read through the Value
    // property.
    ReadRangeCells(block, u"Text", names);
    if (linkMode == kHonourLinks) RestoreLinkedValues(sheet1, rows, 1, names, sources);
    if (categories) static_cast<void>(PutPropertyByName(categories, u"Names", {MacroCallArg::Array(&names)}));
  }
  WriteGroupToChart(sheet1, main, mainCount, rows, linkMode, deleteSurplus);
  if (sub && sheet2) WriteGroupToChart(sheet2, sub, subCount, rows, linkMode, deleteSurplus);
  result.SetLong(1);
}

}  // namespace

// Collects the cells the search reports, asks the user once for all of them, and empties them on a
// yes. With nothing found it returns 1 without asking.
std::int32_t CheckSheetCells(IUvraObject* sheet, std::int32_t rows) {
  MacroObjectRef bookHolder;
  IUvraObject* book = GetObjectProperty(sheet, u"Parent", bookHolder);
  const std::int32_t columns = book ? LastUsedColumn(book) : 0;
  // Each search goes on from the cell the last one found.
  std::vector<MacroValue> found;
  for (std::int32_t i = 0; i < kMostSearches; ++i) {
    MacroObjectRef blockHolder;
    // The block begins at row 1, so the series names are searched along with the values. Without a
    // parent book the column count is 0 and the search covers column 1.
    IUvraObject* block = GetSheetBlock(sheet, 1, 1, rows, std::max(columns, 1), blockHolder);
    if (!block) break;
    MacroValue next;
    // Null in the first round, when the search gets an empty start cell and a true last argument.
    // Later rounds pass the newest found cell, which the vector keeps alive during the call.
    IUvraObject* previous = found.empty() ? nullptr : found.back().payload.object;
    static_cast<void>(CallMethodByName(block, u"SearchType", &next,
                                       {MacroCallArg::Long(kSearchUnusable), MacroCallArg::Long(1), MacroCallArg::Long(2),
                                        previous ? MacroCallArg::Object(previous) : MacroCallArg::Empty(),
                                        MacroCallArg::Bool(i == 0)}));
    // An answer that is no object ends the search; kMostSearches bounds it should the search keep
    // on answering cells.
    if (next.Type() != platform::kMacroObject || !next.payload.object) break;
    found.push_back(std::move(next));
  }
  if (found.empty()) return 1;
  if (ShowErrorMessage(kUnusableCellsMessage, nullptr, kButtonSetOne, false) != kYesButton) return 0;
  // Emptying waits until the search is over, because each search starts from a cell found before.
  for (const MacroValue& cellValue : found) {
    MacroObjectRef cellHolder;
    IUvraObject* cell = TakeObject(cellValue, cellHolder);
    if (!cell) continue;
    static_cast<void>(CallMethodByName(cell, u"Clear", nullptr,
                                       {MacroCallArg::Long(1), MacroCallArg::Long(1), MacroCallArg::Long(0),
                                        MacroCallArg::Long(0)}));
    static_cast<void>(PutPropertyByName(cell, u"Value", {MacroCallArg::Empty()}));
  }
  return 1;
}

void RestoreLinkedValues(IUvraObject* sheet, std::int32_t rows, std::int32_t column, MacroValue& values,
                         const MacroValueRecord& sources) {
  // A column of one data row may come as a single value and not an array. It becomes element 1, so
  // the loop below can write by index. This happens even when there are no sources, so values is
  // an array on return.
  if (!IsArrayArgument(values)) {
    MacroValue one;
    one.CopyViewDeref(values);
    values.Reset();
    values.MakeArray();
    PutElement(values, 1, one);
  }
  const std::int32_t count = ArrayCountOf(sources);
  if (count == 0) return;
  // Each marked point takes its own point's source (the chart answers one
  // per point, "" where a point has none).
  for (std::int32_t row = 2; row <= rows && row - 1 <= count; ++row) {
    if (GetCellPatternAt(sheet, row, column) != kLinkPattern) continue;
    MacroValue source;
    // A marked cell without a source of its own keeps the value read from the sheet.
    if (!GetArrayElement(Dereferenced(sources), source, {MacroCallArg::Long(row - 1)}) || Utf16TextOf(source).empty()) {
      continue;
    }
    PutElement(values, row - 1, source);
  }
}

void NormalizeValues(const MacroValueRecord& value, MacroValue& out) {
  // The output is reset before the input is read, so the two must not be the same value.
  out.Reset();
  if (!CopyArrayArgument(value, out)) {
    MacroValue one;
    one.CopyViewDeref(value);
    out.MakeArray();
    PutElement(out, 1, one);
  }
  const std::int32_t count = ArrayCountOf(out);
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue element;
    // Elements are replaced in place and not removed, so later points keep their positions: an
    // object at index 3 leaves an empty element 3.
    if (GetArrayElement(out, element, {MacroCallArg::Long(i)}) && IsObjectValue(element)) {
      MacroValue empty;
      PutElement(out, i, empty);
    }
  }
}

void BindSheetWriteBackFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_SETDATATOCHART", &SetDataToChartFunction));
}

}  // namespace mavo::mavolib
