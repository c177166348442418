#pragma once
// The chart commands that open dialogs of the chart macro project by name.

namespace mavo::mavolib {

// GPH_OPENDIALOGZUKEI and GPH_OPENDIALOGUSER.
void BindChartDialogCommands();

}  // namespace mavo::mavolib
