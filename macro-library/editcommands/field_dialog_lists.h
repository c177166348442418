#pragma once
// What the field dialogs show: the sample of a numeral, date or time field
// with the parameters chosen (live from the controls or from the stored
// data), the lists of kinds, assignments, positions and merge items, the
// merge file's name, and the seventeen items of the document's information
// with their labels, kept once built for the dialogs' later asks.

namespace mavo::mavolib {

// The information list goes with the library object.
void ReleaseDocumentInfoList();
void BindFieldDialogListFunctions();

}  // namespace mavo::mavolib
