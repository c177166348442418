/*
 * Gives the ruled-line commands their access to the host: the window's two keisen objects, stored
 * dialog data, status texts, key captions and recorded statements. Dialog data is read into a
 * KeisenDialogData, changed there in memory, and reaches the host's store only through Store.
 * Lookups pass null along instead of raising, so a missing list or element ends as a default value
 * or as no action. The command state is one object for the whole process, shared by each caller of
 * KeisenState.
 */
#include "macro-library/editcommands/keisen/keisen_access.h"

#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/editcommands/keisen/keisen_tables.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// KeisenState hands out a reference to this object, and the reset for tests assigns over it in
// place, so references taken earlier stay valid and see the zeros.
KeisenCommandState gState;

constexpr std::int32_t kFunctionKeyCount = 10;

IUvraObject* WindowObject(MacroObjectRef& holder) { return TakeGlobalObject(kHostWindow, holder); }

}  // namespace

bool IsEmptyElement(const MacroValueRecord* value) {
  if (!value) return true;
  MacroValue view;
  // Looks through a value held by reference, so a reference to an Empty counts as empty too.
  view.CopyViewDeref(*value);
  return view.Type() == platform::kMacroEmpty;
}

const MacroValueRecord* ArrayElement(const MacroValueRecord* array, std::int32_t k) {
  // Accepting null lets lookups be chained: the result for a list can be passed on as the array
  // for its element without a test in between. The pointer answered is borrowed from the array and
  // must not outlive it or a change to it.
  if (!array || platform::MacroTypeOf(array->tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayFindIndex(*array, k);
}

KeisenCommandState& KeisenState() { return gState; }

void ResetKeisenCommandsForTests() { gState = KeisenCommandState{}; }

// ---- Objects ----------------------------------------------------------------------

bool KeisenMakeExists() { return EditorBool(EditorObject::kEdit, u"KeisenMakeExist"); }
bool KeisenModifyExists() { return EditorBool(EditorObject::kEdit, u"KeisenModifyExist"); }

IUvraObject* WindowKeisenObject(const char16_t* property, MacroObjectRef& holder) {
  MacroObjectRef window;
  // The window reference ends with this function; the property's object lives on through the
  // caller's holder.
  return GetObjectProperty(WindowObject(window), property, holder);
}

void AssignWindowKeisenObject(const char16_t* property, IUvraObject* object) {
  MacroObjectRef window;
  const MacroCallArg value = object ? MacroCallArg::Object(object) : MacroCallArg::Empty();
  static_cast<void>(PutPropertyRefByName(WindowObject(window), property, {value}));
}

void DeleteWindowKeisenObject(const char16_t* property) {
  MacroObjectRef object;
  static_cast<void>(CallMethodByName(WindowKeisenObject(property, object), u"Delete", nullptr));
  // The local reference goes before the property is emptied, so this function does not keep the
  // deleted object alive beyond the window's own hold.
  object.Release();
  AssignWindowKeisenObject(property, nullptr);
}

std::int32_t ObjectLong(IUvraObject* object, const char16_t* member) { return GetLongProperty(object, member); }
bool ObjectBool(IUvraObject* object, const char16_t* member) { return GetBoolProperty(object, member); }

void PutObjectLong(IUvraObject* object, const char16_t* member, std::int32_t value) {
  static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Long(value)}));
}

void PutObjectBool(IUvraObject* object, const char16_t* member, bool value) {
  static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Bool(value)}));
}

// ---- Dialog data --------------------------------------------------------------------

KeisenDialogData::KeisenDialogData(const char16_t* name) : name_(name) { ReadNamedDialogData(name, data_); }

KeisenDialogData::KeisenDialogData(const char16_t* name, const MacroValueRecord& data) : name_(name) {
  MacroValue view;
  view.CopyViewDeref(data);
  // Anything but an array is ignored: data_ then stays Empty, each read answers as absent, and the
  // first Set starts a new array.
  if (view.Type() == platform::kMacroArray) platform::MacroCopyValue(data_, view);
}

const MacroValueRecord* KeisenDialogData::List(std::int32_t list) const {
  const MacroValueRecord* sub = ArrayElement(&data_, list);
  // An element that exists but is no array counts as no list, so callers never index into a plain
  // value.
  return sub && platform::MacroTypeOf(sub->tag) == platform::kMacroArray ? sub : nullptr;
}

const MacroValueRecord* KeisenDialogData::Element(std::int32_t list, std::int32_t element) const {
  return ArrayElement(List(list), element);
}

bool KeisenDialogData::Has(std::int32_t list, std::int32_t element) const { return Element(list, element) != nullptr; }

bool KeisenDialogData::IsEmpty(std::int32_t list, std::int32_t element) const {
  return IsEmptyElement(Element(list, element));
}

std::int32_t KeisenDialogData::Long(std::int32_t list, std::int32_t element) const {
  const MacroValueRecord* v = Element(list, element);
  // Absent gives 0 here; use LongIfPresent where a stored 0 must differ from nothing stored.
  return v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
}

bool KeisenDialogData::Bool(std::int32_t list, std::int32_t element) const {
  const MacroValueRecord* v = Element(list, element);
  return v && static_cast<const MacroValue*>(v)->ToBool();
}

std::optional<std::int32_t> KeisenDialogData::LongIfPresent(std::int32_t list, std::int32_t element) const {
  const MacroValueRecord* v = Element(list, element);
  // Both a missing element and one that holds Empty answer nullopt. A stored 0 answers 0, which
  // PutStoredLong then writes, while nullopt makes it leave the object's member alone.
  if (IsEmptyElement(v)) return std::nullopt;
  return static_cast<const MacroValue*>(v)->ToLong();
}

void KeisenDialogData::Set(std::int32_t list, std::int32_t element, const MacroValueRecord& value) {
  // Data that was never stored, or came in as no array, becomes an array at the first change.
  if (data_.Type() != platform::kMacroArray) {
    data_.Reset();
    data_.MakeArray();
  }
  MacroValue name;
  SetUtf16Text(name, name_);
  // Element 1 is written at each change, so an array started here carries its dialog name before
  // Store hands it over.
  MacroArray::SetByIndex(data_, 1, name);
  // The list is copied out, changed and put back whole.
  MacroValue sub;
  if (const MacroValueRecord* old = List(list)) platform::MacroCopyValue(sub, *old);
  if (sub.Type() != platform::kMacroArray) sub.MakeArray();
  MacroValue copy;
  MacroValue view;
  // Dereferenced before the copy, so the array holds the value itself and not a reference to a
  // variable of the caller.
  view.CopyViewDeref(value);
  platform::MacroCopyValue(copy, view);
  MacroArray::SetByIndex(sub, element, copy);
  MacroArray::SetByIndex(data_, list, sub);
}

void KeisenDialogData::SetLong(std::int32_t list, std::int32_t element, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  Set(list, element, v);
}

void KeisenDialogData::SetList(std::int32_t list, MacroValue& value) {
  MacroValue empty;
  Set(list, 1, empty);  // makes the array and its name
  // Replaces the list as a whole, including the Empty element that Set has just put in; nothing of
  // the former list remains.
  MacroArray::SetByIndex(data_, list, value);
}

void KeisenDialogData::Store() {
  // With no array there is nothing to store, and the host's stored values stay as they are.
  if (data_.Type() != platform::kMacroArray) return;
  // The store takes a dialog with both lists; one the dialog never had goes
  // as an empty list.
  for (const std::int32_t list : {kDialogValues, kDialogExtra}) {
    // Only a missing list is filled in; existing values are passed on unchanged.
    if (List(list)) continue;
    MacroValue empty;
    empty.MakeArray();
    MacroArray::SetByIndex(data_, list, empty);
  }
  StoreDialogData(data_);
}

void PutStoredLong(IUvraObject* object, const char16_t* member, const KeisenDialogData& data, std::int32_t list,
                   std::int32_t element) {
  if (const auto v = data.LongIfPresent(list, element)) PutObjectLong(object, member, *v);
}

void PutStoredBool(IUvraObject* object, const char16_t* member, const KeisenDialogData& data, std::int32_t list,
                   std::int32_t element) {
  // LongIfPresent serves only as the test for presence; the value written comes from Bool, so an
  // absent flag is not written as false.
  if (data.LongIfPresent(list, element)) PutObjectBool(object, member, data.Bool(list, element));
}

// ---- Status -----------------------------------------------------------------------------

void SetKeisenStatusText(std::int32_t n, std::int32_t v) {
  const char16_t* text = KeisenStatusText(n, v);
  // Must come before the table access below: n counts from 1, so control 1 is at index 0, and a
  // pair without a text returns before n is used as an index.
  if (!text) return;
  SetStatusControlText(kKeisenStatusControls[static_cast<std::size_t>(n - 1)], text);
}

void SetKeisenFunctionKeyCaption(std::int32_t key, const std::u16string& text) {
  // The host's name for the key in braces, for example "{F5}" for key 5.
  const std::u16string name = u"{F" + platform::Utf8ToUtf16(std::to_string(key)) + u"}";
  MacroObjectRef keys, found;
  MacroValue got;
  try {
    CallDefaultMember(TakeGlobalObject(u"Keys", keys), got, {MacroCallArg::Text(name.c_str())});
  } catch (const platform::MacroRuntimeError&) {
    // A key the host does not have: its captions stay as they are.
    platform::MacroClearLastError();
    return;
  }
  // An answer that is no object is treated like an unknown key.
  if (!TakeObject(got, found)) return;
  MacroValue captions;
  GetFunctionKeyCaptions(key, captions);
  std::u16string texts[3];
  for (std::int16_t i = 0; i < 3; ++i) {
    MacroValue element;
    // Element 1 is the caption being replaced, so reading starts at 2: i = 0, 1, 2 fetches
    // elements 2, 3 and 4.
    static_cast<void>(GetArrayElement(captions, element, {MacroCallArg::Short(static_cast<std::int16_t>(i + 2))}));
    texts[i] = ValueText(element);
  }
  MacroObjectRef bar;
  // The status bar takes all four captions in one call, which is why the three unchanged ones had
  // to be read first.
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostStatusBar, bar), u"SetFunctionKeyCaption", nullptr,
                                     {MacroCallArg::Text(text.c_str()), MacroCallArg::Text(texts[0].c_str()),
                                      MacroCallArg::Text(texts[1].c_str()), MacroCallArg::Text(texts[2].c_str()),
                                      MacroCallArg::Long(key), MacroCallArg::Long(kFunctionKeyCount)}));
}

// ---- Recording -----------------------------------------------------------------------

void RecordKeisenStatement(std::int32_t command, std::initializer_list<std::pair<std::int32_t, std::int32_t>> args) {
  if (!IsMacroRecording()) return;
  MacroValue array;
  array.MakeArray();
  for (const auto& [index, value] : args) {
    MacroValue element;
    element.SetLong(value);
    // The index comes from the pair and not from its position in the list, so an argument number
    // can be left out and stays unset.
    MacroArray::SetByIndex(array, index, element);
  }
  RecordMacroCommand(command, array);
}

KeisenStatusHold::KeisenStatusHold() { static_cast<void>(SetGuidanceNoRefresh(1)); }

// Covers the early return and the raise; after an explicit Release it does nothing.
KeisenStatusHold::~KeisenStatusHold() { Release(); }

void KeisenStatusHold::Release() {
  if (!held_) return;
  // Cleared before the call, so the destructor does not lift the hold a second time. That would
  // matter if another step had set its own hold in the meantime.
  held_ = false;
  static_cast<void>(SetGuidanceNoRefresh(0));
}

}  // namespace mavo::mavolib
