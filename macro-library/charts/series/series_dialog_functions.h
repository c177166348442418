#pragma once
// The series dialog's and the data editor's functions of the chart
// commands, bound by name: the tab data, the series list, the controls by
// chart type, the error bar tab and the data editor's commands.

namespace mavo::mavolib {

void BindSeriesDialogFunctions();

}  // namespace mavo::mavolib
