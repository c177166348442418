#pragma once
// The chart macros' services by name: the conversion between the chart's
// number-format code and the value array its dialog edits. The services
// that need the chart tables and the active chart come with those.

namespace mavo::mavolib {

// CVL_FORMATARRAYTOSTRING and CVL_FORMATSTRINGTOARRAY.
void BindChartScriptServices();

}  // namespace mavo::mavolib
