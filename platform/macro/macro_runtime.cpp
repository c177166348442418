/*
 * Implements the macro values' life cycle: the value stack that holds call arguments, the strings,
 * data blocks and arrays a value can own, and the conversions between types. The owned bit in a
 * tag decides everything about release: copying acquires a payload of its own and sets the bit,
 * and clearing releases only where the bit is set. Readers first follow a reference to its target,
 * then branch on the type code. Failures leave as exceptions that carry the argument number from a
 * shared error context, so that context must be set before a service is called.
 */
#include "platform/macro/macro_runtime.h"

#include "platform/macro/macro_error_classes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>

#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_object.h"

namespace mavo::platform {

// ---- Errors ---------------------------------------------------------------

namespace {
// Read at the moment of the raise, not when the failing call began; a stale argument number here
// ends up in the next error.
MacroErrorContext g_errorContext{0, 0};
}

MacroErrorContext& MacroCurrentErrorContext() { return g_errorContext; }

// The error is noted before the throw, so the noted state is already in place when a catch handler
// runs.
void MacroRaise(HRESULT code) {
  MacroNoteRaised(code, nullptr);
  throw MacroRuntimeError(code, g_errorContext.argument);
}

void MacroRaiseInClass(const MacroErrorClass& errorClass, HRESULT code) {
  MacroNoteRaised(code, &errorClass);
  throw MacroRuntimeError(code, g_errorContext.argument, &errorClass);
}

// A class given at the raise wins; otherwise it is worked out from the code on each call.
const MacroErrorClass& MacroRuntimeError::errorClass() const { return class_ ? *class_ : MacroErrorClassOfCode(code_); }

// ---- Value stack ----------------------------------------------------------

namespace {
constexpr std::uint32_t kChunkSlots = 256;

// Overwrites without releasing, so an owned payload must be released or handed on first. A zeroed
// record is not an empty value: empty has the tag 0x400001, which is why new records pass through
// here.
void SetEmpty(MacroValueRecord& v) {
  v.tag = kTagEmpty;
  v.reserved = 0;
  v.payload.words[0] = 0;
  v.payload.words[1] = 0;
}

// Leaves the tag as it was, owned bit included, with a zeroed payload. Callers follow it with
// SetEmpty or overwrite the record, unless the record itself is going away.
void ReleaseIfOwned(MacroValueRecord& v) {
  if (v.tag & kTagOwned) MacroClearPayload(v);
}
}  // namespace

MacroValueStack::MacroValueStack() = default;

// The records have no destructor of their own, so freeing the chunks alone would leak the strings,
// arrays and object references still on the stack.
MacroValueStack::~MacroValueStack() { MacroStackPop(*this, 0); }

MacroValueStack& MacroStack() {
  static MacroValueStack stack;
  return stack;
}

// Slot 300 is chunk 1, position 44. The index is not checked: it must be below capacity.
MacroValueRecord* MacroStackSlot(MacroValueStack& stack, std::uint32_t index) {
  return &stack.chunks_[index / kChunkSlots][index % kChunkSlots];
}

// Adds whole chunks and leaves existing ones in place; only the vector of chunk pointers may
// reallocate, so slot pointers stay good. With capacity 256, a newTop of 300 adds one chunk and
// makes capacity 512. A newTop at or below the current top changes nothing, and the limit is
// tested before any state changes.
std::uint32_t MacroStackGrow(MacroValueStack& stack, std::uint32_t newTop) {
  if (newTop > kMacroStackLimit) MacroRaise(kMacroErrorOutOfMemory);
  while (stack.capacity < newTop) {
    auto chunk = std::make_unique<MacroValueRecord[]>(kChunkSlots);
    for (std::uint32_t i = 0; i < kChunkSlots; ++i) SetEmpty(chunk[i]);
    stack.chunks_.push_back(std::move(chunk));
    stack.capacity += kChunkSlots;
  }
  std::uint32_t old = stack.top;
  if (newTop > old) stack.top = newTop;
  return old;
}

// Empties from the top down. Capacity and chunks stay for reuse, and an index at or above top does
// nothing.
void MacroStackPop(MacroValueStack& stack, std::uint32_t index) {
  while (stack.top > index) {
    MacroValueRecord* slot = MacroStackSlot(stack, --stack.top);
    ReleaseIfOwned(*slot);
    SetEmpty(*slot);
  }
}

// ---- Strings --------------------------------------------------------------

namespace {
// Count 1 means no characters and just the NUL. This one static string stands in for every null or
// empty string, so it must never be written to or freed.
StaticMacroString<0> g_emptyString{{1}, {0}};
constexpr std::uint32_t kMaxStringCount = 0x3FFFFFFF;

// Header plus two bytes a unit: \"AB\" has count 3 and takes 4 + 6 = 10 bytes.
std::size_t StringBytes(std::uint32_t count) { return sizeof(MacroString) + std::size_t(count) * 2; }

// The handle is put into the shared empty state before the allocation, so a raise there leaves it
// valid rather than pointing at the freed string. For the same reason text must not view the
// handle's own string; ToStringOf copies first.
void SetHandleText(MacroStringHandle& h, std::u16string_view text) {
  if (h.state == kStringOwned) MacroFreeString(h.string);
  h.state = kStringShared;
  h.string = MacroEmptyString();
  if (text.empty()) return;
  MacroString* s = MacroAllocString(std::uint32_t(text.size() + 1));
  std::memcpy(s->Chars(), text.data(), text.size() * 2);
  h.state = kStringOwned;
  h.string = s;
}

// A handle that owns its string, so that it may be grown.
void MakeOwned(MacroStringHandle& h) {
  if (h.state == kStringOwned) return;
  // A null string counts as empty. The copy takes count units, so the NUL comes along, and the
  // handle changes only after the allocation has succeeded.
  const MacroString* src = h.string ? h.string : MacroEmptyString();
  MacroString* s = MacroAllocString(src->count);
  std::memcpy(s->Chars(), src->Chars(), std::size_t(src->count) * 2);
  h.state = kStringOwned;
  h.string = s;
}
}  // namespace

// Null text compares as empty. Both sides end at their first NUL, so characters after an embedded
// NUL in the counted string are not looked at.
int MacroString::CompareWithText(const char16_t* text) const {
  const char16_t* a = Chars();
  for (std::uint32_t i = 0;; ++i) {
    char16_t b = text ? text[i] : 0;
    char16_t c = i < count ? a[i] : 0;
    if (c != b) return c < b ? -1 : 1;
    if (c == 0) return 0;
  }
}

// Not symmetric: \"AB\" against \"ABC\" gives 0, since only this string's length is compared,
// while \"ABC\" against \"AB\" gives 1.
int MacroString::CompareCounted(const MacroString& other) const {
  std::uint32_t n = Length();
  if (other.Length() < n) return 1;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (Chars()[i] != other.Chars()[i]) return Chars()[i] < other.Chars()[i] ? -1 : 1;
  }
  return 0;
}

MacroString* MacroEmptyString() { return &g_emptyString.head; }

MacroString* MacroAllocString(std::uint32_t count) {
  // Count includes the NUL, so 0 is no valid string; Length() would wrap round on it.
  if (count == 0 || count > kMaxStringCount) MacroRaise(kMacroErrorOutOfMemory);
  void* raw = ::operator new(StringBytes(count));
  // Zero filling puts the terminator in place already, so callers need to write only the
  // characters.
  std::memset(raw, 0, StringBytes(count));
  auto* s = new (raw) MacroString{count};
  return s;
}

// Always moves to a new block, so the old pointer is dead afterwards. Shrinking from count 6 to 4
// keeps 3 characters, and the zero fill ends them. If the allocation raises, s is still intact.
MacroString* MacroReallocString(MacroString* s, std::uint32_t count) {
  MacroString* fresh = MacroAllocString(count);
  if (s) {
    std::uint32_t keep = std::min(s->count, count) - 1;
    std::memcpy(fresh->Chars(), s->Chars(), std::size_t(keep) * 2);
    MacroFreeString(s);
  }
  return fresh;
}

// The empty string is static storage, and handles and values may hold it, so it is let through
// untouched.
void MacroFreeString(MacroString* s) {
  if (!s || s == MacroEmptyString()) return;
  ::operator delete(s);
}

// chars must not point into the handle's own string, which the reallocation frees before the final
// copy; MacroAppendString makes a copy for that case.
void MacroAppendChars(MacroStringHandle& h, const char16_t* chars, std::uint32_t n) {
  if (n == 0) return;
  MakeOwned(h);
  std::uint32_t len = h.string->Length();
  // Written as a subtraction because len + n + 1 could wrap in 32 bits and pass the test.
  if (n > kMaxStringCount - 1 - len) MacroRaise(kMacroErrorOutOfMemory);
  h.string = MacroReallocString(h.string, len + n + 1);
  std::memcpy(h.string->Chars() + len, chars, std::size_t(n) * 2);
}

void MacroAppendText(MacroStringHandle& h, const char16_t* text) {
  if (!text) return;
  MacroAppendChars(h, text, std::uint32_t(std::u16string_view(text).size()));
}

void MacroAppendString(MacroStringHandle& h, const MacroStringHandle& tail) {
  if (!tail.string) return;
  // Copy first: tail may be h itself.
  std::u16string copy(tail.string->Chars(), tail.string->Length());
  MacroAppendChars(h, copy.data(), std::uint32_t(copy.size()));
}

// ---- Data blocks ----------------------------------------------------------

class MacroDataBlock {
 public:
  std::vector<std::uint8_t> bytes;
};

MacroDataBlock* MacroNewDataBlock(std::span<const std::uint8_t> bytes) {
  auto* b = new MacroDataBlock;
  b->bytes.assign(bytes.begin(), bytes.end());
  return b;
}

MacroDataBlock* MacroCloneDataBlock(const MacroDataBlock* block) {
  return block ? new MacroDataBlock(*block) : nullptr;
}

void MacroFreeDataBlock(MacroDataBlock* block) { delete block; }

// The span views the block's own bytes and is good only until the block is freed; a null block
// gives an empty span.
std::span<const std::uint8_t> MacroDataBlockBytes(const MacroDataBlock* block) {
  if (!block) return {};
  return block->bytes;
}

namespace {
// Follows one step only: a reference to a reference gives back the inner reference. The number,
// text and truth conversions call themselves on the result and so follow chains, while array
// access raises a type mismatch there. A null or self reference raises.
const MacroValueRecord& Target(const MacroValueRecord& v) {
  if (MacroTypeOf(v.tag) != kMacroReference) return v;
  const MacroValueRecord* t = v.payload.ref.target;
  if (!t || t == &v) MacroRaise(kMacroErrorInvalidValue);
  return *t;
}
}  // namespace

void MacroFillDataBlock(const MacroValueRecord& value, MacroDataBlockHandle& out) {
  const MacroValueRecord& v = Target(value);
  if (MacroTypeOf(v.tag) != kMacroDataBlock) MacroRaise(kMacroErrorTypeMismatch);
  // Marked shared because the block still belongs to the value; the handle is good only as long as
  // the value keeps it.
  out.state = kStringShared;
  out.word = v.payload.data.word;
  out.block = v.payload.data.block;
}

// ---- Arrays ---------------------------------------------------------------

namespace {
// Keys compare with ASCII letters folded: macros spell one key in more than
// one case ("MatchKanaTliti", "MatchKanaTliTi"), and a stored element must
// answer both. Other code units compare as they are, so that kana and
// private-use marks are never folded together.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// is_transparent lets find take a string view without building a std::u16string. When one key is a
// prefix of the other the shorter sorts first: \"ab\" comes before \"ABC\".
struct KeyLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};
}  // namespace

// Uses the map's own ordering, so its answer cannot differ from what a lookup in byKey would do.
bool MacroSameKey(std::u16string_view a, std::u16string_view b) { return !KeyLess{}(a, b) && !KeyLess{}(b, a); }

class MacroArrayBlock {
 public:
  MacroArrayBlock() = default;
  // Deep copy: nested arrays are copied in turn through MacroCopyValue, while object elements
  // share their object through an added reference.
  MacroArrayBlock(const MacroArrayBlock& other) {
    for (const auto& [i, v] : other.byIndex) MacroCopyValue(Fresh(byIndex[i]), v);
    for (const auto& [k, v] : other.byKey) MacroCopyValue(Fresh(byKey[k]), v);
  }
  ~MacroArrayBlock() {
    for (auto& [i, v] : byIndex) ReleaseIfOwned(v);
    for (auto& [k, v] : byKey) ReleaseIfOwned(v);
  }
  // operator[] makes a zeroed record, and this turns it into a proper empty value before the copy
  // is written.
  static MacroValueRecord& Fresh(MacroValueRecord& v) {
    SetEmpty(v);
    return v;
  }

  std::map<std::int32_t, MacroValueRecord> byIndex;
  std::map<std::u16string, MacroValueRecord, KeyLess> byKey;  // the first spelling of a key is kept
};

namespace {
const MacroArrayBlock& ArrayOf(const MacroValueRecord& value) {
  const MacroValueRecord& v = Target(value);
  if (MacroTypeOf(v.tag) != kMacroArray || !v.payload.array) MacroRaise(kMacroErrorTypeMismatch);
  return *v.payload.array;
}
// Casting const away is sound here, as the value came in non-const and reaches its block through a
// non-const pointer.
MacroArrayBlock& ArrayOf(MacroValueRecord& value) {
  return const_cast<MacroArrayBlock&>(ArrayOf(static_cast<const MacroValueRecord&>(value)));
}
}  // namespace

// Drops whatever the payload held without releasing it. Until the caller sets an owned array tag,
// nothing will free the new block.
void MacroMakeArray(MacroValueRecord& value) {
  value.payload.words[0] = 0;
  value.payload.words[1] = 0;
  value.payload.array = new MacroArrayBlock;
}

std::int32_t MacroArrayLowerBound(const MacroValueRecord& array) {
  // Called only for its check: a value that is no array raises instead of answering a bound.
  ArrayOf(array);
  return kMacroArrayLowerBound;
}

// Counts stored elements, not the highest index: elements at 1 and 10 plus one keyed element give
// 3.
std::uint32_t MacroArrayCount(const MacroValueRecord& array) {
  const MacroArrayBlock& a = ArrayOf(array);
  return std::uint32_t(a.byIndex.size() + a.byKey.size());
}

// Any index is accepted, zero and negatives included. Map nodes do not move, so the pointer stays
// good while other elements are added.
MacroValueRecord* MacroArraySlotByIndex(MacroValueRecord& array, std::int32_t index) {
  MacroArrayBlock& a = ArrayOf(array);
  auto [it, made] = a.byIndex.try_emplace(index);
  if (made) SetEmpty(it->second);
  return &it->second;
}

MacroValueRecord* MacroArraySlotByKey(MacroValueRecord& array, std::u16string_view key) {
  MacroArrayBlock& a = ArrayOf(array);
  auto it = a.byKey.find(key);
  if (it == a.byKey.end()) {
    // Inserted only on a miss, so a later spelling such as \"NAME\" finds the element stored as
    // \"Name\" and leaves its key alone.
    it = a.byKey.emplace(std::u16string(key), MacroValueRecord{}).first;
    SetEmpty(it->second);
  }
  return &it->second;
}

const MacroValueRecord* MacroArrayFindIndex(const MacroValueRecord& array, std::int32_t index) {
  const MacroArrayBlock& a = ArrayOf(array);
  auto it = a.byIndex.find(index);
  return it == a.byIndex.end() ? nullptr : &it->second;
}

const MacroValueRecord* MacroArrayFindKey(const MacroValueRecord& array, std::u16string_view key) {
  const MacroArrayBlock& a = ArrayOf(array);
  auto it = a.byKey.find(key);
  return it == a.byKey.end() ? nullptr : &it->second;
}

// An indexed element comes with an empty key, a keyed one with index 0. Elements stored as 3,
// \"b\", 1, \"A\" are visited as 1, 3, \"A\", \"b\".
void MacroArrayVisit(const MacroValueRecord& array,
                     const std::function<void(std::int32_t, std::u16string_view, const MacroValueRecord&)>& visit) {
  const MacroArrayBlock& a = ArrayOf(array);
  for (const auto& [i, v] : a.byIndex) visit(i, {}, v);
  for (const auto& [k, v] : a.byKey) visit(0, k, v);
}

void MacroMoveValue(MacroValueRecord& slot, MacroValueRecord& source) {
  // Owned payloads and inline values move bit for bit. What remains is a block held without
  // ownership, such as a shared string with tag 0x4080000E, which is copied into an owned
  // 0x8080000E.
  if ((source.tag & kTagOwned) || !(source.tag & kTagBlock)) {
    slot = source;
  } else {
    MacroCopyValue(slot, source);
  }
  // Emptied without a release, since an owned payload now belongs to the slot.
  SetEmpty(source);
}

// ---- Nothing --------------------------------------------------------------

namespace {
// A single static instance, so reference counts are constant and no release can destroy it. Code
// recognises it by address, and calling a member on it raises.
class NothingObject final : public MemberlessObject {
 public:
  HRESULT QueryInterface(const IID&, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, MacroArgFrame&, MacroValueRecord&) override {
    MacroRaise(kMacroErrorInvalidValue);
  }
  std::int32_t IsDispatchHelper() override { return 1; }
  // Nothing is no live object: holders that ask come out empty.
  void* IsValid() override { return nullptr; }
  void ToValue(MacroValueRecord& result) override {
    // Borrowed, so clearing such a value calls no Release.
    result.tag = kTagObjectKind | kTagBorrowed;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }
  void* GetOwner() override { return nullptr; }
};

NothingObject g_nothing;
}  // namespace

IUvraObject* MacroNothing() { return &g_nothing; }

// Consumes the caller's reference to object whether or not the query succeeds; a non-null answer
// carries a reference of its own that the caller must release.
IUvraObject* QueryUvraObject(IUnknown* object) {
  if (!object) return nullptr;
  void* out = nullptr;
  if (Failed(object->QueryInterface(IID_IUvraObject, &out))) out = nullptr;
  object->Release();
  return static_cast<IUvraObject*>(out);
}

// Takes a bare type code, not a tag. The result has neither the owned nor the borrowed bit: a
// string gives 0x0080000E, and the caller adds the ownership.
std::uint32_t MacroBaseTag(std::uint32_t type) {
  switch (type) {
    case kMacroEmpty: return kTagEmpty;
    case kMacroBool: return kTagBool;
    case kMacroByte: return kTagByte;
    case kMacroShort: return kTagShort;
    case kMacroLong: return kTagLong;
    case kMacroDouble: return kTagDouble;
    case kMacroDate: return kTagDate;
    case kMacroTime: return kTagTime;
    case kMacroString: return kTagStringOwned & ~kTagOwned;
    case kMacroDataBlock: return kTagDataBlockOwned & ~kTagOwned;
    case kMacroObject: return kTagObjectKind;
    case kMacroArray: return kTagArrayOwned & ~kTagOwned;
    case kMacroReference: return kTagReference & ~kTagBorrowed;
    case kMacroEnumerator: return kTagEnumeratorOwned & ~kTagOwned;
    default: return 0;
  }
}

int MacroValidate(const MacroValueRecord& value) {
  switch (MacroTypeOf(value.tag)) {
    case kMacroObject:
      // Tested by address first, because Nothing answers null from IsValid and would otherwise
      // fail although it is a usable value.
      if (value.payload.object == MacroNothing()) return 1;
      return value.payload.object && value.payload.object->IsValid() ? 1 : 0;
    case kMacroEnumerator: return value.payload.unknown ? 1 : 0;
    // Checks the link only, not the value it leads to.
    case kMacroReference: return value.payload.ref.target && value.payload.ref.target != &value ? 1 : 0;
    default: return 1;
  }
}

// Without checks a reference is not followed and raises a type mismatch like any other non-object.
// Nothing passes in both modes.
IUvraObject* MacroToObject(const MacroValueRecord& value, bool withChecks) {
  const MacroValueRecord& v = withChecks ? Target(value) : value;
  if (MacroTypeOf(v.tag) != kMacroObject || !v.payload.object) MacroRaise(kMacroErrorTypeMismatch);
  if (withChecks && !MacroValidate(v)) MacroRaise(kMacroErrorInvalidValue);
  return v.payload.object;
}

// ---- Payload release and copy ---------------------------------------------

void MacroSetEmpty(MacroValueRecord& value) { SetEmpty(value); }

void MacroResetValue(MacroValueRecord& value) {
  ReleaseIfOwned(value);
  SetEmpty(value);
}

// Does not look at the owned bit, so calling it on a shared or borrowed value would release
// something that belongs to another holder.
void MacroClearPayload(MacroValueRecord& value) {
  auto& p = value.payload;
  switch (MacroTypeOf(value.tag)) {
    case kMacroString: MacroFreeString(p.string); break;
    case kMacroDataBlock: MacroFreeDataBlock(p.data.block); break;
    case kMacroObject:
      if (p.object) p.object->Release();
      break;
    case kMacroArray: delete p.array; break;
    case kMacroEnumerator:
      if (p.unknown) p.unknown->Release();
      break;
    default: break;
  }
  // A second clear of the same value finds nothing to release.
  p.words[0] = 0;
  p.words[1] = 0;
}

void MacroCopyValue(MacroValueRecord& dst, const MacroValueRecord& value) {
  dst = value;
  // Ownership is removed first and set again only once dst has a payload of its own. If an
  // allocation raises midway, dst still shows the source's pointer but does not claim to own it.
  dst.tag = value.tag & ~(kTagOwned | kTagBorrowed);
  auto& p = dst.payload;
  switch (MacroTypeOf(value.tag)) {
    case kMacroString: {
      const MacroString* s = value.payload.string ? value.payload.string : MacroEmptyString();
      p.string = MacroAllocString(s->count);
      std::memcpy(p.string->Chars(), s->Chars(), std::size_t(s->count) * 2);
      dst.tag |= kTagOwned;
      return;
    }
    case kMacroDataBlock:
      p.data.block = MacroCloneDataBlock(value.payload.data.block);
      dst.tag |= kTagOwned;
      return;
    case kMacroObject:
      // A null object turns into Nothing here, so copies never carry a null object pointer.
      if (!p.object || p.object == MacroNothing()) {
        dst.tag |= kTagBorrowed;
        p.object = MacroNothing();
        return;
      }
      p.object->AddRef();
      dst.tag |= kTagOwned;
      return;
    case kMacroArray:
      p.array = value.payload.array ? new MacroArrayBlock(*value.payload.array) : new MacroArrayBlock;
      dst.tag |= kTagOwned;
      return;
    case kMacroEnumerator:
      if (p.unknown) p.unknown->AddRef();
      dst.tag |= kTagOwned;
      return;
    default:
      // Inline values and references keep their whole tag; a copied reference points to the same
      // target.
      dst.tag = value.tag;
      return;
  }
}

void MacroCheckedAssign(MacroValueRecord& slot, const MacroValueRecord& value) {
  MacroValueRecord* target = &slot;
  if (MacroTypeOf(slot.tag) == kMacroReference) {
    target = slot.payload.ref.target;
    if (!target || target == &slot) MacroRaise(kMacroErrorInvalidValue);
  }
  MacroValueRecord copy;
  // The copy is taken before the target is released, since value may be the target itself or an
  // element of the array it holds. A reference on the value side is followed, so the target
  // receives the value and not a link.
  MacroCopyValue(copy, MacroTypeOf(value.tag) == kMacroReference ? Target(value) : value);
  ReleaseIfOwned(*target);
  *target = copy;
}

// ---- Conversions ------------------------------------------------------------

namespace {

[[noreturn]] void Mismatch() { MacroRaise(kMacroErrorTypeMismatch); }
// For type codes the runtime does not know; known types that merely have no such conversion raise
// a mismatch instead.
[[noreturn]] void BadType() { MacroRaise(DISP_E_BADVARTYPE); }

// A view into the value's string, good only until that string is freed or replaced.
std::u16string_view TextOf(const MacroValueRecord& v) {
  const MacroString* s = v.payload.string ? v.payload.string : MacroEmptyString();
  return {s->Chars(), s->Length()};
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 0x20) : a[i];
    char16_t y = b[i] >= u'a' && b[i] <= u'z' ? char16_t(b[i] - 0x20) : b[i];
    if (x != y) return false;
  }
  return true;
}

// Decimal text with optional sign, fraction and exponent, blanks around it.
double ParseNumber(std::u16string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  // Blank text is an error, not 0, unlike an empty value, which converts to 0.
  if (b == e) Mismatch();
  std::string ascii;
  for (std::size_t i = b; i < e; ++i) {
    if (text[i] > 0x7F) Mismatch();
    ascii.push_back(char(text[i]));
  }
  const char* first = ascii.data();
  // from_chars accepts a leading minus but no plus.
  if (*first == '+') ++first;
  double d = 0;
  auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), d);
  if (ec == std::errc::result_out_of_range) MacroRaise(kMacroErrorOverflow);
  // The whole text must be used up: \"12x\" and \"1 2\" both stop early and raise a mismatch.
  if (ec != std::errc() || end != ascii.data() + ascii.size()) Mismatch();
  return d;
}

std::int32_t DoubleToLong(double d) {
  // Written in the negative so that NaN, for which every comparison is false, raises too. The
  // range must be proved before the cast, which is undefined for values that do not fit.
  if (!(d > -2147483648.5 && d < 2147483647.5)) MacroRaise(kMacroErrorOverflow);
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(d);  // ties to even
  if (r < -2147483648.0 || r > 2147483647.0) MacroRaise(kMacroErrorOverflow);
  return static_cast<std::int32_t>(r);
}

// Text other than the two words must be a number: \"2\" is true, \"0.0\" is false, and \"yes\" or
// blank text raises a mismatch.
bool BoolFromText(std::u16string_view t) {
  if (EqualsIgnoringCase(t, u"TRUE")) return true;
  if (EqualsIgnoringCase(t, u"FALSE")) return false;
  return ParseNumber(t) != 0;
}

// The exact number of the inline integer types.
std::optional<std::int32_t> InlineInteger(const MacroValueRecord& v) {
  switch (MacroTypeOf(v.tag)) {
    case kMacroEmpty: return 0;
    // True is 1, not -1, whatever non-zero byte is stored.
    case kMacroBool: return v.payload.byte ? 1 : 0;
    case kMacroByte: return v.payload.byte;
    case kMacroShort: return v.payload.i16;
    case kMacroLong:
    case kMacroDate:
    // Dates and times give their packed word, so a difference of two such numbers is no count of
    // days or hundredths.
    case kMacroTime: return v.payload.i32;
    default: return std::nullopt;
  }
}

double ToDoubleOf(const MacroValueRecord& v) {
  if (auto n = InlineInteger(v)) return *n;
  switch (MacroTypeOf(v.tag)) {
    case kMacroDouble: return v.payload.f64;
    case kMacroString: return ParseNumber(TextOf(v));
    case kMacroReference: return ToDoubleOf(Target(v));
    case kMacroDataBlock:
    case kMacroObject:
    case kMacroArray:
    case kMacroEnumerator: Mismatch();
    default: BadType();
  }
}

// Integers and references are taken first; only doubles and strings pass through the rounding, so
// the text \"2.5\" gives 2.
std::int32_t ToLongOf(const MacroValueRecord& v) {
  if (auto n = InlineInteger(v)) return *n;
  if (MacroTypeOf(v.tag) == kMacroReference) return ToLongOf(Target(v));
  return DoubleToLong(ToDoubleOf(v));
}

bool ToBoolOf(const MacroValueRecord& v) {
  switch (MacroTypeOf(v.tag)) {
    case kMacroString: return BoolFromText(TextOf(v));
    case kMacroReference: return ToBoolOf(Target(v));
    // Tests the unrounded number: 0.4 is true, although as a long it is 0.
    default: return ToDoubleOf(v) != 0;
  }
}

// Widens unit by unit, which is right for ASCII only; the callers pass formatted numbers.
std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string FormatDouble(double d) {
  if (std::isnan(d) || std::isinf(d)) Mismatch();
  char buf[64];
  // The shortest text that reads back as the same double: 3.0 gives \"3\" and 0.1 gives \"0.1\".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  if (ec != std::errc()) Mismatch();
  return Widen(std::string_view(buf, std::size_t(end - buf)));
}

void ToStringOf(const MacroValueRecord& v, MacroStringHandle& out) {
  switch (MacroTypeOf(v.tag)) {
    // An empty value gives empty text here, though as a number it is 0.
    case kMacroEmpty: SetHandleText(out, {}); return;
    case kMacroBool: SetHandleText(out, v.payload.byte ? u"True" : u"False"); return;
    case kMacroString: {
      std::u16string copy(TextOf(v));  // v's string may be out's own
      SetHandleText(out, copy);
      return;
    }
    case kMacroDouble: SetHandleText(out, FormatDouble(v.payload.f64)); return;
    case kMacroReference: ToStringOf(Target(v), out); return;
    case kMacroByte:
    case kMacroShort:
    case kMacroLong:
    case kMacroDate:
    case kMacroTime: SetHandleText(out, Widen(std::to_string(ToLongOf(v)))); return;
    case kMacroDataBlock:
    case kMacroObject:
    case kMacroArray:
    case kMacroEnumerator: Mismatch();
    default: BadType();
  }
}

// An indirect view of a runtime block is read as a borrowed value.
void ResolveView(MacroValueRecord& v) {
  // A string view 0x0080000E, with neither ownership bit, becomes 0x4080000E, which is the shared
  // string tag. Tags with either bit set and inline values stay as they are.
  if ((v.tag & kTagIndirectMask) == kTagBlock) v.tag |= kTagBorrowed;
}

const MacroTypeRoutines kRoutines{ToBoolOf, ToLongOf, ToDoubleOf, ToStringOf, ResolveView};

}  // namespace

const MacroTypeRoutines& MacroRoutinesFor(std::uint32_t) {
  // One table serves every code: each routine branches on the code itself.
  return kRoutines;
}

namespace {
std::int32_t g_errorWord = 0;
}  // namespace

// Reading does not reset the word; it stays until the next set.
std::int32_t MacroErrorWord() { return g_errorWord; }
void MacroSetErrorWord(std::int32_t word) { g_errorWord = word; }

const MacroValueRecord& MacroArrayElement(const MacroValueRecord& array, const MacroValueRecord& index) {
  const MacroValueRecord* found = nullptr;
  // The index's type chooses the table: the string \"5\" looks for the key \"5\" and never for
  // element 5, while the double 2.5 rounds to index 2.
  if (MacroTypeOf(index.tag) == kMacroString) {
    const MacroString* key = index.payload.string ? index.payload.string : MacroEmptyString();
    found = MacroArrayFindKey(array, std::u16string_view(key->Chars(), key->Length()));
  } else {
    found = MacroArrayFindIndex(array, MacroRoutinesFor(index.tag).toLong(index));
  }
  if (!found) MacroRaiseInClass(MacroElementErrorClass(), DISP_E_BADINDEX);
  // Refers to the element inside the array, without a copy, so it is good only as long as the
  // array keeps it.
  return *found;
}

}  // namespace mavo::platform
