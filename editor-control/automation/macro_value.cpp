#include "editor-control/automation/macro_value.h"

#include "editor-control/automation/macro_string_ref.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

#include <cstdint>
#include <limits>

namespace mavo::automation {

using namespace platform;

namespace {
void ZeroPayload(MacroValueRecord& v) {
  v.payload.words[0] = 0;
  v.payload.words[1] = 0;
}

struct SharedEmptyValue {
  SharedEmptyValue() { value.InitEmpty(); }
  MacroValue value;
};
}  // namespace

const MacroValue& MacroValue::SharedEmpty() {
  static const SharedEmptyValue shared;
  return shared.value;
}

MacroValue& MacroValue::InitEmpty() {
  tag = kTagEmpty;
  reserved = 0;
  ZeroPayload(*this);
  return *this;
}

void MacroValue::SetEmptyTag() { tag = kTagEmpty; }

void MacroValue::Clear() {
  if (tag & kTagOwned) MacroClearPayload(*this);
}

void MacroValue::Reset() {
  Clear();
  tag = kTagEmpty;
}

std::uint8_t MacroValue::SetBool(std::int32_t v) {
  tag = kTagBool;
  ZeroPayload(*this);
  payload.byte = v ? 1 : 0;
  return payload.byte;
}

void MacroValue::SetShort(std::int16_t v) {
  tag = kTagShort;
  ZeroPayload(*this);
  payload.i16 = v;
}

void MacroValue::SetLong(std::int32_t v) {
  tag = kTagLong;
  ZeroPayload(*this);
  payload.i32 = v;
}

void MacroValue::SetDouble(double v) {
  tag = kTagDouble;
  payload.f64 = v;
  payload.words[1] = 0;
}

void MacroValue::SetString(const MacroStringRef& s) {
  ZeroPayload(*this);
  if (s.state == kStringOwned) {
    tag = kTagStringOwned;
    payload.string = CloneMacroString(s.string);
    return;
  }
  tag = kTagStringShared;
  payload.string = s.string;
}

void MacroValue::SetObject(IUvraObject* object, std::uint32_t mode) {
  if (!object) {
    ZeroPayload(*this);
    tag = MacroBaseTag(kMacroObject) | kTagBorrowed;
    payload.object = MacroNothing();
    return;
  }
  SetObjectMode(object, mode);
}

void MacroValue::SetObjectMode(IUvraObject* object, std::uint32_t mode) {
  ZeroPayload(*this);
  if (mode == kObjectAddRef) {
    object->AddRef();
    tag = kTagObjectOwned;
  } else {
    tag = mode | kTagObjectKind;
  }
  payload.object = object;
}

void MacroValue::SetObjectFromRef(const MacroObjectRef& ref) { SetObject(ref.Get(), kObjectAddRef); }

void MacroValue::SetReference(MacroValueRecord* target) {
  tag = kTagReference;
  ZeroPayload(*this);
  payload.ref.target = target;
  payload.ref.flags &= ~1u;
}

void MacroValue::SetDataBlock(const MacroDataBlockRef& block) {
  ZeroPayload(*this);
  payload.data.word = block.word;
  if (block.state == kStringOwned) {
    tag = kTagDataBlockOwned;
    payload.data.block = MacroCloneDataBlock(block.block);
    return;
  }
  tag = kTagDataBlockShared;
  payload.data.block = block.block;
}

void MacroValue::MakeArray() {
  MacroMakeArray(*this);
  tag = kTagArrayOwned;
}

void MacroValue::CopyView(const MacroValueRecord& source) {
  reserved = source.reserved;
  payload = source.payload;
  tag = source.tag & kTagViewMask;
}

void MacroValue::Deref() { MacroRoutinesFor(tag).resolve(*this); }

void MacroValue::CopyViewDeref(const MacroValueRecord& source) {
  CopyView(source);
  Deref();
}

void MacroValue::Validate() const {
  if (!MacroValidate(*this)) MacroRaise(kMacroErrorInvalidValue);
}

void MacroValue::CheckIfFlagged(std::uint32_t mask) const {
  if (tag & mask) Validate();
}

void MacroValue::ViewChecked(const MacroValueRecord& source, std::uint32_t mask) {
  CopyView(source);
  CheckIfFlagged(mask);
}

void MacroValue::ViewCheckedDeref(const MacroValueRecord& source) {
  ViewChecked(source, kTagCheckMask);
  Deref();
}

void MacroValue::ViewAndValidate(const MacroValueRecord& source) {
  CopyView(source);
  Validate();
}

bool MacroValue::ToBool() const { return MacroRoutinesFor(tag).toBool(*this); }

std::int32_t MacroValue::ToLong() const { return MacroRoutinesFor(tag).toLong(*this); }

std::int16_t MacroValue::ToShort() const {
  const std::int32_t n = ToLong();
  if (std::int32_t(std::int16_t(n)) != n) {
    MacroRaise(kMacroErrorOverflow);
  }
  return std::int16_t(n);
}

double MacroValue::ToDouble() const { return MacroRoutinesFor(tag).toDouble(*this); }

void MacroValue::ToString(MacroStringRef& out) const {
  if ((tag & 0xFF) == kMacroString) {
    MacroString* copy = CloneMacroString(payload.string ? payload.string : SharedEmptyMacroString());
    out.Release();
    out.state = kStringOwned;
    out.string = copy;
    return;
  }
  MacroRoutinesFor(tag).toString(*this, out);
}

// ---- Arrays -----------------------------------------------------------------

namespace {
void StoreElement(MacroValueRecord& slot, MacroValue& value) {
  if (slot.tag & kTagOwned) MacroClearPayload(slot);
  MacroMoveValue(slot, value);
}
}  // namespace

void MacroArray::SetByIndex(MacroValueRecord& array, std::int32_t index, MacroValue& value) {
  value.Deref();
  StoreElement(*MacroArraySlotByIndex(array, index), value);
}

void MacroArray::SetByKey(MacroValueRecord& array, const char16_t* key, MacroValue& value) {
  value.Deref();
  StoreElement(*MacroArraySlotByKey(array, key ? key : u""), value);
}

const MacroValueRecord& MacroArray::InOrder(const MacroValueRecord& array, std::uint32_t position) {
  const std::int64_t index = std::int64_t{MacroArrayLowerBound(array)} + position;
  const MacroValueRecord* element =
      index <= std::numeric_limits<std::int32_t>::max() ? MacroArrayFindIndex(array, static_cast<std::int32_t>(index)) : nullptr;
  if (!element) MacroRaise(kMacroErrorInvalidValue);
  return *element;
}

// ---- Object and data-block holders -----------------------------------------

void MacroObjectRef::Attach(IUvraObject* object, bool addRef) {
  if (object && addRef) object->AddRef();
  Release();
  object_ = object;
}

void MacroObjectRef::Release() {
  if (object_) object_->Release();
  object_ = nullptr;
}

namespace {
bool HoldsInterface(const MacroValueRecord& v, std::uint32_t bits) {
  return (v.tag & bits) && MacroTypeOf(v.tag) == kMacroObject;
}
}  // namespace

void MacroObjectRef::FromValueNoCheck(const MacroValueRecord& value) {
  IUvraObject* object = HoldsInterface(value, kTagEnumeratorInterface | kTagFurtherInterface | kTagObjectInterface)
                            ? value.payload.object
                            : MacroToObject(value, false);
  Attach(object, true);
}

void MacroObjectRef::FromValue(const MacroValueRecord& value) {
  IUvraObject* object = HoldsInterface(value, kTagFurtherInterface | kTagObjectInterface)
                            ? value.payload.object
                            : MacroToObject(value, true);
  Attach(object, true);
  if (object_ && !object_->IsValid()) Release();
}

void MacroDataBlockRef::Release() {
  if (state == kStringOwned) MacroFreeDataBlock(block);
  state = kStringShared;
  block = nullptr;
}

}  // namespace mavo::automation
