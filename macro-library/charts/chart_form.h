#pragma once
// What the chart's form commands read of the chart being edited.

#include <cstdint>

namespace mavo::mavolib {

// The selected element's `Orientation` (1, 2, 2006, 2007 or 2008); 0 with
// no active chart, no selection, or a selection without that member.
[[nodiscard]] std::int32_t GetChartTextOrientation();

}  // namespace mavo::mavolib
