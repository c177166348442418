#pragma once
// The popup menus of the file dialogs' file view and folder controls, each a
// named menu bar of the host built once (the folder lists' popups brought
// up to date with their lists) with items that run system-project macros.

#include <cstdint>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// The kind's menu bar; empty for a kind the dialogs do not have.
void GetFileDialogPopup(std::int32_t kind, automation::MacroValue& out);

// Binds FILERGETPOPUPMENU and FILERGETPOPUPMBAROBJECT.
void BindFileDialogPopupFunctions();

}  // namespace mavo::mavolib
