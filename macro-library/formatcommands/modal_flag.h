#pragma once
// The attribute dialogs' modal flag: set while an attribute dialog runs
// modally, read by the commands that must not start meanwhile. False when
// the library is loaded.

namespace mavo::mavolib {

[[nodiscard]] bool ModalFlag();
void SetModalFlag(bool flag);

void ResetModalFlagForTests();

// XOVGETMODALFLAG and XOVSETMODALFLAG.
void BindModalFlagFunctions();

}  // namespace mavo::mavolib
