#pragma once
// The chart drawing commands the chart drawing tool box and the chart
// project's macros call by name: the mode on and off, the figure kinds,
// the figure attribute dialog, the stacking order, the arrow tool, and the
// entries the chart project's drawing macros reach the mode through.

namespace mavo::mavolib {

// GRAPHDRAWMODE, GRAPHDRAW_*, GPH_SETARROWINFO, CVL_GPH_FIGUREMAIN,
// CVL_GPH_FIGURESTARTCHECK, CVL_GPH_FIGUREMODEEND, CVL_GPH_GETARROWSTYLE,
// CVL_GPH_SETEXECUTEARROW, CVL_GPH_SETEXECUTEFIGATR, CVL_GPH_GETOVDRAW.
void BindChartDrawingCommands();

}  // namespace mavo::mavolib
