#include "host/script/lua_binding.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

// Lua raises errors with longjmp, which skips C++ destructors. Every function
// Lua calls is therefore split in two: a worker that holds the C++ objects and
// answers a result count, or kRaise after pushing an error object; and a thin
// entry, holding nothing, that raises it.

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kObjectMeta[] = "mavo.object";
constexpr char kEnumMeta[] = "mavo.enumerator";
constexpr char kRefMeta[] = "mavo.byref";
constexpr char kErrorMeta[] = "mavo.error";
constexpr char kBytesMeta[] = "mavo.bytes";
constexpr char kRefField[] = "Value";
constexpr int kRaise = -1;
// Tables nested deeper than this are refused (a table may hold itself).
constexpr int kMaxDepth = 64;

// The entry Lua calls: runs the worker and raises what it pushed.
template <int (*Worker)(lua_State*)>
int Entry(lua_State* L) {
  const int n = Worker(L);
  return n == kRaise ? lua_error(L) : n;
}

// The same for a metamethod, after checking the kind of its first argument.
template <int (*Worker)(lua_State*), const char* Meta>
int MetaEntry(lua_State* L) {
  luaL_checkudata(L, 1, Meta);
  return Entry<Worker>(L);
}

// One reference per wrapper: to the dispatch interface when the object has
// one, else to what it was wrapped as.
struct ObjectBox {
  IUnknown* unknown;    // the reference the wrapper holds; null once closed
  IUvraObject* object;  // the same object as unknown, or null when it has no dispatch interface
};

struct EnumBox {
  IMacroEnum* enumerator;  // null once closed
};

struct RefBox {
  MacroValueRecord value;  // owns its payload
};

// A byte string for a member that takes one: Lua strings go in as text.
struct BytesBox {
  MacroDataBlock* block;  // owned; null once closed
};

// Values the worker owns until it returns.
class ValueList {
 public:
  explicit ValueList(std::size_t n) : values_(n) {
    for (auto& v : values_) MacroSetEmpty(v);
  }
  ~ValueList() {
    for (auto& v : values_) MacroResetValue(v);
  }
  ValueList(const ValueList&) = delete;
  ValueList& operator=(const ValueList&) = delete;
  MacroValueRecord* data() { return values_.data(); }
  MacroValueRecord& operator[](std::size_t i) { return values_[i]; }
  std::uint32_t size() const { return std::uint32_t(values_.size()); }

 private:
  std::vector<MacroValueRecord> values_;
};

std::u16string ToUtf16(lua_State* L, int index) {
  std::size_t n = 0;
  const char* s = lua_tolstring(L, index, &n);
  return Utf8ToUtf16(std::string_view(s, n));
}

// ---- Errors ---------------------------------------------------------------

const char* CodeText(HRESULT code) {
  switch (code) {
    case DISP_E_UNKNOWNNAME: return "unknown name";
    case DISP_E_MEMBERNOTFOUND: return "member not found";
    case DISP_E_PARAMNOTFOUND: return "parameter not found";
    case DISP_E_TYPEMISMATCH: return "type mismatch";
    case DISP_E_BADVARTYPE: return "bad value type";
    case DISP_E_EXCEPTION: return "exception";
    case DISP_E_OVERFLOW: return "overflow";
    case DISP_E_BADINDEX: return "bad index";
    case DISP_E_BADPARAMCOUNT: return "wrong number of arguments";
    case DISP_E_PARAMNOTOPTIONAL: return "argument not optional";
    case E_INVALIDARG: return "invalid argument";
    case E_NOTIMPL: return "not implemented";
    case E_OUTOFMEMORY: return "out of memory";
    case E_NOINTERFACE: return "the object offers no automation members";
    case E_POINTER: return "the object was closed";
    case CO_E_CLASSSTRING: return "invalid class string";
    case REGDB_E_CLASSNOTREG: return "class not registered";
    case E_ACCESSDENIED: return "access denied";
    case CO_E_DLLNOTFOUND: return "module not found";
    default: return "error";
  }
}

// Pushes the error object {code, member, argument, message}; its message is
// also what tostring gives.
int PushError(lua_State* L, HRESULT code, std::string_view member, std::uint32_t argument) {
  luaL_where(L, 1);
  std::string message = lua_tostring(L, -1);
  lua_pop(L, 1);
  message.append(member);
  if (argument) message += ": argument " + std::to_string(argument);
  message += ": " + MacroErrorText(code);

  lua_createtable(L, 0, 4);
  lua_pushinteger(L, lua_Integer(std::uint32_t(code)));
  lua_setfield(L, -2, "code");
  lua_pushlstring(L, member.data(), member.size());
  lua_setfield(L, -2, "member");
  lua_pushinteger(L, argument);
  lua_setfield(L, -2, "argument");
  lua_pushlstring(L, message.data(), message.size());
  lua_setfield(L, -2, "message");
  luaL_setmetatable(L, kErrorMeta);
  return kRaise;
}

// The error table also names the error's class and, for an error raised
// with a description, its number, text, status, error code and help.
int PushLastError(lua_State* L) {
  const MacroErrorState& e = MacroLastError();
  const int raised = PushError(L, e.code, Utf16ToUtf8(e.member), e.argument);
  const std::string errorClass = Utf16ToUtf8(e.errorClass);
  lua_pushlstring(L, errorClass.data(), errorClass.size());
  lua_setfield(L, -2, "class");
  if (const MacroErrorDetails* d = MacroLastErrorDetails()) {
    const auto setInteger = [L](const char* field, std::int32_t v) {
      lua_pushinteger(L, lua_Integer(std::uint32_t(v)));
      lua_setfield(L, -2, field);
    };
    const auto setText = [L](const char* field, const std::u16string& v) {
      const std::string utf8 = Utf16ToUtf8(v);
      lua_pushlstring(L, utf8.data(), utf8.size());
      lua_setfield(L, -2, field);
    };
    setInteger("number", d->number);
    setText("description", d->description);
    setInteger("status", d->status);
    setInteger("errorcode", d->errorCode);
    setText("helpfile", d->helpFile);
    setInteger("helpcontext", d->helpContext);
    setInteger("helpvalue", d->helpValue);
  }
  return raised;
}

int ErrorToString(lua_State* L) {
  lua_getfield(L, 1, "message");
  return 1;
}

// ---- Boxes ----------------------------------------------------------------

ObjectBox* TestObject(lua_State* L, int index) { return static_cast<ObjectBox*>(luaL_testudata(L, index, kObjectMeta)); }
EnumBox* TestEnum(lua_State* L, int index) { return static_cast<EnumBox*>(luaL_testudata(L, index, kEnumMeta)); }
RefBox* TestRef(lua_State* L, int index) { return static_cast<RefBox*>(luaL_testudata(L, index, kRefMeta)); }
BytesBox* TestBytes(lua_State* L, int index) { return static_cast<BytesBox*>(luaL_testudata(L, index, kBytesMeta)); }

void CloseObject(ObjectBox* box) {
  if (!box) return;
  box->object = nullptr;
  if (IUnknown* u = box->unknown) {
    box->unknown = nullptr;
    u->Release();
  }
}

void PushEnumerator(lua_State* L, IMacroEnum* e) {
  auto* box = static_cast<EnumBox*>(lua_newuserdatauv(L, sizeof(EnumBox), 0));
  box->enumerator = nullptr;
  luaL_setmetatable(L, kEnumMeta);
  e->AddRef();
  box->enumerator = e;
}

// ---- Lua to runtime -------------------------------------------------------

HRESULT ToValueAt(lua_State* L, int index, MacroValueRecord& out, bool allowReference, int depth);

HRESULT TableToArray(lua_State* L, int index, MacroValueRecord& out, int depth) {
  if (depth > kMaxDepth || !lua_checkstack(L, 3)) return E_INVALIDARG;
  index = lua_absindex(L, index);
  MacroMakeArray(out);
  out.tag = kTagArrayOwned;
  const std::int64_t lower = MacroArrayLowerBound(out);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    MacroValueRecord* slot = nullptr;
    if (lua_type(L, -2) == LUA_TSTRING) {
      slot = MacroArraySlotByKey(out, ToUtf16(L, -2));
    } else if (lua_isinteger(L, -2)) {
      const std::int64_t i = std::int64_t(lua_tointeger(L, -2)) - 1 + lower;
      if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
        lua_pop(L, 2);
        return E_INVALIDARG;
      }
      slot = MacroArraySlotByIndex(out, std::int32_t(i));
    } else {
      lua_pop(L, 2);
      return E_INVALIDARG;
    }
    MacroValueRecord element;
    MacroSetEmpty(element);
    const HRESULT hr = ToValueAt(L, -1, element, false, depth + 1);
    lua_pop(L, 1);
    if (Failed(hr)) {
      MacroResetValue(element);  // a nested array fails half built
      lua_pop(L, 1);
      return hr;
    }
    MacroMoveValue(*slot, element);
  }
  return S_OK;
}

HRESULT ToValueAt(lua_State* L, int index, MacroValueRecord& out, bool allowReference, int depth) {
  MacroSetEmpty(out);
  switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TNONE: return S_OK;
    case LUA_TBOOLEAN:
      out.tag = kTagBool;
      out.payload.byte = lua_toboolean(L, index) ? 1 : 0;
      return S_OK;
    case LUA_TNUMBER: {
      if (lua_isinteger(L, index)) {
        const lua_Integer n = lua_tointeger(L, index);
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
          out.tag = kTagLong;
          out.payload.i32 = std::int32_t(n);
          return S_OK;
        }
      }
      // Integers past 32 bits travel as doubles; the runtime raises overflow
      // where a member wants a long.
      out.tag = kTagDouble;
      out.payload.f64 = double(lua_tonumber(L, index));
      return S_OK;
    }
    case LUA_TSTRING: {
      const std::u16string text = ToUtf16(L, index);
      if (text.empty()) {
        out.tag = kTagStringShared;
        out.payload.string = MacroEmptyString();
        return S_OK;
      }
      if (text.size() >= 0x3FFFFFFF) return E_OUTOFMEMORY;
      MacroString* s = MacroAllocString(std::uint32_t(text.size() + 1));
      std::memcpy(s->Chars(), text.data(), text.size() * sizeof(char16_t));
      out.tag = kTagStringOwned;
      out.payload.string = s;
      return S_OK;
    }
    case LUA_TTABLE: return TableToArray(L, index, out, depth);
    case LUA_TUSERDATA: break;
    default: return DISP_E_TYPEMISMATCH;
  }
  if (ObjectBox* box = TestObject(L, index)) {
    if (!box->unknown) return E_POINTER;
    if (!box->object) return DISP_E_TYPEMISMATCH;
    box->object->AddRef();
    out.tag = kTagObjectOwned;
    out.payload.object = box->object;
    return S_OK;
  }
  if (EnumBox* box = TestEnum(L, index)) {
    if (!box->enumerator) return E_POINTER;
    box->enumerator->AddRef();
    out.tag = kTagEnumeratorOwned;
    out.payload.unknown = box->enumerator;
    return S_OK;
  }
  if (BytesBox* box = TestBytes(L, index)) {
    if (!box->block) return E_POINTER;
    out.tag = kTagDataBlockOwned;
    out.payload.data.block = MacroCloneDataBlock(box->block);
    return S_OK;
  }
  if (RefBox* box = TestRef(L, index); box && allowReference) {
    // The box outlives the call: it stays on the Lua stack meanwhile.
    out.tag = kTagReference;
    out.payload.ref.target = &box->value;
    out.payload.ref.flags = 0;
    return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

// ---- Runtime to Lua -------------------------------------------------------

HRESULT PushValueAt(lua_State* L, const MacroValueRecord& value, int depth);

HRESULT PushArray(lua_State* L, const MacroValueRecord& array, int depth) {
  if (depth > kMaxDepth || !lua_checkstack(L, 3)) return E_INVALIDARG;
  const std::int64_t lower = MacroArrayLowerBound(array);
  lua_newtable(L);
  HRESULT failure = S_OK;
  MacroArrayVisit(array, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& element) {
    if (Failed(failure)) return;
    const bool keyed = !key.empty();
    if (keyed) {
      const std::string k = Utf16ToUtf8(key);
      lua_pushlstring(L, k.data(), k.size());
    } else {
      lua_pushinteger(L, std::int64_t(index) - lower + 1);
    }
    failure = PushValueAt(L, element, depth + 1);
    if (Failed(failure)) {
      lua_pop(L, 1);
      return;
    }
    lua_rawset(L, -3);
  });
  if (Failed(failure)) lua_pop(L, 1);
  return failure;
}

HRESULT PushValueAt(lua_State* L, const MacroValueRecord& value, int depth) {
  if (!lua_checkstack(L, 2)) return E_OUTOFMEMORY;
  const auto& p = value.payload;
  switch (MacroTypeOf(value.tag)) {
    case kMacroEmpty: lua_pushnil(L); return S_OK;
    case kMacroBool: lua_pushboolean(L, p.byte != 0); return S_OK;
    case kMacroByte: lua_pushinteger(L, p.byte); return S_OK;
    case kMacroShort: lua_pushinteger(L, p.i16); return S_OK;
    case kMacroLong:
    case kMacroDate:
    case kMacroTime: lua_pushinteger(L, p.i32); return S_OK;
    case kMacroDouble: lua_pushnumber(L, p.f64); return S_OK;
    case kMacroString: {
      const MacroString* s = p.string ? p.string : MacroEmptyString();
      const std::string text = Utf16ToUtf8(std::u16string_view(s->Chars(), s->Length()));
      lua_pushlstring(L, text.data(), text.size());
      return S_OK;
    }
    case kMacroDataBlock: {
      const auto bytes = MacroDataBlockBytes(p.data.block);
      lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return S_OK;
    }
    case kMacroObject:
      if (!p.object || p.object == MacroNothing()) {
        lua_pushnil(L);
      } else {
        PushMacroObject(L, p.object);
      }
      return S_OK;
    case kMacroArray: return PushArray(L, value, depth);
    case kMacroReference: {
      const MacroValueRecord* target = p.ref.target;
      if (!target || target == &value || depth > kMaxDepth) return E_INVALIDARG;
      return PushValueAt(L, *target, depth + 1);
    }
    case kMacroEnumerator: {
      void* found = nullptr;
      if (!p.unknown || Failed(p.unknown->QueryInterface(IID_IMacroEnum, &found)) || !found) {
        lua_pushnil(L);
        return S_OK;
      }
      auto* e = static_cast<IMacroEnum*>(found);
      PushEnumerator(L, e);
      e->Release();
      return S_OK;
    }
    default: return DISP_E_BADVARTYPE;
  }
}

// Pushes a call's result, or the error of a result that has no Lua form.
int PushResult(lua_State* L, const MacroValueRecord& result, std::string_view member) {
  HRESULT hr = S_OK;
  try {
    hr = PushValueAt(L, result, 0);
  } catch (const MacroRuntimeError& e) {
    hr = e.code();
  }
  return Failed(hr) ? PushError(L, hr, member, 0) : 1;
}

// ---- Objects --------------------------------------------------------------

// Converts Lua values first..last into the call's arguments.
int ConvertArguments(lua_State* L, int first, int last, ValueList& args, std::string_view member) {
  for (int i = first; i <= last; ++i) {
    const std::uint32_t n = std::uint32_t(i - first);
    HRESULT hr = E_OUTOFMEMORY;
    try {
      hr = ToMacroValue(L, i, args[n], true);
    } catch (const MacroRuntimeError& e) {
      hr = e.code();
    }
    if (Failed(hr)) return PushError(L, hr, member, n + 1);
  }
  return 0;
}

// Upvalues: the object, the member's name, its number, the call flags. A
// put's flags become a put by reference when the value (the last argument)
// is an object, as in an assignment.
int MethodWorker(lua_State* L) {
  auto* box = static_cast<ObjectBox*>(lua_touserdata(L, lua_upvalueindex(1)));
  const std::string name = lua_tostring(L, lua_upvalueindex(2));
  const auto member = std::int32_t(lua_tointeger(L, lua_upvalueindex(3)));
  std::uint32_t flags = std::uint32_t(lua_tointeger(L, lua_upvalueindex(4)));
  if (!box->unknown) return PushError(L, E_POINTER, name, 0);
  // obj:Name(...) passes the object first; obj.Name(...) does not.
  const int first = lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1;
  const int last = lua_gettop(L);
  if (last - first + 1 > 0xFFFF) return PushError(L, DISP_E_BADPARAMCOUNT, name, 0);
  ValueList args(std::size_t(std::max(0, last - first + 1)));
  if (ConvertArguments(L, first, last, args, name) == kRaise) return kRaise;
  if (flags == kInvokePut && args.size() > 0 && MacroTypeOf(args[args.size() - 1].tag) == kMacroObject) {
    flags = kInvokePutRef;
  }
  ValueList result(1);
  if (Failed(MacroCallByNumber(*box->object, member, Utf8ToUtf16(name), flags, args.data(), args.size(),
                               result[0]))) {
    return PushLastError(L);
  }
  if (flags == kInvokePut || flags == kInvokePutRef) return 0;
  return PushResult(L, result[0], name);
}

// Pushes the function that calls member of the object at index 1 by name
// with flags.
int PushMemberCall(lua_State* L, std::string_view name, std::int32_t member, std::uint32_t flags) {
  lua_pushvalue(L, 1);
  lua_pushlstring(L, name.data(), name.size());
  lua_pushinteger(L, member);
  lua_pushinteger(L, flags);
  lua_pushcclosure(L, Entry<MethodWorker>, 4);
  return 1;
}

// A property whose get takes arguments is read as a call: obj:Item(2).
bool GetNeedsArguments(IUvraObject& object, std::int32_t member) {
  const UvraClassInfo* info = object.GetClassInfo();
  UvraMemberView view;
  if (!info || !UvraMemberOf(*info, member, view) || !view.get) return false;
  return view.get->minimumCount && *view.get->minimumCount > 0;
}

// GetName(args...) and SetName(args..., value) reach the property Name with
// arguments, when the object has no member called GetName or SetName itself.
// Answers the property's number, or kUvraNoMember; sets put and property.
std::int32_t PrefixedProperty(IUvraObject& object, std::string_view name, bool& put, std::string& property) {
  if (name.size() <= 3) return kUvraNoMember;
  const auto prefix = [&](const char* p) {
    return std::equal(p, p + 3, name.begin(), [](char a, char b) { return a == (b & ~0x20); });
  };
  if (!prefix("GET") && !prefix("SET")) return kUvraNoMember;
  put = (name[0] & ~0x20) == 'S';
  property = name.substr(3);
  const std::u16string wide = Utf8ToUtf16(property);
  const std::int32_t member = object.MemberNumberOfName(wide.c_str());
  if (member == kUvraNoMember || object.MemberKind(member) == std::int32_t(kUvraKindMethod)) return kUvraNoMember;
  return member;
}

// The member name at index 2 of an access to the object at index 1; kRaise
// when it cannot be reached.
int MemberName(lua_State* L, std::string& name) {
  const ObjectBox* box = TestObject(L, 1);
  if (lua_type(L, 2) != LUA_TSTRING) return PushError(L, DISP_E_UNKNOWNNAME, "?", 0);
  name = lua_tostring(L, 2);
  if (!box->unknown) return PushError(L, E_POINTER, name, 0);
  if (!box->object) return PushError(L, E_NOINTERFACE, name, 0);
  return 0;
}

int IndexWorker(lua_State* L) {
  ObjectBox* box = TestObject(L, 1);
  std::string name;
  if (MemberName(L, name) == kRaise) return kRaise;
  const std::u16string wide = Utf8ToUtf16(name);
  const std::int32_t member = box->object->MemberNumberOfName(wide.c_str());
  ValueList result(1);
  if (member == kUvraNoMember) {
    bool put = false;
    std::string property;
    if (const std::int32_t prefixed = PrefixedProperty(*box->object, name, put, property); prefixed != kUvraNoMember) {
      return PushMemberCall(L, property, prefixed, put ? kInvokePut : kInvokeGet);
    }
    // only for the runtime's unknown-name error it leaves
    static_cast<void>(MacroGetProperty(*box->object, wide, result[0]));
    return PushLastError(L);
  }
  if (box->object->MemberKind(member) == std::int32_t(kUvraKindMethod) || GetNeedsArguments(*box->object, member)) {
    return PushMemberCall(L, name, member, kInvokeMethodOrGet);
  }
  if (Failed(MacroCallByNumber(*box->object, member, wide, kInvokeMethodOrGet, nullptr, 0, result[0]))) {
    return PushLastError(L);
  }
  return PushResult(L, result[0], name);
}

int NewIndexWorker(lua_State* L) {
  ObjectBox* box = TestObject(L, 1);
  std::string name;
  if (MemberName(L, name) == kRaise) return kRaise;
  ValueList value(1);
  if (ConvertArguments(L, 3, 3, value, name) == kRaise) return kRaise;
  // Assigning an object is a put by reference.
  const std::uint32_t flags = MacroTypeOf(value[0].tag) == kMacroObject ? kInvokePutRef : kInvokePut;
  ValueList ignored(1);
  if (Failed(MacroCallByName(*box->object, Utf8ToUtf16(name), flags, value.data(), 1, ignored[0]))) {
    return PushLastError(L);
  }
  return 0;
}

int ObjectClose(lua_State* L) {
  CloseObject(TestObject(L, 1));
  return 0;
}

IUnknown* Identity(IUnknown* u) {
  void* id = nullptr;
  if (!u || Failed(u->QueryInterface(IID_IUnknown, &id))) return u;
  static_cast<IUnknown*>(id)->Release();  // only the address is wanted
  return static_cast<IUnknown*>(id);
}

int ObjectEquals(lua_State* L) {
  ObjectBox* a = TestObject(L, 1);
  ObjectBox* b = TestObject(L, 2);
  lua_pushboolean(L, a && b && a->unknown && Identity(a->unknown) == Identity(b->unknown));
  return 1;
}

// obj(args...): the object's default member, as a call.
int CallWorker(lua_State* L) {
  auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
  if (!box->unknown || !box->object) return PushError(L, E_POINTER, "(default)", 0);
  const int last = lua_gettop(L);
  if (last - 1 > 0xFFFF) return PushError(L, DISP_E_BADPARAMCOUNT, "(default)", 0);
  ValueList args(std::size_t(std::max(0, last - 1)));
  if (ConvertArguments(L, 2, last, args, "(default)") == kRaise) return kRaise;
  ValueList result(1);
  if (Failed(MacroCallByNumber(*box->object, 0, u"", kInvokeMethod, args.data(), args.size(), result[0]))) {
    return PushLastError(L);
  }
  return PushResult(L, result[0], "(default)");
}

int ObjectToString(lua_State* L) {
  ObjectBox* box = TestObject(L, 1);
  lua_pushfstring(L, "mavo object: %p%s", static_cast<void*>(box->unknown), box->unknown ? "" : " (closed)");
  return 1;
}

// ---- Enumerators ----------------------------------------------------------

// for item in obj._NewEnum do ... end: each call answers the next item, nil
// at the end.
int EnumNextWorker(lua_State* L) {
  EnumBox* box = TestEnum(L, 1);
  if (!box->enumerator) return PushError(L, E_POINTER, "_NewEnum", 0);
  ValueList item(1);
  std::uint32_t fetched = 0;
  const HRESULT hr = box->enumerator->Next(1, item.data(), &fetched);
  if (Failed(hr)) return PushError(L, hr, "_NewEnum", 0);
  if (fetched == 0) {
    lua_pushnil(L);
    return 1;
  }
  return PushResult(L, item[0], "_NewEnum");
}

// e:Skip(n) moves the enumerator on (true when all n were there), e:Reset()
// puts it back at the start: the two steps a loop does not take itself.
int EnumSkip(lua_State* L) {
  EnumBox* box = TestEnum(L, 1);
  if (!box || !box->enumerator) return luaL_error(L, "Skip: not an open enumerator");
  const lua_Integer n = luaL_checkinteger(L, 2);
  if (n < 0 || n > std::numeric_limits<std::uint32_t>::max()) return luaL_error(L, "Skip: count out of range");
  const HRESULT hr = box->enumerator->Skip(static_cast<std::uint32_t>(n));
  lua_pushboolean(L, hr == S_OK);
  return 1;
}

int EnumReset(lua_State* L) {
  EnumBox* box = TestEnum(L, 1);
  if (!box || !box->enumerator) return luaL_error(L, "Reset: not an open enumerator");
  static_cast<void>(box->enumerator->Reset());
  return 0;
}

int EnumIndex(lua_State* L) {
  const char* key = lua_tostring(L, 2);
  if (key && std::strcmp(key, "Skip") == 0) {
    lua_pushcfunction(L, EnumSkip);
  } else if (key && std::strcmp(key, "Reset") == 0) {
    lua_pushcfunction(L, EnumReset);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int EnumClose(lua_State* L) {
  if (EnumBox* box = TestEnum(L, 1); box && box->enumerator) {
    IMacroEnum* e = box->enumerator;
    box->enumerator = nullptr;
    e->Release();
  }
  return 0;
}

// ---- By-reference boxes ---------------------------------------------------

// A box has one field, Value; kRaise for any other key at index 2.
int CheckRefField(lua_State* L) {
  if (lua_type(L, 2) == LUA_TSTRING && std::strcmp(lua_tostring(L, 2), kRefField) == 0) return 0;
  return PushError(L, DISP_E_UNKNOWNNAME, lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?", 0);
}

int RefIndexWorker(lua_State* L) {
  if (CheckRefField(L) == kRaise) return kRaise;
  return PushResult(L, TestRef(L, 1)->value, kRefField);
}

int RefAssignWorker(lua_State* L, RefBox* box, int valueIndex) {
  ValueList value(1);
  HRESULT hr = E_OUTOFMEMORY;
  try {
    hr = ToMacroValue(L, valueIndex, value[0], false);
  } catch (const MacroRuntimeError& e) {
    hr = e.code();
  }
  if (Failed(hr)) return PushError(L, hr, kRefField, 1);
  MacroResetValue(box->value);
  MacroMoveValue(box->value, value[0]);
  return 0;
}

int RefNewIndexWorker(lua_State* L) {
  if (CheckRefField(L) == kRaise) return kRaise;
  return RefAssignWorker(L, TestRef(L, 1), 3);
}

int RefClose(lua_State* L) {
  if (RefBox* box = TestRef(L, 1)) MacroResetValue(box->value);
  return 0;
}

// ByRef([value]): a box whose Value a member may write through.
int NewRef(lua_State* L) {
  lua_settop(L, 1);
  auto* box = static_cast<RefBox*>(lua_newuserdatauv(L, sizeof(RefBox), 0));
  MacroSetEmpty(box->value);
  luaL_setmetatable(L, kRefMeta);
  const int n = RefAssignWorker(L, box, 1);
  return n == kRaise ? lua_error(L) : 1;
}

int BytesClose(lua_State* L) {
  if (BytesBox* box = TestBytes(L, 1); box && box->block) {
    MacroFreeDataBlock(box->block);
    box->block = nullptr;
  }
  return 0;
}

// Bytes(string): the string's bytes as a byte string.
int NewBytes(lua_State* L) {
  std::size_t size = 0;
  const char* data = luaL_checklstring(L, 1, &size);
  auto* box = static_cast<BytesBox*>(lua_newuserdatauv(L, sizeof(BytesBox), 0));
  box->block = nullptr;
  luaL_setmetatable(L, kBytesMeta);
  box->block = MacroNewDataBlock(std::span(reinterpret_cast<const std::uint8_t*>(data), size));
  return 1;
}

// ---- Globals --------------------------------------------------------------

// ErrorWord([word]): the word the macro runtime exports, as a member last
// set it (8 a date, 9 a time it could not form); with an integer the word
// becomes that.
int ErrorWord(lua_State* L) {
  if (lua_gettop(L) >= 1) MacroSetErrorWord(static_cast<std::int32_t>(luaL_checkinteger(L, 1)));
  lua_pushinteger(L, MacroErrorWord());
  return 1;
}

int CreateObjectWorker(lua_State* L) {
  const std::string progId = lua_tostring(L, 1);
  IUnknown* object = nullptr;
  const HRESULT hr = CreateObject(progId, IID_IUnknown, reinterpret_cast<void**>(&object));
  if (Failed(hr) || !object) return PushError(L, Failed(hr) ? hr : E_POINTER, "CreateObject: " + progId, 0);
  PushMacroObject(L, object);
  object->Release();
  return 1;
}

int CreateObjectEntry(lua_State* L) {
  luaL_checkstring(L, 1);
  const int n = CreateObjectWorker(L);
  return n == kRaise ? lua_error(L) : n;
}

// A global macro function (the host's or the function library's), called by
// name through the runtime's function layers. Upvalue: the name.
int GlobalFunctionWorker(lua_State* L) {
  const std::string name = lua_tostring(L, lua_upvalueindex(1));
  const int last = lua_gettop(L);
  if (last > 0xFFFF) return PushError(L, DISP_E_BADPARAMCOUNT, name, 0);
  ValueList args(std::size_t(std::max(0, last)));
  if (ConvertArguments(L, 1, last, args, name) == kRaise) return kRaise;
  ValueList result(1);
  if (Failed(MacroCallGlobal(Utf8ToUtf16(name), args.data(), args.size(), result[0]))) return PushLastError(L);
  return PushResult(L, result[0], name);
}

// __index of the globals table: a name the script has not set is looked up
// among the application's globals, then among the global macro functions.
int GlobalWorker(lua_State* L) {
  lua_pushnil(L);  // the answer for a name no one has
  if (lua_type(L, 2) != LUA_TSTRING) return 1;
  const std::string name = lua_tostring(L, 2);
  const std::u16string wide = Utf8ToUtf16(name);
  if (!MacroApp().HasGlobal(wide)) {
    if (!MacroFindGlobalFunction(wide)) return 1;
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, Entry<GlobalFunctionWorker>, 1);
    return 1;
  }
  IUnknown* object = nullptr;
  const HRESULT hr = MacroApp().GetGlobal(wide, &object);
  if (Failed(hr)) return PushError(L, hr, name, 0);
  PushMacroObject(L, object);
  object->Release();
  return 1;
}


// ---- The script's own functions as global macro functions -----------------

// The script's global function of a name in any case: pushed, or nothing.
bool PushScriptFunction(lua_State* L, std::u16string_view name) {
  lua_pushglobaltable(L);
  const std::string utf8 = Utf16ToUtf8(name);
  lua_pushlstring(L, utf8.data(), utf8.size());
  if (lua_rawget(L, -2) == LUA_TFUNCTION) {
    lua_remove(L, -2);
    return true;
  }
  lua_pop(L, 1);
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TFUNCTION) {
      std::size_t n = 0;
      const char* key = lua_tolstring(L, -2, &n);
      if (UvraSameName(Utf8ToUtf16(std::string_view(key, n)), name)) {
        lua_remove(L, -2);  // the key
        lua_remove(L, -2);  // the globals
        return true;
      }
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return false;
}

// A copy of the table at index, its nested tables copied too (leaves as
// they are: an object's userdata stays the same userdata), pushed.
bool PushTableCopy(lua_State* L, int index, int depth) {
  index = lua_absindex(L, index);
  if (depth > kMaxDepth || !lua_checkstack(L, 4)) return false;
  lua_newtable(L);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pushvalue(L, -2);
    if (lua_type(L, -2) == LUA_TTABLE) {
      if (!PushTableCopy(L, -2, depth + 1)) {
        lua_pop(L, 4);
        return false;
      }
    } else {
      lua_pushvalue(L, -2);
    }
    lua_rawset(L, -5);
    lua_pop(L, 1);
  }
  return true;
}

// Whether two values hold the same: tables key by key, all else raw.
bool SameContent(lua_State* L, int a, int b, int depth) {
  a = lua_absindex(L, a);
  b = lua_absindex(L, b);
  if (lua_type(L, a) != LUA_TTABLE || lua_type(L, b) != LUA_TTABLE) return lua_rawequal(L, a, b) != 0;
  if (depth > kMaxDepth || !lua_checkstack(L, 4) || lua_rawlen(L, a) != lua_rawlen(L, b)) return false;
  std::size_t keys = 0;
  lua_pushnil(L);
  while (lua_next(L, a) != 0) {
    ++keys;
    lua_pushvalue(L, -2);
    lua_rawget(L, b);
    const bool same = SameContent(L, -2, -1, depth + 1);
    lua_pop(L, 2);
    if (!same) {
      lua_pop(L, 1);
      return false;
    }
  }
  lua_pushnil(L);
  while (lua_next(L, b) != 0) {
    --keys;
    lua_pop(L, 1);
  }
  return keys == 0;
}

// Calls the script's function with the call's arguments; its first result
// is the call's. An error in the script is the runtime's exception. An array
// passed by reference reaches the script as a table, as Lua passes tables:
// what the script leaves in it goes back to the caller's variable, so a
// dialog handler can leave its answer in the options it was given.
void CallScriptFunction(lua_State* L, std::u16string_view name, MacroArgFrame& args, MacroValueRecord& result) {
  const int top = lua_gettop(L);
  if (!lua_checkstack(L, int(args.count) + 8)) MacroRaise(E_OUTOFMEMORY);
  lua_pushcfunction(L, [](lua_State* S) {
    luaL_tolstring(S, 1, nullptr);
    return 1;
  });
  const int handler = top + 1;
  lua_newtable(L);  // by-reference tables: [2i-1] as passed, [2i] as they were
  const int kept = top + 2;
  if (!PushScriptFunction(L, name)) {
    lua_settop(L, top);
    MacroRaise(DISP_E_UNKNOWNNAME);
  }
  std::vector<MacroValueRecord*> outputs;
  for (std::uint32_t i = 0; i < args.count; ++i) {
    MacroValueRecord* slot = MacroStackSlot(MacroStack(), args.base + i);
    if (Failed(PushMacroValue(L, *slot))) {
      lua_pushnil(L);
      continue;
    }
    if (MacroTypeOf(slot->tag) != kMacroReference || lua_type(L, -1) != LUA_TTABLE) continue;
    lua_pushvalue(L, -1);
    lua_rawseti(L, kept, lua_Integer(2 * outputs.size() + 1));
    if (!PushTableCopy(L, -1, 0)) continue;
    lua_rawseti(L, kept, lua_Integer(2 * outputs.size() + 2));
    outputs.push_back(slot);
  }
  const int status = lua_pcall(L, int(args.count), 1, handler);
  if (status != LUA_OK) {
    std::fprintf(stderr, "mavo: %s: %s\n", Utf16ToUtf8(name).c_str(), lua_tostring(L, -1));
    lua_settop(L, top);
    MacroRaise(DISP_E_EXCEPTION);
  }
  MacroValueRecord value{kTagEmpty, 0, {}};
  HRESULT hr = ToMacroValue(L, -1, value, false);
  for (std::size_t i = 0; i < outputs.size() && Succeeded(hr); ++i) {
    lua_rawgeti(L, kept, lua_Integer(2 * i + 1));
    lua_rawgeti(L, kept, lua_Integer(2 * i + 2));
    if (!SameContent(L, -2, -1, 0)) {
      MacroValueRecord changed{kTagEmpty, 0, {}};
      hr = ToMacroValue(L, -2, changed, false);
      try {
        if (Succeeded(hr)) MacroCheckedAssign(*outputs[i], changed);
      } catch (const MacroRuntimeError& e) {
        hr = e.code();
      }
      MacroResetValue(changed);
    }
    lua_pop(L, 2);
  }
  lua_settop(L, top);
  if (Failed(hr)) {
    MacroResetValue(value);
    MacroRaise(hr);
  }
  MacroResetValue(result);
  MacroMoveValue(result, value);
}

void NewMetatable(lua_State* L, const char* name, std::initializer_list<luaL_Reg> functions) {
  luaL_newmetatable(L, name);
  for (const luaL_Reg& r : functions) {
    lua_pushcfunction(L, r.func);
    lua_setfield(L, -2, r.name);
  }
  lua_pushliteral(L, "locked");
  lua_setfield(L, -2, "__metatable");
  lua_pop(L, 1);
}

}  // namespace

std::string MacroErrorText(HRESULT code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  return std::string(CodeText(code)) + " (" + hex + ")";
}

HRESULT ToMacroValue(lua_State* L, int index, MacroValueRecord& out, bool allowReference) {
  const HRESULT hr = ToValueAt(L, lua_absindex(L, index), out, allowReference, 0);
  if (Failed(hr)) MacroResetValue(out);
  return hr;
}

HRESULT PushMacroValue(lua_State* L, const MacroValueRecord& value) {
  try {
    return PushValueAt(L, value, 0);
  } catch (const MacroRuntimeError& e) {
    return e.code();
  }
}

void PushMacroObject(lua_State* L, IUnknown* object) {
  auto* box = static_cast<ObjectBox*>(lua_newuserdatauv(L, sizeof(ObjectBox), 0));
  box->unknown = nullptr;
  box->object = nullptr;
  luaL_setmetatable(L, kObjectMeta);
  if (!object) return;
  void* found = nullptr;
  if (Succeeded(object->QueryInterface(IID_IUvraObject, &found)) && found) {
    box->object = static_cast<IUvraObject*>(found);
    box->unknown = box->object;
    return;
  }
  object->AddRef();
  box->unknown = object;
}

namespace {

lua_State* gChunkState = nullptr;
std::optional<std::int32_t> gPendingEffect;

// Loads source as a chunk named name; false with the message on the stack.
bool LoadChunk(lua_State* L, std::u16string_view source, std::u16string_view name) {
  const std::string code = Utf16ToUtf8(source);
  const std::string chunk = "=" + Utf16ToUtf8(name);
  return luaL_loadbufferx(L, code.data(), code.size(), chunk.c_str(), "t") == LUA_OK;
}

[[noreturn]] void RaiseNamedClass(std::u16string_view name, HRESULT code) {
  const MacroErrorClass* c = MacroErrorClassByName(name);
  if (!c) MacroRaise(code);
  MacroRaiseInClass(*c, code);
}

}  // namespace

void SetPendingMacroEffect(std::int32_t code) { gPendingEffect = code; }

void RunMacroChunk(std::u16string_view source, std::u16string_view name) {
  lua_State* L = gChunkState;
  if (!L) MacroRaise(E_NOTIMPL);
  const int top = lua_gettop(L);
  if (!lua_checkstack(L, 4)) MacroRaise(E_OUTOFMEMORY);
  if (!LoadChunk(L, source, name)) {
    std::fprintf(stderr, "mavo: %s\n", lua_tostring(L, -1));
    lua_settop(L, top);
    RaiseNamedClass(u"SyntaxError", DISP_E_EXCEPTION);
  }
  const std::optional<std::int32_t> outer = gPendingEffect;
  gPendingEffect.reset();
  const int status = lua_pcall(L, 0, 0, 0);
  const std::optional<std::int32_t> effect = gPendingEffect;
  gPendingEffect = outer;
  if (status == LUA_OK) {
    lua_settop(L, top);
    return;
  }
  if (effect) {
    lua_settop(L, top);
    throw MacroEffect(*effect);
  }
  // A mavo error keeps its code and class; any other error of the chunk is
  // the runtime's exception.
  HRESULT code = DISP_E_EXCEPTION;
  std::string errorClass;
  if (luaL_testudata(L, -1, kErrorMeta) || lua_istable(L, -1)) {
    lua_getfield(L, -1, "code");
    if (lua_isinteger(L, -1)) code = HRESULT(std::uint32_t(lua_tointeger(L, -1)));
    lua_pop(L, 1);
    lua_getfield(L, -1, "class");
    if (lua_isstring(L, -1)) errorClass = lua_tostring(L, -1);
    lua_pop(L, 1);
  } else {
    std::fprintf(stderr, "mavo: %s: %s\n", Utf16ToUtf8(name).c_str(), luaL_tolstring(L, -1, nullptr));
  }
  lua_settop(L, top);
  if (!errorClass.empty()) RaiseNamedClass(Utf8ToUtf16(errorClass), code);
  MacroRaise(code);
}

void CheckMacroChunk(std::u16string_view source, std::u16string_view name) {
  lua_State* L = gChunkState;
  if (!L) MacroRaise(E_NOTIMPL);
  const int top = lua_gettop(L);
  const bool loaded = LoadChunk(L, source, name);
  lua_settop(L, top);
  if (!loaded) RaiseNamedClass(u"SyntaxError", DISP_E_EXCEPTION);
}

lua_State* InstalledScriptState() { return gChunkState; }

void InstallScriptFunctions(lua_State* L) {
  gChunkState = L;
  MacroSetFunctionFinder(MacroFunctionLayer::kScript, [L](std::u16string_view name) -> MacroGlobalFunction {
    const int top = lua_gettop(L);
    const bool found = lua_checkstack(L, 4) && PushScriptFunction(L, name);
    lua_settop(L, top);
    if (!found) return {};
    const std::u16string kept(name);
    return [L, kept](MacroArgFrame& args, MacroValueRecord& result) { CallScriptFunction(L, kept, args, result); };
  });
}

void RemoveScriptFunctions() {
  MacroSetFunctionFinder(MacroFunctionLayer::kScript, {});
  gChunkState = nullptr;
}

void OpenMacroBinding(lua_State* L) {
  NewMetatable(L, kObjectMeta,
               {{"__index", MetaEntry<IndexWorker, kObjectMeta>},
                {"__newindex", MetaEntry<NewIndexWorker, kObjectMeta>},
                {"__gc", ObjectClose},
                {"__close", ObjectClose},
                {"__eq", ObjectEquals},
                {"__call", MetaEntry<CallWorker, kObjectMeta>},
                {"__tostring", ObjectToString}});
  NewMetatable(L, kEnumMeta,
               {{"__call", MetaEntry<EnumNextWorker, kEnumMeta>}, {"__index", EnumIndex}, {"__gc", EnumClose},
                {"__close", EnumClose}});
  NewMetatable(L, kRefMeta, {{"__index", MetaEntry<RefIndexWorker, kRefMeta>}, {"__newindex", MetaEntry<RefNewIndexWorker, kRefMeta>}, {"__gc", RefClose}});
  NewMetatable(L, kErrorMeta, {{"__tostring", ErrorToString}});
  NewMetatable(L, kBytesMeta, {{"__gc", BytesClose}, {"__close", BytesClose}});

  lua_register(L, "CreateObject", CreateObjectEntry);
  lua_register(L, "ByRef", NewRef);
  lua_register(L, "Bytes", NewBytes);
  lua_register(L, "ErrorWord", ErrorWord);

  lua_pushglobaltable(L);
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, Entry<GlobalWorker>);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

}  // namespace mavo::host
