#pragma once
// A dialog's kept data read by its name through "GetDialogData" (the array
// {name} asked for), as the commands' dialogs keep it.

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

void ReadNamedDialogData(const char16_t* name, automation::MacroValue& out);

}  // namespace mavo::mavolib
