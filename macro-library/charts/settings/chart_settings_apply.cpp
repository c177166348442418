#include "macro-library/charts/settings/chart_settings_apply.h"

#include <initializer_list>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_settings_record.h"
#include "macro-library/charts/settings/settings_calls.h"
#include "macro-library/charts/settings/chart_kind_presets.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The chart server's axis identifiers.
constexpr std::int32_t kCategoryAxisId = 2028;
constexpr std::int32_t kSeriesAxisId = 2029;
constexpr std::int32_t kClassAxisId = 2030;
constexpr std::int32_t kGroupedValueAxisId = 2044;
constexpr std::int32_t kPairedGallery = 7;

using S = ChartSetting;

// One step's chart, working value and the record's clearing, whatever the
// step does: the record is consumed even when a call of the step raises.
class ApplyStep {
 public:
  ApplyStep() {
    chart_.Attach(ChartSettingObject(S::kChartObj), true);
    if (!chart_.Get()) {
      ClearChartSettings();
      RaiseNotAvailable();
    }
    // The holder it answers keeps the chart from redrawing until the
    // working value takes the next answer.
    static_cast<void>(CallMethodByName(chart_.Get(), u"xovSetScreenUpdatingMode", &work_));
  }
  ~ApplyStep() { ClearChartSettings(); }
  ApplyStep(const ApplyStep&) = delete;
  ApplyStep& operator=(const ApplyStep&) = delete;

  [[nodiscard]] IUvraObject* Chart() const { return chart_.Get(); }
  void Call(const char16_t* member, MacroCallArgs args = {}) {
    static_cast<void>(CallMethodByName(chart_.Get(), member, &work_, args));
  }
  MacroValue& Work() { return work_; }

 private:
  MacroObjectRef chart_;
  MacroValue work_;
};

bool ExchangesPlotFirst(std::int32_t gallery) { return gallery == 4 || gallery == 5; }

// The chart takes the application's user chart format of the index.
void ApplyUserFormat(ApplyStep& step, std::int32_t index) {
  MacroObjectRef app;
  app.Attach(GetApplicationObject(), false);
  if (!app.Get()) RaiseNotAvailable();
  MacroValue format;
  static_cast<void>(GetPropertyByName(app.Get(), u"ChartFormats", format, {MacroCallArg::Long(index)}));
  MacroArgList call(1);
  platform::MacroCopyValue(*call.Slot(0), format);
  static_cast<void>(CallMethodByNameA(step.Chart(), "Gallery", &call, &step.Work()));
}

void ApplyType(ApplyStep& step) {
  const std::int32_t gallery = ChartSettingNumber(S::kGallery);
  if (gallery == kUserChartFormatGallery) return ApplyUserFormat(step, ChartSettingNumber(S::kIndex));
  ApplyChartGallery(step.Chart(), gallery, ChartSettingNumber(S::kFormat));
}

void ApplyPasteLayout(ApplyStep& step) {
  MacroValue info;
  info.MakeArray();
  SetArrayElement(info, MacroCallArg::Long(ChartSettingNumber(S::kDirection)), {MacroCallArg::Text(u"rowcol")});
  SetArrayElement(info, MacroCallArg::Long(ChartSettingNumber(S::kCategoryLabels)), {MacroCallArg::Text(u"rowlabels")});
  SetArrayElement(info, MacroCallArg::Long(ChartSettingNumber(S::kSeriesLabels)), {MacroCallArg::Text(u"collabels")});
  static_cast<void>(PutPropertyByName(step.Chart(), u"pastedatainfo", {MacroCallArg::Array(&info)}));
}

// The legend is added or deleted only when the chart differs from the setting.
void ApplyLegend(ApplyStep& step, bool wanted) {
  MacroValue legend;
  static_cast<void>(GetPropertyByName(step.Chart(), u"Legend", legend));
  const bool shown = HoldsObject(legend);
  if (wanted && !shown) return step.Call(u"AddLegend");
  if (!wanted && shown) static_cast<void>(CallMethodByName(legend.payload.object, u"Delete", &step.Work()));
}

void ApplyPresetAndPairing(ApplyStep& step) {
  if (ChartSettingNumber(S::kChild) != 0) ApplyChildPreset(step.Chart());
  if (ChartSettingNumber(S::kGallery) == kPairedGallery) {
    static_cast<void>(PutPropertyByName(step.Chart(), u"TYPE", {MacroCallArg::Long(ChartSettingNumber(S::kPaired))}));
  }
}

// Element 2 of a title pair: the caption; none when empty or an empty text.
bool CaptionOf(const MacroValue& pair, MacroValue& caption) {
  caption.Reset();
  if (pair.Type() != platform::kMacroArray) return false;
  static_cast<void>(GetArrayElement(pair, caption, {MacroCallArg::Long(2)}));
  if (caption.Type() == platform::kMacroEmpty) return false;
  return !(caption.Type() == platform::kMacroString && Utf16TextOf(caption).empty());
}

// The owner's title object, added first when it has none, into holder.
IUvraObject* TitleOf(IUvraObject* owner, const char16_t* get, const char16_t* add, MacroObjectRef& holder) {
  IUvraObject* title = GetObjectProperty(owner, get, holder);
  if (title) return title;
  static_cast<void>(CallMethodByName(owner, add, nullptr));
  return GetObjectProperty(owner, get, holder);
}

void ApplyChartTitle(ApplyStep& step, const MacroValue& pair, const char16_t* get, const char16_t* add,
                     const std::u16string& position) {
  MacroValue caption;
  if (!CaptionOf(pair, caption)) return;
  MacroObjectRef holder;
  IUvraObject* title = TitleOf(step.Chart(), get, add, holder);
  if (!title) return;
  static_cast<void>(PutPropertyByName(title, u"Position", {MacroCallArg::Text(position.c_str())}));
  PutStoredValue(title, "Caption", caption);
}

void ApplyAxisTitle(const MacroValue& pair, IUvraObject* axis) {
  MacroObjectRef held;
  held.Attach(axis, false);
  MacroValue caption;
  if (!axis || !CaptionOf(pair, caption)) return;
  MacroObjectRef holder;
  IUvraObject* title = TitleOf(axis, u"Title", u"AddTitle", holder);
  if (title) PutStoredValue(title, "Caption", caption);
}

// The chart's Axis of each argument list, in order, as values.
struct AxisQuery {
  std::int32_t id;
  std::int32_t group;  // 0: no group argument
};
template <std::size_t N>
void QueryAxes(IUvraObject* chart, const AxisQuery (&queries)[N], MacroValue (&out)[N]) {
  if (!chart) RaiseNotAvailable();
  for (std::size_t i = 0; i < N; ++i) {
    if (queries[i].group == 0) {
      static_cast<void>(GetPropertyByName(chart, u"Axis", out[i], {MacroCallArg::Long(queries[i].id)}));
    } else {
      static_cast<void>(GetPropertyByName(chart, u"Axis", out[i],
                                          {MacroCallArg::Long(queries[i].id), MacroCallArg::Long(queries[i].group)}));
    }
  }
}

IUvraObject* ObjectWithReference(const MacroValue& value) {
  if (!HoldsObject(value)) return nullptr;
  value.payload.object->AddRef();
  return value.payload.object;
}

IUvraObject* FirstHolding(std::initializer_list<const MacroValue*> values) {
  for (const MacroValue* v : values) {
    if (HoldsObject(*v)) return ObjectWithReference(*v);
  }
  return nullptr;
}

void SetTaiwa4Function(MacroArgList&, MacroValue&) { ApplyChartSettings(); }

}  // namespace

void ApplyGalleryDefaultFormat() {
  ApplyStep step;
  const std::int32_t gallery = ChartSettingNumber(S::kGallery);
  if (gallery == kUserChartFormatGallery) return ApplyUserFormat(step, 1);
  if (ExchangesPlotFirst(gallery)) step.Call(u"ExchangePlotBy");
  ApplyChartGallery(step.Chart(), gallery, 1);
}

void ApplyGalleryFormat() {
  ApplyStep step;
  const std::int32_t gallery = ChartSettingNumber(S::kGallery);
  if (ExchangesPlotFirst(gallery)) step.Call(u"ExchangePlotBy");
  ApplyChartGallery(step.Chart(), gallery, ChartSettingNumber(S::kFormat));
}

void ApplyUserChartFormat() {
  ApplyStep step;
  ApplyUserFormat(step, ChartSettingNumber(S::kIndex));
}

void ApplyChartArrangement() {
  ApplyStep step;
  ApplyPasteLayout(step);
  ApplyType(step);
  ApplyLegend(step, ChartSettingNumber(S::kLegend) != 0);
  ApplyPresetAndPairing(step);
}

void ApplyChartSettings() {
  ApplyStep step;
  // Everything is read before the chart is changed.
  const bool legend = ChartSettingNumber(S::kLegend) != 0;
  const std::u16string position = ChartSettingsRecord().titlePos;
  MacroValue title, subTitle, categoryTitle, valueTitle, extraTitle;
  ChartSettingPair(S::kTitle, title);
  ChartSettingPair(S::kSubTitle, subTitle);
  ChartSettingPair(S::kCategoryTitle, categoryTitle);
  ChartSettingPair(S::kValueTitle, valueTitle);
  ChartSettingPair(S::kExtraTitle, extraTitle);
  ApplyPasteLayout(step);
  ApplyType(step);
  ApplyPresetAndPairing(step);
  ApplyLegend(step, legend);
  ApplyChartTitle(step, title, u"Title", u"AddTitle", position);
  ApplyChartTitle(step, subTitle, u"SubTitle", u"AddSubTitle", position);
  ApplyAxisTitle(categoryTitle, FindCategoryAxis(step.Chart()));
  ApplyAxisTitle(valueTitle, FindValueAxis(step.Chart()));
  ApplyAxisTitle(extraTitle, FindExtraAxis(step.Chart()));
}

std::int32_t GetWizardGallery() { return ChartSettingNumber(S::kGallery); }

IUvraObject* FindCategoryAxis(IUvraObject* chart) {
  MacroValue a[4];
  QueryAxes(chart, {{kCategoryAxisId, 0}, {kSeriesAxisId, 0}, {kClassAxisId, 0}, {1, 0}}, a);
  return FirstHolding({&a[0], &a[1], &a[2], &a[3]});
}

IUvraObject* FindValueAxis(IUvraObject* chart) {
  MacroValue a[4];
  QueryAxes(chart, {{kCategoryAxisId, 0}, {kSeriesAxisId, 0}, {kGroupedValueAxisId, 1}, {2, 0}}, a);
  if (HoldsObject(a[0]) && HoldsObject(a[1])) return ObjectWithReference(a[1]);
  return FirstHolding({&a[2], &a[3]});
}

IUvraObject* FindExtraAxis(IUvraObject* chart) {
  MacroValue a[5];
  QueryAxes(chart, {{kCategoryAxisId, 0}, {kSeriesAxisId, 0}, {kGroupedValueAxisId, 1}, {kGroupedValueAxisId, 2}, {3, 0}},
            a);
  if (HoldsObject(a[0]) && HoldsObject(a[1])) return ObjectWithReference(a[2]);
  return FirstHolding({&a[3], &a[4]});
}

void BindChartSettingsApplyFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_SETTAIWA4", &SetTaiwa4Function));
}

}  // namespace mavo::mavolib
