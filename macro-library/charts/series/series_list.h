#pragma once
// The series dialog's list of series: filled from the chart's collection,
// an entry moved up or down together with its series' plot order and the
// two columns of the dialog's series data table, and the plot order of all
// series at once. The guards of the moves are the only checks: an empty
// list, or the focus on the first entry (up) or the last (down), changes
// nothing and gives the table back as it came. Nothing is caught.

namespace mavo::mavolib {

void BindSeriesListFunctions();

}  // namespace mavo::mavolib
