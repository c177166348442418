#include "sgml-ui/common/list_wrappers.h"

#include <vector>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "sgml-ui/common/tag_list_access.h"

namespace mavo::sgml {
namespace {

using platform::MacroValueRecord;

MacroValueRecord ValueOf(const ListControlCaller::Arg& a) {
  if (!a.text) {
    MacroValueRecord v{platform::kTagLong, 0, {}};
    v.payload.i32 = a.number;
    return v;
  }
  platform::MacroString* s = platform::MacroAllocString(static_cast<std::uint32_t>(a.string.size() + 1));
  for (std::size_t i = 0; i < a.string.size(); ++i) s->Chars()[i] = a.string[i];
  MacroValueRecord v{platform::kTagStringOwned, 0, {}};
  v.payload.string = s;
  return v;
}

std::u16string TextOfValue(const MacroValueRecord& v) {
  platform::MacroStringHandle h{platform::kStringShared, platform::MacroEmptyString()};
  platform::MacroRoutinesFor(v.tag).toString(v, h);
  std::u16string out(h.string->Chars(), h.string->Length());
  if (h.state == platform::kStringOwned) platform::MacroFreeString(h.string);
  return out;
}

}  // namespace

ListControlCaller::ListControlCaller(platform::IUnknown* control) : unknown_(control) {
  if (control) static_cast<void>(control->QueryInterface(platform::IID_IUvraObject, reinterpret_cast<void**>(&object_)));
}

ListControlCaller::~ListControlCaller() {
  if (object_) object_->Release();
}

bool ListControlCaller::Call(std::u16string_view name, std::initializer_list<Arg> args, MacroValueRecord& result,
                             bool put) {
  if (!object_) {
    failure_ = platform::E_NOINTERFACE;
    return false;
  }
  std::vector<MacroValueRecord> values;
  for (const Arg& a : args) values.push_back(ValueOf(a));
  const platform::HRESULT hr = platform::MacroCallByName(*object_, name, put ? platform::kInvokePut : platform::kInvokeMethodOrGet, values.data(),
                                                         static_cast<std::uint32_t>(values.size()), result);
  for (MacroValueRecord& v : values) platform::MacroResetValue(v);
  // a refusal is the answer here, not the running macro's error
  if (platform::Failed(hr)) {
    failure_ = hr;
    platform::MacroClearLastError();
    return false;
  }
  return true;
}

std::int32_t ListControlCaller::CallLong(std::u16string_view name, std::initializer_list<Arg> args) {
  MacroValueRecord r{platform::kTagEmpty, 0, {}};
  std::int32_t out = 0;
  if (Call(name, args, r) && platform::MacroTypeOf(r.tag) != platform::MacroTypeOf(platform::kTagEmpty)) {
    out = platform::MacroRoutinesFor(r.tag).toLong(r);
  }
  platform::MacroResetValue(r);
  return out;
}

std::u16string ListControlCaller::CallText(std::u16string_view name, std::initializer_list<Arg> args) {
  MacroValueRecord r{platform::kTagEmpty, 0, {}};
  std::u16string out;
  if (Call(name, args, r)) out = TextOfValue(r);
  platform::MacroResetValue(r);
  return out;
}

std::int32_t ListControlCaller::GetLong(std::u16string_view name) { return CallLong(name, {}); }

std::u16string ListControlCaller::GetText(std::u16string_view name) { return CallText(name, {}); }

void ListControlCaller::PutLong(std::u16string_view name, std::int32_t value) {
  if (!object_) {
    failure_ = platform::E_NOINTERFACE;
    return;
  }
  MacroValueRecord v = ValueOf(Arg{false, value, {}});
  const platform::HRESULT hr = platform::MacroPutProperty(*object_, name, v);
  platform::MacroResetValue(v);
  if (platform::Failed(hr)) {
    failure_ = hr;
    platform::MacroClearLastError();
  }
}

void ListControlCaller::PutIndexedLong(std::u16string_view name, std::int32_t index, std::int32_t value) {
  MacroValueRecord r{platform::kTagEmpty, 0, {}};
  static_cast<void>(Call(name, {Arg{false, index, {}}, Arg{false, value, {}}}, r, true));
  platform::MacroResetValue(r);
}

bool CTagList::SetParser(ovmavo::ISGMLParserAccess* parser) {
  ITagListAccess* access = nullptr;
  if (!Unknown() || platform::Failed(Unknown()->QueryInterface(ITagListAccess::kIid, reinterpret_cast<void**>(&access))) || !access) {
    return false;
  }
  const bool done = access->SetParserAccess(parser) != 0;
  access->Release();
  return done;
}

bool CTagList::SetDSF(ovmavo::ISGMLStyleAccess* style) {
  ITagListAccess* access = nullptr;
  if (!Unknown() || platform::Failed(Unknown()->QueryInterface(ITagListAccess::kIid, reinterpret_cast<void**>(&access))) || !access) {
    return false;
  }
  const bool done = access->SetStyleAccess(style) != 0;
  access->Release();
  return done;
}

}  // namespace mavo::sgml
