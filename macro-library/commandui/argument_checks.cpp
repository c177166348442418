/*
 * Classifies macro values by type code in two steps: a gate first makes a value that carries a
 * check bit resolve, then the type is read behind any references. The empty, number, text and
 * array checks share that gate, while the variable check looks at the passed record itself.
 * Runtime errors raised while resolving a value, asking for a default or copying an array are
 * caught, the last error is cleared and the answer is false.
 */
#include "macro-library/commandui/argument_checks.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroValue;
using namespace platform;

namespace {

// Tag bits 18 and 19: a value the runtime must resolve before use.
constexpr std::uint32_t kCheckFlags = kTagFurtherInterface | kTagObjectInterface;
// The type code of the fixed array, kept with the array's own code.
constexpr std::uint32_t kFixedArrayType = 18;
constexpr std::uint32_t kTypeInfoLocale = 1024;
// The numeric type codes run from the byte to the last number form.
constexpr std::uint32_t kLastNumericType = 9;
constexpr std::int32_t kVariableKindByReference = 2;

bool Marked(const MacroValueRecord& value) { return (value.tag & kCheckFlags) != 0; }

// A reference followed to what it refers to.
const MacroValueRecord& Referred(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  // The cap of eight hops ends the walk even when references form a ring. A reference with a null
  // target is returned as it is, so its type still reads as reference and matches none of the
  // checks.
  for (int depth = 0; MacroTypeOf(v->tag) == kMacroReference && v->payload.ref.target && depth < 8; ++depth) {
    v = v->payload.ref.target;
  }
  return *v;
}

// Whether the object's type information says it has no default member.
bool LacksDefaultMember(IUvraObject* object) {
  std::uint32_t count = 0;
  // Missing type information proves nothing, so the answer is false and MacroValidate decides in
  // ResolveDefaultValue.
  if (Failed(object->GetTypeInfoCount(&count)) || count == 0) return false;
  void* info = nullptr;
  if (Failed(object->GetTypeInfo(0, kTypeInfoLocale, &info)) || !info) return false;
  ITypeInfo* typeInfo = static_cast<ITypeInfo*>(info);
  std::vector<std::u16string> names;
  const HRESULT hr = typeInfo->GetNames(0, 1, &names);
  // GetTypeInfo hands over a counted reference, so it is given back here whatever the names call
  // answered.
  typeInfo->Release();
  return hr == TYPE_E_ELEMENTNOTFOUND;
}

// The gate of the type checks: a marked value must resolve.
bool PassesGate(const MacroValueRecord& value) { return !Marked(value) || ResolveDefaultValue(value); }

std::uint32_t OwnType(const MacroValueRecord& value) { return MacroTypeOf(Referred(value).tag); }

bool IsArrayType(std::uint32_t type) { return type == kMacroArray || type == kFixedArrayType; }

}  // namespace

bool ResolveDefaultValue(const MacroValueRecord& value) {
  try {
    MacroValue view;
    view.CopyViewDeref(value);
    // An object known to have no default member is refused before MacroValidate sees it; a null
    // object goes on to MacroValidate.
    if (view.Type() == kMacroObject && view.payload.object && LacksDefaultMember(view.payload.object)) return false;
    return MacroValidate(view) != 0;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return false;
  }
}

bool IsEmptyArgument(const MacroValueRecord& value) { return PassesGate(value) && OwnType(value) == kMacroEmpty; }

bool IsNumericArgument(const MacroValueRecord& value) {
  const std::uint32_t type = OwnType(value);
  return PassesGate(value) && type >= kMacroByte && type <= kLastNumericType;
}

bool IsStringArgument(const MacroValueRecord& value) { return PassesGate(value) && OwnType(value) == kMacroString; }

bool IsArrayArgument(const MacroValueRecord& value) {
  if (!PassesGate(value)) return false;
  const MacroValueRecord& own = Referred(value);
  // A value that is no object is settled by its type code alone; the steps below ask an object for
  // its default.
  if (MacroTypeOf(own.tag) != kMacroObject) return IsArrayType(MacroTypeOf(own.tag));
  if (!own.payload.object || LacksDefaultMember(own.payload.object)) return false;
  try {
    MacroValue fallback;
    // Member number 0 is the default member, called here without arguments. This runs the object's
    // own code, so the check can have side effects, and a repeated check repeats them.
    if (Failed(MacroCallByNumber(*own.payload.object, 0, u"", kInvokeMethodOrGet, nullptr, 0, fallback))) {
      MacroClearLastError();
      return false;
    }
    return IsArrayType(fallback.Type());
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return false;
  }
}

bool IsVariableArgument(const MacroValueRecord& value, std::int32_t kind) {
  if (!Marked(value)) return false;
  if (kind != kVariableKindByReference) return true;
  if (MacroTypeOf(value.tag) != kMacroObject || !value.payload.object) return false;
  // The runtime's by-reference query of its value objects.
  return value.payload.object->ExtendedQuery(nullptr, nullptr, nullptr) != 0;
}

std::int32_t GetArrayElementCount(const MacroValueRecord& value, std::uint32_t type) {
  // The tag is read without following references: a reference to an array gives 0 whatever type
  // says.
  if (!IsArrayType(type) || MacroTypeOf(value.tag) != kMacroArray) return 0;
  return static_cast<std::int32_t>(MacroArrayCount(value));
}

bool CopyArrayArgument(const MacroValueRecord& value, MacroValueRecord& out) {
  try {
    const MacroValueRecord* source = &value;
    if (MacroTypeOf(value.tag) == kMacroReference) {
      if (!value.payload.ref.target) return false;
      static_cast<const MacroValue&>(value).CheckIfFlagged(kTagCheckObjectsMask);
      source = &Referred(value);
    }
    if (MacroTypeOf(source->tag) != kMacroArray) return false;
    // The elements go into a local before out is reset, so an error during the copy leaves out as
    // it was, and out may even be the record being copied.
    MacroValue copy;
    MacroCopyValue(copy, *source);
    MacroResetValue(out);
    MacroMoveValue(out, copy);
    return true;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return false;
  }
}

}  // namespace mavo::mavolib
