#pragma once
// The character and paragraph attribute dialogs' first values: keyed arrays
// the dialogs' scripts ask for, whose keys the commands reading the dialogs'
// data back share. Nothing is read from the document: every call answers
// the same arrays.

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

void BuildCharAttributeDialogValues(automation::MacroValue& out);
void BuildParaAttributeDialogValues(automation::MacroValue& out);

// __INITDLGCHARATTR and __INITDLGPARAATTR.
void BindDialogValueArrayFunctions();

}  // namespace mavo::mavolib
