/*
 * Completes the charts whose gallery type needs more than a format number: box, histogram, stock,
 * combination and picture. The presets read their choices from the shared chart settings record,
 * which must be filled before they run, and write them to the chart's groups, axis or series by
 * member name. ApplyChildPreset picks a preset by the record's gallery type, while macros can also
 * call each one directly through a common template wrapper. Series are addressed by position from
 * 1, so adding or moving them changes what a position means.
 */
#include "macro-library/charts/settings/chart_kind_presets.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_settings_record.h"
#include "macro-library/charts/settings/settings_calls.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kPlainValues = 2044;
constexpr std::int32_t kStockGallery = 11;
constexpr std::int32_t kStockChartType = 1;
constexpr std::int32_t kPictureInterior = 3;
constexpr std::int32_t kSubGroupLineType = 3;
constexpr char16_t kSharedLibraryFolder[] = u"Ovlib32";
constexpr char16_t kPictureTable[] = u"OVC_PIC.TBL";

// The detail list has no fixed meaning: the box preset reads styles from it, the stock preset
// column numbers and the picture preset picture numbers.
void Detail(std::int32_t i, MacroValue& out) { ChartSettingElement(ChartSetting::kDetail, i, out); }

std::int32_t DetailLong(std::int32_t i) {
  MacroValue v;
  Detail(i, v);
  return v.ToLong();
}

std::int32_t SeriesCountOf(IUvraObject* group) {
  MacroObjectRef collection;
  IUvraObject* c = RequiredObject(group, u"SeriesCollection", collection);
  return GetLongProperty(c, u"Count");
}

// The main group's series i (from 1), got afresh.
IUvraObject* SeriesOf(IUvraObject* chart, const char16_t* groupName, std::int32_t i, MacroObjectRef& holder) {
  // The group is held just for this call; the series passes to the caller's holder, which must
  // outlive the returned pointer.
  MacroObjectRef group;
  IUvraObject* g = RequiredObject(chart, groupName, group);
  return RequiredObject(g, u"SeriesCollection", holder, {MacroCallArg::Long(i)});
}

// Both ends are included, and nothing happens when from is greater than to.
void PutVisible(IUvraObject* chart, const char16_t* groupName, std::int32_t from, std::int32_t to, bool visible) {
  for (std::int32_t i = from; i <= to; ++i) {
    MacroObjectRef series;
    IUvraObject* s = SeriesOf(chart, groupName, i, series);
    static_cast<void>(PutPropertyByName(s, u"Visible", {MacroCallArg::Bool(visible)}));
  }
}

// The series' present name, as the host names it.
std::u16string SeriesName(IUvraObject* series) {
  // The host decides the source: the Name member, or the answer of a global macro function that
  // receives the series.
  if (!IsCorvelHost()) return GetTextProperty(series, u"Name");
  MacroValue name;
  CallGlobalFunction(u"GPH_GetSeriesName", &name, {MacroCallArg::Object(series)});
  return Utf16TextOf(name);
}

void ChartArgFunction(MacroArgList& args, void (*preset)(IUvraObject*)) {
  MacroObjectRef holder;
  preset(ArgumentObject(*args.GetArg(0), holder));
}

// Binding takes a plain function pointer, which cannot carry a chosen preset with it. Making the
// preset a template argument gives each one its own function with the required signature.
template <void (*Preset)(IUvraObject*)>
void PresetFunction(MacroArgList& args, MacroValue&) {
  ChartArgFunction(args, Preset);
}

}  // namespace

void SetUpBoxChart(IUvraObject* chart) {
  MacroObjectRef group;
  IUvraObject* g = RequiredObject(chart, u"MainGroup", group);
  MacroValue v;
  Detail(1, v);
  PutStoredValue(g, "MedianType", v);
  Detail(2, v);
  PutStoredValue(g, "BoxStyle", v);
}

void SetUpHistogramChart(IUvraObject* chart) {
  MacroObjectRef axisHolder, labelsHolder;
  IUvraObject* axis = RequiredObject(chart, u"CategoryAxis", axisHolder);
  MacroValue v;
  Detail(1, v);
  PutStoredValue(axis, "ClassType", v);
  // The second detail belongs to the axis's Labels object, while the first and third go to the
  // axis itself.
  IUvraObject* labels = RequiredObject(axis, u"Labels", labelsHolder);
  Detail(2, v);
  PutStoredValue(labels, "TYPE", v);
  Detail(3, v);
  PutStoredValue(axis, "DisplayFurtherClass", v);
}

// Works in a fixed order: plain type, missing series, values, names, and the gallery format last,
// when the series it is applied to are in place.
void SetUpStockChart(IUvraObject* chart) {
  if (!chart) RaiseNotAvailable();
  static_cast<void>(PutPropertyByName(chart, u"TYPE", {MacroCallArg::Long(kStockChartType)}));
  std::int32_t n = 0;
  {
    MacroObjectRef group;
    n = SeriesCountOf(RequiredObject(chart, u"MainGroup", group));
  }
  const std::int32_t format = ChartSettingNumber(ChartSetting::kFormat);
  // Formats 1 and 3 use four series, any other format five. With two series present and format 2,
  // the loop below adds three; series beyond the wanted count are neither removed nor changed.
  const std::int32_t wanted = format == 1 || format == 3 ? 4 : 5;
  for (std::int32_t k = n; k < wanted; ++k) {
    MacroObjectRef group, collection;
    IUvraObject* c = RequiredObject(RequiredObject(chart, u"MainGroup", group), u"SeriesCollection", collection);
    static_cast<void>(CallMethodByName(c, u"Add", nullptr));
  }
  const MacroValue& stockValues = ChartSettingsRecord().values[static_cast<std::size_t>(ChartSetting::kStockValue)];
  for (std::int32_t i = 1; i <= wanted; ++i) {
    MacroObjectRef series;
    IUvraObject* s = SeriesOf(chart, u"MainGroup", i, series);
    MacroValue values;
    // Detail i names the stock value to use: if detail 1 is 3, series 1 gets element 3. When the
    // stored stock values are no array, the empty value is still written.
    if (stockValues.Type() == platform::kMacroArray) {
      static_cast<void>(GetArrayElement(stockValues, values, {MacroCallArg::Long(DetailLong(i))}));
    }
    PutStoredValueAt(s, "Values", kPlainValues, values);
  }
  // The names the series had before the preset, from 1; entry 0 is no name.
  std::vector<std::u16string> names(1);
  // All old names are collected before the next loop writes any. The details may reorder the
  // series, and writing while reading would pick up names already replaced. The loop stops at n,
  // so series added above contribute no name.
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef series;
    names.push_back(SeriesName(SeriesOf(chart, u"MainGroup", i, series)));
  }
  for (std::int32_t i = 1; i <= wanted; ++i) {
    const std::int32_t d = DetailLong(i);
    // The detail that chose the values also chooses the name. With two old series the list has
    // three entries, so 1 and 2 give names, while 0, 3 or a negative number gives an empty one.
    // The sign is tested before the cast, which would turn a negative into a huge index.
    const std::u16string name = d >= 0 && static_cast<std::size_t>(d) < names.size() ? names[static_cast<std::size_t>(d)]
                                                                                      : std::u16string();
    MacroObjectRef series;
    IUvraObject* s = SeriesOf(chart, u"MainGroup", i, series);
    static_cast<void>(PutPropertyByName(s, u"Name", {MacroCallArg::Text(name.c_str())}));
  }
  // ApplyChartGallery takes an icon position and maps it to a format number. The stock row maps 1
  // to 4 onto themselves, so the format can be passed as it is; a value outside that range becomes
  // 1.
  ApplyChartGallery(chart, kStockGallery, format);
}

void MoveSeriesToGroup(IUvraObject* group, const MacroValueRecord& list, std::int32_t target) {
  const MacroValueRecord& l = Dereferenced(list);
  if (platform::MacroTypeOf(l.tag) != platform::kMacroArray) return;
  std::vector<std::int32_t> positions;
  platform::MacroArrayVisit(l, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& element) {
    // Elements stored under a text key are skipped; the numbered ones are taken as series
    // positions.
    if (key.empty()) positions.push_back(static_cast<const MacroValue&>(element).ToLong());
  });
  // Each move takes a series out of this group, so those behind it slide down by one, and j makes
  // up for the moves already done. Positions 2, 4, 5 are fetched as 2, 3, 3. This holds only for a
  // list in ascending order.
  for (std::size_t j = 0; j < positions.size(); ++j) {
    MacroObjectRef series;
    IUvraObject* s = RequiredObject(group, u"SeriesCollection", series,
                                    {MacroCallArg::Long(positions[j] - static_cast<std::int32_t>(j))});
    static_cast<void>(PutPropertyByName(s, u"ChartGroup", {MacroCallArg::Long(target)}));
  }
}

void SetUpCombinationChart(IUvraObject* chart) {
  if (!chart) RaiseNotAvailable();
  const std::int32_t entries = ChartSettingNumber(ChartSetting::kIndexCount);
  for (std::int32_t e = 1; e <= entries; ++e) {
    MacroValue entry;
    ChartSettingElement(ChartSetting::kTheIndex, e, entry);
    MacroValue first, list;
    // Element 1 of an entry tells which group the series leave and element 2 lists their
    // positions. If the entry is no array, the list stays unset and MoveSeriesToGroup moves
    // nothing.
    if (entry.Type() == platform::kMacroArray) {
      static_cast<void>(GetArrayElement(entry, first, {MacroCallArg::Long(1)}));
      static_cast<void>(GetArrayElement(entry, list, {MacroCallArg::Long(2)}));
    }
    const bool main = first.ToLong() == 1;
    MacroObjectRef group;
    IUvraObject* g = GetObjectProperty(chart, main ? u"MainGroup" : u"SubGroup", group);
    // Series leave the group they are in for the opposite one: from the main group to 2, from the
    // sub group to 1. A group the chart does not have is passed over.
    if (g) MoveSeriesToGroup(g, list, main ? 2 : 1);
  }
  const std::int32_t format = ChartSettingNumber(ChartSetting::kFormat);
  MacroObjectRef sub;
  // Fetched after the moves, since they change what the groups hold; it can still be null.
  IUvraObject* subGroup = GetObjectProperty(chart, u"SubGroup", sub);
  // Formats 2, 3 and 6 keep the sub group's type and go on to set visibility. Any other format
  // turns the sub group into lines and ends here.
  if (format != 2 && format != 3 && format != 6) {
    if (subGroup) static_cast<void>(PutPropertyByName(subGroup, u"TYPE", {MacroCallArg::Long(kSubGroupLineType)}));
    return;
  }
  std::int32_t m = 0, s = 0;
  {
    MacroObjectRef main;
    if (IUvraObject* g = GetObjectProperty(chart, u"MainGroup", main)) m = SeriesCountOf(g);
  }
  // The first series of a group is shown before the rest are hidden. With three in the main group,
  // series 1 is visible and 2 and 3 are hidden. Without a sub group s stays 0, so nothing is
  // hidden there.
  if (m >= 1) PutVisible(chart, u"MainGroup", 1, 1, true);
  if (subGroup) {
    s = SeriesCountOf(subGroup);
    PutVisible(chart, u"SubGroup", 1, 1, true);
  }
  if (m > 1) PutVisible(chart, u"MainGroup", 2, m, false);
  if (s > 1) PutVisible(chart, u"SubGroup", 2, s, false);
}

void SetUpPictureChart(IUvraObject* chart) {
  MacroObjectRef groupHolder;
  IUvraObject* group = RequiredObject(chart, u"MainGroup", groupHolder);
  std::u16string path;
  GetCommonSetupFolder(MacroStringRef(kSharedLibraryFolder), path);
  // Nothing is put between the two parts, so the folder must already end with a separator.
  path += kPictureTable;
  for (std::int32_t i = 1; i <= ChartSettingNumber(ChartSetting::kCount); ++i) {
    MacroObjectRef series, interior, picture;
    IUvraObject* s = RequiredObject(group, u"SeriesCollection", series, {MacroCallArg::Long(i)});
    IUvraObject* in = RequiredObject(s, u"Interior", interior);
    static_cast<void>(PutPropertyByName(in, u"InteriorType", {MacroCallArg::Long(kPictureInterior)}));
    IUvraObject* p = RequiredObject(in, u"Picture", picture);
    MacroValue number;
    Detail(i, number);
    // Load receives the table's path first and the picture number second. All series share the one
    // table file, and detail i picks the picture for series i.
    MacroArgList call(2);
    SetUtf16Text(*call.Slot(0), path);
    platform::MacroCopyValue(*call.Slot(1), number);
    static_cast<void>(CallMethodByNameA(p, "Load", &call, nullptr));
  }
}

// The cases are gallery types from the chart gallery's table. Types 1 to 8 and 12 need no further
// setup, so they leave the chart untouched, as does an unknown number.
void ApplyChildPreset(IUvraObject* chart) {
  switch (ChartSettingNumber(ChartSetting::kGallery)) {
    case 9: return SetUpBoxChart(chart);
    case 10: return SetUpHistogramChart(chart);
    case 11: return SetUpStockChart(chart);
    case 13: return SetUpCombinationChart(chart);
    case 14: return SetUpPictureChart(chart);
    default: return;
  }
}

// The GPH_SETAS functions run their preset whatever gallery type the record holds; SUB_SETCHILD
// lets the record decide.
void BindSpecialTypePresetFunctions() {
  static_cast<void>(BindLibraryFunction(u"GPH_SETASBOX", &PresetFunction<&SetUpBoxChart>));
  static_cast<void>(BindLibraryFunction(u"GPH_SETASHISTOGRAM", &PresetFunction<&SetUpHistogramChart>));
  static_cast<void>(BindLibraryFunction(u"GPH_SETASSTOCK", &PresetFunction<&SetUpStockChart>));
  static_cast<void>(BindLibraryFunction(u"GPH_SETASCOMBI", &PresetFunction<&SetUpCombinationChart>));
  static_cast<void>(BindLibraryFunction(u"GPH_SETASPICTURE", &PresetFunction<&SetUpPictureChart>));
  static_cast<void>(BindLibraryFunction(u"SUB_SETCHILD", &PresetFunction<&ApplyChildPreset>));
}

}  // namespace mavo::mavolib
