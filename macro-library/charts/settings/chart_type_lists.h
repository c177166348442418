#pragma once
// The chart type lists of the chart dialogs' list boxes: all chart types
// (kind 1, also any kind other than 2 and 3), the shorter list of the types
// flagged for it (kind 2), and that list after "なし" for no type (kind 3);
// built from the chart-type table once and kept for the module's life.

#include <cstdint>

namespace mavo::mavolib {

// The position of the type in the kind's list, as "FindElement" gives it.
[[nodiscard]] std::int32_t ChartTypeListPosition(std::int32_t kind, std::int32_t type);
// The type at the position of the kind's list (0 for a position outside it).
[[nodiscard]] std::int32_t ChartTypeAtListPosition(std::int32_t kind, std::int32_t position);
// The cached lists made again at their next use.
void ResetChartTypeListsForTests();
void ReleaseChartTypeLists();

// GPH_CREATETLST, GPH_GETSELFROMTYPE, GPH_GETTYPEFROMSEL.
void BindChartTypeListFunctions();

}  // namespace mavo::mavolib
