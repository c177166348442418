#pragma once
// Small pieces the settings functions share: the host object a step needs
// (its absence raised as "not available"), a value behind a reference, a
// values array wrapped under its key, and value names looked up the way the
// registry compares them (without regard to case; a decimal name is an
// index).

#include <string_view>

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

// Raises the error of a host object or service that is not there.
[[noreturn]] void RaiseNotAvailable();
// Raises "not done": a step whose owner is not built yet.
[[noreturn]] void RaiseNotDone();

class KeptObject;
// The object slot keeps, made through the macro engine on first use;
// borrowed. Raises "not available" when it cannot be made.
platform::IUvraObject* KeptEngineObject(KeptObject& slot, const char16_t* progId);

// The global object into holder; raises "not available" when the host has none.
platform::IUvraObject* RequireHostObject(const char16_t* name, automation::MacroObjectRef& holder);

// What a by-reference value points at, else the value itself.
const platform::MacroValueRecord& ResolvedValue(const platform::MacroValueRecord& value);

// out becomes {key: a copy of values}.
void WrapUnderKey(automation::MacroValue& out, const char16_t* key, const platform::MacroValueRecord& values);

// The value of that name in a values array, or null.
const platform::MacroValueRecord* FindSettingValue(const platform::MacroValueRecord& values, std::u16string_view name);
// The slot of that name, made when missing; an existing value keeps its spelling.
platform::MacroValueRecord* SettingValueSlot(platform::MacroValueRecord& values, std::u16string_view name);

// The module-wide values the settings keep (the dialog-data table, the
// language settings' caches): empty at the module's load, never destroyed
// with its statics, so that its unload empties them while the runtime lives.
enum class KeptSetting : int { kDialogData, kThesaurus, kTovroRule };
automation::MacroValue& KeptSettingValue(KeptSetting which);

// The element of that key of an array as text (empty when absent or not
// text-like).
void ElementText(const platform::MacroValueRecord& array, std::u16string_view key, std::u16string& out);

}  // namespace mavo::mavolib
