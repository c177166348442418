/*
 * Reads and writes elements nested in the macro runtime's arrays, addressed by a list of keys.
 * Reads go through Walk, which gives null at the first level that fails; the functions above it
 * turn that null into a raised error, a false, the shared empty value or a fallback. Writes go
 * through SlotFor, which makes what is missing and hands back an emptied slot for SetAttr to move
 * the value into. Both follow references on the way, so an array passed by reference is changed in
 * place.
 */
#include "macro-library/formatcommands/attribute_arrays.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// Stops after eight hops, so references that form a ring cannot hang the loop. Past that limit, or
// at a null target, the result is still a reference, and a further key in Walk or SlotFor then
// finds no array there.
const MacroValueRecord& Followed(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  for (int depth = 0; depth < 8 && platform::MacroTypeOf(v->tag) == platform::kMacroReference && v->payload.ref.target;
       ++depth) {
    v = v->payload.ref.target;
  }
  return *v;
}

// A null text, not the number, marks an indexed key, so 0 works as an index.
const MacroValueRecord* Find(const MacroValueRecord& array, const AttrKey& key) {
  return key.text ? platform::MacroArrayFindKey(array, key.text) : platform::MacroArrayFindIndex(array, key.index);
}

MacroValueRecord* Slot(MacroValueRecord& array, const AttrKey& key) {
  return key.text ? platform::MacroArraySlotByKey(array, key.text) : platform::MacroArraySlotByIndex(array, key.index);
}

[[noreturn]] void RaiseMissing() { platform::MacroRaiseInClass(platform::MacroElementErrorClass(), platform::DISP_E_BADINDEX); }

// An empty path yields the array argument itself, so HasAttr is true for it. The type is tested
// before each lookup because an element on the way may hold a plain value.
const MacroValueRecord* Walk(const MacroValueRecord& array, AttrPath path) {
  const MacroValueRecord* current = &Followed(array);
  for (const AttrKey& key : path) {
    if (platform::MacroTypeOf(current->tag) != platform::kMacroArray) return nullptr;
    current = Find(*current, key);
    if (!current) return nullptr;
    current = &Followed(*current);
  }
  return current;
}

// The element's slot, emptied, with the arrays on the way made.
MacroValueRecord& SlotFor(MacroValueRecord& array, AttrPath path) {
  MacroValueRecord* current = &ResolvedArray(array);
  // The outermost value must already be an array: an empty one is refused here, while empty values
  // further down are turned into arrays.
  if (platform::MacroTypeOf(current->tag) != platform::kMacroArray || path.size() == 0) {
    platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  }
  const AttrKey* last = path.end() - 1;
  for (const AttrKey* key = path.begin(); key != last; ++key) {
    MacroValueRecord* slot = &ResolvedArray(*Slot(*current, *key));
    if (platform::MacroTypeOf(slot->tag) == platform::kMacroEmpty) static_cast<MacroValue*>(slot)->MakeArray();
    // A plain value on the way is refused rather than overwritten, so a mistaken path cannot wipe
    // an existing setting.
    if (platform::MacroTypeOf(slot->tag) != platform::kMacroArray) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
    current = slot;
  }
  // The last slot is not followed: a reference stored there is itself replaced, and its target
  // keeps its value.
  MacroValueRecord* slot = Slot(*current, *last);
  platform::MacroResetValue(*slot);
  return *slot;
}

}  // namespace

MacroValueRecord& ResolvedArray(MacroValueRecord& value) { return const_cast<MacroValueRecord&>(Followed(value)); }

MacroValueRecord* DialogValuesArgument(automation::MacroArgList& args, MacroValue& view) {
  constexpr std::uint32_t kReferenceCheckMask = 0x200000;
  if (args.GetCount() == 0) return nullptr;
  const MacroValue* given = args.GetArgNamed(0);
  if (given->Type() != platform::kMacroReference) return args.Slot(0);
  // The result may point into view, so the caller must keep view alive as long as it uses the
  // pointer.
  view.ViewChecked(*given, kReferenceCheckMask);
  return &ResolvedArray(view);
}

const MacroValueRecord& AttrElement(const MacroValueRecord& array, AttrPath path) {
  const MacroValueRecord* found = Walk(array, path);
  if (!found) RaiseMissing();
  return *found;
}

std::int32_t AttrLong(const MacroValueRecord& array, AttrPath path) {
  return static_cast<const MacroValue&>(AttrElement(array, path)).ToLong();
}

double AttrDouble(const MacroValueRecord& array, AttrPath path) {
  return static_cast<const MacroValue&>(AttrElement(array, path)).ToDouble();
}

bool AttrBool(const MacroValueRecord& array, AttrPath path) {
  return static_cast<const MacroValue&>(AttrElement(array, path)).ToBool();
}

std::u16string AttrText(const MacroValueRecord& array, AttrPath path) { return ValueText(AttrElement(array, path)); }

bool HasAttr(const MacroValueRecord& array, AttrPath path) { return Walk(array, path) != nullptr; }

const MacroValueRecord& AttrElementOr(const MacroValueRecord& array, AttrPath path) {
  const MacroValueRecord* found = Walk(array, path);
  return found ? *found : MacroValue::SharedEmpty();
}

// HasAttr is asked first, so an ordinary missing key gives 1 without an error being raised; the
// catch is left for values that ToLong cannot convert.
std::int32_t AttrMixed(const MacroValueRecord& references, const char16_t* key) {
  try {
    if (!HasAttr(references, {key})) return 1;
    const MacroValue& v = static_cast<const MacroValue&>(AttrElement(references, {key}));
    return v.Type() == platform::kMacroEmpty ? 1 : v.ToLong();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 1;
  }
}

std::int32_t AttrLongOr(const MacroValueRecord& array, AttrPath path, std::int32_t fallback) {
  try {
    return AttrLong(array, path);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return fallback;
  }
}

void SetAttr(MacroValueRecord& array, AttrPath path, MacroValue& value) {
  platform::MacroMoveValue(SlotFor(array, path), value);
}

// The copy is made before SlotFor empties the slot, so a source that is the very element being
// written still keeps its value. Following the source first stores the value itself and not a
// reference to it.
void SetAttrCopy(MacroValueRecord& array, AttrPath path, const MacroValueRecord& value) {
  MacroValue copy;
  platform::MacroCopyValue(copy, Followed(value));
  SetAttr(array, path, copy);
}

void SetAttrLong(MacroValueRecord& array, AttrPath path, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  SetAttr(array, path, v);
}

void SetAttrDouble(MacroValueRecord& array, AttrPath path, double value) {
  MacroValue v;
  v.SetDouble(value);
  SetAttr(array, path, v);
}

void SetAttrBool(MacroValueRecord& array, AttrPath path, bool value) {
  MacroValue v;
  v.SetBool(value ? 1 : 0);
  SetAttr(array, path, v);
}

void SetAttrText(MacroValueRecord& array, AttrPath path, const std::u16string& value) {
  MacroValue v;
  v.SetString(automation::MacroStringRef(value.c_str()));
  SetAttr(array, path, v);
}

// SlotFor has already emptied the slot. The key stays present, so HasAttr is true afterwards while
// AttrMixed still reads 1.
void SetAttrEmpty(MacroValueRecord& array, AttrPath path) { static_cast<void>(SlotFor(array, path)); }

}  // namespace mavo::mavolib
