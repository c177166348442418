/*
 * Holds the single designation state and, apart from it, the command type, which needs its own
 * handling at unload.
 */
#include "macro-library/editcommands/designation_state.h"

#include <new>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

using automation::MacroValue;

DesignationState& Designation() {
  static DesignationState state;
  return state;
}

MacroValue& DesignationCommandType() {
  // Built in raw static storage so that no destructor runs at exit; ReleaseDesignationValues must
  // empty it beforehand.
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* value = new (storage) MacroValue;
  return *value;
}

bool IsCommandTypeArray() { return DesignationCommandType().Type() == platform::kMacroArray; }

bool CommandTypeWantsCheck() {
  // An array always wants the test and is never converted to a number; an empty value, 0 or a
  // negative number wants none.
  if (IsCommandTypeArray()) return true;
  const MacroValue& type = DesignationCommandType();
  return type.Type() != platform::kMacroEmpty && type.ToLong() > 0;
}

void ResetDesignationForTests() {
  Designation() = DesignationState{};
  DesignationCommandType().Reset();
}

void ReleaseDesignationValues() { DesignationCommandType().Reset(); }

}  // namespace mavo::mavolib
