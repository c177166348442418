/*
 * Answers the chart dialogs' list boxes from four cached arrays: type numbers and names, each as a
 * full and a shorter list. Every lookup goes through ListOf, which has EnsureLists fill whatever
 * is still empty and then hands out a new array, so callers cannot disturb the cache. Numbers and
 * names are built from the same table rows in the same order, so a position found in a number list
 * also fits the name list shown in the box.
 */
#include "macro-library/charts/settings/chart_type_lists.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kNoType[] = u"なし";
// Column 5 of the chart-type table puts a type on the shorter lists.
constexpr std::int32_t kShortListColumn = 5;
constexpr std::int32_t kNameColumn = 1;

struct TypeLists {
  MacroValue numbers, flaggedNumbers, names, flaggedNames;
};

// Constructed at the first call; the release function empties the four values but leaves the
// object in place.
TypeLists& Lists() {
  static TypeLists lists;
  return lists;
}

// A list without elements counts as not built, so it is tried again at the next use.
bool IsEmptyList(const MacroValue& v) { return v.Type() != platform::kMacroArray || platform::MacroArrayCount(v) == 0; }

// One pass over the table's type numbers; each list keeps column column of
// its rows (the type itself for column 0).
void Build(MacroValue& all, MacroValue& flagged, std::int32_t column) {
  all.Reset();
  all.MakeArray();
  flagged.Reset();
  flagged.MakeArray();
  MacroValue types;
  CallLibraryFunction(u"GPH_GETALLTYPEARRAY", types);
  // The full list keeps the row number k, while the shorter one counts on its own and stays
  // without gaps: if only rows 2 and 4 are flagged, they become its elements 1 and 2.
  std::int32_t next = 1;
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(platform::MacroArrayCount(types)); ++k) {
    MacroValue type;
    static_cast<void>(GetArrayElement(types, type, {MacroCallArg::Long(k)}));
    MacroValue flag, entry;
    LookupChartKind(type, kShortListColumn, flag);
    if (column == 0) {
      platform::MacroCopyValue(entry, type);
    } else {
      LookupChartKind(type, column, entry);
    }
    // Copied before entry is passed on, so the shorter list does not depend on the state in which
    // SetByIndex leaves entry.
    MacroValue copy;
    platform::MacroCopyValue(copy, entry);
    automation::MacroArray::SetByIndex(all, k, entry);
    if (flag.ToLong() == 1) automation::MacroArray::SetByIndex(flagged, next++, copy);
  }
}

void EnsureLists() {
  TypeLists& l = Lists();
  // Both lists of a pair come from one pass, so one empty list has the pair rebuilt together.
  if (IsEmptyList(l.numbers) || IsEmptyList(l.flaggedNumbers)) Build(l.numbers, l.flaggedNumbers, 0);
  if (IsEmptyList(l.names) || IsEmptyList(l.flaggedNames)) Build(l.names, l.flaggedNames, kNameColumn);
}

// The kind's list as a new array: kind 3 is the shorter list after first.
void ListOf(std::int32_t kind, bool names, MacroValue& out) {
  EnsureLists();
  TypeLists& l = Lists();
  out.Reset();
  // Any kind but 2 and 3 ends here with the full list, so callers need not check the kind first.
  if (kind != 2 && kind != 3) return platform::MacroCopyValue(out, names ? l.names : l.numbers);
  const MacroValue& flagged = names ? l.flaggedNames : l.flaggedNumbers;
  if (kind == 2) return platform::MacroCopyValue(out, flagged);
  out.MakeArray();
  if (names) {
    SetArrayElement(out, MacroCallArg::Text(kNoType), {MacroCallArg::Long(1)});
  } else {
    SetArrayElement(out, MacroCallArg::Long(0), {MacroCallArg::Long(1)});
  }
  const auto count = static_cast<std::int32_t>(platform::MacroArrayCount(flagged));
  // Element 1 is taken by the "no type" entry, so the rest moves up by one: flagged types 5 and 8
  // give 0, 5, 8.
  for (std::int32_t k = 1; k <= count; ++k) {
    MacroValue e;
    static_cast<void>(GetArrayElement(flagged, e, {MacroCallArg::Long(k)}));
    automation::MacroArray::SetByIndex(out, k + 1, e);
  }
}

void CreateListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* list = ArgumentObject(*args.GetArg(0), holder);
  // Raised before anything is removed or added.
  if (!list) RaiseNotAvailable();
  std::int32_t kind = args.GetArg(1)->ToLong();
  if (kind < 1 || kind > 3) kind = 1;
  const std::int32_t type = args.GetArg(2)->ToLong();
  static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
  MacroValue names;
  ListOf(kind, true, names);
  const auto count = static_cast<std::int32_t>(platform::MacroArrayCount(names));
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue name;
    static_cast<void>(GetArrayElement(names, name, {MacroCallArg::Long(i)}));
    static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Reference(&name)}));
  }
  // Comes after the entries are added, as the position refers to the filled list.
  static_cast<void>(
      CallMethodByName(list, u"SetFocusIndex", nullptr, {MacroCallArg::Long(ChartTypeListPosition(kind, type))}));
}

void SelFromTypeFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ChartTypeListPosition(args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong()));
}

void TypeFromSelFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ChartTypeAtListPosition(args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong()));
}

}  // namespace

std::int32_t ChartTypeListPosition(std::int32_t kind, std::int32_t type) {
  MacroValue list;
  ListOf(kind, false, list);
  MacroValue found;
  CallGlobalFunction(u"FindElement", &found, {MacroCallArg::Long(type), MacroCallArg::Reference(&list)});
  return found.ToLong();
}

std::int32_t ChartTypeAtListPosition(std::int32_t kind, std::int32_t position) {
  MacroValue list;
  ListOf(kind, false, list);
  MacroValue element;
  static_cast<void>(GetArrayElement(list, element, {MacroCallArg::Long(position)}));
  return element.ToLong();
}

void ResetChartTypeListsForTests() { ReleaseChartTypeLists(); }

// An emptied list is what EnsureLists looks for, so a later lookup simply builds the lists again.
void ReleaseChartTypeLists() {
  TypeLists& l = Lists();
  l.numbers.Reset();
  l.flaggedNumbers.Reset();
  l.names.Reset();
  l.flaggedNames.Reset();
}

void BindChartTypeListFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_CREATETLST", &CreateListFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETSELFROMTYPE", &SelFromTypeFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_GETTYPEFROMSEL", &TypeFromSelFunction));
}

}  // namespace mavo::mavolib
