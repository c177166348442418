#pragma once
// The proofreading and spell-check dictionaries the settings dialogs choose
// (their keys repaired from the dictionary folder), the folder a file
// choice opens in, and the three outside objects the dialogs and the
// hyphenation hold between calls, one counted reference each.

#include "editor-control/automation/macro_value.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

enum class ComponentSlot { kSpellChecker, kProofreading, kHyphenation };

// The slot takes a reference to object (null empties it) and lets its
// previous one go.
void HoldComponent(ComponentSlot slot, platform::IUvraObject* object);
// The held object, borrowed; null when the slot is empty.
[[nodiscard]] platform::IUvraObject* HeldComponent(ComponentSlot slot);

// GETSPELLCHECKDIC's values (kept as the cache of the next write).
void ReadSpellCheckDictionaries(automation::MacroValue& values);

void ResetKelmoDictionariesForTests();
void ReleaseComponentSlots();

// Binds the eight dictionary functions, KELMOFILESELECTFOLDERGET and the six
// slot functions.
void BindKelmoDictionaryFunctions();

}  // namespace mavo::mavolib
