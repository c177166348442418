#pragma once
// The chart macros' services by name: the chart kind table and element
// kinds, the active chart's kind and text direction, the host's name, the
// wait cursor, the tab order of a dialog, and the conversion between the chart's number-format code and
// the value array its dialog edits.

namespace mavo::mavolib {

// GPH_GETTYPEINFO, CVL_GPH_GETTYPEINFO, CVL_GPH_GETTYPETABLE,
// CVL_GETSELECTGRAPHTYPE, GPH_GETOBJECTINFO, CVL_GETGRAPHTEXTORIENTATION,
// GPH_IS_CORVEL, CVL_DISPLAYWAITCURSOR, CVL_CHANGETABINDEX, CVL_FORMATARRAYTOSTRING and
// CVL_FORMATSTRINGTOARRAY.
void BindChartScriptServices();

}  // namespace mavo::mavolib
