#pragma once
// The data-sheet functions of the chart commands, bound by name: the chart
// dialogs' helpers, the sheet's layout and counters, its snapshot, its
// creation and write-back, and the link sources.

namespace mavo::mavolib {

void BindDataSheetFunctions();

}  // namespace mavo::mavolib
