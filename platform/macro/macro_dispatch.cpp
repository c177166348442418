#include "platform/macro/macro_dispatch.h"

#include <new>

#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::platform {

// ---- Lookup ---------------------------------------------------------------

namespace {
bool SameName(std::u16string_view a, std::u16string_view upper) {
  if (a.size() != upper.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UvraUpper(a[i]) != upper[i]) return false;
  }
  return true;
}
}  // namespace

std::int32_t UvraFindMember(const UvraClassInfo& info, std::u16string_view name) {
  const std::int32_t key = UvraSortKey(UvraNameHash(name));
  std::uint32_t lo = 0, hi = info.indexCount;
  while (lo < hi) {
    std::uint32_t mid = lo + (hi - lo) / 2;
    std::int32_t k = UvraSortKey(info.index[mid].name->hash);
    if (k == key) {
      return SameName(name, info.index[mid].name->View()) ? info.index[mid].member : kUvraNoMember;
    }
    if (k < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return kUvraNoMember;
}

bool UvraMemberOf(const UvraClassInfo& info, std::int32_t number, UvraMemberView& out) {
  if (number < 0) {
    for (std::uint32_t i = 0; i < info.stockCount; ++i) {
      const UvraStockMember& s = info.stock[i];
      if (s.dispid == number) {
        out = {s.name, s.get, s.put, s.kind};
        return true;
      }
    }
  }
  // A class whose numbers start below 0 holds its negative members itself.
  const std::int64_t k = std::int64_t(number) - info.base;
  if (k < 0 || k >= info.memberCount) return false;
  const UvraMember& m = info.members[k];
  if (!m.name) return false;  // an empty record: a number the class does not use
  out = {m.name, m.get, m.put, m.kind};
  return true;
}

std::int32_t UvraMemberKind(const UvraClassInfo& info, std::int32_t member) {
  UvraMemberView view;
  if (!UvraMemberOf(info, member, view)) return kUvraNoMember;
  return std::int32_t(view.kind);
}

HRESULT UvraGetIDsOfNames(const UvraClassInfo& info, const char16_t* const* names, std::uint32_t count,
                          std::int32_t* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (std::uint32_t i = 0; i < count; ++i) ids[i] = kUvraNoMember;
  if (names[0]) ids[0] = UvraFindMember(info, names[0]);
  // Named arguments are not offered: any name after the member's is unknown.
  return ids[0] != kUvraNoMember && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

// ---- Argument checking --------------------------------------------------

namespace {

class ContextScope {
 public:
  explicit ContextScope(std::uint32_t argument) : saved_(MacroCurrentErrorContext()) {
    MacroCurrentErrorContext() = {0, argument};
  }
  ~ContextScope() { MacroCurrentErrorContext() = saved_; }

 private:
  MacroErrorContext saved_;
};

void Assign(MacroValueRecord& slot, std::uint32_t tag) {
  if (slot.tag & kTagOwned) MacroClearPayload(slot);
  slot.tag = tag;
  slot.payload.words[0] = 0;
  slot.payload.words[1] = 0;
}

void RequireType(const MacroValueRecord& v, std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = MacroTypeOf(v.tag);
  if (t != a && t != b) MacroRaise(kMacroErrorTypeMismatch);
}

// Converts an argument in place to the parameter's type; integer types answer
// the value for the range check.
bool ConvertArgument(MacroValueRecord& slot, std::uint8_t type, std::int32_t& number) {
  const MacroTypeRoutines& r = MacroRoutinesFor(slot.tag);
  r.resolve(slot);
  switch (type) {
    case kUvraTypeBool: {
      bool b = r.toBool(slot);
      Assign(slot, kTagBool);
      slot.payload.byte = b ? 1 : 0;
      number = b;
      return true;
    }
    case kUvraTypeShort: {
      std::int32_t n = r.toLong(slot);
      if (n != std::int16_t(n)) MacroRaise(kMacroErrorOverflow);
      Assign(slot, kTagShort);
      slot.payload.i16 = std::int16_t(n);
      number = n;
      return true;
    }
    case kUvraTypeLong: {
      std::int32_t n = r.toLong(slot);
      Assign(slot, kTagLong);
      slot.payload.i32 = n;
      number = n;
      return true;
    }
    case kUvraTypeDouble: {
      double d = r.toDouble(slot);
      Assign(slot, kTagDouble);
      slot.payload.f64 = d;
      return false;
    }
    case kUvraTypeString: {
      if (MacroTypeOf(slot.tag) == kMacroString) return false;
      MacroStringHandle h{kStringShared, MacroEmptyString()};
      r.toString(slot, h);
      Assign(slot, h.state == kStringOwned ? kTagStringOwned : kTagStringShared);
      slot.payload.string = h.string;
      return false;
    }
    case kUvraTypeDataBlock: RequireType(slot, kMacroDataBlock, kMacroDataBlock); return false;
    case kUvraTypeObject: RequireType(slot, kMacroObject, kMacroObject); return false;
    case kUvraTypeEnumerator: RequireType(slot, kMacroEnumerator, kMacroObject); return false;
    default: return false;
  }
}

void CheckRange(const UvraRange& range, std::int32_t n) {
  if ((range.checkFlags & kUvraRangeCheckMinimum) && n < range.minimum) MacroRaise(kMacroErrorOutOfRange);
  if ((range.checkFlags & kUvraRangeCheckMaximum) && n > range.maximum) MacroRaise(kMacroErrorOutOfRange);
}

void SetDefault(MacroValueRecord& slot, const UvraParam& p) {
  const void* d = p.Default();
  if (!d) return;
  switch (p.type) {
    case kUvraTypeBool:
      Assign(slot, kTagBool);
      slot.payload.byte = *static_cast<const std::int32_t*>(d) ? 1 : 0;
      return;
    case kUvraTypeShort:
      Assign(slot, kTagShort);
      slot.payload.i16 = std::int16_t(*static_cast<const std::int32_t*>(d));
      return;
    case kUvraTypeLong:
      Assign(slot, kTagLong);
      slot.payload.i32 = *static_cast<const std::int32_t*>(d);
      return;
    case kUvraTypeDouble:
      Assign(slot, kTagDouble);
      slot.payload.f64 = *static_cast<const double*>(d);
      return;
    case kUvraTypeString:
      Assign(slot, kTagStringShared);
      slot.payload.string = const_cast<MacroString*>(static_cast<const MacroString*>(d));
      return;
    default: return;
  }
}

MacroValueRecord& ArgSlot(MacroArgFrame& args, std::uint32_t i) {
  return *MacroStackSlot(MacroStack(), args.base + i);
}

// Makes the frame reach argument i; possible only for the top frame.
bool ExtendFrame(MacroArgFrame& args, std::uint32_t i) {
  MacroValueStack& stack = MacroStack();
  if (args.base + args.count != stack.top || i >= 0xFFFF) return false;
  MacroStackGrow(stack, args.base + i + 1);
  args.count = std::uint16_t(i + 1);
  args.secondCount = args.count;
  return true;
}

void CheckCounts(const UvraEntry& entry, bool put, std::uint32_t n) {
  const std::uint32_t minimum = entry.minimumCount ? *entry.minimumCount : 0;
  const std::uint32_t total = entry.params ? entry.params->total : 0;
  if (put) {
    if (n == 0 || n - 1 < minimum) MacroRaise(DISP_E_PARAMNOTOPTIONAL);
    if (total > 0 && n > total) MacroRaise(DISP_E_BADPARAMCOUNT);
    return;
  }
  if (n < minimum) MacroRaise(DISP_E_PARAMNOTOPTIONAL);
  if (n > total) MacroRaise(DISP_E_BADPARAMCOUNT);
}

void PrepareArguments(const UvraEntry& entry, bool put, MacroArgFrame& args) {
  const UvraParams* params = entry.params;
  if (!params || !params->records) return;
  for (std::uint32_t k = 0; k < params->total && params->records[k]; ++k) {
    const UvraParam& p = *params->records[k];
    if (p.position >= params->total) continue;
    std::uint32_t a = p.position;
    if (put && p.position + 1u == params->total) a = args.count - 1u;  // the assigned value
    const bool missing = a >= args.count || MacroTypeOf(ArgSlot(args, a).tag) == kMacroEmpty;
    if (missing) {
      if (!put && p.Default() && (a < args.count || ExtendFrame(args, a))) SetDefault(ArgSlot(args, a), p);
      continue;
    }
    MacroValueRecord& slot = ArgSlot(args, a);
    if (MacroTypeOf(slot.tag) == kMacroReference) continue;  // an output argument; the member reads through it
    ContextScope scope(a + 1);
    std::int32_t n = 0;
    if (ConvertArgument(slot, p.type, n) && p.Range()) CheckRange(*p.Range(), n);
  }
}

}  // namespace

void UvraInvoke(void* owner, const UvraClassInfo& info, std::int32_t member, std::uint32_t flags,
                MacroArgFrame& args, MacroValueRecord& result) {
  UvraMemberView view;
  // Number 0 asks for the value of the object: a class whose numbers start
  // at 1 names its default member (a collection's Item) in its special table.
  if (member == 0 && !UvraMemberOf(info, member, view) && info.special && info.specialCount > kUvraSpecialDefault &&
      info.special[kUvraSpecialDefault] > 0) {
    member = info.special[kUvraSpecialDefault];
  }
  if (!UvraMemberOf(info, member, view)) MacroRaise(DISP_E_MEMBERNOTFOUND);
  const bool put = (flags & (kInvokePut | kInvokePutRef)) != 0;
  const UvraEntry* entry = put ? view.put : view.get;
  if (!entry || !entry->function) MacroRaise(DISP_E_MEMBERNOTFOUND);
  CheckCounts(*entry, put, args.count);
  PrepareArguments(*entry, put, args);
  entry->function(owner, args, result);
}

// ---- Call by name -------------------------------------------------------

namespace {
MacroErrorState g_lastError;
}  // namespace

const MacroErrorState& MacroLastError() { return g_lastError; }

void MacroClearLastError() {
  g_lastError = {};
  MacroForgetErrorDetails();
}

HRESULT MacroCallGuarded(std::u16string_view name, const MacroValueRecord* args, std::uint32_t count,
                         MacroValueRecord& result, const std::function<void(MacroArgFrame&)>& call) {
  MacroResetValue(result);
  // This call's own state: a member may call by name itself, and what such an
  // inner call leaves is not this call's answer.
  MacroErrorState state{S_OK, 0, std::u16string(name), {}};
  if (count > 0xFFFF || (count && !args)) {
    state.code = DISP_E_BADPARAMCOUNT;
    state.errorClass = MacroErrorClassOfCode(state.code).name;
    g_lastError = std::move(state);
    return g_lastError.code;
  }
  MacroValueStack& stack = MacroStack();
  const MacroErrorContext savedContext = MacroCurrentErrorContext();
  const std::uint32_t savedTop = stack.top;
  try {
    MacroCurrentErrorContext() = {0, 0};
    MacroArgFrame frame{MacroStackGrow(stack, stack.top + count), std::uint16_t(count), std::uint16_t(count), 0};
    for (std::uint32_t i = 0; i < count; ++i) MacroCopyValue(*MacroStackSlot(stack, frame.base + i), args[i]);
    call(frame);
  } catch (const MacroRuntimeError& e) {
    state.code = e.code();
    state.argument = e.argument();
    state.errorClass = e.errorClass().name;
  } catch (const std::bad_alloc&) {
    state.code = E_OUTOFMEMORY;
  } catch (...) {
    state.code = DISP_E_EXCEPTION;
  }
  if (Failed(state.code) && state.errorClass.empty()) state.errorClass = MacroErrorClassOfCode(state.code).name;
  if (Failed(state.code)) MacroNoteRaised(state.code, MacroErrorClassByName(state.errorClass));
  MacroStackPop(stack, savedTop);
  MacroCurrentErrorContext() = savedContext;
  MacroLatchErrorDetails(state.code);
  g_lastError = std::move(state);
  if (Failed(g_lastError.code)) MacroResetValue(result);
  return g_lastError.code;
}

HRESULT MacroCallByNumber(IUvraObject& object, std::int32_t member, std::u16string_view name, std::uint32_t flags,
                          const MacroValueRecord* args, std::uint32_t count, MacroValueRecord& result) {
  const std::u16string nameText(name);
  return MacroCallGuarded(name, args, count, result, [&](MacroArgFrame& frame) {
    object.InvokeMember(member, nameText.c_str(), flags, frame, result);
  });
}

HRESULT MacroCallByName(IUvraObject& object, std::u16string_view name, std::uint32_t flags,
                        const MacroValueRecord* args, std::uint32_t count, MacroValueRecord& result) {
  const std::u16string text(name);
  const std::int32_t member = object.MemberNumberOfName(text.c_str());
  if (member == kUvraNoMember) {
    MacroResetValue(result);
    g_lastError = {DISP_E_UNKNOWNNAME, 0, text, MacroErrorClassOfCode(DISP_E_UNKNOWNNAME).name};
    return DISP_E_UNKNOWNNAME;
  }
  return MacroCallByNumber(object, member, name, flags, args, count, result);
}

HRESULT MacroGetProperty(IUvraObject& object, std::u16string_view name, MacroValueRecord& result) {
  return MacroCallByName(object, name, kInvokeMethodOrGet, nullptr, 0, result);
}

HRESULT MacroPutProperty(IUvraObject& object, std::u16string_view name, const MacroValueRecord& value) {
  MacroValueRecord ignored{kTagEmpty, 0, {}};
  HRESULT hr = MacroCallByName(object, name, kInvokePut, &value, 1, ignored);
  MacroResetValue(ignored);
  return hr;
}

HRESULT UvraDispatchInvoke(IUvraObject& self, std::int32_t id, std::uint16_t flags, MacroDispParams* params,
                           MacroValueRecord* result, MacroExcepInfo* excep, std::uint32_t* argErr) {
  MacroValueRecord local{kTagEmpty, 0, {}};
  MacroValueRecord& out = result ? *result : local;
  const MacroValueRecord* args = params ? params->args : nullptr;
  const std::uint32_t count = params ? params->count : 0;
  HRESULT hr = MacroCallByNumber(self, id, {}, flags, args, count, out);
  MacroResetValue(local);
  if (Succeeded(hr)) return hr;
  const MacroErrorState& e = MacroLastError();
  if (argErr && e.argument) *argErr = e.argument - 1;
  if (excep) *excep = {e.code, e.argument};
  return hr;
}

}  // namespace mavo::platform
