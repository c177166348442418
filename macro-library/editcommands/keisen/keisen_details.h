#pragma once
// The detail dialog of the current drawing operation ("罫線01" for
// operations 1-4, "罫線06" for changing line types) and its values put on the
// drawing object and the caret.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

class KeisenDialogData;

void ApplyKeisenMakeDialog(const KeisenDialogData& data, platform::IUvraObject* make);
void ApplyKeisenModifyDialog(const KeisenDialogData& data, platform::IUvraObject* make);

void BindKeisenDetailFunctions();

}  // namespace mavo::mavolib
