#pragma once
// Three small services of the chart dialogs' scripts: a preview chart made
// ready, the reference text of a cell range the user picked, and a sample
// element given the look of a chart element.

namespace mavo::mavolib {

// GPH_SETFORVISUALGUIDANCE, GLB_GETOBJECTADDRESS, GPH_CREATECOLORSAMPLE
void BindChartDialogHelperFunctions();

}  // namespace mavo::mavolib
