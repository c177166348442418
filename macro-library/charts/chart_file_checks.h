#pragma once
// The file checks of the chart project's dialogs: whether a document file
// cannot be opened, and a typed file name completed into a path, written
// back into its text box and tried.

namespace mavo::mavolib {

// ISPROTECTEDFILE and GPH_CHECKFILE.
void BindChartFileCheckFunctions();

}  // namespace mavo::mavolib
