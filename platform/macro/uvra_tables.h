#pragma once
// The per-class member tables that the dispatch over automation objects reads:
// class descriptor, name index, members, entries, parameter records and names.
// Tables are constant data, built at compile time; field order is fixed and
// every pointer is a native one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/com/guid.h"

namespace mavo::platform {

struct MacroArgFrame;
struct MacroValueRecord;
struct MacroString;

// Member function: the owner (the object the dispatch object belongs to), the
// call's arguments and the result value. Tables hold a static thunk per member
// that calls the owner's member function.
using UvraMemberFn = void (*)(void* owner, MacroArgFrame& args, MacroValueRecord& result);

// Name record: hash, characters + 1, the upper-case name, a NUL; 8-aligned.
struct alignas(8) UvraName {
  std::uint32_t hash;
  std::uint32_t count;

  const char16_t* Text() const { return reinterpret_cast<const char16_t*>(this + 1); }
  std::u16string_view View() const { return {Text(), count - 1}; }
};

template <std::size_t N>
struct alignas(8) UvraNameN {
  UvraName head;
  char16_t chars[N];
};

constexpr char16_t UvraUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c; }

// Names as the runtime compares them: Latin letters without regard to case.
[[nodiscard]] constexpr bool UvraSameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UvraUpper(a[i]) != UvraUpper(b[i])) return false;
  }
  return true;
}

// Four byte accumulators take the low bytes of the upper-case characters in
// turn without carry between them; the length is then added with carry.
[[nodiscard]] constexpr std::uint32_t UvraNameHash(std::u16string_view name) {
  std::uint8_t acc[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < name.size(); ++i) {
    acc[i % 4] = std::uint8_t(acc[i % 4] + (UvraUpper(name[i]) & 0xFF));
  }
  std::uint32_t h = acc[0] | (std::uint32_t(acc[1]) << 8) | (std::uint32_t(acc[2]) << 16) |
                    (std::uint32_t(acc[3]) << 24);
  return h + std::uint32_t(name.size());
}

// The order of the name index: the hash read as signed.
[[nodiscard]] constexpr std::int32_t UvraSortKey(std::uint32_t hash) { return static_cast<std::int32_t>(hash); }

// Name record from a literal (N counts the NUL); the name is stored upper-case.
template <std::size_t N>
constexpr UvraNameN<N> MakeUvraName(const char16_t (&text)[N]) {
  UvraNameN<N> r{};
  for (std::size_t i = 0; i + 1 < N; ++i) r.chars[i] = UvraUpper(text[i]);
  r.chars[N - 1] = 0;
  r.head.hash = UvraNameHash(std::u16string_view(r.chars, N - 1));
  r.head.count = std::uint32_t(N);
  return r;
}

// Parameter flags.
constexpr std::uint8_t kUvraParamMarker = 0x01;
constexpr std::uint8_t kUvraParamHasRange = 0x02;
constexpr std::uint8_t kUvraParamKindMask = 0x30;
constexpr std::uint8_t kUvraParamRequired = 0x10;
constexpr std::uint8_t kUvraParamOptional = 0x20;
constexpr std::uint8_t kUvraParamDefaulted = 0x30;

// Range check flags: which bounds the runtime holds a value against.
constexpr std::uint32_t kUvraRangeCheckMinimum = 0x1;
constexpr std::uint32_t kUvraRangeCheckMaximum = 0x2;

struct UvraRange {
  std::uint32_t checkFlags;
  std::int32_t minimum;
  std::int32_t maximum;
  std::int32_t defaultValue;
};

// A parameter record. extra[0] is the default (when flags say defaulted), then
// the range (when flags bit 1 is set): the first such pointer comes first.
struct UvraParam {
  std::uint8_t flags;
  std::uint8_t type;
  std::uint16_t position;
  const void* extra[2];

  constexpr std::uint8_t Kind() const { return flags & kUvraParamKindMask; }
  constexpr const void* Default() const { return Kind() == kUvraParamDefaulted ? extra[0] : nullptr; }
  constexpr const UvraRange* Range() const {
    if (!(flags & kUvraParamHasRange)) return nullptr;
    return static_cast<const UvraRange*>(Kind() == kUvraParamDefaulted ? extra[1] : extra[0]);
  }
};

// Parameter list: counts, then the records of the parameters that have one in
// increasing position, ended by a null pointer when fewer than total.
struct UvraParams {
  std::uint16_t required;
  std::uint16_t total;
  const UvraParam* const* records;
};

// Declared types of the result and parameters.
enum UvraDeclaredType : std::uint8_t {
  kUvraTypeNone = 0,
  kUvraTypeBool = 2,
  kUvraTypeShort = 4,
  kUvraTypeLong = 5,
  kUvraTypeDouble = 7,
  kUvraTypeDate = 10,
  kUvraTypeTime = 11,
  kUvraTypeString = 14,
  kUvraTypeDataBlock = 15,
  kUvraTypeObject = 16,
  kUvraTypeAny = 19,
  kUvraTypeEnumerator = 23,
  kUvraTypeAnyValue = 25,
  kUvraTypeColour = 26,
};

struct UvraEntry {
  UvraMemberFn function;
  const std::uint32_t* minimumCount;
  const UvraParams* params;
  const std::uint8_t* types;
};

constexpr std::uint32_t kUvraKindProperty = 0;
constexpr std::uint32_t kUvraKindMethod = 1;

struct UvraMember {
  const UvraName* name;
  std::uint32_t zero;
  const UvraEntry* get;
  const UvraEntry* put;
  std::uint32_t kind;
};

struct UvraStockMember {
  std::int32_t dispid;
  const UvraName* name;
  std::uint32_t zero;
  const UvraEntry* get;
  const UvraEntry* put;
  std::uint32_t kind;
};

struct UvraIndexEntry {
  const UvraName* name;
  std::int32_t member;
};

constexpr std::uint32_t kUvraSpecialCount = 7;
constexpr std::uint32_t kUvraSpecialDefault = 2;
constexpr std::uint32_t kUvraSpecialEnumerator = 4;
constexpr std::int32_t kUvraNoMember = -1;

struct UvraClassInfo {
  const IID* iid;
  std::int32_t base;  // number of the first member record
  const UvraIndexEntry* index;
  std::uint32_t indexCount;
  const std::int32_t* special;
  std::uint32_t specialCount;
  const UvraMember* members;
  std::uint32_t memberCount;
  const UvraStockMember* stock;
  std::uint32_t stockCount;
};

// True when the index is in ascending order of the signed hash; tables check
// themselves with it at compile time.
template <std::size_t N>
[[nodiscard]] constexpr bool UvraIndexIsSorted(const UvraIndexEntry (&index)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (UvraSortKey(index[i - 1].name->hash) >= UvraSortKey(index[i].name->hash)) return false;
  }
  return true;
}

// Where a member number leads: the member or stock record, as one view.
struct UvraMemberView {
  const UvraName* name = nullptr;
  const UvraEntry* get = nullptr;
  const UvraEntry* put = nullptr;
  std::uint32_t kind = 0;
};

// Member number of a name (any case), -1 when the class has none.
[[nodiscard]] std::int32_t UvraFindMember(const UvraClassInfo& info, std::u16string_view name);
// The member a number selects; false when there is none.
[[nodiscard]] bool UvraMemberOf(const UvraClassInfo& info, std::int32_t number, UvraMemberView& out);

}  // namespace mavo::platform
