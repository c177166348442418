/*
 * Wraps a component object that has no macro interface so that macro code can hold it as an object
 * value. The wrapper answers only the root and macro object queries itself and passes others to
 * the inner object. If the inner object offers IDispatch, names are looked up and members invoked
 * through it: arguments are converted to DispValue, the call is made, and the answer is converted
 * back. An object in an answer may itself be wrapped here.
 */
#include "platform/macro/unknown_object.h"

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/dispatch.h"

#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"

namespace mavo::platform {
namespace {

// Follows references to the value they end at. A null target, a self-reference or a seventeenth
// link raises a type mismatch, so a cycle cannot loop forever.
const MacroValueRecord& Followed(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  for (int steps = 0; MacroTypeOf(v->tag) == kMacroReference; ++steps) {
    if (steps == 16 || !v->payload.ref.target || v->payload.ref.target == v) MacroRaise(DISP_E_TYPEMISMATCH);
    v = v->payload.ref.target;
  }
  return *v;
}

// An argument as a late-bound call takes it; a value with no such form is a
// type mismatch.
DispValue ToDispValue(const MacroValueRecord& given) {
  const MacroValueRecord& v = Followed(given);
  const MacroTypeRoutines& as = MacroRoutinesFor(v.tag);
  switch (MacroTypeOf(v.tag)) {
    case kMacroEmpty: return std::monostate{};
    case kMacroBool: return as.toBool(v);
    case kMacroByte:
    case kMacroShort:
    case kMacroLong: return as.toLong(v);
    case kMacroDouble: return as.toDouble(v);
    case kMacroString: {
      MacroStringHandle text{kStringShared, nullptr};
      as.toString(v, text);
      std::u16string out = text.string ? std::u16string(text.string->Chars(), text.string->Length()) : u"";
      // out has its own copy by now; a string the conversion allocated must be freed here, a
      // shared one must not.
      if (text.state == kStringOwned && text.string) MacroFreeString(text.string);
      return out;
    }
    case kMacroObject: {
      // Nothing is no object; an object the callee could not call is refused.
      if (!v.payload.unknown || v.payload.object == MacroNothing()) return std::monostate{};
      void* found = nullptr;
      if (Failed(v.payload.unknown->QueryInterface(IDispatch::kIid, &found)) || !found) MacroRaise(DISP_E_TYPEMISMATCH);
      DispObject object;
      object.object.Attach(static_cast<IDispatch*>(found));
      return object;
    }
    default: MacroRaise(DISP_E_TYPEMISMATCH);
  }
}

void FromDispValue(const DispValue& value, MacroValueRecord& out) {
  // An empty answer or a null object matches no branch below and stays Empty.
  MacroSetEmpty(out);
  if (const auto* n = std::get_if<std::int32_t>(&value)) {
    out.tag = kTagLong;
    out.payload.i32 = *n;
  } else if (const auto* b = std::get_if<bool>(&value)) {
    out.tag = kTagBool;
    out.payload.byte = *b ? 1 : 0;
  } else if (const auto* d = std::get_if<double>(&value)) {
    out.tag = kTagDouble;
    out.payload.f64 = *d;
  } else if (const auto* text = std::get_if<std::u16string>(&value)) {
    MacroString* s = MacroAllocString(static_cast<std::uint32_t>(text->size()) + 1);
    std::memcpy(s->Chars(), text->data(), text->size() * sizeof(char16_t));
    out.tag = kTagStringOwned;
    out.payload.string = s;
  } else if (const auto* object = std::get_if<DispObject>(&value); object && object->object) {
    // QueryUvraObject releases the object it is given; this extra reference pays for that, so the
    // answer keeps its own.
    object->object->AddRef();
    IUvraObject* macro = QueryUvraObject(object->object.Get());
    if (!macro) macro = MacroObjectOfUnknown(object->object.Get());
    if (macro) {
      out.tag = kTagObjectOwned;
      out.payload.object = macro;
    }
  }
}

// A plain component object; one that answers the dispatch interface is
// reached by member name through it, as a late-bound caller reaches it.
class UnknownObject final : public MemberlessObject {
 public:
  explicit UnknownObject(IUnknown* inner) : inner_(inner) {
    inner_->AddRef();
    void* found = nullptr;
    if (Succeeded(inner_->QueryInterface(IDispatch::kIid, &found)) && found) dispatch_.Attach(static_cast<IDispatch*>(found));
  }

  std::int32_t MemberNumberOfName(const char16_t* name) override {
    std::int32_t id = kNoMember;
    if (!dispatch_ || !name || Failed(dispatch_->GetIDsOfNames({std::u16string(name)}, &id))) return kNoMember;
    return id;
  }
  // With a dispatch interface, any number but kNoMember counts as a property; the inner object is
  // not asked.
  std::int32_t MemberKind(std::int32_t member) override { return dispatch_ && member != kNoMember ? 0 : kNoMember; }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IUvraObject) {
      *out = static_cast<IUvraObject*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    // Kept in a local because count_ is gone after the delete.
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    if (!dispatch_) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (member == kNoMember && name) member = MemberNumberOfName(name);
    if (member == kNoMember) MacroRaise(DISP_E_MEMBERNOTFOUND);
    std::vector<DispValue> values;
    values.reserve(args.count);
    for (std::uint32_t i = 0; i < args.count; ++i) {
      values.push_back(ToDispValue(*MacroStackSlot(MacroStack(), args.base + i)));
    }
    // With no flag set, the call goes out as method or get. A put wins over the other bits, and
    // put-by-reference is sent as a plain put: flags 8 give DISPATCH_PROPERTYPUT, flags 2 only the
    // get bit.
    std::uint16_t kind = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    if (flags & (kInvokePut | kInvokePutRef)) {
      kind = DISPATCH_PROPERTYPUT;
    } else if ((flags & kInvokeMethodOrGet) != 0) {
      kind = static_cast<std::uint16_t>(flags & kInvokeMethodOrGet);
    }
    DispValue answer;
    if (const HRESULT hr = dispatch_->Invoke(member, kind, values, &answer); Failed(hr)) MacroRaise(hr);
    MacroValueRecord converted{kTagEmpty, 0, {}};
    FromDispValue(answer, converted);
    // Releases the old value only after the call and the conversion, so a raise before this leaves
    // result untouched. The copy then carries ownership over, so converted is not reset.
    MacroResetValue(result);
    result = converted;
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord& result) override {
    AddRef();
    // Overwrites result without releasing what it held; the owned tag makes MacroResetValue drop
    // the reference added above.
    result.tag = kTagObjectKind | kTagOwned;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }
  void* GetOwner() override { return inner_; }

 private:
  // dispatch_ is destroyed after this body, so its own reference to the inner object, if it has
  // one, lasts until then.
  ~UnknownObject() { inner_->Release(); }

  IUnknown* inner_;
  ComPtr<IDispatch> dispatch_;
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace

IUvraObject* MacroObjectOfUnknown(IUnknown* unknown) {
  if (!unknown) return nullptr;
  // If allocation fails the constructor does not run, so unknown gains no reference.
  return new (std::nothrow) UnknownObject(unknown);
}

}  // namespace mavo::platform
