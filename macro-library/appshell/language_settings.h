#pragma once
// The thesaurus dictionaries and the search rules' match options, two keys of
// the maker's common settings: each read whole and remembered, merged and
// written back, and rewritten with its defaults when it cannot be read (its
// repair function is reached by name from the registry layer).

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The search rules' values array, read with repair; the cache is refreshed.
void ReadTovroRuleSettings(automation::MacroValue& result);
// Empties both caches (the library's unload).
void ReleaseLanguageSettingsCaches();

// Binds the getters, setters and repair functions of both keys.
void BindLanguageSettingsFunctions();

}  // namespace mavo::mavolib
