#include "macro-library/charts/series/series_tab_data.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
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
using automation::MacroStringRef;
using automation::MacroArray;
using automation::MacroValue;

namespace {

constexpr std::int32_t kTrue = 1;
constexpr std::int32_t kFalse = 0;
constexpr std::array<std::int32_t, 6> kLabelCodes{2042, 2043, 2044, 2045, 2056, 2057};
constexpr std::int32_t kAmountTypePercent = 2056;
constexpr std::int32_t kAmountTypeFixed = 2041;
constexpr std::int32_t kXErrorBars = 1;
constexpr std::int32_t kThreeValueType = 19;
constexpr std::size_t kValueKinds = 4;
constexpr std::int32_t kTabs = 5;

void SetText(MacroValue& v, const std::u16string& text) {
  v.Reset();
  v.SetString(MacroStringRef(text.c_str()));
}

void DeleteIfObject(IUvraObject* object, const char16_t* member, MacroCallArgs args) {
  MacroObjectRef holder;
  if (IUvraObject* part = MemberObject(object, member, holder, args)) {
    static_cast<void>(CallMethodByName(part, u"Delete", nullptr));
  }
}

// The series gets the new name only where it differs from its linked cell's
// source text, or from its shown name when it is not linked.
void ApplySeriesValues(IUvraObject* series, const std::vector<std::int32_t>& codes,
                       const std::array<MacroValue, kValueKinds>& values, const std::u16string& name,
                       std::int32_t group) {
  MacroValue source;
  static_cast<void>(CallMethodByName(series, u"GetSourceName", &source, {MacroCallArg::Text(u"Name")}));
  const std::u16string sourceText =
      platform::MacroTypeOf(Dereferenced(source).tag) == platform::kMacroString ? ValueText(source) : std::u16string();
  const std::u16string compared = sourceText.empty() ? GetTextProperty(series, u"Name") : sourceText;
  if (name != compared) static_cast<void>(PutPropertyByName(series, u"Name", {MacroCallArg::Text(name.c_str())}));
  for (std::size_t i = 0; i < codes.size() && i < kValueKinds; ++i) {
    if (values[i].Type() == platform::kMacroEmpty) continue;
    static_cast<void>(PutPropertyByName(series, u"Values", {MacroCallArg::Long(codes[i]), MacroCallArg::Array(&values[i])}));
  }
  if (group != 0) static_cast<void>(PutPropertyByName(series, u"axisgroup", {MacroCallArg::Long(group)}));
}

void ApplyNameAndValues(IUvraObject* series, const MacroValueRecord& data) {
  std::array<MacroValue, kValueKinds> values;
  for (std::int32_t a = 1; a <= static_cast<std::int32_t>(kValueKinds); ++a) {
    if (TruthAt(data, a + 1, 1) != kTrue) continue;
    MacroValue given;
    CellAt(data, a + 1, 3, given);
    MacroValue& slot = values[static_cast<std::size_t>(a - 1)];
    if (IsArrayArgument(given)) {
      if (!CopyArrayArgument(given, slot)) slot.MakeArray();
    } else if (platform::MacroTypeOf(Dereferenced(given).tag) == platform::kMacroEmpty) {
      slot.MakeArray();
    } else {
      MacroValue text;
      SetText(text, ValueText(given));
      slot.MakeArray();
      MacroArray::SetByIndex(slot, 1, text);
    }
  }
  const std::u16string name = CellText(data, 1, 2);
  const std::int32_t group = TruthAt(data, 6, 1) == kTrue ? LongAt(data, 6, 2) : 0;
  ApplySeriesValues(series, ValueCodesOfType(SeriesGroupType(series)), values, name, group);
}

// Wanted labels are always made anew.
void ApplyDataLabels(IUvraObject* series, const MacroValueRecord& data) {
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(kLabelCodes.size()); ++i) {
    if (TruthAt(data, i, 1) != kTrue) continue;
    const std::int32_t wanted = TruthAt(data, i, 2);
    const std::int32_t code = kLabelCodes[static_cast<std::size_t>(i - 1)];
    if (wanted != kTrue && wanted != kFalse) continue;
    DeleteIfObject(series, u"DataLabels", {MacroCallArg::Long(code)});
    if (wanted == kTrue) static_cast<void>(CallMethodByName(series, u"adddatalabels", nullptr, {MacroCallArg::Long(code)}));
  }
}

// One axis' error bars from the rows starting at first (wanted flag, type,
// 2056 amount, 2041 amount, style, cap width); the X bars are asked with the
// axis argument 1, the Y bars with none.
void ApplyErrorBars(IUvraObject* series, const MacroValueRecord& data, std::int32_t first, bool x) {
  const MacroCallArg axis = MacroCallArg::Long(kXErrorBars);
  const auto existing = [&](MacroObjectRef& holder) {
    return x ? MemberObject(series, u"ErrorBars", holder, {axis}) : MemberObject(series, u"ErrorBars", holder);
  };
  const std::int32_t wanted = TruthAt(data, first, 2);
  MacroObjectRef barsHolder;
  IUvraObject* bars = existing(barsHolder);
  if (wanted == kFalse && bars) static_cast<void>(CallMethodByName(bars, u"Delete", nullptr));
  if (wanted != kTrue) return;
  if (!bars) {
    MacroValue made;
    static_cast<void>(x ? CallMethodByName(series, u"AddErrorBars", &made, {axis})
                        : CallMethodByName(series, u"AddErrorBars", &made));
    bars = TakeObject(made, barsHolder);
  }
  if (!bars) return;
  const std::int32_t type = LongAt(data, first + 1, 2);
  static_cast<void>(PutPropertyByName(bars, u"Type", {MacroCallArg::Long(type)}));
  if (type == kAmountTypeFixed) {
    static_cast<void>(PutPropertyByName(bars, u"Amount", {MacroCallArg::Double(DoubleAt(data, first + 3, 2))}));
  } else if (type == kAmountTypePercent) {
    static_cast<void>(PutPropertyByName(bars, u"Amount", {MacroCallArg::Double(DoubleAt(data, first + 2, 2))}));
  }
  static_cast<void>(PutPropertyByName(bars, u"Style", {MacroCallArg::Long(LongAt(data, first + 4, 2))}));
  static_cast<void>(PutPropertyByName(bars, u"Capwidth", {MacroCallArg::Double(DoubleAt(data, first + 5, 2))}));
}

void ApplyErrorBarTab(IUvraObject* series, const MacroValueRecord& data) {
  ApplyErrorBars(series, data, 2, false);
  if (TruthAt(data, 8, 1) == kTrue) ApplyErrorBars(series, data, 9, true);
}

// The rows from first on, one per code: a wanted line is added unless it is there.
void ApplyLines(IUvraObject* series, const MacroValueRecord& data, std::int32_t first,
                const std::vector<std::int32_t>& codes, const char16_t* member, const char16_t* add) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::int32_t row = first + static_cast<std::int32_t>(i);
    if (TruthAt(data, row, 1) != kTrue) continue;
    const MacroCallArg code = MacroCallArg::Long(codes[i]);
    MacroObjectRef holder;
    IUvraObject* line = MemberObject(series, member, holder, {code});
    if (TruthAt(data, row, 2) == kTrue) {
      if (!line) static_cast<void>(CallMethodByName(series, add, nullptr, {code}));
    } else if (line) {
      static_cast<void>(CallMethodByName(line, u"Delete", nullptr));
    }
  }
}

void ApplyDropLineTab(IUvraObject* series, const MacroValueRecord& data) {
  const std::vector<std::int32_t> codes =
      SeriesGroupType(series) == kThreeValueType ? std::vector<std::int32_t>{4, 5, 6} : std::vector<std::int32_t>{1, 2};
  ApplyLines(series, data, 2, codes, u"DropLines", u"AddDropLines");
  ApplyLines(series, data, 6, codes, u"ThrownSpots", u"AddThrownSpots");
}

void ApplyTrendLineTab(IUvraObject* series, const MacroValueRecord& data) {
  for (const auto& [line, row] : {std::pair{1, 1}, std::pair{2, 5}}) {
    if (TruthAt(data, row, 1) != kTrue) continue;
    const MacroCallArg which = MacroCallArg::Long(line);
    MacroObjectRef holder;
    IUvraObject* trend = MemberObject(series, u"TermTrendLine", holder, {which});
    if (TruthAt(data, row, 2) != kTrue) {
      if (trend) static_cast<void>(CallMethodByName(trend, u"Delete", nullptr));
      continue;
    }
    if (!trend) {
      MacroValue made;
      static_cast<void>(CallMethodByName(series, u"AddTermTrendLine", &made, {which}));
      trend = TakeObject(made, holder);
    }
    if (trend) static_cast<void>(PutPropertyByName(trend, u"Period", {MacroCallArg::Long(LongAt(data, row + 1, 2))}));
  }
}

// ---- By name ----

template <std::int32_t Tab>
void TabDataFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef seriesHolder;
  IUvraObject* series = ArgumentObject(*args.GetArg(0), seriesHolder);
  if (!series) return;
  ApplySeriesTab(series, Tab, *args.GetArg(1));
}

// (table, chart, five flags): a table column whose series number is out of
// the chart's range applies nothing.
void ChartDataSetFunction(MacroArgList& args, MacroValue&) {
  const MacroValueRecord& table = *args.GetArg(0);
  MacroObjectRef chartHolder, collectionHolder;
  IUvraObject* chart = ArgumentObject(*args.GetArg(1), chartHolder);
  IUvraObject* collection = MemberObject(chart, u"SeriesCollection", collectionHolder);
  const std::int32_t n = collection ? GetLongProperty(collection, u"Count") : 0;
  std::map<std::int32_t, std::int32_t> columnOfSeries;
  for (std::int32_t j = 1; j <= n; ++j) columnOfSeries[LongAt(table, 2, j)] = j;
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto found = columnOfSeries.find(i);
    if (found == columnOfSeries.end()) continue;
    MacroValue tabs;
    CellAt(table, 1, found->second, tabs);
    if (tabs.Type() == platform::kMacroEmpty) continue;
    MacroObjectRef seriesHolder;
    IUvraObject* series = MemberObject(chart, u"SeriesCollection", seriesHolder, {MacroCallArg::Long(i)});
    if (!series) continue;
    for (std::int32_t t = 1; t <= kTabs; ++t) {
      if (!args.GetArg(static_cast<std::uint32_t>(1 + t))->ToBool()) continue;
      MacroValue data;
      CellAt(tabs, t, data);
      ApplySeriesTab(series, t, data);
    }
  }
}

void TextToArrayFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string text = ValueText(*args.GetArg(0));
  std::vector<std::u16string> pieces(1);
  for (const char16_t c : text) {
    if (c == u',') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  const std::u16string quote = DoubleQuoteText();
  result.Reset();
  result.MakeArray();
  std::int32_t at = 1;
  for (const std::u16string& piece : pieces) {
    MacroValue trimmed;
    CallGlobalFunction(u"Trim", &trimmed, {MacroCallArg::Text(piece.c_str())});
    const std::u16string a = ValueText(trimmed);
    MacroValue element;
    if (!a.empty() && a.front() == u'=') {
      SetText(element, piece);
    } else if (a.empty()) {
      element.Reset();
    } else if (!quote.empty() && a.size() >= 2 * quote.size() && a.compare(0, quote.size(), quote) == 0 &&
               a.compare(a.size() - quote.size(), quote.size(), quote) == 0) {
      MacroValue first;
      CallGlobalFunction(u"Replace", &first, {MacroCallArg::Text(a.c_str()), MacroCallArg::Long(1), MacroCallArg::Long(1),
                                              MacroCallArg::Text(u"")});
      const std::u16string once = ValueText(first);
      MacroValue second;
      CallGlobalFunction(u"Replace", &second,
                         {MacroCallArg::Text(once.c_str()), MacroCallArg::Long(static_cast<std::int32_t>(once.size())),
                          MacroCallArg::Long(1), MacroCallArg::Text(u"")});
      SetText(element, ValueText(second));
    } else {
      CallGlobalFunction(u"Value", &element, {MacroCallArg::Text(a.c_str())});
    }
    MacroArray::SetByIndex(result, at++, element);
  }
}

}  // namespace

void ApplySeriesTab(IUvraObject* series, std::int32_t tab, const MacroValueRecord& data) {
  switch (tab) {
    case 1: return ApplyNameAndValues(series, data);
    case 2: return ApplyDataLabels(series, data);
    case 3: return ApplyErrorBarTab(series, data);
    case 4: return ApplyDropLineTab(series, data);
    case 5: return ApplyTrendLineTab(series, data);
    default: return;
  }
}

void BindSeriesTabDataFunctions() {
  static_cast<void>(BindLibraryFunction(u"GLB_FN_TAB1DATA_SET", &TabDataFunction<1>));
  static_cast<void>(BindLibraryFunction(u"GLB_FN_TAB2DATA_SET", &TabDataFunction<2>));
  static_cast<void>(BindLibraryFunction(u"GLB_FN_TAB3DATA_SET", &TabDataFunction<3>));
  static_cast<void>(BindLibraryFunction(u"GLB_FN_TAB4DATA_SET", &TabDataFunction<4>));
  static_cast<void>(BindLibraryFunction(u"GLB_FN_TAB5DATA_SET", &TabDataFunction<5>));
  static_cast<void>(BindLibraryFunction(u"GLB_CHART_DATASET", &ChartDataSetFunction));
  static_cast<void>(BindLibraryFunction(u"CHAR2ARRAY", &TextToArrayFunction));
}

}  // namespace mavo::mavolib
