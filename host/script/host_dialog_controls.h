#pragma once
// The reference host's headless dialog controls, made by MacroEngine's
// CreateObject and placed in a Dialogs dialog by the script: a value box
// ("OV.EditValue.1"), a drop-down combo ("OV.DropDownCombo.1") with its
// entries, a label ("OV.Label.1"), a unit button ("OV.UnitButton.1"), a list
// ("OV.ListBox.1"), an option button, a form, a text box, a tab form and a
// check box ("OV.CheckBox.1"); the lists and combos also focus, empty and sort.
// Each keeps what is put into it and journals the put. Also the macro
// engine's number functions the dialogs use: "Round", "RoundDown" (decimal
// places, half away from zero on the decimal value; negative places round to
// tens), "Value" (a text's number) and "ArrayIndex" (an array's indices).

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

// A new control of that ProgID with one reference for the caller, or null.
HostObject* MakeDialogControl(std::u16string_view progId, std::function<void(std::string)> note);

// The application's "Helpfile" (kept) and "Help"(file, command, context),
// which journals the help it would show.
void AddHelpMembers(HostObject& application, std::function<void(std::string)> note);

// "Round", "RoundDown", "Value" or "ArrayIndex", or none.
platform::MacroGlobalFunction DialogHostFunction(std::u16string_view name);

}  // namespace mavo::host
