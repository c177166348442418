/*
 * Moves the error bar settings of chart series into the controls of a dialog tab.
 * ExistCheckFunction reads one series into a five-element array; the two control-set functions
 * take an array of such records and fill the dialog, one from the first record alone, the other by
 * comparing all of them. BarsRecord is the form used in between, and WriteRecord and ReadRecord
 * must agree on the array's layout. TabEnabledFunction reads the option buttons back from the
 * dialog, so it has to run after they are set. Nothing is kept here between calls.
 */
#include "macro-library/charts/series/error_bar_tab.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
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

// Values of the error bars' Type for which Amount is read; they also appear in kTypeOptions, and
// the two places must match.
constexpr std::int32_t kAmountTypePercent = 2056;
constexpr std::int32_t kAmountTypeFixed = 2041;
// Stands in for an amount that was not read from the chart, and is also the default shown in both
// amount fields.
constexpr double kNoAmount = 5;
// The dialog shows ten times the chart's cap width: 3.5 is shown as 35. The default of 40 below is
// already in the dialog's scale and must not be multiplied again; it corresponds to a cap width of
// 4.
constexpr double kCapWidthShown = 10;
constexpr double kDefaultCapWidthShown = 40;

// One series' error bars as the record holds them.
struct BarsRecord {
  double type = 0;
  double percentAmount = kNoAmount;
  double fixedAmount = kNoAmount;
  double style = 0;
  double capWidth = 0;
  // 1 when the series has error bars, otherwise 0. It is a number because the merging adds it up
  // over the series.
  double has = 0;
};

// Pairs a Type or Style value of the error bars with the button that stands for it.
struct OptionOf {
  std::int32_t value;
  const char16_t* control;
};
// The button numbers do not follow the order of the values: type 1 is OptionButton3 and type 2 is
// OptionButton2.
constexpr std::array<OptionOf, 4> kTypeOptions{{
    {1, u"OptionButton3"}, {2, u"OptionButton2"}, {2041, u"OptionButton5"}, {2056, u"OptionButton4"},
}};
constexpr std::array<OptionOf, 3> kStyleOptions{{
    {1040, u"PictureOptionButton1"}, {1041, u"PictureOptionButton2"}, {1045, u"PictureOptionButton3"},
}};

void SetElement(MacroValueRecord& array, std::int32_t index, MacroValue& value) { MacroArray::SetByIndex(array, index, value); }

// whole cuts off any fraction and stores a Long, for codes and flags; amounts and the cap width go
// in as Double so that fractions survive.
void SetNumber(MacroValueRecord& array, std::int32_t index, double x, bool whole) {
  MacroValue v;
  if (whole) {
    v.SetLong(static_cast<std::int32_t>(x));
  } else {
    v.SetDouble(x);
  }
  SetElement(array, index, v);
}

// Layout, counted from 1: type, a nested array of percent and fixed amount, style, cap width, has.
// A series without error bars gives 0, (5, 5), 0, 0, 0. ReadRecord uses the same positions.
void WriteRecord(const BarsRecord& r, MacroValue& out) {
  out.Reset();
  out.MakeArray();
  SetNumber(out, 1, r.type, true);
  MacroValue amounts;
  amounts.MakeArray();
  SetNumber(amounts, 1, r.percentAmount, false);
  SetNumber(amounts, 2, r.fixedAmount, false);
  SetElement(out, 2, amounts);
  SetNumber(out, 3, r.style, true);
  SetNumber(out, 4, r.capWidth, false);
  SetNumber(out, 5, r.has, true);
}

// j is the index inside a nested array. 0 can mean "none" because indexes start at 1: (record, 2,
// 1) reads the percent amount, (record, 3) the style.
double NumberIn(const MacroValueRecord& array, std::int32_t i, std::int32_t j = 0) {
  MacroValue v;
  if (j == 0) {
    CellAt(array, i, v);
  } else {
    CellAt(array, i, j, v);
  }
  return v.ToDouble();
}

BarsRecord ReadRecord(const MacroValueRecord& record) {
  BarsRecord r;
  r.type = NumberIn(record, 1);
  r.percentAmount = NumberIn(record, 2, 1);
  r.fixedAmount = NumberIn(record, 2, 2);
  r.style = NumberIn(record, 3);
  r.capWidth = NumberIn(record, 4);
  r.has = NumberIn(record, 5);
  return r;
}

void PutValue(IUvraObject* dialog, const char16_t* control, MacroCallArg value) {
  PutNamedControl(dialog, control, u"Value", value);
}

// Only ever switches a button on. A value not in the table, such as type 0, changes no button.
template <std::size_t N>
void SetOption(IUvraObject* dialog, const std::array<OptionOf, N>& options, double value) {
  for (const OptionOf& o : options) {
    if (o.value == static_cast<std::int32_t>(value)) PutValue(dialog, o.control, MacroCallArg::Bool(true));
  }
}

template <std::size_t N>
void ClearOptions(IUvraObject* dialog, const std::array<OptionOf, N>& options) {
  for (const OptionOf& o : options) PutValue(dialog, o.control, MacroCallArg::Bool(false));
}

// Used when no series concerned has error bars: box off, type 2, both amounts 5, the button of
// style 1045 and cap width 40.
void SetDefaults(IUvraObject* dialog) {
  PutValue(dialog, u"CheckBox1", MacroCallArg::Bool(false));
  PutValue(dialog, u"OptionButton2", MacroCallArg::Bool(true));
  PutValue(dialog, u"EditValue1", MacroCallArg::Double(kNoAmount));
  PutValue(dialog, u"EditValue2", MacroCallArg::Double(kNoAmount));
  PutValue(dialog, u"PictureOptionButton3", MacroCallArg::Bool(true));
  PutValue(dialog, u"EditValue3", MacroCallArg::Double(kDefaultCapWidthShown));
}

// The controls from the first record; where differs says a setting is not
// shared by every series, that setting shows none.
struct Differences {
  // As constructed it says that nothing differs, which is what a single series needs. has is
  // nonzero when only some of the series have error bars.
  bool type = false, percentAmount = false, fixedAmount = false, style = false, capWidth = false;
  std::int32_t has = 0;
};
void SetControls(IUvraObject* dialog, const BarsRecord& r, const Differences& d) {
  // The box is made three-state before it gets 2, the state between on and off. The other branch
  // may simply tick it, since callers go to SetDefaults when no series has error bars.
  if (d.has != 0) {
    PutNamedControl(dialog, u"CheckBox1", u"ThreeState", MacroCallArg::Bool(true));
    PutValue(dialog, u"CheckBox1", MacroCallArg::Long(2));
  } else {
    PutValue(dialog, u"CheckBox1", MacroCallArg::Bool(true));
  }
  if (d.type) {
    ClearOptions(dialog, kTypeOptions);
  } else {
    SetOption(dialog, kTypeOptions, r.type);
  }
  // A number that differs between the series is shown as 0, while differing options have all their
  // buttons cleared.
  PutValue(dialog, u"EditValue1", MacroCallArg::Double(d.percentAmount ? 0 : r.percentAmount));
  PutValue(dialog, u"EditValue2", MacroCallArg::Double(d.fixedAmount ? 0 : r.fixedAmount));
  if (d.style) {
    ClearOptions(dialog, kStyleOptions);
  } else {
    SetOption(dialog, kStyleOptions, r.style);
  }
  PutValue(dialog, u"EditValue3", MacroCallArg::Double(d.capWidth ? 0 : r.capWidth * kCapWidthShown));
}

// (series, axis)
void ExistCheckFunction(MacroArgList& args, MacroValue& result) {
  // Starts from the defaults, so a missing series, chart, group or ErrorBars object still returns
  // a complete record with has at 0.
  BarsRecord r;
  MacroObjectRef seriesHolder, chartHolder, groupHolder, barsHolder;
  IUvraObject* series = ArgumentObject(*args.GetArg(0), seriesHolder);
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  IUvraObject* group = MemberObject(chart, u"MainGroup", groupHolder);
  // Without a chart being edited the series reads as one without error bars.
  if (series && group) {
    // For group types 9 and 10 ErrorBars is asked with the axis argument; for other types that
    // argument is not read.
    const std::int32_t type = GetLongProperty(group, u"Type");
    IUvraObject* bars = (type == 9 || type == 10)
                            ? MemberObject(series, u"ErrorBars", barsHolder, {MacroCallArg::Long(args.GetArg(1)->ToLong())})
                            : MemberObject(series, u"ErrorBars", barsHolder);
    if (bars) {
      r.type = GetLongProperty(bars, u"Type");
      MacroValue amount;
      // Other types leave both amounts at 5. Type 2041 with an Amount of 3 gives the amounts (5,
      // 3).
      if (r.type == kAmountTypePercent || r.type == kAmountTypeFixed) {
        static_cast<void>(GetPropertyByName(bars, u"Amount", amount));
        (r.type == kAmountTypePercent ? r.percentAmount : r.fixedAmount) = amount.ToDouble();
      }
      r.style = GetLongProperty(bars, u"Style");
      MacroValue cap;
      static_cast<void>(GetPropertyByName(bars, u"Capwidth", cap));
      r.capWidth = cap.ToDouble();
      r.has = 1;
    }
  }
  WriteRecord(r, result);
}

// (records, dialog)
void SingleControlSetFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialogHolder;
  IUvraObject* dialog = ArgumentObject(*args.GetArg(1), dialogHolder);
  MacroValue first;
  // Only the first record counts here; further ones are ignored.
  CellAt(*args.GetArg(0), 1, first);
  const BarsRecord r = ReadRecord(first);
  if (r.has == 0) return SetDefaults(dialog);
  SetControls(dialog, r, Differences{});
}

// (records, dialog): the settings every selected series shares are shown.
void MergedControlSetFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialogHolder;
  IUvraObject* dialog = ArgumentObject(*args.GetArg(1), dialogHolder);
  const MacroValueRecord& records = Dereferenced(*args.GetArg(0));
  const std::int32_t n = GetArrayElementCount(records, platform::MacroTypeOf(records.tag));
  std::vector<BarsRecord> all;
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue record;
    CellAt(records, i, record);
    all.push_back(ReadRecord(record));
    sum += all.back().has;
  }
  // Also keeps an empty array away from front() and from the remainder by n below, which would
  // divide by zero.
  if (sum == 0 || all.empty()) return SetDefaults(dialog);
  const BarsRecord& f = all.front();
  Differences d;
  double has = f.has;
  // Comparing each record with the first is enough to find any difference. Series without error
  // bars take part with their default values: type 0 beside type 2041 counts as a difference.
  for (std::size_t i = 1; i < all.size(); ++i) {
    const BarsRecord& r = all[i];
    d.type = d.type || r.type != f.type;
    d.percentAmount = d.percentAmount || r.percentAmount != f.percentAmount;
    d.fixedAmount = d.fixedAmount || r.fixedAmount != f.fixedAmount;
    d.style = d.style || r.style != f.style;
    d.capWidth = d.capWidth || r.capWidth != f.capWidth;
    // With three series, two of them with error bars, 2 % 3 is 2 and the box shows the mixed
    // state; with all three, 3 % 3 is 0 and it is ticked.
    has += r.has;
  }
  // Some but not all: the count is a remainder of the series' number.
  d.has = static_cast<std::int32_t>(has) % n;
  SetControls(dialog, f, d);
}

// (tab, enabled)
void TabEnabledFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, dialogHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(0), tabHolder), dialogHolder);
  const bool e = args.GetArg(1)->ToBool();
  const auto enable = [dialog](const char16_t* control, bool on) { PutNamedControl(dialog, control, u"Enabled", MacroCallArg::Bool(on)); };
  for (const char16_t* c : {u"GroupBox1", u"OptionButton2", u"OptionButton3", u"OptionButton4", u"OptionButton5"}) enable(c, e);
  // The amount fields follow the chosen type: percent leaves only EditValue1 to the enabled
  // argument.
  if (ControlIsTrue(dialog, u"OptionButton4", u"Value")) {
    enable(u"EditValue1", e);
    enable(u"EditValue2", false);
  } else {
    enable(u"Static2", false);
    enable(u"EditValue1", false);
  }
  // Must come after the test above, whose other branch has already run when the fixed type is
  // chosen; this one then hands EditValue2 to the enabled argument.
  if (ControlIsTrue(dialog, u"OptionButton5", u"Value")) {
    enable(u"EditValue1", false);
    enable(u"EditValue2", e);
  }
  for (const char16_t* c : {u"GroupBox2", u"PictureOptionButton1", u"PictureOptionButton2", u"PictureOptionButton3",
                            u"Static6", u"EditValue3", u"Static7"}) {
    enable(c, e);
  }
}

}  // namespace

void BindErrorBarTabFunctions() {
  static_cast<void>(BindLibraryFunction(u"GLB_ERBAREXISTCHECK", &ExistCheckFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_ERBSCCONTROLSET", &SingleControlSetFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_ERBPDCONTROLSET", &MergedControlSetFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_ERBTABCTLENABLED", &TabEnabledFunction));
}

}  // namespace mavo::mavolib
