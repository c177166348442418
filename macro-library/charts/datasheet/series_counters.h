#pragma once
// The data-edit dialog's series counters: a counter set up for a chart
// group's layout, the data sheet following a new count, and the holder that
// keeps the chart from redrawing while its data sheet is open.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The most series a group of the type may have (the saved count for a type
// of no known layout).
[[nodiscard]] std::int32_t MostSeriesOfType(std::int32_t type, std::int32_t saved);
// Headings and default names for the new series shown, or the surplus
// columns hidden; contents are kept.
void ChangeSeriesCount(platform::IUvraObject* sheet, std::int32_t type, std::int32_t oldCount, std::int32_t newCount);

// DS_SETUPDATEMODE, GPH_CREATESERIESCOUNTER, GPH_CHANGESERIESCOUNT
void BindSeriesCounterFunctions();

}  // namespace mavo::mavolib
