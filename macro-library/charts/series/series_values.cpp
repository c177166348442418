/*
 * Moves values between the series dialog's tab arrays or controls and plain C++ types, with
 * members called by name. The typed cell readers fetch through CellAt and then convert what came
 * back. The control helpers go through MemberObject, which tests an answer with HoldsObject before
 * placing it in the caller's holder, so a returned pointer is good while that holder keeps it.
 */
#include "macro-library/charts/series/series_values.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kDoubleQuoteCode = 34;
constexpr std::int32_t kCharOfCode = 2;

}  // namespace

void CellAt(const MacroValueRecord& array, std::int32_t i, MacroValue& out) {
  // Emptied first, so a fetch that puts nothing cannot leave the previous cell's value behind; the
  // fetch's status is dropped.
  out.Reset();
  static_cast<void>(GetArrayElement(Dereferenced(array), out, {MacroCallArg::Long(i)}));
}

void CellAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j, MacroValue& out) {
  out.Reset();
  static_cast<void>(GetArrayElement(Dereferenced(array), out, {MacroCallArg::Long(i), MacroCallArg::Long(j)}));
}

// A Boolean becomes exactly 1 or 0 and an empty cell 0, but a cell holding 5 comes back as 5.
// Callers should compare with 1 or 0 rather than test for nonzero.
std::int32_t TruthAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j) {
  MacroValue v;
  CellAt(array, i, j, v);
  const MacroValueRecord& cell = Dereferenced(v);
  if (platform::MacroTypeOf(cell.tag) == platform::kMacroBool) return cell.payload.byte != 0 ? 1 : 0;
  if (platform::MacroTypeOf(cell.tag) == platform::kMacroEmpty) return 0;
  return v.ToLong();
}

std::int32_t LongAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j) {
  MacroValue v;
  CellAt(array, i, j, v);
  return v.ToLong();
}

double DoubleAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j) {
  MacroValue v;
  CellAt(array, i, j, v);
  return v.ToDouble();
}

std::u16string CellText(const MacroValueRecord& array, std::int32_t i, std::int32_t j) {
  MacroValue v;
  CellAt(array, i, j, v);
  return ValueText(v);
}

// The tag is checked before the object pointer is read, and IsValid is asked last, once null and
// Nothing are ruled out. A mode other than 2 acts as mode 1.
bool HoldsObject(const MacroValueRecord& value, std::int32_t mode) {
  const MacroValueRecord& v = Dereferenced(value);
  if (platform::MacroTypeOf(v.tag) != platform::kMacroObject) return false;
  IUvraObject* object = v.payload.object;
  if (!object || object == platform::MacroNothing()) return false;
  return mode != 2 || object->IsValid() != nullptr;
}

// The holder is released before the member is fetched, so it must not be the sole owner of the
// object passed in. On a null return it holds nothing from an earlier call.
IUvraObject* MemberObject(IUvraObject* object, const char16_t* name, MacroObjectRef& holder, MacroCallArgs args) {
  holder.Release();
  if (!object) return nullptr;
  MacroValue v;
  static_cast<void>(GetPropertyByName(object, name, v, args));
  if (!HoldsObject(v, 1)) return nullptr;
  return TakeObject(v, holder);
}

IUvraObject* NamedControl(IUvraObject* dialog, const char16_t* name, MacroObjectRef& holder) {
  return MemberObject(dialog, u"Controls", holder, {MacroCallArg::Text(name)});
}

void PutNamedControl(IUvraObject* dialog, const char16_t* control, const char16_t* member, MacroCallArg value) {
  MacroObjectRef holder;
  if (IUvraObject* c = NamedControl(dialog, control, holder)) static_cast<void>(PutPropertyByName(c, member, {value}));
}

bool ControlIsTrue(IUvraObject* dialog, const char16_t* control, const char16_t* member) {
  MacroObjectRef holder;
  IUvraObject* c = NamedControl(dialog, control, holder);
  return c && GetBoolProperty(c, member);
}

IUvraObject* TabDialog(IUvraObject* tab, MacroObjectRef& holder) { return MemberObject(tab, u"Control", holder); }

// Type 15 gives four codes in this order, which is not ascending. A type not listed, including the
// 0 that SeriesGroupType returns without a parent, gives the one code 2044.
std::vector<std::int32_t> ValueCodesOfType(std::int32_t type) {
  switch (type) {
    case 9:
    case 10: return {1, 2};
    case 15: return {1092, 2094, 2095, 1093};
    case 19: return {1, 2, 3};
    default: return {2044};
  }
}

// A null series also gives 0, because MemberObject answers null for it.
std::int32_t SeriesGroupType(IUvraObject* series) {
  MacroObjectRef parentHolder;
  IUvraObject* parent = MemberObject(series, u"Parent", parentHolder);
  return parent ? GetLongProperty(parent, u"Type") : 0;
}

std::u16string DoubleQuoteText() {
  MacroValue quote;
  CallGlobalFunction(u"Char", &quote, {MacroCallArg::Long(kDoubleQuoteCode), MacroCallArg::Long(kCharOfCode)});
  return ValueText(quote);
}

}  // namespace mavo::mavolib
