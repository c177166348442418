/*
 * Calls members, global functions and library functions for C++ code, and reads and writes macro
 * arrays along a path of indices. A caller describes its arguments as MacroCallArg descriptors,
 * which borrow their pointers; CallArgToValue turns them into macro values, in an argument list or
 * in a shared pool of temporaries, and the call runs on those. Member calls by name answer 1 once
 * invoked and 0 when object, name or member is lacking; errors raised inside the member pass
 * through. A TempValuesInUse must exist for as long as a pointer into the pool is used.
 */
#include "macro-library/core/call_helpers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

// ---- Descriptors ----------------------------------------------------------

namespace {

// CallArgToValue switches on these numbers, and GetArrayElement compares the two array ones with
// MacroTypeOf of a live value, so they have to agree with the runtime's own type numbers.
constexpr std::uint32_t kTypeEmpty = 1, kTypeBool = 2, kTypeByte = 3, kTypeShort = 4, kTypeLong = 5,
                        kTypeDouble = 7, kTypeDate = 10, kTypeTime = 11, kTypeString = 14, kTypeDataBlock = 15, kTypeObject = 16,
                        kTypeArrayRef = 18, kTypeArray = 19, kTypeReference = 22, kTypeObject23 = 23;
constexpr std::uint32_t kArraySubKind = 2;
constexpr std::uint32_t kPackedDateSubKind = 1;
// Room for a converted ANSI name: 63 characters and the terminator.
constexpr std::size_t kAnsiNameRoom = 64;

MacroCallArg Make(std::uint32_t type, std::uint32_t subKind) {
  MacroCallArg a;
  a.type = type;
  a.subKind = subKind;
  return a;
}

MacroCallArg MakeScalar(std::uint32_t type, std::int32_t value) {
  MacroCallArg a = Make(type, 0);
  a.payload.scalar = value;
  return a;
}

// Stores the bare pointer, with no copy and no reference taken: what it points to has to stay
// alive until CallArgToValue has run on the descriptor.
MacroCallArg MakePointer(std::uint32_t type, std::uint32_t subKind, const void* pointer) {
  MacroCallArg a = Make(type, subKind);
  a.payload.pointer = pointer;
  return a;
}

}  // namespace

MacroCallArg MacroCallArg::Empty() { return Make(kTypeEmpty, 1); }
MacroCallArg MacroCallArg::Bool(bool value) { return MakeScalar(kTypeBool, value ? 1 : 0); }
MacroCallArg MacroCallArg::Short(std::int16_t value) { return MakeScalar(kTypeShort, value); }
MacroCallArg MacroCallArg::Long(std::int32_t value) { return MakeScalar(kTypeLong, value); }
MacroCallArg MacroCallArg::Double(double value) {
  MacroCallArg a = Make(kTypeDouble, 0);
  a.payload.number = value;
  return a;
}
MacroCallArg MacroCallArg::Text(const char16_t* text) { return MakePointer(kTypeString, 0, text); }
// Borrows the string's buffer, so the MacroStringRef must outlive the descriptor and stay
// unchanged until the call's values are formed.
MacroCallArg MacroCallArg::String(const MacroStringRef& text) { return MakePointer(kTypeString, 0, text.GetText()); }
MacroCallArg MacroCallArg::Object(IUvraObject* object) { return MakePointer(kTypeObject, 0, object); }
MacroCallArg MacroCallArg::Array(const MacroValueRecord* array) { return MakePointer(kTypeArray, kArraySubKind, array); }
MacroCallArg MacroCallArg::Reference(MacroValueRecord* target) { return MakePointer(kTypeReference, 0, target); }
MacroCallArg MacroCallArg::Object23(IUnknown* object) { return MakePointer(kTypeObject23, 0, object); }
MacroCallArg MacroCallArg::DataBlock(const platform::MacroDataBlockHandle* buffer) {
  return MakePointer(kTypeDataBlock, 0, buffer);
}

// Forms the macro value that a descriptor stands for. Strings, objects, arrays and data blocks are
// taken over in a form the value itself holds, whereas a reference keeps pointing at the caller's
// record. A type without a case leaves the slot as it was.
void CallArgToValue(MacroValueRecord& slot, const MacroCallArg& arg) {
  MacroValue& v = static_cast<MacroValue&>(slot);
  switch (arg.type) {
    case kTypeEmpty: v.SetEmptyTag(); return;
    case kTypeBool: v.SetBool(arg.payload.scalar != 0 ? 1 : 0); return;
    case kTypeByte:
      v.InitEmpty();
      v.tag = kTagByte;
      // Just the low eight bits count: a scalar of 0x1FF becomes 0xFF, which is 255.
      v.payload.byte = static_cast<std::uint8_t>(arg.payload.scalar & 0xFF);
      return;
    case kTypeShort: v.SetShort(static_cast<std::int16_t>(arg.payload.scalar & 0xFFFF)); return;
    case kTypeLong: v.SetLong(arg.payload.scalar); return;
    case kTypeDouble: v.SetDouble(arg.payload.number); return;
    case kTypeDate:
      // A date in any other sub-kind is not converted, and the slot keeps what it held.
      if (arg.subKind != kPackedDateSubKind) return;
      v.InitEmpty();
      v.tag = kTagDate;
      v.payload.i32 = arg.payload.scalar;
      return;
    case kTypeTime:
      v.InitEmpty();
      v.tag = kTagTime;
      v.payload.i32 = arg.payload.scalar;
      return;
    case kTypeString: {
      const auto* text = static_cast<const char16_t*>(arg.payload.pointer);
      // A null text pointer becomes an empty string value, not an empty value.
      MacroStringRef s(text ? text : u"");
      v.SetString(s);
      return;
    }
    case kTypeObject: {
      auto* object = const_cast<IUvraObject*>(static_cast<const IUvraObject*>(arg.payload.pointer));
      v.SetObject(object, automation::kObjectAddRef);
      return;
    }
    case kTypeArray: {
      v.MakeArray();
      const auto* source = static_cast<const MacroValueRecord*>(arg.payload.pointer);
      // A null source, or one that is no array, leaves the array just made as the argument, so the
      // callee still receives an array.
      if (!source || MacroTypeOf(source->tag) != kMacroArray) return;
      // The array made above is dropped first, because the copy below fills the value anew.
      v.Clear();
      MacroCopyValue(v, *source);
      return;
    }
    case kTypeDataBlock: {
      const auto* buffer = static_cast<const platform::MacroDataBlockHandle*>(arg.payload.pointer);
      v.InitEmpty();
      // Without a block the value stays empty; the owned tag is set below just when there is
      // something to own.
      if (!buffer || !buffer->block) return;
      v.tag = kTagDataBlockOwned;
      v.payload.data.word = buffer->word;
      // The owned tag makes the value responsible for its block, so it gets a clone and the
      // caller's handle keeps the original.
      v.payload.data.block = MacroCloneDataBlock(buffer->block);
      return;
    }
    case kTypeReference: v.SetReference(const_cast<MacroValueRecord*>(static_cast<const MacroValueRecord*>(arg.payload.pointer))); return;
    case kTypeObject23: {
      auto* object = const_cast<IUnknown*>(static_cast<const IUnknown*>(arg.payload.pointer));
      if (!object) {
        v.SetEmptyTag();
        return;
      }
      v.InitEmpty();
      // The value will own a reference under the tag set below, so one is added here and the
      // caller's own reference is untouched.
      object->AddRef();
      v.tag = kTagEnumeratorOwned;
      v.payload.unknown = object;
      return;
    }
    default: return;  // a type this runtime does not form
  }
}

void CallArgsToValues(MacroValueRecord* first, std::uint32_t n, const MacroCallArg* args) {
  for (std::uint32_t i = 0; i < n; ++i) CallArgToValue(first[i], args[i]);
}

void CallArgsToArgList(MacroArgList& list, std::uint32_t n, const MacroCallArg* args) {
  // Bounded by both counts: descriptors beyond the list's size are dropped, and slots beyond n are
  // not written.
  for (std::uint32_t i = 0; i < n && i < list.GetCount(); ++i) CallArgToValue(*list.Slot(i), args[i]);
}

// ---- Temporary values -------------------------------------------------------

namespace {

struct TempBlock {
  std::unique_ptr<MacroValue[]> values;
  std::uint32_t size = 0;
};

// One growing block of values shared by the calls. Once a block exists, capacity equals its size;
// inUse counts the living TempValuesInUse objects, and retired is non-empty only while that count
// is above zero.
struct TempPool {
  TempBlock current;
  std::uint32_t capacity = 2;
  std::uint32_t inUse = 0;
  // Blocks replaced while a call still wrote into them; freed when none does.
  std::vector<TempBlock> retired;
};

// Kept while the module is loaded; it goes with the module, so that an
// unloaded library leaves no block behind.
TempPool& Pool() {
  static TempPool pool;
  return pool;
}

TempBlock MakeBlock(std::uint32_t n) { return {std::make_unique<MacroValue[]>(n), n}; }

}  // namespace

// Returns the start of the current block, with room for at least n values. With the starting
// capacity of 2, a request for 1 makes a block of 2; a later request for 5 replaces it by one of
// 5. The block never shrinks except through a reset of the pool.
MacroValueRecord* AcquireTempValues(std::uint32_t n) {
  TempPool& pool = Pool();
  if (!pool.current.values) {
    pool.current = MakeBlock(n > pool.capacity ? n : pool.capacity);
    pool.capacity = pool.current.size;
  } else if (n > pool.capacity) {
    TempBlock old = std::move(pool.current);
    pool.current = MakeBlock(n);
    pool.capacity = n;
    // A call further up may still hold pointers into the old block, so it is kept until the last
    // user is gone. With no user it is freed at the end of this branch.
    if (pool.inUse > 0) pool.retired.push_back(std::move(old));
  }
  return pool.current.values.get();
}

void ClearTempValues(std::uint32_t n) {
  TempPool& pool = Pool();
  // Reaches the current block alone, and stops at its size when n is larger; values in retired
  // blocks are left to their holders.
  for (std::uint32_t i = 0; i < n && i < pool.current.size; ++i) pool.current.values[i].Reset();
}

std::uint32_t TempValueCapacity() { return Pool().capacity; }

bool ReleaseTempValues() { return ResetTempValuesForTests(); }

bool ResetTempValuesForTests() {
  TempPool& pool = Pool();
  // Replacing the pool frees its blocks, so it is refused while a TempValuesInUse exists. After
  // success the next acquire starts again from capacity 2.
  if (pool.inUse > 0) return false;
  pool = TempPool{};
  return true;
}

TempValuesInUse::TempValuesInUse() { ++Pool().inUse; }

TempValuesInUse::~TempValuesInUse() {
  TempPool& pool = Pool();
  // Nested uses share one count, so an inner call that ends does not free a block an outer call
  // still points into.
  if (--pool.inUse == 0) pool.retired.clear();
}

// ---- Members by name --------------------------------------------------------

namespace {

// The values a call made; emptied however the call ends.
class ClearOnExit {
 public:
  ClearOnExit(MacroValueRecord* first, std::uint32_t n) : first_(first), n_(n) {}
  ~ClearOnExit() {
    for (std::uint32_t i = 0; i < n_; ++i) MacroResetValue(first_[i]);
  }
  ClearOnExit(const ClearOnExit&) = delete;
  ClearOnExit& operator=(const ClearOnExit&) = delete;

 private:
  MacroValueRecord* first_;
  std::uint32_t n_;
};

// The caller's result, emptied, or the first temporary for a result the
// caller does not want, emptied however the call ends.
class ResultOrTemporary {
 public:
  // A null given selects the first temporary. The value is emptied at once in either case, so a
  // result left over from before cannot be mistaken for this call's.
  explicit ResultOrTemporary(MacroValueRecord* given) : value_(given ? given : AcquireTempValues(1)), discard_(!given) {
    MacroResetValue(*value_);
  }
  ~ResultOrTemporary() {
    // Runs before the member use_ is destroyed, so the temporary's block still exists here even if
    // it has been retired. A result the caller gave is left filled.
    if (discard_) MacroResetValue(*value_);
  }
  ResultOrTemporary(const ResultOrTemporary&) = delete;
  ResultOrTemporary& operator=(const ResultOrTemporary&) = delete;
  MacroValueRecord& Value() { return *value_; }

 private:
  // Declared first so that the pool counts as in use before the constructor acquires its value;
  // moving it below value_ would break that.
  TempValuesInUse use_;
  MacroValueRecord* value_;
  bool discard_;
};

std::uint16_t ListCount(std::uint32_t n) {
  // The list's count has 16 bits: 65535 arguments pass, while 65536 would wrap to 0 and is raised
  // as an error instead.
  if (n > 0xFFFF) MacroRaise(DISP_E_BADPARAMCOUNT);
  return static_cast<std::uint16_t>(n);
}

// Get, put and put-by-reference by UTF-16 name; a put's result is a local value.
int InvokeByName(IUvraObject* object, const char16_t* name, std::uint32_t flags, MacroValueRecord* result,
                 std::uint32_t n, const MacroCallArg* args) {
  MacroArgList list(ListCount(n));
  CallArgsToArgList(list, n, args);
  if (!object || !name) return 0;
  const std::int32_t member = object->MemberNumberOfName(name);
  if (member == kUvraNoMember) return 0;
  // InvokeMember needs a record to write to even for a put; whatever it leaves there goes away
  // with this local.
  MacroValue local;
  MacroValueRecord& out = result ? *result : local;
  if (result) MacroResetValue(*result);
  object->InvokeMember(member, name, flags, list, out);
  return 1;
}

}  // namespace

int GetPropertyByNameV(IUvraObject* object, const char16_t* name, MacroValueRecord& result, std::uint32_t n,
                       const MacroCallArg* args) {
  return InvokeByName(object, name, kInvokeMethodOrGet, &result, n, args);
}

int CallMethodByNameV(IUvraObject* object, const char16_t* name, MacroValueRecord* result, std::uint32_t n,
                      const MacroCallArg* args) {
  MacroArgList list(ListCount(n));
  CallArgsToArgList(list, n, args);
  // Emptied before the lookup: an unknown name still leaves a given result empty.
  ResultOrTemporary out(result);
  if (!object || !name) return 0;
  const std::int32_t member = object->MemberNumberOfName(name);
  if (member == kUvraNoMember) return 0;
  object->InvokeMember(member, name, kInvokeMethod, list, out.Value());
  return 1;
}

int PutPropertyByNameV(IUvraObject* object, const char16_t* name, std::uint32_t n, const MacroCallArg* args) {
  return InvokeByName(object, name, kInvokePut, nullptr, n, args);
}

int PutPropertyRefByNameV(IUvraObject* object, const char16_t* name, std::uint32_t n, const MacroCallArg* args) {
  return InvokeByName(object, name, kInvokePutRef, nullptr, n, args);
}

// The braced forms merely split args into a count and a start pointer for the V forms. Their
// descriptors are turned into values before the member runs.
int GetPropertyByName(IUvraObject* object, const char16_t* name, MacroValueRecord& result, MacroCallArgs args) {
  return GetPropertyByNameV(object, name, result, static_cast<std::uint32_t>(args.size()), args.begin());
}

int CallMethodByName(IUvraObject* object, const char16_t* name, MacroValueRecord* result, MacroCallArgs args) {
  return CallMethodByNameV(object, name, result, static_cast<std::uint32_t>(args.size()), args.begin());
}

int PutPropertyByName(IUvraObject* object, const char16_t* name, MacroCallArgs args) {
  return PutPropertyByNameV(object, name, static_cast<std::uint32_t>(args.size()), args.begin());
}

int PutPropertyRefByName(IUvraObject* object, const char16_t* name, MacroCallArgs args) {
  return PutPropertyRefByNameV(object, name, static_cast<std::uint32_t>(args.size()), args.begin());
}

void CallDefaultMember(IUvraObject* object, MacroValueRecord& result, MacroCallArgs args) {
  MacroArgList list(ListCount(static_cast<std::uint32_t>(args.size())));
  CallArgsToArgList(list, static_cast<std::uint32_t>(args.size()), args.begin());
  CallDefaultMemberWithArgs(object, list, result);
}

void CallDefaultMemberWithArgs(IUvraObject* object, MacroArgList& args, MacroValueRecord& result) {
  MacroResetValue(result);
  // A null object is an error here, whereas the calls by name answer 0 for it. The result has
  // already been emptied by then.
  if (!object) MacroRaise(kMacroErrorInvalidValue);
  // The default member is number 0, so no name is looked up and null is passed in its place.
  object->InvokeMember(0, nullptr, kInvokeMethod, args, result);
}

// ---- ANSI names ---------------------------------------------------------------

namespace {

// The name in UTF-16, or nothing when it does not fit the 63 characters the
// conversion has room for: a longer name is unknown, never cut.
std::optional<std::u16string> AnsiName(const char* name) {
  if (!name) return std::nullopt;
  std::u16string wide = AnsiToUnicode(name);
  // The length is measured after conversion, in UTF-16 units: 63 pass and 64 do not. Null and
  // empty names also give nothing, so callers have one case to test.
  if (wide.empty() || wide.size() >= kAnsiNameRoom) return std::nullopt;
  return wide;
}

// A list the callee may have grown goes back to its count.
class KeepCount {
 public:
  explicit KeepCount(MacroArgList* list) : list_(list), count_(list ? list->GetCount() : 0) {}
  ~KeepCount() {
    // If a callee turns a list of 2 into 3, it is cut back to 2 on every way out, an exception
    // included. A list that has become shorter is not refilled.
    if (list_ && list_->GetCount() > count_) list_->Truncate(count_);
  }
  KeepCount(const KeepCount&) = delete;
  KeepCount& operator=(const KeepCount&) = delete;

 private:
  MacroArgList* list_;
  std::uint16_t count_;
};

// Passes the caller's own list to the member instead of building one from descriptors, which is
// why KeepCount stands first. A given result is handed on without being emptied here.
int InvokeByAnsiName(IUvraObject* object, const char* name, std::uint32_t flags, MacroArgList* args,
                     MacroValueRecord* result) {
  const KeepCount keep(args);
  const std::optional<std::u16string> wide = AnsiName(name);
  if (!object || !wide) return 0;
  const std::int32_t member = object->MemberNumberOfName(wide->c_str());
  if (member == kUvraNoMember) return 0;
  MacroArgList empty(0);
  MacroValue local;
  object->InvokeMember(member, wide->c_str(), flags, args ? *args : empty, result ? *result : local);
  return 1;
}

}  // namespace

int GetPropertyByNameA(IUvraObject* object, const char* name, MacroArgList* args, MacroValueRecord& result) {
  return InvokeByAnsiName(object, name, kInvokeMethodOrGet, args, &result);
}

int CallMethodByNameA(IUvraObject* object, const char* name, MacroArgList* args, MacroValueRecord* result) {
  return InvokeByAnsiName(object, name, kInvokeMethod, args, result);
}

int PutPropertyByNameA(IUvraObject* object, const char* name, MacroArgList& args) {
  return InvokeByAnsiName(object, name, kInvokePut, &args, nullptr);
}

int PutPropertyRefByNameA(IUvraObject* object, const char* name, MacroArgList& args) {
  return InvokeByAnsiName(object, name, kInvokePutRef, &args, nullptr);
}

// ---- Global functions -----------------------------------------------------------

void CallGlobalFunction(const char16_t* name, MacroValueRecord* result, MacroCallArgs args) {
  // A null name is looked up as the empty name, so it is the runtime that answers for it.
  const MacroStringRef text(name ? name : u"");
  CallGlobalFunctionV(text, result, static_cast<std::uint32_t>(args.size()), args.begin());
}

void CallGlobalFunctionV(const MacroStringRef& name, MacroValueRecord* result, std::uint32_t n,
                         const MacroCallArg* args) {
  MacroArgList list(ListCount(n));
  CallArgsToArgList(list, n, args);
  // Declared after the list, so an unwanted result is emptied before the arguments are destroyed.
  ResultOrTemporary out(result);
  MacroCallGlobalFunction(std::u16string_view(name.GetText(), name.GetLength()), list, out.Value());
}

void CallGlobalFunctionA(const char* name, MacroArgList* args, MacroValueRecord* result) {
  const KeepCount keep(args);
  const std::optional<std::u16string> wide = AnsiName(name);
  // There is no 0 answer to give here, so a null, empty or overlong name raises, where the member
  // calls by ANSI name would return 0.
  if (!wide) MacroRaise(DISP_E_UNKNOWNNAME);
  MacroArgList empty(0);
  MacroValue local;
  MacroCallGlobalFunction(*wide, args ? *args : empty, result ? *result : local);
}

// ---- Global objects -----------------------------------------------------------

namespace {

constexpr char16_t kApplicationObjectName[] = u"Application";
constexpr char16_t kMacroEngineObjectName[] = u"MacroEngine";
constexpr char16_t kCreateObjectMember[] = u"CreateObject";

// Finds a global of the macro application by name. The object comes back with a reference that the
// caller must release or hand over; null means it was not found or has no such interface.
IUvraObject* LookUpGlobal(std::u16string_view name) {
  IUnknown* found = nullptr;
  if (Failed(MacroApp().GetGlobal(name, &found)) || !found) {
    // The lookup's failure is no error of the caller's.
    MacroClearLastError();
    return nullptr;
  }
  return QueryUvraObject(found);
}

}  // namespace

IUvraObject* GetGlobalObject(const char16_t* name) { return name ? LookUpGlobal(name) : nullptr; }

IUvraObject* FindGlobalObject(const MacroStringRef& name) {
  return LookUpGlobal(std::u16string_view(name.GetText(), name.GetLength()));
}

IUvraObject* FindGlobalObjectA(const char* name) {
  const std::optional<std::u16string> wide = AnsiName(name);
  IUvraObject* object = wide ? LookUpGlobal(*wide) : nullptr;
  // The pointer is returned without a reference of its own: the caller must not release it, and
  // must add one to keep it past the life of the global.
  if (object) object->Release();  // the runtime keeps the global alive
  return object;
}

// The caller owns the reference returned, unlike with PeekApplicationObject, which has already
// given it back.
IUvraObject* GetApplicationObject() { return LookUpGlobal(kApplicationObjectName); }

IUvraObject* PeekApplicationObject() {
  IUvraObject* object = LookUpGlobal(kApplicationObjectName);
  if (object) object->Release();
  return object;
}

// Asks the global macro engine object to create the object and takes it out of the result. Null
// covers three cases: no engine, no such member, or a result that holds no object. An error raised
// by the creation itself is passed on.
IUvraObject* CreateEngineObject(const char16_t* progId) {
  automation::MacroObjectRef engine;
  engine.Attach(GetGlobalObject(kMacroEngineObjectName), false);
  if (!engine.Get()) return nullptr;
  MacroValue made;
  if (!CallMethodByName(engine.Get(), kCreateObjectMember, &made, {MacroCallArg::Text(progId)})) return nullptr;
  automation::MacroObjectRef holder;
  IUvraObject* object = TakeObject(made, holder);
  // This reference is the caller's. Both made and holder end with this function, so returning the
  // bare pointer would leave nothing of ours keeping the object alive.
  if (object) object->AddRef();
  return object;
}

// Takes the object out of a value, or out of the value it refers to, one step deep. Whatever
// holder had is released first, so on a null answer it is empty; otherwise the returned pointer is
// good for as long as holder keeps it.
IUvraObject* TakeObject(const MacroValueRecord& value, automation::MacroObjectRef& holder) {
  holder.Release();
  const MacroValueRecord* v = &value;
  if (MacroTypeOf(v->tag) == kMacroReference && v->payload.ref.target) v = v->payload.ref.target;
  // The runtime's Nothing is an object by its tag but counts as no object here, so callers need to
  // test for null alone.
  if (MacroTypeOf(v->tag) != kMacroObject || !v->payload.object || v->payload.object == MacroNothing()) return nullptr;
  holder.FromValue(*v);
  return holder.Get();
}

// ---- Arrays ---------------------------------------------------------------------

namespace {

// Follows a single reference; one without a target comes back as itself and then fails the
// callers' array checks.
const MacroValueRecord& Resolved(const MacroValueRecord& value) {
  if (MacroTypeOf(value.tag) == kMacroReference && value.payload.ref.target) return *value.payload.ref.target;
  return value;
}

// The index's type chooses the lookup: the string "3" is the key "3", while the number 3, like any
// other non-string, goes through toLong to an index. FindElement must choose in the same way, or a
// written element would not be found again.
MacroValueRecord* SlotOf(MacroValueRecord& array, const MacroValueRecord& index) {
  if (MacroTypeOf(index.tag) == kMacroString) {
    // A string value may have no string behind it; it then stands for the empty key.
    const MacroString* key = index.payload.string ? index.payload.string : MacroEmptyString();
    return MacroArraySlotByKey(array, std::u16string_view(key->Chars(), key->Length()));
  }
  return MacroArraySlotByIndex(array, MacroRoutinesFor(index.tag).toLong(index));
}

// The counterpart of SlotOf for looking without writing: the array is const, and an absent element
// is answered by null.
const MacroValueRecord* FindElement(const MacroValueRecord& array, const MacroValueRecord& index) {
  if (MacroTypeOf(index.tag) == kMacroString) {
    const MacroString* key = index.payload.string ? index.payload.string : MacroEmptyString();
    return MacroArrayFindKey(array, std::u16string_view(key->Chars(), key->Length()));
  }
  return MacroArrayFindIndex(array, MacroRoutinesFor(index.tag).toLong(index));
}

// n temporaries holding the indices, emptied however the call ends.
class IndexValues {
 public:
  explicit IndexValues(MacroCallArgs indices)
      : n_(static_cast<std::uint32_t>(indices.size())), first_(AcquireTempValues(n_)), clear_(first_, n_) {
    CallArgsToValues(first_, n_, indices.begin());
  }
  const MacroValueRecord& operator[](std::uint32_t i) const { return first_[i]; }
  std::uint32_t size() const { return n_; }

 private:
  // First for two reasons: the pool is in use before first_ is acquired, and, as members are
  // destroyed in reverse, clear_ empties the values before their block may be freed.
  TempValuesInUse use_;
  std::uint32_t n_;
  MacroValueRecord* first_;
  ClearOnExit clear_;
};

}  // namespace

void SetArrayElement(MacroValueRecord& array, const MacroCallArg& value, MacroCallArgs indices) {
  const IndexValues index(indices);
  MacroValue local;
  // The new value is formed before the path is walked, so storing an array into itself copies it
  // as it was before any element on the way was made.
  CallArgToValue(local, value);
  MacroValueRecord* current = const_cast<MacroValueRecord*>(&Resolved(array));
  if (MacroTypeOf(current->tag) != kMacroArray || index.size() == 0) MacroRaise(kMacroErrorTypeMismatch);
  // Walks all indices but the last. For {1, "x"} it steps into element 1, making it an array if it
  // is empty, and "x" is left for the store below.
  for (std::uint32_t i = 0; i + 1 < index.size(); ++i) {
    MacroValueRecord* slot = SlotOf(*current, index[i]);
    // An absent element on the way becomes an array; a value there is never
    // thrown away for one.
    if (MacroTypeOf(slot->tag) == kMacroEmpty) static_cast<MacroValue*>(slot)->MakeArray();
    // A reference is followed for the outermost array alone; an element on the way that holds one
    // is not an array by its tag and raises.
    if (MacroTypeOf(slot->tag) != kMacroArray) MacroRaise(kMacroErrorTypeMismatch);
    current = slot;
  }
  MacroValueRecord* slot = SlotOf(*current, index[index.size() - 1]);
  MacroResetValue(*slot);
  MacroMoveValue(*slot, local);
}

int GetArrayElement(const MacroValueRecord& array, MacroValueRecord& result, MacroCallArgs indices) {
  const std::uint32_t type = MacroTypeOf(array.tag);
  // The outer value must itself be an array. Otherwise the answer is 0 and the result is not
  // touched, while every later way to 0 leaves it empty.
  if (type != kTypeArray && type != kTypeArrayRef) return 0;
  const IndexValues index(indices);
  MacroResetValue(result);
  try {
    const MacroValueRecord* current = &Resolved(array);
    for (std::uint32_t i = 0; i < index.size(); ++i) {
      // Raised in the element class on purpose: going into a plain value then ends in the catch
      // below and is answered by 0, just like a missing element.
      if (MacroTypeOf(current->tag) != kMacroArray) MacroRaiseInClass(MacroElementErrorClass(), DISP_E_BADINDEX);
      current = &MacroArrayElement(*current, index[i]);
    }
    // With no indices the loop does not run, and the whole array is copied.
    MacroCopyValue(result, *current);
  } catch (const MacroRuntimeError& e) {
    // Errors of other classes, such as a failed index conversion, are not a missing element and go
    // on to the caller.
    if (e.errorClass().name != MacroElementErrorClass().name) throw;
    MacroClearLastError();
    return 0;
  }
  return 1;
}

// Tells whether each step of the path finds an element, without adding one. References are
// followed at each level. With no indices the answer is 1, whatever the value is.
int ArrayPathExists(const MacroValueRecord& array, MacroCallArgs indices) {
  const IndexValues index(indices);
  const MacroValueRecord* current = &Resolved(array);
  for (std::uint32_t i = 0; i < index.size(); ++i) {
    if (MacroTypeOf(current->tag) != kMacroArray) return 0;
    const MacroValueRecord* found = FindElement(*current, index[i]);
    if (!found) return 0;
    if (i + 1 < index.size() && MacroTypeOf(Resolved(*found).tag) != kMacroArray) return 0;
    current = &Resolved(*found);
  }
  return 1;
}

// ---- Files the settings name ---------------------------------------------------

namespace {
constexpr char16_t kGeneralFilesFunction[] = u"GETREGGENERALFILES";
constexpr char16_t kGeneralOperationFunction[] = u"GETREGGENERALOPERATION";
constexpr char16_t kMacroFileKind[] = u"MACRO";

// A settings group's getter by name with (name, 1): the value read with its
// repair.
void ReadSettingsGroup(const char16_t* getter, const char16_t* name, MacroValue& answer) {
  CallLibraryFunction(getter, answer, {MacroCallArg::Text(name), MacroCallArg::Long(1)});
}

}  // namespace

void CallLibraryFunction(const char16_t* name, MacroArgList& args, MacroValue& result) {
  const LibraryFunction function = BoundLibraryFunction(name);
  // The function is looked up at each call, so it has to be bound by then; an unbound name raises
  // E_NOTIMPL.
  if (!function) MacroRaise(E_NOTIMPL);
  function(args, result);
}

void CallLibraryFunction(const char16_t* name, MacroValue& result, MacroCallArgs args) {
  const auto n = static_cast<std::uint16_t>(args.size());
  MacroArgList list(n);
  CallArgsToArgList(list, n, args.begin());
  // The list stays in this frame, so the result must not depend on it once the call returns.
  CallLibraryFunction(name, list, result);
}

void GetGeneralFilesText(const char16_t* kind, MacroStringRef& out) {
  MacroValue answer;
  ReadSettingsGroup(kGeneralFilesFunction, kind, answer);
  answer.ToString(out);
}

// Reads one general operation setting as a number: the getter's answer is converted by ToLong,
// whatever type it has.
std::int32_t GetGeneralOperationSetting(const char16_t* name) {
  MacroValue answer;
  ReadSettingsGroup(kGeneralOperationFunction, name, answer);
  return answer.ToLong();
}

void GetMacroFilePath(MacroStringRef& out) { GetGeneralFilesText(kMacroFileKind, out); }

std::int32_t LoadMacroFileList() {
  // The loader is a hook filled in from elsewhere. It is tested before the path is read, so that
  // without it no settings getter runs for nothing.
  if (!MacroNeighbours().loadMacroList) MacroRaise(E_NOTIMPL);
  MacroStringRef path;
  GetMacroFilePath(path);
  return MacroNeighbours().loadMacroList(std::u16string(path.GetText(), path.GetLength()));
}

}  // namespace mavo::mavolib
