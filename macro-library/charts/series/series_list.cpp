#include "macro-library/charts/series/series_list.h"

#include <utility>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/series/series_values.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroArray;
using automation::MacroValue;

namespace {

// The table as it came, into result (a copy of its elements).
void GiveBack(const MacroValueRecord& table, MacroValue& result) {
  result.Reset();
  if (!CopyArrayArgument(table, result)) platform::MacroCopyValue(result, Dereferenced(table));
}

// Cell (row, column) of a table being changed, made when it is missing.
MacroValueRecord* TableSlot(MacroValueRecord& table, std::int32_t row, std::int32_t column) {
  MacroValueRecord* line = platform::MacroArraySlotByIndex(table, row);
  if (platform::MacroTypeOf(line->tag) != platform::kMacroArray) {
    platform::MacroResetValue(*line);
    platform::MacroMakeArray(*line);
  }
  return platform::MacroArraySlotByIndex(*line, column);
}

// Columns a and b of rows 1 and 2 exchanged, in a copy of the table.
void SwapColumns(const MacroValueRecord& table, std::int32_t a, std::int32_t b, MacroValue& result) {
  GiveBack(table, result);
  if (result.Type() != platform::kMacroArray) return;
  for (const std::int32_t row : {1, 2}) {
    MacroValue first, second;
    CellAt(result, row, a, first);
    CellAt(result, row, b, second);
    MacroValueRecord* at = TableSlot(result, row, a);
    platform::MacroResetValue(*at);
    platform::MacroCopyValue(*at, second);
    at = TableSlot(result, row, b);
    platform::MacroResetValue(*at);
    platform::MacroCopyValue(*at, first);
  }
}

IUvraObject* ListCell(IUvraObject* list, std::int32_t i, MacroObjectRef& holder) {
  return MemberObject(list, u"Cells", holder, {MacroCallArg::Long(i)});
}

void SwapListEntries(IUvraObject* list, std::int32_t a, std::int32_t b) {
  MacroObjectRef aHolder, bHolder;
  IUvraObject* first = ListCell(list, a, aHolder);
  IUvraObject* second = ListCell(list, b, bHolder);
  if (!first || !second) return;
  const std::u16string captionA = GetTextProperty(first, u"Caption");
  const std::u16string captionB = GetTextProperty(second, u"Caption");
  static_cast<void>(PutPropertyByName(second, u"Caption", {MacroCallArg::Text(captionA.c_str())}));
  static_cast<void>(PutPropertyByName(first, u"Caption", {MacroCallArg::Text(captionB.c_str())}));
  const bool selectedA = GetBoolProperty(first, u"Selected");
  const bool selectedB = GetBoolProperty(second, u"Selected");
  static_cast<void>(PutPropertyByName(second, u"Selected", {MacroCallArg::Bool(selectedA)}));
  static_cast<void>(PutPropertyByName(first, u"Selected", {MacroCallArg::Bool(selectedB)}));
}

// (chart, list, table): the focused entry and its series one place up or down.
template <bool Up>
void MoveEntryFunction(MacroArgList& args, MacroValue& result) {
  const MacroValueRecord& table = *args.GetArg(2);
  GiveBack(table, result);
  MacroObjectRef chartHolder, listHolder;
  IUvraObject* chart = ArgumentObject(*args.GetArg(0), chartHolder);
  IUvraObject* list = ArgumentObject(*args.GetArg(1), listHolder);
  if (!list) return;
  MacroValue focus, count;
  static_cast<void>(CallMethodByName(list, u"GetFocusIndex", &focus));
  static_cast<void>(CallMethodByName(list, u"GetCount", &count));
  const std::int32_t a = focus.ToLong();
  const std::int32_t n = count.ToLong();
  if (n <= 0 || (Up ? a <= 1 : a >= n)) return;
  const std::int32_t b = Up ? a - 1 : a + 1;
  SwapListEntries(list, a, b);
  static_cast<void>(CallMethodByName(list, u"SetFocusIndex", nullptr, {MacroCallArg::Long(b)}));
  static_cast<void>(CallMethodByName(list, u"Refresh", nullptr));
  MacroObjectRef seriesHolder;
  if (IUvraObject* series = MemberObject(chart, u"SeriesCollection", seriesHolder, {MacroCallArg::Long(a)})) {
    static_cast<void>(PutPropertyByName(series, u"plotorder", {MacroCallArg::Long(b)}));
  }
  SwapColumns(table, a, b, result);
  static_cast<void>(CallMethodByName(list, u"DisprangeToFocus", nullptr));
}

// (table, count, index): only the table's columns.
template <bool Up>
void MoveSeriesFunction(MacroArgList& args, MacroValue& result) {
  const MacroValueRecord& table = *args.GetArg(0);
  const std::int32_t count = args.GetArg(1)->ToLong();
  const std::int32_t index = args.GetArg(2)->ToLong();
  if (count <= 0 || (Up ? index < 2 : index >= count)) return GiveBack(table, result);
  SwapColumns(table, index, Up ? index - 1 : index + 1, result);
}

// (chart, order)
void PlotOrderChangeFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef chartHolder, collectionHolder;
  IUvraObject* chart = ArgumentObject(*args.GetArg(0), chartHolder);
  IUvraObject* collection = MemberObject(chart, u"SeriesCollection", collectionHolder);
  if (!collection) return;
  const std::int32_t n = GetLongProperty(collection, u"Count");
  std::vector<std::int32_t> order;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue v;
    CellAt(*args.GetArg(1), i, v);
    order.push_back(v.ToLong());
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue item;
    CallDefaultMember(collection, item, {MacroCallArg::Long(i)});
    MacroObjectRef seriesHolder;
    if (IUvraObject* series = TakeObject(item, seriesHolder)) {
      static_cast<void>(PutPropertyByName(series, u"plotorder", {MacroCallArg::Long(order[static_cast<std::size_t>(i - 1)])}));
    }
  }
}

// (list, texts, flags, collection, focus): one entry per item of the
// collection; a missing text or flag reads as empty.
void ListAddDataFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef listHolder, collectionHolder;
  IUvraObject* list = ArgumentObject(*args.GetArg(0), listHolder);
  IUvraObject* collection = ArgumentObject(*args.GetArg(3), collectionHolder);
  if (!list || !collection) return;
  const std::int32_t n = GetLongProperty(collection, u"Count");
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue text, flag;
    CellAt(*args.GetArg(1), i, text);
    CellAt(*args.GetArg(2), i, flag);
    const std::u16string caption = ValueText(text);
    static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(caption.c_str())}));
    const bool selected = flag.ToBool();
    MacroObjectRef cellHolder;
    if (IUvraObject* cell = ListCell(list, i, cellHolder)) {
      static_cast<void>(PutPropertyByName(cell, u"Selected", {MacroCallArg::Bool(selected)}));
    }
    MacroValue item;
    CallDefaultMember(collection, item, {MacroCallArg::Long(i)});
    MacroObjectRef itemHolder;
    if (IUvraObject* series = TakeObject(item, itemHolder)) {
      static_cast<void>(PutPropertyByName(series, u"Visible", {MacroCallArg::Bool(selected)}));
    }
  }
  static_cast<void>(CallMethodByName(list, u"SetFocusIndex", nullptr, {MacroCallArg::Long(args.GetArg(4)->ToLong())}));
  static_cast<void>(CallMethodByName(list, u"Refresh", nullptr));
}

}  // namespace

void BindSeriesListFunctions() {
  static_cast<void>(BindLibraryFunction(u"GLB_PLOTORDER_CHANGE", &PlotOrderChangeFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_LISTBOX_ADDDATA", &ListAddDataFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_UPBTN", &MoveEntryFunction<true>));
  static_cast<void>(BindLibraryFunction(u"GLB_DNBTN", &MoveEntryFunction<false>));
  static_cast<void>(BindLibraryFunction(u"GLB_UPBTN_SERIES", &MoveSeriesFunction<true>));
  static_cast<void>(BindLibraryFunction(u"GLB_DNBTN_SERIES", &MoveSeriesFunction<false>));
}

}  // namespace mavo::mavolib
