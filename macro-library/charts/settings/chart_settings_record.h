#pragma once
// The chart dialogs' settings: one record for the whole module, filled by
// the dialog scripts through the MW_GET/MW_SET functions, read by the
// apply steps and the presets, and cleared when a step is done. It lives as
// long as the module and is saved nowhere.

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor-control/automation/macro_value.h"

namespace mavo::mavolib {

// The record's members, in the order of the accessor table.
enum class ChartSetting : std::uint8_t {
  kChartObj, kGallery, kFormat, kIndex, kDirection, kSeriesLabels, kCategoryLabels, kPaired, kDetail, kDetail1,
  kChild, kCount, kCount1, kTitle, kSubTitle, kTitlePos, kLegend, kCategoryTitle, kValueTitle, kExtraTitle,
  kStockCount, kStockValue, kStockName, kCateObj, kValueObj, kExtraObj, kTheIndex, kIndexCount,
};
inline constexpr std::size_t kChartSettingCount = 28;

// The gallery value that stands for a user chart format.
inline constexpr std::int32_t kUserChartFormatGallery = 99;

struct ChartSettings {
  // Longs and flags (0 or 1), by member.
  std::int32_t numbers[kChartSettingCount] = {};
  // Objects (one reference each) and array values, by member.
  automation::MacroObjectRef objects[kChartSettingCount];
  automation::MacroValue values[kChartSettingCount];
  std::u16string titlePos;
};

[[nodiscard]] ChartSettings& ChartSettingsRecord();
[[nodiscard]] std::int32_t ChartSettingNumber(ChartSetting member);
// The held object, borrowed (null for none).
[[nodiscard]] platform::IUvraObject* ChartSettingObject(ChartSetting member);
// An indexed member's element as an owned copy into out (empty when missing).
void ChartSettingElement(ChartSetting member, std::int32_t index, automation::MacroValue& out);
// A copy of a two-element member (empty while it was never set).
void ChartSettingPair(ChartSetting member, automation::MacroValue& out);

// GPH_CLEANVALUES: everything back to its start but Detail1 and Count1.
void ClearChartSettings();
// Releases the held objects as the library object goes.
void ReleaseChartSettings();
// Everything back to its start, Detail1 and Count1 too.
void ResetChartSettingsForTests();

// The MW_GET*/MW_SET* pairs and GPH_CLEANVALUES.
void BindChartSettingsRecordFunctions();

}  // namespace mavo::mavolib
