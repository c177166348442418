#pragma once
// Chart editing switched on and off with the in-place activation of an
// embedded chart: the active chart kept in the chart cache, the chart menu
// bar and tool box in place of the main ones, the chart macro project
// opened once; and the same carried across a switch of document windows.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The editor's report that item's in-place activation changed.
void OnChartFrameActiveChanged(bool active, platform::IUvraObject* item);
// item as the active chart item and its Object as the active chart object,
// each with a reference (the earlier ones released; a null Object not held).
void SetActiveChart(platform::IUvraObject* item);
// The active chart item and object released and cleared.
void ReleaseActiveChart();
// Each of the chart system libraries the project has, loaded into the
// collection's SystemCurrent.
void LoadChartSystemLibraries(platform::IUvraObject* projects, platform::IUvraObject* project);
// {"Glb_zukei"} from element 1.
void GetChartSystemLibraryNames(automation::MacroValue& out);
// Chart editing again when the current document's active item is a chart.
void ReactivateActiveChart();
// 1 when the active chart item was asked to deactivate, else 0.
[[nodiscard]] std::int32_t DeactivateActiveChart();

// The host events' and window activation's slots of the above.
void BindChartActivationServices();

}  // namespace mavo::mavolib
