#pragma once
// The macros' way into charts: the two insertion commands, the active chart
// and the chart formats object handed out, and an embedded chart of the
// document opened for editing.

namespace mavo::mavolib {

// INSERTGRAPH, INSERTGRAPHTALK, CHART, GETCHARTFORMATS, GRAPHEDIT, and the
// insertion's event and activation slots.
void BindChartObjectAccessFunctions();

}  // namespace mavo::mavolib
