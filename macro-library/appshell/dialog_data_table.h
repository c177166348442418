#pragma once
// The dialog-data table: per dialog, whether its values are kept in the
// registry (element 1; once values were restored or stored, the values
// themselves) and the values it starts with in memory (element 2). Built from
// the checked-in defaults by INITAPPVARIABLE, which then reads four settings
// groups once each; built again, it forgets all it learned.

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The module-wide table: an array keyed by dialog name; empty before the
// first build.
platform::MacroValueRecord& DialogDataCache();

// Makes the table anew from the defaults.
void BuildDialogDataDefaults();
// BuildDialogDataDefaults, then the file history, file options, registered
// files and edit setup groups read once each (a group that cannot be read is
// repaired).
void InitAppVariable();
// Empties the table (the library's unload).
void ReleaseDialogDataCache();

// Binds INITAPPVARIABLE.
void BindDialogDataFunctions();

}  // namespace mavo::mavolib
