#pragma once
// The chain of host dialogs a field's parameters are edited in: "Field01"
// chooses the kind, one dialog per kind its parameters; the dialogs' macros
// steer the chain through the execution mode, and a mode of 100 or more asks
// the user to point at a field whose parameters are taken over first. Also
// the parameters of an existing field (at the caret, or as a range describes
// it) stored as the dialogs' data, and the switch that tells the dialogs
// whether a field may be inserted at a chosen place. The values live as long as the library.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// The chain's modes: 0 ended without executing, 1 ended to execute, 10 to
// 16 the dialog to open next, 100 to 106 a field to point at first.
inline constexpr std::int32_t kFieldChainCancelled = 0;
inline constexpr std::int32_t kFieldChainExecute = 1;
inline constexpr std::int32_t kFieldChainKindDialog = 10;
inline constexpr std::int32_t kFieldChainDesignate = 100;

struct FieldChainState {
  std::int32_t executionMode = 0;
  std::int32_t insertSpecificationEnabled = 0;
  std::int32_t setsNeutralMode = 1;
};
[[nodiscard]] FieldChainState& FieldChain();
void ResetFieldChainForTests();

// Opens the dialogs one after another until the mode is 0 or 1: 1 (for a
// cancelled chain, also when anything in it failed) or 0 (set or change
// the field now).
[[nodiscard]] std::int32_t RunFieldDialogs();
// 1 when the caret stands in a field, whose parameters are then the
// dialogs' data; 0, nothing stored, when it does not.
[[nodiscard]] std::int32_t LoadFieldParametersAtCursor();
// The parameters of a range's field description (keyed by text) as the
// dialogs' data.
void LoadFieldParametersFromRange(const platform::MacroValueRecord& description);
// The merge flag of the chosen kind's dialog data; 0 for kinds 5 and 6.
[[nodiscard]] std::int32_t GetInsertSpecificationFlag();
// The kind "Field01" holds (its first value).
[[nodiscard]] std::int32_t StoredFieldKind();
// {dialog, values} merged into the dialog-data store.
void StoreFieldDialogValues(const char16_t* dialog, platform::MacroValueRecord& values);

void BindFieldDialogChainFunctions();

}  // namespace mavo::mavolib
