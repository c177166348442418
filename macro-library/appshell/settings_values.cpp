#include "macro-library/appshell/settings_values.h"

#include <new>
#include <optional>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using namespace platform;

namespace {

// A decimal number from 1 without leading zeros names an index.
std::optional<std::int32_t> IndexName(std::u16string_view name) {
  if (name.empty() || name[0] == u'0' || name.size() > 9) return std::nullopt;
  std::int32_t n = 0;
  for (char16_t c : name) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// The key as stored when it differs from name only in case.
std::optional<std::u16string> StoredKey(const MacroValueRecord& values, std::u16string_view name) {
  std::optional<std::u16string> found;
  MacroArrayVisit(values, [&](std::int32_t, std::u16string_view key, const MacroValueRecord&) {
    if (!found && !key.empty() && UvraSameName(key, name)) found = std::u16string(key);
  });
  return found;
}

}  // namespace

void RaiseNotAvailable() { MacroRaise(CLASS_E_CLASSNOTAVAILABLE); }
void RaiseNotDone() { MacroRaise(E_NOTIMPL); }

IUvraObject* KeptEngineObject(KeptObject& slot, const char16_t* progId) {
  if (slot.Get()) return slot.Get();
  IUvraObject* made = nullptr;
  try {
    made = CreateEngineObject(progId);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
  if (!made) RaiseNotAvailable();
  slot.Adopt(made);
  return made;
}

IUvraObject* RequireHostObject(const char16_t* name, automation::MacroObjectRef& holder) {
  holder.Attach(GetGlobalObject(name), false);
  if (!holder.Get()) RaiseNotAvailable();
  return holder.Get();
}

const MacroValueRecord& ResolvedValue(const MacroValueRecord& value) {
  if (MacroTypeOf(value.tag) == kMacroReference && value.payload.ref.target) return *value.payload.ref.target;
  return value;
}

void WrapUnderKey(automation::MacroValue& out, const char16_t* key, const MacroValueRecord& values) {
  out.Reset();
  out.MakeArray();
  automation::MacroValue copy;
  MacroCopyValue(copy, ResolvedValue(values));
  automation::MacroArray::SetByKey(out, key, copy);
}

const MacroValueRecord* FindSettingValue(const MacroValueRecord& values, std::u16string_view name) {
  if (const auto index = IndexName(name)) return MacroArrayFindIndex(values, *index);
  if (const MacroValueRecord* exact = MacroArrayFindKey(values, name)) return exact;
  const std::optional<std::u16string> stored = StoredKey(values, name);
  return stored ? MacroArrayFindKey(values, *stored) : nullptr;
}

MacroValueRecord* SettingValueSlot(MacroValueRecord& values, std::u16string_view name) {
  if (const auto index = IndexName(name)) return MacroArraySlotByIndex(values, *index);
  if (MacroArrayFindKey(values, name)) return MacroArraySlotByKey(values, name);
  const std::optional<std::u16string> stored = StoredKey(values, name);
  return MacroArraySlotByKey(values, stored ? std::u16string_view(*stored) : name);
}

automation::MacroValue& KeptSettingValue(KeptSetting which) {
  constexpr int kCount = 3;
  alignas(automation::MacroValue) static unsigned char storage[kCount][sizeof(automation::MacroValue)];
  static automation::MacroValue* values[kCount] = {new (storage[0]) automation::MacroValue,
                                                   new (storage[1]) automation::MacroValue,
                                                   new (storage[2]) automation::MacroValue};
  return *values[static_cast<int>(which)];
}

void ElementText(const MacroValueRecord& array, std::u16string_view key, std::u16string& out) {
  out.clear();
  const MacroValueRecord& resolved = ResolvedValue(array);
  if (MacroTypeOf(resolved.tag) != kMacroArray) return;
  const MacroValueRecord* element = MacroArrayFindKey(resolved, key);
  if (!element) return;
  const std::uint32_t type = MacroTypeOf(element->tag);
  if (type == kMacroArray || type == kMacroObject || type == kMacroEnumerator) return;
  automation::MacroValue view;
  view.CopyView(*element);
  automation::MacroStringRef text;
  view.ToString(text);
  out.assign(text.GetText(), text.GetLength());
}

}  // namespace mavo::mavolib
