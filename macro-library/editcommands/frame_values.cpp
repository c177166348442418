/*
 * Reads elements out of nested macro arrays, fetches the active document's frame objects and
 * builds the arrays that recorded statements carry. The typed readers go through ElementAt, which
 * follows references at each level and leaves an empty value when a step fails. StatementArray
 * copies each value it is given, and its array is passed to the recorder only at Record.
 */
#include "macro-library/editcommands/frame_values.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The document is held just for the lookup. The returned pointer is raw and relies on holder, so
// holder has to outlive its use.
IUvraObject* DocumentMember(const char16_t* member, MacroObjectRef& holder) {
  MacroObjectRef document;
  return GetObjectProperty(TakeGlobalObject(u"Document", document), member, holder);
}

}  // namespace

// With path {2, 1}, element 2 has to be an array itself, and its element 1 is copied out. An empty
// path copies the whole value.
void ElementAt(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path, MacroValue& out) {
  // Cleared before the array is read, so out must not be the array being searched or a part of it.
  out.Reset();
  const platform::MacroValueRecord* at = &Dereferenced(array);
  for (const std::int32_t i : path) {
    if (platform::MacroTypeOf(at->tag) != platform::kMacroArray) return;
    at = platform::MacroArrayFindIndex(*at, i);
    if (!at) return;
    at = &Dereferenced(*at);
  }
  platform::MacroCopyValue(out, *at);
}

std::int32_t ElementLong(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path) {
  MacroValue v;
  ElementAt(array, path, v);
  return v.ToLong();
}

double ElementDouble(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path) {
  MacroValue v;
  ElementAt(array, path, v);
  return v.ToDouble();
}

std::u16string ElementText(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path) {
  MacroValue v;
  ElementAt(array, path, v);
  // An element that is not there gives an empty string without going through the text conversion.
  return v.Type() == platform::kMacroEmpty ? std::u16string() : ValueText(v);
}

void ArgumentArray(const platform::MacroValueRecord& argument, MacroValue& out) {
  const platform::MacroValueRecord& value = Dereferenced(argument);
  // The argument must not be or refer to out, which loses its content here before the value is
  // copied.
  out.Reset();
  if (platform::MacroTypeOf(value.tag) == platform::kMacroArray) {
    platform::MacroCopyValue(out, value);
    return;
  }
  // A bare 5 becomes an array with 5 at index 1, so path {1} finds it while {2, 1} finds nothing.
  out.MakeArray();
  MacroValue copy;
  platform::MacroCopyValue(copy, value);
  automation::MacroArray::SetByIndex(out, 1, copy);
}

IUvraObject* ActiveFrameSetup(MacroObjectRef& holder) { return DocumentMember(u"FrameSetup", holder); }
IUvraObject* ActiveFrameSelections(MacroObjectRef& holder) { return DocumentMember(u"FrameSelections", holder); }
IUvraObject* ActiveOleObjects(MacroObjectRef& holder) { return DocumentMember(u"OleObjects", holder); }

MacroCallArg ValueArg(const MacroValue& value) {
  switch (value.Type()) {
    // The address of the value itself is passed, so it has to live until the call has ended.
    case platform::kMacroArray: return MacroCallArg::Array(&value);
    case platform::kMacroEmpty: return MacroCallArg::Empty();
    case platform::kMacroObject: return MacroCallArg::Object(value.payload.object);
    case platform::kMacroDouble: return MacroCallArg::Double(value.ToDouble());
    // Types without a case of their own are passed as an integer.
    default: return MacroCallArg::Long(value.ToLong());
  }
}

// Follows a single reference: the direct target is overwritten, even if it is a reference itself.
void WriteThroughReference(const platform::MacroValueRecord& argument, const MacroValue& value) {
  if (platform::MacroTypeOf(argument.tag) != platform::kMacroReference || !argument.payload.ref.target) return;
  // The target is reset before the copy, so value must not be the target itself.
  platform::MacroResetValue(*argument.payload.ref.target);
  platform::MacroCopyValue(*argument.payload.ref.target, value);
}

void StatementArray::Long(std::int32_t index, std::int32_t v) {
  MacroValue e;
  e.SetLong(v);
  automation::MacroArray::SetByIndex(array_, index, e);
}

void StatementArray::Double(std::int32_t index, double v) {
  MacroValue e;
  e.SetDouble(v);
  automation::MacroArray::SetByIndex(array_, index, e);
}

void StatementArray::Text(std::int32_t index, const std::u16string& v) {
  MacroValue e;
  SetUtf16Text(e, v);
  automation::MacroArray::SetByIndex(array_, index, e);
}

void StatementArray::Value(std::int32_t index, const platform::MacroValueRecord& v) {
  MacroValue e;
  // A reference is followed first, so the statement holds the value as it is now and not a link to
  // a variable that may change later.
  platform::MacroCopyValue(e, Dereferenced(v));
  automation::MacroArray::SetByIndex(array_, index, e);
}

void StatementArray::Record(std::int32_t command) const {
  // The check sits here so that callers can fill and record a statement without asking whether
  // recording is on.
  if (IsMacroRecording()) RecordMacroCommand(command, array_);
}

}  // namespace mavo::mavolib
