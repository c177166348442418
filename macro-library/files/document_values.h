#pragma once
// Small pieces the document-file commands share: an answer written into a
// caller's by-reference argument, array elements read by 1-based index, and
// the value a path or a document-file object is handed in.

#include <cstdint>
#include <string>

#include "macro-library/core/call_helpers.h"

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// value moved into what argument refers to; nothing when it refers to nothing.
void PutIntoReference(const MacroValueRecord& argument, automation::MacroValue& value);
// The number of elements of an array value (0 for anything else).
[[nodiscard]] std::int32_t ArrayCount(const MacroValueRecord& array);
// Element i (from 1) into out; false when there is none.
bool ArrayElement(const MacroValueRecord& array, std::int32_t i, automation::MacroValue& out);
// Element i (from 1) read as a long, a truth value or a text; a missing one
// reads as 0, false or the empty text.
[[nodiscard]] std::int32_t ElementAsLong(const MacroValueRecord& array, std::int32_t i);
[[nodiscard]] bool ElementAsBool(const MacroValueRecord& array, std::int32_t i);
[[nodiscard]] std::u16string ElementAsText(const MacroValueRecord& array, std::int32_t i);
[[nodiscard]] bool IsArrayValue(const MacroValueRecord& value);
[[nodiscard]] bool IsObjectValue(const MacroValueRecord& value);
// The engine's "Exact"(a, b, mode).
[[nodiscard]] bool EngineExact(const std::u16string& a, const std::u16string& b, std::int32_t mode);
// A new array {key: text} for a message's inserts.
void MakeInsertArray(automation::MacroValue& array, const char16_t* key, const std::u16string& text);
// Element i (from 1) of array set to the value (moved in), a text or a long.
void PutElement(automation::MacroValue& array, std::int32_t i, automation::MacroValue& value);
void PutElementText(automation::MacroValue& array, std::int32_t i, const std::u16string& text);
void PutElementLong(automation::MacroValue& array, std::int32_t i, std::int32_t n);
// Ends the wait display of a load that BeginFileWait(1) started: a wait
// that never started (no cursor) has nothing to end.
void EndLoadWait(const automation::MacroObjectRef& cursor);

}  // namespace mavo::mavolib
