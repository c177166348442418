#pragma once
// The chart commands that open dialogs of the chart macro project by name.

namespace mavo::mavolib {

// The plain dialog commands, those that choose the dialog from the
// selection, CVL_OPENDIALOG, GPH_OPENDIALOGZUKEI and GPH_OPENDIALOGUSER.
void BindChartDialogCommands();

}  // namespace mavo::mavolib
