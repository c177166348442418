#include "macro-library/files/document_values.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;
using namespace platform;

void PutIntoReference(const MacroValueRecord& argument, MacroValue& value) {
  if (MacroTypeOf(argument.tag) != kMacroReference || !argument.payload.ref.target) return;
  MacroResetValue(*argument.payload.ref.target);
  MacroMoveValue(*argument.payload.ref.target, value);
}

std::int32_t ArrayCount(const MacroValueRecord& array) {
  const MacroValueRecord& a = ResolvedValue(array);
  return MacroTypeOf(a.tag) == kMacroArray ? static_cast<std::int32_t>(MacroArrayCount(a)) : 0;
}

bool ArrayElement(const MacroValueRecord& array, std::int32_t i, MacroValue& out) {
  const MacroValueRecord& a = ResolvedValue(array);
  if (MacroTypeOf(a.tag) != kMacroArray) return false;
  const MacroValueRecord* e = MacroArrayFindIndex(a, i);
  if (!e) return false;
  out.CopyViewDeref(*e);
  return true;
}

std::int32_t ElementAsLong(const MacroValueRecord& array, std::int32_t i) {
  MacroValue v;
  return ArrayElement(array, i, v) ? v.ToLong() : 0;
}

bool ElementAsBool(const MacroValueRecord& array, std::int32_t i) {
  MacroValue v;
  return ArrayElement(array, i, v) && v.ToBool();
}

std::u16string ElementAsText(const MacroValueRecord& array, std::int32_t i) {
  MacroValue v;
  return ArrayElement(array, i, v) ? ValueText(v) : std::u16string();
}

bool IsArrayValue(const MacroValueRecord& value) { return MacroTypeOf(ResolvedValue(value).tag) == kMacroArray; }

bool IsObjectValue(const MacroValueRecord& value) {
  const MacroValueRecord& v = ResolvedValue(value);
  return MacroTypeOf(v.tag) == kMacroObject && v.payload.object;
}

bool EngineExact(const std::u16string& a, const std::u16string& b, std::int32_t mode) {
  return CallGlobalBool(u"Exact", {MacroCallArg::Text(a.c_str()), MacroCallArg::Text(b.c_str()), MacroCallArg::Long(mode)});
}

void MakeInsertArray(MacroValue& array, const char16_t* key, const std::u16string& text) {
  array.MakeArray();
  MacroValue v;
  SetText(v, text);
  automation::MacroArray::SetByKey(array, key, v);
}

void PutElement(MacroValue& array, std::int32_t i, MacroValue& value) { automation::MacroArray::SetByIndex(array, i, value); }

void PutElementText(MacroValue& array, std::int32_t i, const std::u16string& text) {
  MacroValue v;
  SetText(v, text);
  PutElement(array, i, v);
}

void PutElementLong(MacroValue& array, std::int32_t i, std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  PutElement(array, i, v);
}

void EndLoadWait(const automation::MacroObjectRef& cursor) {
  if (!cursor.Get()) return;
  MacroValue held;
  held.SetObject(cursor.Get(), automation::kObjectAddRef);
  EndFileWait(held, 1);
}

}  // namespace mavo::mavolib
