/*
 * Turns by-name member access and macro records into plain C++ values for the drawing and chart
 * code. Reads start from an empty value that the object fills, and puts wrap a value in a call
 * argument of the matching type. The record readers check that a path exists before they fetch it,
 * while the store functions make the record an array first when needed. The call status is dropped
 * throughout, so a missing member goes unnoticed by callers, but raised errors still pass through.
 */
#include "macro-library/charts/drawing/drawing_members.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;
using automation::MacroObjectRef;

std::int32_t ReadLong(IUvraObject* object, const char16_t* name) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(object, name, v));
  return v.ToLong();
}

double ReadDouble(IUvraObject* object, const char16_t* name) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(object, name, v));
  return v.ToDouble();
}

bool ReadBool(IUvraObject* object, const char16_t* name) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(object, name, v));
  return v.ToBool();
}

// The reset keeps an earlier value in out from being taken for the member's when the object lacks
// it.
void ReadValue(IUvraObject* object, const char16_t* name, MacroValue& out) {
  out.Reset();
  static_cast<void>(GetPropertyByName(object, name, out));
}

void PutMember(IUvraObject* object, const char16_t* name, const MacroCallArg& value) {
  static_cast<void>(PutPropertyByName(object, name, {value}));
}

// The argument is built from the value's own type so that nothing is lost on the way: text such as
// 0.5 goes out as text, where a conversion to an integer would drop the fraction. Empty is also
// put, not skipped. Types without a case of their own go out as integers.
void PutValue(IUvraObject* object, const char16_t* name, const MacroValueRecord& value) {
  const auto& v = static_cast<const MacroValue&>(value);
  switch (v.Type()) {
    case platform::kMacroEmpty: return PutMember(object, name, MacroCallArg::Empty());
    case platform::kMacroDouble: return PutMember(object, name, MacroCallArg::Double(v.ToDouble()));
    case platform::kMacroBool: return PutMember(object, name, MacroCallArg::Bool(v.ToBool()));
    case platform::kMacroString: {
      // The registry keeps numbers with a fraction as text; the target converts.
      automation::MacroStringRef text;
      v.ToString(text);
      return PutMember(object, name, MacroCallArg::String(text));
    }
    default: return PutMember(object, name, MacroCallArg::Long(v.ToLong()));
  }
}

// Arguments are passed on in the order given; the default list is a call without any.
std::int32_t CallLong(IUvraObject* object, const char16_t* name, MacroCallArgs args) {
  MacroValue v;
  static_cast<void>(CallMethodByName(object, name, &v, args));
  return v.ToLong();
}

// The type and the path are tested before the fetch, so a record that is no array, or lacks the
// element, gives false with out left empty. The numeric readers below turn that false into 0.
bool RecordValue(const MacroValueRecord& record, MacroValue& out, MacroCallArgs path) {
  out.Reset();
  if (platform::MacroTypeOf(record.tag) != platform::kMacroArray) return false;
  if (!ArrayPathExists(record, path)) return false;
  return GetArrayElement(record, out, path) != 0;
}

std::int32_t RecordLong(const MacroValueRecord& record, MacroCallArgs path) {
  MacroValue v;
  return RecordValue(record, v, path) ? v.ToLong() : 0;
}

double RecordDouble(const MacroValueRecord& record, MacroCallArgs path) {
  MacroValue v;
  return RecordValue(record, v, path) ? v.ToDouble() : 0.0;
}

// False stands both for a missing element and for one that reads as false; use RecordValue where
// the two must be told apart.
bool RecordBool(const MacroValueRecord& record, MacroCallArgs path) {
  MacroValue v;
  return RecordValue(record, v, path) && v.ToBool();
}

namespace {
// Any single value the record held is discarded; an existing array is kept with its elements.
void MakeArrayIfNone(MacroValueRecord& record) {
  if (platform::MacroTypeOf(record.tag) == platform::kMacroArray) return;
  platform::MacroResetValue(record);
  static_cast<MacroValue&>(record).MakeArray();
}
}  // namespace

// The array is handed a copy, so the caller's value is left untouched and can be stored again
// elsewhere.
void StoreByKey(MacroValueRecord& record, const char16_t* key, const MacroValue& value) {
  MakeArrayIfNone(record);
  MacroValue copy;
  platform::MacroCopyValue(copy, value);
  automation::MacroArray::SetByKey(record, key, copy);
}

// As StoreByKey, but with an integer index; other elements of the array stay as they are.
void StoreByIndex(MacroValueRecord& record, std::int32_t index, const MacroValue& value) {
  MakeArrayIfNone(record);
  MacroValue copy;
  platform::MacroCopyValue(copy, value);
  automation::MacroArray::SetByIndex(record, index, copy);
}

std::int32_t SelectedFigureCount(IUvraObject* target) {
  MacroObjectRef range;
  return GetLongProperty(GetObjectProperty(target, u"Range", range), u"Count");
}

void ShowWindowErrorIfAny() {
  MacroObjectRef window;
  window.Attach(GetGlobalObject(kHostWindow), false);
  if (!window.Get()) return;
  // LastError is read as a signed integer and shown as an unsigned message code; 0 means there is
  // nothing to show.
  const std::int32_t code = ReadLong(window.Get(), u"LastError");
  if (code != 0) static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, 100, false));
}

}  // namespace mavo::mavolib
