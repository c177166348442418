#pragma once
// The character and paragraph attribute dialogs' commands: the ranges that
// stand (or those designated after the dialog) get the dialog's values, or,
// when the designation ends with the Del key, lose every attribute of the
// kind. Both dialogs may hand over to the attribute list and come back.

#include <cstdint>
#include <functional>
#include <string>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The dialog's stored data with its preset values (element 3) changed and
// stored back; the dialog's name goes in when nothing was kept yet.
void PresetAttributeDialog(const char16_t* dialog, const std::function<void(automation::MacroValue& extra)>& change);

void CharAttributeSet(const std::u16string& commandName);
void ParaAttributeSet(const std::u16string& commandName, std::int32_t preset);

// CHARATTRSET and PARAATTRSET.
void BindAttributeDialogCommandFunctions();

}  // namespace mavo::mavolib
