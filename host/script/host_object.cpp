/*
 * Keeps an object's members in one vector whose positions are the member numbers given to callers,
 * and converts between macro records and plain C++ values for the member bodies. A caller turns a
 * name into a number with MemberNumberOfName and comes back with it to InvokeMember, which runs
 * the body or passes the call to the forward target. As numbers are positions, members are
 * replaced in place and not removed. The setters reset a record before they fill it, so what it
 * held is released by its old tag.
 */
#include "host/script/host_object.h"

#include <cstring>
#include <optional>
#include <utility>

#include "platform/com/default_member_type_info.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using namespace platform;

namespace {

// Members forwarded to another object are numbered past the object's own.
constexpr std::int32_t kForwardedBase = 0x100000;

// Names are folded when stored and again when looked up, so the searches can compare with plain
// equality.
std::u16string Upper(std::u16string_view name) {
  std::u16string u(name);
  for (char16_t& c : u) c = UvraUpper(c);
  return u;
}

}  // namespace

// A member added again under its name replaces the one before.
void HostObject::AddMethod(std::u16string_view name, Body body) { Add(name, kUvraKindMethod, std::move(body)); }

void HostObject::AddProperty(std::u16string_view name, Body body) { Add(name, kUvraKindProperty, std::move(body)); }

void HostObject::Add(std::u16string_view name, std::uint32_t kind, Body body) {
  const std::u16string upper = Upper(name);
  // The search starts at 1 because slot 0 belongs to the default member, whose name is empty.
  // Overwriting in place keeps the number a caller may already have looked up.
  for (std::size_t i = 1; i < members_.size(); ++i) {
    if (members_[i].upper != upper) continue;
    members_[i] = {upper, kind, std::move(body)};
    return;
  }
  members_.push_back({upper, kind, std::move(body)});
}

void HostObject::SetDefault(Body body) { members_[0] = {std::u16string(), kUvraKindMethod, std::move(body)}; }

HRESULT HostObject::GetTypeInfoCount(std::uint32_t* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

// The type information's member 0 is the default member; an object without
// one says so (TYPE_E_ELEMENTNOTFOUND), as a class without a value does.
HRESULT HostObject::GetTypeInfo(std::uint32_t index, std::uint32_t, void** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  std::optional<std::u16string> name;
  if (members_[0].body) name = std::u16string();
  *info = MakeDefaultMemberTypeInfo(std::move(name));
  return S_OK;
}

HRESULT HostObject::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch)) return E_NOINTERFACE;
  *out = static_cast<IUvraObject*>(this);
  AddRef();
  return S_OK;
}

std::uint32_t HostObject::Release() {
  // The count is kept in a local because the object, and refs_ with it, may be gone before the
  // return.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

std::int32_t HostObject::MemberNumberOfName(const char16_t* name) {
  if (!name) return kNoMember;
  const std::u16string upper = Upper(name);
  for (std::size_t i = 1; i < members_.size(); ++i) {
    if (members_[i].upper == upper) return static_cast<std::int32_t>(i);
  }
  if (!forward_) return kNoMember;
  const std::int32_t forwarded = forward_->MemberNumberOfName(name);
  // The target's member 5 becomes 0x100005 here, and MemberKind and InvokeMember subtract the base
  // again. A negative answer must not be added to the base: the sum would fall below it and no
  // longer count as forwarded.
  return forwarded < 0 ? kNoMember : kForwardedBase + forwarded;
}

std::int32_t HostObject::MemberKind(std::int32_t member) {
  if (member >= kForwardedBase && forward_) return forward_->MemberKind(member - kForwardedBase);
  if (member < 0 || member >= static_cast<std::int32_t>(members_.size())) return kNoMember;
  // The default slot exists from the start, so a missing body is what tells that no default member
  // was set.
  if (member == 0 && !members_[0].body) return kNoMember;
  return static_cast<std::int32_t>(members_[static_cast<std::size_t>(member)].kind);
}

void HostObject::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                              MacroValueRecord& result) {
  if (member >= kForwardedBase && forward_) {
    forward_->InvokeMember(member - kForwardedBase, name, flags, args, result);
    return;
  }
  if (member < 0 || member >= static_cast<std::int32_t>(members_.size()) ||
      !members_[static_cast<std::size_t>(member)].body) {
    MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
  // A copy: a body may add members to its own object.
  const Body body = members_[static_cast<std::size_t>(member)].body;
  // An exchanged or grown members_ cannot pull the running body away, since the copy keeps its
  // captures alive.
  body(flags, args, result);
}

void HostObject::ToValue(MacroValueRecord& result) { SetHostObject(result, this); }

// ---- Values ------------------------------------------------------------------

namespace {
const MacroValueRecord kEmpty{kTagEmpty, 0, {}};
}  // namespace

const MacroValueRecord& HostArg(const MacroArgFrame& args, std::uint32_t i) {
  if (i >= args.count) return kEmpty;
  const MacroValueRecord& v = *MacroStackSlot(MacroStack(), args.base + i);
  // An argument passed by reference is followed one step, so a body sees the variable's value and
  // not the reference.
  if (MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target) return *v.payload.ref.target;
  return v;
}

std::int32_t HostLong(const MacroValueRecord& value) { return MacroRoutinesFor(value.tag).toLong(value); }
bool HostBool(const MacroValueRecord& value) { return MacroRoutinesFor(value.tag).toBool(value); }

std::u16string HostText(const MacroValueRecord& value) {
  // Starts as the shared empty string. Only a string the conversion marks as owned is freed, and
  // only after its units were copied into text.
  MacroStringHandle h{kStringShared, MacroEmptyString()};
  MacroRoutinesFor(value.tag).toString(value, h);
  std::u16string text(h.string->Chars(), h.string->Length());
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

const MacroValueRecord& HostPutValue(const MacroArgFrame& args) {
  // A put with two arguments, an index and a value, yields argument 1; a put with none yields the
  // empty value.
  return args.count == 0 ? kEmpty : HostArg(args, args.count - 1u);
}

bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

void SetHostLong(MacroValueRecord& result, std::int32_t value) {
  MacroResetValue(result);
  result.tag = kTagLong;
  result.payload.i32 = value;
}

void SetHostBool(MacroValueRecord& result, bool value) {
  MacroResetValue(result);
  result.tag = kTagBool;
  result.payload.byte = value ? 1 : 0;
}

void SetHostText(MacroValueRecord& result, std::u16string_view text) {
  MacroResetValue(result);
  if (text.empty()) {
    result.tag = kTagStringShared;
    result.payload.string = MacroEmptyString();
    return;
  }
  MacroString* s = MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  std::memcpy(s->Chars(), text.data(), text.size() * sizeof(char16_t));
  result.tag = kTagStringOwned;
  result.payload.string = s;
}

void SetHostObject(MacroValueRecord& result, IUvraObject* object) {
  MacroResetValue(result);
  if (!object) {
    // Nothing is tagged as borrowed, as no reference is taken for it, whereas the object below is
    // owned.
    result.tag = MacroBaseTag(kMacroObject) | kTagBorrowed;
    result.payload.object = MacroNothing();
    return;
  }
  object->AddRef();
  result.tag = kTagObjectOwned;
  result.payload.object = object;
}

void SetHostCopy(MacroValueRecord& result, const MacroValueRecord& value) {
  // The reset comes first, so value must be a record other than result.
  MacroResetValue(result);
  MacroCopyValue(result, value);
}

std::shared_ptr<MacroValueRecord> NewValue() {
  return std::shared_ptr<MacroValueRecord>(new MacroValueRecord{kTagEmpty, 0, {}}, [](MacroValueRecord* v) {
    MacroResetValue(*v);
    delete v;
  });
}

HostObject::Body Stored(std::shared_ptr<MacroValueRecord> value) {
  // Copies of this body share the one record through the captured pointer, so a put made through
  // the copy InvokeMember runs is seen by the next get.
  return [value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& result) {
    if (IsPut(flags)) {
      MacroResetValue(*value);
      MacroCopyValue(*value, HostPutValue(args));
      return;
    }
    SetHostCopy(result, *value);
  };
}

}  // namespace mavo::host
