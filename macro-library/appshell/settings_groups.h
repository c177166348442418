#pragma once
// The application's options by group, one key per group, each with a GETREG
// function that reads one value or the whole group and a SETREG function that
// writes one value or merges several; and the groups that do not follow that
// pattern: the printer paper list, the frame decorations, the user's home
// folder, the maker's shared folders and an OLE server's program file. The
// library writes no defaults of its own: a group's defaults come from its
// repair.

#include <string>

namespace mavo::automation {
class MacroStringRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// The getter of "\State" the operation settings read at start-up.
void ReadAppStateSettings(const automation::MacroStringRef& name, automation::MacroValue& result);

// One text value of a key; empty (the error discarded) when it cannot be
// read. An empty name reads the key's default value.
void ReadRegistryString(automation::MacroValue& result, const char16_t* key, const automation::MacroStringRef& name);
// The shared folder of that kind with a separator appended, or the
// application's Path when the setting holds no text.
void GetCommonSetupFolder(const automation::MacroStringRef& kind, std::u16string& out);
// The application object's Path as text.
void ApplicationPath(std::u16string& out);

// Binds the 15 getters, 16 setters and the other functions of the groups.
void BindSettingsGroupFunctions();

}  // namespace mavo::mavolib
