#pragma once
// The registered external converters as a list and as entries of a menu,
// the module's external-converter and shortcut objects, and the edit popup
// menu of the dialogs' text fields, whose items run macros of the system
// project.

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

// The converter list (built once): the converter key's values by name and
// the converter names at 0, 1, ...; empty when no converter is registered.
void GetExtConverterList(automation::MacroValue& out);
// One item for each converter of the list on the bar's menus.
void AddConvertersToMenu(platform::IUvraObject* bar, const platform::MacroValueRecord& list);
// The module's objects, made on first use through the macro engine and kept
// until the library goes; the caller borrows them (null when none is made).
[[nodiscard]] platform::IUvraObject* GetExtConvertFileObject();
[[nodiscard]] platform::IUvraObject* GetShortcutObject();
// Kind 1: the menu bar "DlgMacroEdit", built on first use; other kinds empty.
void BuildEditPopupMenu(std::int32_t kind, automation::MacroValue& out);

// Forgets the list and lets the two objects go (library shutdown).
void ReleaseConverterMenuObjects();

// Binds FILERGETEXTCONVERTFILEARRAY, FILERSETEXTCONVERTTOMENU,
// GETSHORTCUTOBJECT and MAVO_GETPOPUPMENU.
void BindConverterMenuFunctions();

}  // namespace mavo::mavolib
