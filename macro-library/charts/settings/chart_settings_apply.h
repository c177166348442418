#pragma once
// Applying the chart settings record to its chart when the chart wizard
// finishes: one routine for each page the user may have reached last (the
// gallery type, its format, a user chart format, the data arrangement, the
// titles). Each step ends by clearing the record, its chart with it.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The five steps; each raises "not available" when the record holds no chart.
void ApplyGalleryDefaultFormat();
void ApplyGalleryFormat();
void ApplyUserChartFormat();
void ApplyChartArrangement();
void ApplyChartSettings();

// The wizard driver's names of the five steps.
inline void FinishWizardGallery() { ApplyGalleryDefaultFormat(); }
inline void FinishWizardFormat() { ApplyGalleryFormat(); }
inline void FinishWizardChartFormat() { ApplyUserChartFormat(); }
inline void FinishWizardData() { ApplyChartArrangement(); }
inline void FinishWizardAll() { ApplyChartSettings(); }
// The gallery chosen on the first page (99 a user chart format).
[[nodiscard]] std::int32_t GetWizardGallery();

// The axes that carry the category, value and third titles, each with a
// reference for the caller, or null.
[[nodiscard]] platform::IUvraObject* FindCategoryAxis(platform::IUvraObject* chart);
[[nodiscard]] platform::IUvraObject* FindValueAxis(platform::IUvraObject* chart);
[[nodiscard]] platform::IUvraObject* FindExtraAxis(platform::IUvraObject* chart);

// GPH_SETTAIWA4.
void BindChartSettingsApplyFunctions();

}  // namespace mavo::mavolib
