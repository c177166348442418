#pragma once
// The character and paragraph attribute dialogs' commands: the ranges that
// stand (or those designated after the dialog) get the dialog's values, or,
// when the designation ends with the Del key, lose every attribute of the
// kind. Both dialogs may hand over to the attribute list and come back.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

void CharAttributeSet(const std::u16string& commandName);
void ParaAttributeSet(const std::u16string& commandName, std::int32_t preset);

// CHARATTRSET and PARAATTRSET.
void BindAttributeDialogCommandFunctions();

}  // namespace mavo::mavolib
