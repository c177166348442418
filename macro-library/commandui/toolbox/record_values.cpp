/*
 * Reads and writes entries of macro arrays without handing their storage rules to the callers. The
 * readers follow references and give a default for what is missing, while the setters obtain a
 * slot in the array and copy the value into it. Removal has no direct operation here: the array is
 * rebuilt from the elements that stay.
 */
#include "macro-library/commandui/toolbox/record_values.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib {

using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// Follows a chain of references to its end. A reference with a null target is returned as it is,
// so a caller can still meet the reference type.
const MacroValueRecord& Deref(const MacroValueRecord& value) {
  if (platform::MacroTypeOf(value.tag) == platform::kMacroReference && value.payload.ref.target) {
    return Deref(*value.payload.ref.target);
  }
  return value;
}

// An empty key means the element is known by its number. RebuildWithout relies on the slot being
// made when the array lacks it.
MacroValueRecord* Slot(MacroValueRecord& array, std::int32_t index, std::u16string_view key) {
  return key.empty() ? platform::MacroArraySlotByIndex(array, index) : platform::MacroArraySlotByKey(array, key);
}

// The array without the elements drop refuses, in place.
void RebuildWithout(MacroValueRecord& array, std::int32_t index, std::u16string_view key) {
  if (!IsRecordArray(array)) return;
  MacroValue kept;
  kept.MakeArray();
  platform::MacroArrayVisit(array, [&](std::int32_t i, std::u16string_view k, const MacroValueRecord& element) {
    // Keyed elements are judged by name and the rest by number. Those kept hold on to their
    // numbers: removing 2 from 1, 2, 3 leaves 1 and 3, with no renumbering.
    if (k.empty() ? (key.empty() && i == index) : platform::UvraSameName(k, key)) return;
    CopyInto(*Slot(kept, i, k), element);
  });
  // The old array may go only now, after the visit has copied each kept element out of it.
  platform::MacroResetValue(array);
  platform::MacroMoveValue(array, kept);
}

}  // namespace

bool IsRecordArray(const MacroValueRecord& value) {
  return platform::MacroTypeOf(Deref(value).tag) == platform::kMacroArray;
}

void MakeEmptyArray(MacroValue& value) {
  value.Reset();
  value.MakeArray();
}

// dest is cleared before source is read, so source must be neither dest itself nor something dest
// holds.
void CopyInto(MacroValueRecord& dest, const MacroValueRecord& source) {
  platform::MacroClearPayload(dest);
  dest.tag = platform::kTagEmpty;
  MacroValue view;
  // Copying what the reference leads to stores the value itself, not a link to a variable
  // elsewhere.
  view.CopyView(Deref(source));
  platform::MacroMoveValue(dest, view);
}

// Gives null for anything but an array. The entry found may itself be a reference, which the typed
// readers below resolve.
const MacroValueRecord* KeyOf(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord& array = Deref(record);
  return IsRecordArray(array) ? platform::MacroArrayFindKey(array, key) : nullptr;
}

std::u16string KeyText(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord* value = KeyOf(record, key);
  return value ? ValueText(Deref(*value)) : std::u16string();
}

bool KeyBool(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord* value = KeyOf(record, key);
  if (!value) return false;
  MacroValue view;
  view.CopyViewDeref(*value);
  // An empty entry is answered before any conversion, just like a missing key.
  return view.Type() != platform::kMacroEmpty && view.ToBool();
}

std::int32_t KeyLong(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord* value = KeyOf(record, key);
  if (!value) return 0;
  MacroValue view;
  view.CopyViewDeref(*value);
  return view.Type() == platform::kMacroEmpty ? 0 : view.ToLong();
}

// The pointer leads into the caller's record, past any reference, and is good only while that
// array stays unchanged.
const MacroValueRecord* KeyArray(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord* value = KeyOf(record, key);
  return value && IsRecordArray(*value) ? &Deref(*value) : nullptr;
}

const MacroValueRecord* IndexOf(const MacroValueRecord& array, std::int32_t index) {
  const MacroValueRecord& a = Deref(array);
  if (!IsRecordArray(a)) return nullptr;
  const MacroValueRecord* found = platform::MacroArrayFindIndex(a, index);
  return found ? &Deref(*found) : nullptr;
}

void SetKeyValue(MacroValueRecord& record, const char16_t* key, const MacroValueRecord& value) {
  MacroValueRecord* slot = platform::MacroArraySlotByKey(record, key);
  // Putting an entry back into its own slot must stop here, because CopyInto would clear the value
  // before copying it.
  if (slot == &value) return;
  CopyInto(*slot, value);
}

void SetKeyBool(MacroValueRecord& record, const char16_t* key, bool flag) {
  MacroValue value;
  value.SetBool(flag ? 1 : 0);
  SetKeyValue(record, key, value);
}

void SetKeyText(MacroValueRecord& record, const char16_t* key, std::u16string_view text) {
  MacroStringRef s;
  s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
  MacroValue value;
  value.SetString(s);
  SetKeyValue(record, key, value);
}

void SetKeyLong(MacroValueRecord& record, const char16_t* key, std::int32_t n) {
  MacroValue value;
  value.SetLong(n);
  SetKeyValue(record, key, value);
}

void SetIndexValue(MacroValueRecord& array, std::int32_t index, const MacroValueRecord& value) {
  MacroValueRecord* slot = platform::MacroArraySlotByIndex(array, index);
  if (slot == &value) return;
  CopyInto(*slot, value);
}

void RemoveKey(MacroValueRecord& record, std::u16string_view key) {
  // RebuildWithout takes an empty key as removal by number, so without this test an empty key
  // would drop element 0.
  if (!key.empty()) RebuildWithout(record, 0, key);
}

void RemoveIndex(MacroValueRecord& array, std::int32_t index) { RebuildWithout(array, index, {}); }

}  // namespace mavo::mavolib
