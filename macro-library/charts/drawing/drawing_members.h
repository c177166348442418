#pragma once
// By-name reads and puts on the drawing object and on the chart figure, the
// same for both (names are found without regard to case). A member the
// object lacks reads as empty and its put is skipped; a member that raises
// passes its error on.

#include <cstdint>

#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

[[nodiscard]] std::int32_t ReadLong(IUvraObject* object, const char16_t* name);
[[nodiscard]] double ReadDouble(IUvraObject* object, const char16_t* name);
[[nodiscard]] bool ReadBool(IUvraObject* object, const char16_t* name);
// The member's value as the object returned it, into out (emptied first).
void ReadValue(IUvraObject* object, const char16_t* name, automation::MacroValue& out);
void PutMember(IUvraObject* object, const char16_t* name, const MacroCallArg& value);
// A value as the object returned it, put back as it is (a number, a truth
// value or empty).
void PutValue(IUvraObject* object, const char16_t* name, const MacroValueRecord& value);
// A method without arguments whose answer is read as an integer.
[[nodiscard]] std::int32_t CallLong(IUvraObject* object, const char16_t* name, MacroCallArgs args = {});

// A record's element by key or by index path, read as a value type; a
// missing element reads as 0.
[[nodiscard]] std::int32_t RecordLong(const MacroValueRecord& record, MacroCallArgs path);
[[nodiscard]] double RecordDouble(const MacroValueRecord& record, MacroCallArgs path);
[[nodiscard]] bool RecordBool(const MacroValueRecord& record, MacroCallArgs path);
// The element as it is, into out; false when it is missing.
bool RecordValue(const MacroValueRecord& record, automation::MacroValue& out, MacroCallArgs path);
// The value stored under key (record made an array when it is none).
void StoreByKey(MacroValueRecord& record, const char16_t* key, const automation::MacroValue& value);
void StoreByIndex(MacroValueRecord& record, std::int32_t index, const automation::MacroValue& value);

// The Count of the target's Range: how many figures are selected.
[[nodiscard]] std::int32_t SelectedFigureCount(IUvraObject* target);

// Puts back what a temporary change of the defaults replaced, also when the
// work in between raised; the error then goes on to the runtime.
template <typename Work, typename Restore>
void WithDefaultsRestored(Work work, Restore restore) {
  try {
    work();
  } catch (const platform::MacroRuntimeError&) {
    try {
      restore();
    } catch (const platform::MacroRuntimeError&) {
      // The first error is the one the macro is told.
    }
    throw;
  }
  restore();
}

// The window's last error shown (button set 100) when it is not 0.
void ShowWindowErrorIfAny();

}  // namespace mavo::mavolib
