#pragma once
// The series dialog's five tabs written into a series by member name: the
// name, values and axis group (tab 1), data labels (2), error bars (3), drop
// lines and thrown spots (4) and term trend lines (5); every flagged tab of
// every series of a chart in one call; and a value entry's comma-separated
// text as the array tab 1 writes. Nothing is caught: an error of the chart
// or of a global function reaches the macro, what was applied before it stays.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Tab t (1 to 5) of data applied to the series; another t applies nothing.
void ApplySeriesTab(platform::IUvraObject* series, std::int32_t tab, const platform::MacroValueRecord& data);

void BindSeriesTabDataFunctions();

}  // namespace mavo::mavolib
