/*
 * Fills the data-edit dialog's two worksheets, the first for the chart's main group and the second
 * for its sub group. The bound function gathers chart, groups, counts and types into one Groups
 * record, adds and names the sheets, sets up the control, and then either reads the live chart or
 * replays the saved snapshot. Both ways write the headings and hide the spare columns before any
 * data goes in. The chart path also obtains the update-mode holder and calls the chart's undo
 * start before it touches the cells.
 */
#include "macro-library/charts/datasheet/sheet_creation.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/chart_sheet_state.h"
#include "macro-library/charts/datasheet/sheet_addressing.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/charts/datasheet/sheet_snapshot.h"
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

// Compared with element (3, 5) of the dialog data; any other value there asks for a rebuild, which
// goes ahead only when a snapshot has been saved.
constexpr std::int32_t kFreshSheet = 1;
constexpr std::int32_t kHelpTopic = 2110000479;
constexpr std::int32_t kHelpTopicOneGroup = 2110000480;
constexpr std::int32_t kHelpAreas[] = {1, 13, 8, 9};

// The holders own the references behind the raw pointers, so the pointers are good only while this
// record lives. Index 0 is the main group and 1 the sub group in sheets, counts and types alike; a
// missing group has count 0 and type 0, though its sheet is still set.
struct Groups {
  MacroObjectRef chartHolder, mainHolder, subHolder, sheet1Holder, sheet2Holder;
  IUvraObject* chart = nullptr;
  IUvraObject* main = nullptr;
  IUvraObject* sub = nullptr;
  IUvraObject* sheets[2] = {nullptr, nullptr};
  std::int32_t counts[2] = {0, 0};
  std::int32_t types[2] = {0, 0};
  [[nodiscard]] IUvraObject* Group(int g) const { return g == 0 ? main : sub; }
};

// A null object is passed over, so callers can hand in a lookup's result unchecked.
void Put(IUvraObject* object, const char16_t* name, const MacroCallArg& value) {
  if (object) static_cast<void>(PutPropertyByName(object, name, {value}));
}

void NameWorksheets(const Groups& g) {
  std::u16string names[2];
  for (int i = 0; i < 2; ++i) {
    names[i] = g.Group(i) ? ChartTypeName(g.types[i]) : GetTextProperty(g.sheets[i], u"Name");
  }
  // Two groups of the same type would give both sheets one name; a type named A then yields A1 and
  // A2.
  if (automation::CompareTextViews(names[0], names[1], 0) == 0) {
    names[0] += u"1";
    names[1] += u"2";
  }
  for (int i = 0; i < 2; ++i) Put(g.sheets[i], u"Name", MacroCallArg::Text(names[i].c_str()));
}

void HelpHitTest(IUvraObject* book, std::int32_t area, std::int32_t topic) {
  static_cast<void>(CallMethodByName(book, u"xovOnHelpHitTest", nullptr, {MacroCallArg::Long(area), MacroCallArg::Long(topic)}));
}

void SetUpSheetControl(IUvraObject* book, bool oneGroup) {
  Put(book, u"CellMoveDirection", MacroCallArg::Long(2));
  for (const std::int32_t area : kHelpAreas) HelpHitTest(book, area, kHelpTopic);
  Put(book, u"EditDirectlyInCell", MacroCallArg::Bool(true));
  MacroObjectRef windowHolder;
  IUvraObject* window = GetObjectProperty(book, u"xovWindow", windowHolder);
  if (!window) return;
  static_cast<void>(CallMethodByName(window, u"xovSetUIMode", nullptr, {MacroCallArg::Long(1)}));
  Put(window, u"xovDisplaySlot", MacroCallArg::Bool(false));
  Put(window, u"SheetTabsPosition", MacroCallArg::Long(1));
  Put(window, u"xovProhibitEntireSheetSelection", MacroCallArg::Bool(true));
  // With no sub group there is only one sheet to show, so the tabs are hidden. The loop above has
  // already given area 1 the general help topic, so this call has to come after it.
  if (oneGroup) {
    HelpHitTest(book, 1, kHelpTopicOneGroup);
    Put(window, u"DisplaySheetTabs", MacroCallArg::Bool(false));
  }
  for (const char16_t* name : {u"EnableRowHeightChange", u"EnableMouseDragAndDrop", u"EnableMouseFill"}) {
    Put(window, name, MacroCallArg::Bool(false));
  }
  for (std::int32_t view = 1; view <= 2; ++view) {
    MacroObjectRef viewHolder, headingsHolder;
    IUvraObject* v = GetObjectProperty(window, u"SheetViews", viewHolder, {MacroCallArg::Long(view)});
    if (!v) continue;
    Put(v, u"DisplayPageBreaks", MacroCallArg::Bool(false));
    // Points start in row 2, under the series names, and the row headings are given the same start
    // row.
    if (IUvraObject* h = GetObjectProperty(v, u"Headings", headingsHolder, {MacroCallArg::Text(u"Rows")})) {
      Put(h, u"StartRow", MacroCallArg::Long(2));
    }
  }
}

void HideUnusedColumns(const Groups& g, const std::int32_t (&counts)[2]) {
  for (int i = 0; i < 2; ++i) {
    if (!g.Group(i)) continue;
    const std::int32_t last = LastColumnOfSeries(g.types[i], counts[i]);
    if (last >= kMostSheetColumns) continue;
    MacroObjectRef blockHolder, columnHolder;
    // Three series of the one-column layout end at column 4, so columns 5 to 256 are hidden. The
    // block covers row 1 alone; EntireColumn extends it to the full columns.
    IUvraObject* block = GetSheetBlock(g.sheets[i], 1, last + 1, 1, kMostSheetColumns, blockHolder);
    IUvraObject* column = block ? GetObjectProperty(block, u"EntireColumn", columnHolder) : nullptr;
    Put(column, u"Hidden", MacroCallArg::Bool(true));
  }
}

void HideCategoryColumn(const Groups& g) {
  for (IUvraObject* sheet : g.sheets) {
    MacroObjectRef blockHolder, columnsHolder;
    IUvraObject* block = GetSheetBlock(sheet, 1, 1, 1, 1, blockHolder);
    Put(block ? GetObjectProperty(block, u"Columns", columnsHolder) : nullptr, u"Hidden", MacroCallArg::Bool(true));
  }
}

void WriteLabels(const Groups& g, const std::int32_t (&counts)[2]) {
  for (int i = 0; i < 2; ++i) {
    // Flag 0 asks for no default names, but the stock layout writes its defaults regardless.
    // Labels must therefore be written before the real names, or they would replace them.
    if (g.Group(i)) WriteColumnLabels(g.sheets[i], g.types[i], 1, counts[i], 0);
  }
}

void FillSheetFromChart(const Groups& g) {
  MacroValue holder;
  static_cast<void>(CallMethodByName(g.chart, u"xovSetScreenUpdatingMode", &holder));
  MacroObjectRef held;
  SetUpdateModeHolder(TakeObject(holder, held));
  static_cast<void>(CallMethodByName(g.chart, u"xovUndoStart", nullptr));
  WriteLabels(g, g.counts);
  HideUnusedColumns(g, g.counts);
  for (int i = 0; i < 2; ++i) {
    if (g.Group(i)) FillGroupColumns(g.sheets[i], g.Group(i));
  }
  // The main group's type decides for both sheets; without categories the names are not read at
  // all.
  if (HasNoCategories(g.types[0])) return HideCategoryColumn(g);
  MacroObjectRef categoriesHolder;
  IUvraObject* categories = GetObjectProperty(g.chart, u"Categories", categoriesHolder);
  if (!categories) return;
  MacroValue names, sources;
  static_cast<void>(GetPropertyByName(categories, u"Names", names));
  static_cast<void>(GetPropertyByName(categories, u"GetSourceName", sources, {MacroCallArg::Text(u"Names")}));
  for (IUvraObject* sheet : g.sheets) {
    // The bottom row is the count plus 1: five names fill rows 2 to 6. Both sheets get the same
    // names and link marks.
    WriteColumnBlock(sheet, 2, 1, ValueCount(names) + 1, 1, 2, names);
    MarkLinkedCells(sheet, 2, 1, sources);
  }
}

// The series counts come from the snapshot and not from the live chart, so that headings and
// visible columns fit the saved series; the types are still the chart's own.
void RebuildSheetFromSnapshot(IUvraObject* book, const Groups& g, const MacroValueRecord& data) {
  const ChartSheetState& s = SheetState();
  WriteLabels(g, s.savedCounts);
  HideUnusedColumns(g, s.savedCounts);
  RestoreCategories(g.sheets[0], g.sheets[1], data);
  if (HasNoCategories(g.types[0])) HideCategoryColumn(g);
  RestoreGroup(book, data, s.savedCounts[0], 1);
  if (g.sub) RestoreGroup(book, data, s.savedCounts[1], 2);
}

// (book, dialog data)
void CreateDataSheetFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef bookHolder, sheetsHolder;
  IUvraObject* book = ArgumentObject(*args.GetArg(0), bookHolder);
  const MacroValueRecord& data = Dereferenced(*args.GetArg(1));
  Groups g;
  g.chart = GetActiveChartObject(g.chartHolder);
  if (!book || !g.chart) return;
  g.main = GetChartGroup(g.chart, 1, g.mainHolder);
  g.sub = GetChartGroup(g.chart, 2, g.subHolder);
  for (int i = 0; i < 2; ++i) {
    g.counts[i] = g.Group(i) ? GetSeriesCount(g.Group(i)) : 0;
    g.types[i] = GroupType(g.Group(i));
  }
  IUvraObject* sheets = GetObjectProperty(book, u"WorkSheets", sheetsHolder);
  if (!sheets) return;
  // Has to come before the lookup of item 2, since both worksheets are required below even when
  // the chart has no sub group.
  static_cast<void>(CallMethodByName(sheets, u"Add", nullptr,
                                     {MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Long(1)}));
  g.sheets[0] = GetObjectProperty(sheets, u"Item", g.sheet1Holder, {MacroCallArg::Long(1)});
  g.sheets[1] = GetObjectProperty(sheets, u"Item", g.sheet2Holder, {MacroCallArg::Long(2)});
  if (!g.sheets[0] || !g.sheets[1] || !g.main) return;
  NameWorksheets(g);
  SetUpSheetControl(book, g.sub == nullptr);
  // A rebuild with no save before it in this process would find counts of 0
  // and delete every series: it fills the sheet from the chart instead.
  if (GetLongAt2(data, 3, 5) == kFreshSheet || !SheetState().saved) return FillSheetFromChart(g);
  RebuildSheetFromSnapshot(book, g, data);
}

}  // namespace

// Walks the layout's columns, so a series with several value codes is fetched once for each of
// them. A series that can't be fetched is skipped and its columns stay as they are.
void FillGroupColumns(IUvraObject* sheet, IUvraObject* group) {
  const std::int32_t type = GroupType(group);
  const std::int32_t count = GetSeriesCount(group);
  for (const LayoutColumn& c : LayoutColumns(type, 1, count)) {
    MacroObjectRef seriesHolder;
    IUvraObject* series = GetGroupSeries(group, c.series, seriesHolder);
    if (!series) continue;
    if (c.name) {
      MacroValue name, source;
      static_cast<void>(GetPropertyByName(series, u"Name", name));
      static_cast<void>(GetPropertyByName(series, u"GetSourceName", source, {MacroCallArg::Text(u"Name")}));
      MacroObjectRef cellHolder;
      if (IUvraObject* cell = GetSheetCell(sheet, 1, c.column, cellHolder)) {
        static_cast<void>(PutPropertyByName(cell, u"Value", {AnyValueArg(name)}));
        // The mark is only set here, not cleared: a name without a source leaves the cell's
        // pattern alone.
        if (!IsEmptyArgument(source) && !Utf16TextOf(source).empty()) MarkCell(cell, kLinkPattern);
      }
    }
    MacroValue values, sources;
    static_cast<void>(GetPropertyByName(series, u"Values", values, {MacroCallArg::Long(c.code)}));
    // An empty value would count as one element in ValueCount, and row 2 would be cleared and
    // written for nothing.
    if (values.Type() == platform::kMacroEmpty) continue;
    static_cast<void>(GetPropertyByName(series, u"GetSourceName", sources,
                                        {MacroCallArg::Text(u"Values"), MacroCallArg::Long(c.code)}));
    WriteColumnBlock(sheet, 2, c.column, ValueCount(values) + 1, c.column, 2, values);
    MarkLinkedCells(sheet, 2, c.column, sources);
  }
}

void BindSheetCreationFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_CREATEDATASHEET", &CreateDataSheetFunction));
}

}  // namespace mavo::mavolib
