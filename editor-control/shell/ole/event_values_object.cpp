#include "editor-control/shell/ole/event_values_object.h"

#include <atomic>
#include <new>
#include <string>
#include <variant>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::ovmavo {

namespace {

using namespace platform;

constexpr std::int32_t kValueAt = 0;
constexpr std::int32_t kCount = 1;

void SetValue(MacroValueRecord& r, const DispValue& v) {
  MacroResetValue(r);
  if (const auto* n = std::get_if<std::int32_t>(&v)) {
    r.tag = kTagLong;
    r.payload.i32 = *n;
  } else if (const auto* b = std::get_if<bool>(&v)) {
    r.tag = kTagBool;
    r.payload.byte = *b ? 1 : 0;
  } else if (const auto* d = std::get_if<double>(&v)) {
    r.tag = kTagDouble;
    r.payload.f64 = *d;
  } else if (const auto* t = std::get_if<std::u16string>(&v)) {
    MacroString* s = MacroAllocString(static_cast<std::uint32_t>(t->size() + 1));
    for (std::size_t i = 0; i < t->size(); ++i) s->Chars()[i] = (*t)[i];
    r.tag = kTagStringOwned;
    r.payload.string = s;
  }
  // Objects and arrays of the event are not passed on: they read as empty.
}

class EventValuesObject final : public MemberlessObject {
 public:
  explicit EventValuesObject(std::vector<DispValue> values) : values_(std::move(values)) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch)) return E_NOINTERFACE;
    *out = static_cast<IUvraObject*>(this);
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const* names, std::uint32_t count, std::uint32_t,
                        std::int32_t* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
      ids[i] = MemberNumberOfName(names[i]);
      if (ids[i] < 0) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(std::int32_t id, const IID&, std::uint32_t, std::uint16_t flags, MacroDispParams* params,
                 MacroValueRecord* result, MacroExcepInfo* excep, std::uint32_t* argErr) override {
    return UvraDispatchInvoke(*this, id, flags, params, result, excep, argErr);
  }
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    return name && UvraSameName(name, u"Count") ? kCount : kNoMember;
  }
  std::int32_t MemberKind(std::int32_t member) override { return member == kCount ? 0 : (member == kValueAt ? 1 : -1); }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void* GetOwner() override { return this; }
  void ToValue(MacroValueRecord& result) override {
    AddRef();
    result.tag = kTagObjectOwned;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    if (member == kCount) {
      MacroResetValue(result);
      result.tag = kTagLong;
      result.payload.i32 = static_cast<std::int32_t>(values_.size());
      return;
    }
    if (member != kValueAt || args.count == 0) MacroRaise(DISP_E_MEMBERNOTFOUND);
    const MacroValueRecord& at = *MacroStackSlot(MacroStack(), args.base);
    const std::int32_t i = MacroRoutinesFor(at.tag).toLong(at);
    MacroResetValue(result);
    if (i >= 1 && static_cast<std::size_t>(i) <= values_.size()) SetValue(result, values_[static_cast<std::size_t>(i - 1)]);
  }

 private:
  ~EventValuesObject() = default;
  std::vector<DispValue> values_;
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace

IUvraObject* MakeEventValuesObject(std::vector<DispValue> values) {
  return new (std::nothrow) EventValuesObject(std::move(values));
}

}  // namespace mavo::ovmavo
