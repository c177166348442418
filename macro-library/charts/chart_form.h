#pragma once
// What the chart's form commands read of the chart being edited.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The selected element's `Orientation` (1, 2, 2006, 2007 or 2008); 0 with
// no active chart, no selection, or a selection without that member.
[[nodiscard]] std::int32_t GetChartTextOrientation();
// 1 when the group's series are drawn as lines (flat line and step charts,
// a radar without its area painted, the scatter kinds); 0 otherwise and for
// no group.
[[nodiscard]] std::int32_t ChartSeriesAreLines(platform::IUvraObject* group);

}  // namespace mavo::mavolib
