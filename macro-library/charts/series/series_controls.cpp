#include "macro-library/charts/series/series_controls.h"

#include <array>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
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
using automation::MacroValue;

namespace {

constexpr char16_t kSameAsAbove[] = u"↑";
constexpr std::int32_t kScatterOrderedType = 10;

constexpr std::array<const char16_t*, 4> kFieldLabels{u"Static3", u"Static4", u"Static5", u"Static6"};
constexpr std::array<const char16_t*, 4> kFieldEdits{u"EditText1", u"EditText2", u"EditText3", u"EditText4"};
constexpr std::array<const char16_t*, 4> kFieldButtons{u"CommandButton2", u"CommandButton3", u"CommandButton4",
                                                       u"CommandButton5"};
constexpr std::array<const char16_t*, 6> kLabelBoxes{u"CheckBox1", u"CheckBox2", u"CheckBox3",
                                                     u"CheckBox4", u"CheckBox5", u"CheckBox6"};
constexpr std::array<std::int32_t, 6> kLabelCodes{2042, 2043, 2044, 2045, 2056, 2057};

// The value fields of a chart type: their captions, and how many are shown.
struct FieldLayout {
  std::vector<std::int32_t> types;  // empty: every other type
  std::array<const char16_t*, 4> captions;
  std::int32_t shown;
};
const std::array<FieldLayout, 4> kFieldLayouts{{
    {{9, 10}, {u"X値(&Y)", u"Y値(&I)", nullptr, nullptr}, 2},
    {{15}, {u"始値(&Y)", u"高値(&T)", u"安値(&I)", u"終値(&O)"}, 4},
    {{19}, {u"X値(&Y)", u"Y値(&I)", u"Z値(&T)", nullptr}, 3},
    {{}, {u"値(&Y)", nullptr, nullptr, nullptr}, 1},
}};

const FieldLayout& FieldLayoutOf(std::int32_t type) {
  for (const FieldLayout& f : kFieldLayouts) {
    for (const std::int32_t t : f.types) {
      if (t == type) return f;
    }
  }
  return kFieldLayouts.back();
}

// The data-label boxes set (by box number from 1) and greyed, by chart type.
struct LabelLayout {
  std::vector<std::int32_t> types;
  std::int32_t percentage;  // 1 only with Percentage, 0 only without, -1 either
  std::vector<std::int32_t> set;
  std::vector<std::int32_t> greyed;
};
const std::array<LabelLayout, 5> kLabelLayouts{{
    {{1, 3, 4, 8, 15, 16, 17, 18}, -1, {1, 2, 3}, {4, 5, 6}},
    {{2, 5}, 1, {1, 2, 3, 4, 5}, {6}},
    {{2, 5}, 0, {1, 2, 3, 4}, {5, 6}},
    {{6, 7, 13}, -1, {1, 2, 3, 5}, {4, 6}},
    {{9, 10, 19}, -1, {1, 2, 3, 6}, {4, 5}},
}};

const LabelLayout* LabelLayoutOf(std::int32_t type, bool percentage) {
  for (const LabelLayout& l : kLabelLayouts) {
    if (l.percentage >= 0 && l.percentage != (percentage ? 1 : 0)) continue;
    for (const std::int32_t t : l.types) {
      if (t == type) return &l;
    }
  }
  return nullptr;
}

bool IsTypeWithoutSubAxis(std::int32_t type) { return (type >= 6 && type <= 11) || type == 13 || (type >= 16 && type <= 19); }

void PutCaption(IUvraObject* tab, const char16_t* control, const char16_t* text) {
  PutNamedControl(tab, control, u"Caption", MacroCallArg::Text(text));
}
void PutEnabled(IUvraObject* tab, const char16_t* control, bool on) { PutNamedControl(tab, control, u"Enabled", MacroCallArg::Bool(on)); }

// (tab, type, series)
void ControlVisibleFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, seriesHolder, dialogHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(0), tabHolder), dialogHolder);
  const std::int32_t type = args.GetArg(1)->ToLong();
  IUvraObject* series = ArgumentObject(*args.GetArg(2), seriesHolder);
  const FieldLayout& layout = FieldLayoutOf(type);
  for (std::size_t k = 0; k < layout.captions.size(); ++k) {
    if (layout.captions[k]) PutCaption(dialog, kFieldLabels[k], layout.captions[k]);
  }
  for (std::size_t k = static_cast<std::size_t>(layout.shown); k < kFieldLabels.size(); ++k) {
    for (const char16_t* c : {kFieldLabels[k], kFieldEdits[k], kFieldButtons[k]}) {
      PutNamedControl(dialog, c, u"Visible", MacroCallArg::Bool(false));
    }
  }
  if (type == kScatterOrderedType && series && GetLongProperty(series, u"plotorder") != 1) {
    PutEnabled(dialog, kFieldEdits[0], false);
    PutEnabled(dialog, kFieldButtons[0], false);
  }
  if (IsTypeWithoutSubAxis(type)) {
    PutEnabled(dialog, u"CheckBox1", false);
  } else if (series && GetLongProperty(series, u"axisgroup") == 2) {
    PutNamedControl(dialog, u"CheckBox1", u"Value", MacroCallArg::Bool(true));
  }
  // The reference buttons pick cells of the spreadsheet host only.
  if (IsCorvelHost()) return;
  for (const char16_t* button : kFieldButtons) PutNamedControl(dialog, button, u"Visible", MacroCallArg::Bool(false));
}

// (tab, type, series): each value field's values as text, texts quoted.
void ControlValueFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, seriesHolder, dialogHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(0), tabHolder), dialogHolder);
  IUvraObject* series = ArgumentObject(*args.GetArg(2), seriesHolder);
  if (!series) return;
  const std::vector<std::int32_t> codes = ValueCodesOfType(args.GetArg(1)->ToLong());
  for (std::size_t k = 0; k < codes.size() && k < kFieldEdits.size(); ++k) {
    MacroValue sources;
    static_cast<void>(CallMethodByName(series, u"GetSourceName", &sources,
                                       {MacroCallArg::Text(u"Values"), MacroCallArg::Long(codes[k])}));
    const MacroValueRecord& list = Dereferenced(sources);
    const std::int32_t n = GetArrayElementCount(list, platform::MacroTypeOf(list.tag));
    if (n <= 0) continue;
    MacroValue values;
    static_cast<void>(GetPropertyByName(series, u"Values", values, {MacroCallArg::Long(codes[k])}));
    std::u16string text;
    std::u16string quote;
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue source;
      CellAt(list, i, source);
      std::u16string piece = ValueText(source);
      if (piece == kSameAsAbove) continue;
      if (piece.empty()) {
        MacroValue value;
        CellAt(values, i, value);
        piece = ValueText(value);
        if (IsStringArgument(value)) {
          if (quote.empty()) quote = DoubleQuoteText();
          piece = quote + piece + quote;
        }
      }
      text += u"," + piece;
    }
    if (!text.empty()) text.erase(0, 1);
    PutNamedControl(dialog, kFieldEdits[k], u"Text", MacroCallArg::Text(text.c_str()));
  }
}

// (ignored, type, tab, series)
void Tab2EnabledFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, seriesHolder, dialogHolder, groupHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(2), tabHolder), dialogHolder);
  IUvraObject* series = ArgumentObject(*args.GetArg(3), seriesHolder);
  if (!series) return;
  IUvraObject* group = MemberObject(series, u"Parent", groupHolder);
  const bool percentage = group && GetBoolProperty(group, u"Percentage");
  const LabelLayout* layout = LabelLayoutOf(args.GetArg(1)->ToLong(), percentage);
  if (!layout) return;
  for (const std::int32_t box : layout->greyed) PutEnabled(dialog, kLabelBoxes[static_cast<std::size_t>(box - 1)], false);
  MacroValue values;
  static_cast<void>(GetPropertyByName(series, u"Values", values));
  const MacroValueRecord& all = Dereferenced(values);
  const std::int32_t n = GetArrayElementCount(all, platform::MacroTypeOf(all.tag));
  for (const std::int32_t box : layout->set) {
    const std::int32_t code = kLabelCodes[static_cast<std::size_t>(box - 1)];
    const char16_t* control = kLabelBoxes[static_cast<std::size_t>(box - 1)];
    MacroObjectRef labelsHolder;
    if (!MemberObject(series, u"DataLabels", labelsHolder, {MacroCallArg::Long(code)})) {
      PutNamedControl(dialog, control, u"Value", MacroCallArg::Long(0));
      continue;
    }
    std::int32_t labelled = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef pointHolder, labelHolder;
      IUvraObject* point = MemberObject(series, u"Points", pointHolder, {MacroCallArg::Long(i)});
      if (point && MemberObject(point, u"DataLabel", labelHolder, {MacroCallArg::Long(code)})) ++labelled;
    }
    if (labelled > 0 && labelled < n) {
      PutNamedControl(dialog, control, u"ThreeState", MacroCallArg::Bool(true));
      PutNamedControl(dialog, control, u"Value", MacroCallArg::Long(2));
    } else {
      PutNamedControl(dialog, control, u"Value", MacroCallArg::Long(labelled > 0 ? 1 : 0));
    }
  }
}

// (tab, type, series): the drop-line boxes of the scatter and 3D scatter types.
void Tab4EnabledFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, seriesHolder, dialogHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(0), tabHolder), dialogHolder);
  const std::int32_t type = args.GetArg(1)->ToLong();
  IUvraObject* series = ArgumentObject(*args.GetArg(2), seriesHolder);
  std::vector<std::int32_t> codes;
  if (type == 9 || type == 10) {
    for (const char16_t* label : {u"MultiBitmapLabel1", u"MultiBitmapLabel2"}) {
      PutNamedControl(dialog, label, u"Index", MacroCallArg::Long(2));
    }
    PutCaption(dialog, u"CheckBox1", u"X軸");
    PutCaption(dialog, u"CheckBox2", u"Y軸");
    for (const char16_t* c : {u"CheckBox3", u"CheckBox4", u"CheckBox5", u"CheckBox6", u"Group2"}) PutEnabled(dialog, c, false);
    codes = {1, 2};
  } else if (type == 19) {
    codes = {4, 5, 6};
  }
  if (!series) return;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    MacroObjectRef lineHolder, spotHolder;
    const MacroCallArg code = MacroCallArg::Long(codes[i]);
    const bool line = MemberObject(series, u"DropLines", lineHolder, {code}) != nullptr;
    PutNamedControl(dialog, kLabelBoxes[i], u"Value", MacroCallArg::Bool(line));
    if (type != 19) continue;
    const bool spot = MemberObject(series, u"ThrownSpots", spotHolder, {code}) != nullptr;
    PutNamedControl(dialog, kLabelBoxes[i + 3], u"Value", MacroCallArg::Bool(spot));
  }
}

// (tab, series): the two trend lines and their period ranges by the chart's categories.
void Tab5ValueFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef tabHolder, seriesHolder, dialogHolder;
  IUvraObject* dialog = TabDialog(ArgumentObject(*args.GetArg(0), tabHolder), dialogHolder);
  IUvraObject* series = ArgumentObject(*args.GetArg(1), seriesHolder);
  struct TrendControls {
    const char16_t* box;
    const char16_t* edit;
    std::array<const char16_t*, 5> labels;
  };
  constexpr std::array<TrendControls, 2> kTrend{{
      {u"CheckBox1", u"EditValue1", {u"Static1", u"Static2", u"Static3", u"Static4", u"Static5"}},
      {u"CheckBox2", u"EditValue2", {u"Static6", u"Static7", u"Static8", u"Static9", u"Static10"}},
  }};
  for (std::int32_t t = 1; t <= 2; ++t) {
    const TrendControls& c = kTrend[static_cast<std::size_t>(t - 1)];
    MacroObjectRef trendHolder;
    IUvraObject* trend = series ? MemberObject(series, u"TermTrendLine", trendHolder, {MacroCallArg::Long(t)}) : nullptr;
    if (trend) {
      PutNamedControl(dialog, c.box, u"Value", MacroCallArg::Bool(true));
      PutNamedControl(dialog, c.edit, u"Value", MacroCallArg::Long(GetLongProperty(trend, u"Period")));
      continue;
    }
    PutNamedControl(dialog, c.box, u"Value", MacroCallArg::Bool(false));
    PutEnabled(dialog, c.edit, false);
    for (const char16_t* label : c.labels) PutEnabled(dialog, label, false);
  }
  // Without a chart being edited there are no categories to range over.
  MacroObjectRef chartHolder, categoriesHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  IUvraObject* categories = MemberObject(chart, u"Categories", categoriesHolder);
  if (!categories) return;
  const std::int32_t n = GetLongProperty(categories, u"Count");
  for (const char16_t* edit : {u"EditValue1", u"EditValue2"}) {
    PutNamedControl(dialog, edit, u"MIN", MacroCallArg::Long(1));
    PutNamedControl(dialog, edit, u"MAX", MacroCallArg::Long(n));
  }
  for (const char16_t* low : {u"Static2", u"Static7"}) PutNamedControl(dialog, low, u"Caption", MacroCallArg::Long(1));
  for (const char16_t* high : {u"Static4", u"Static9"}) PutNamedControl(dialog, high, u"Caption", MacroCallArg::Long(n));
}

}  // namespace

void BindSeriesControlFunctions() {
  static_cast<void>(BindLibraryFunction(u"GLB_SB_CONTROLVISIBLE", &ControlVisibleFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_SB_CONTROLVALUE", &ControlValueFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_SB_TAB2CTLENABLED", &Tab2EnabledFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_SB_TAB4CTLENABLED", &Tab4EnabledFunction));
  static_cast<void>(BindLibraryFunction(u"GLB_SB_TAB5CTLVALUE", &Tab5ValueFunction));
}

}  // namespace mavo::mavolib
