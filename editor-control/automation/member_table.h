#pragma once
// Compile-time member tables of automation classes: a list of
// {name, get, put, kind} in declaration order (member n is dispatch id
// n + First, First 1 unless a class says) becomes the name records, the member
// records, the sorted name index and the class record, checked for names the
// runtime could not tell apart. A member without entries answers "member not
// found"; a row without a name is an empty record that holds a number the
// class does not use, and no index entry names it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "editor-control/automation/uvra_dispatch.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {

// The table entry of a member function of T.
template <class T, void (T::*F)(MacroArgList&, MacroValue&)>
inline constexpr platform::UvraMemberFn Fn = &UvraThunk<T, F>;

struct MemberSpec {
  std::u16string_view name;
  const platform::UvraEntry* get = nullptr;
  const platform::UvraEntry* put = nullptr;
  std::uint32_t kind = platform::kUvraKindProperty;
};

// Room for the longest name of any class (36 characters) and its NUL.
inline constexpr std::size_t kLongestMemberName = 37;
using MemberName = platform::UvraNameN<kLongestMemberName>;

// The runtime's record of one name: upper-cased, hashed, counted with its NUL.
constexpr MemberName MakeMemberName(std::u16string_view text) {
  MemberName name{};
  for (std::size_t k = 0; k < text.size(); ++k) name.chars[k] = platform::UvraUpper(text[k]);
  name.head.hash = platform::UvraNameHash(std::u16string_view(name.chars, text.size()));
  name.head.count = static_cast<std::uint32_t>(text.size() + 1);
  return name;
}

template <std::size_t N>
constexpr std::array<MemberName, N> MakeMemberNames(const MemberSpec (&specs)[N]) {
  std::array<MemberName, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = MakeMemberName(specs[i].name);
  return names;
}

template <std::size_t N>
constexpr std::array<platform::UvraMember, N> MakeMembers(const MemberSpec (&specs)[N],
                                                          const std::array<MemberName, N>& names) {
  std::array<platform::UvraMember, N> members{};
  for (std::size_t i = 0; i < N; ++i) {
    if (specs[i].name.empty()) continue;  // an empty record: all fields 0
    members[i] = {&names[i].head, 0, specs[i].get, specs[i].put, specs[i].kind};
  }
  return members;
}

template <std::size_t N>
[[nodiscard]] constexpr std::size_t NamedCount(const MemberSpec (&specs)[N]) {
  std::size_t n = 0;
  for (const MemberSpec& s : specs) n += s.name.empty() ? 0 : 1;
  return n;
}

template <std::size_t Named, std::size_t N>
constexpr std::array<platform::UvraIndexEntry, Named> MakeMemberIndex(const MemberSpec (&specs)[N],
                                                                      const std::array<MemberName, N>& names,
                                                                      std::int32_t first) {
  std::array<platform::UvraIndexEntry, Named> index{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (specs[i].name.empty()) continue;
    index[k++] = {&names[i].head, static_cast<std::int32_t>(i) + first};
  }
  std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) {
    return platform::UvraSortKey(a.name->hash) < platform::UvraSortKey(b.name->hash);
  });
  return index;
}

// Every name leaves room for its NUL; a table is not all empty records, and an
// empty record carries no entry.
template <std::size_t N>
[[nodiscard]] constexpr bool NamesFit(const MemberSpec (&specs)[N]) {
  for (const MemberSpec& s : specs) {
    if (s.name.size() >= kLongestMemberName) return false;
    if (s.name.empty() && (s.get || s.put)) return false;
  }
  return NamedCount(specs) > 0;
}

// The runtime finds members by hash alone, so two names may not share one.
template <std::size_t N>
[[nodiscard]] constexpr bool HashesUnique(const std::array<platform::UvraIndexEntry, N>& index) {
  for (std::size_t i = 1; i < N; ++i) {
    if (index[i - 1].name->hash == index[i].name->hash) return false;
  }
  return true;
}

// No special members besides what a class gives (the enumerator, -4 and so on).
inline constexpr std::int32_t kNoSpecialMembers[platform::kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};

// Specs: a constexpr array of MemberSpec with static storage; Iid: its
// interface id; First: the number of the first row (1 for most classes, 0 or
// -4 for classes whose numbers start lower).
template <const auto& Specs, const platform::IID& Iid, const std::int32_t* Specials = kNoSpecialMembers,
          std::int32_t First = 1>
struct MemberClass {
  static_assert(NamesFit(Specs));
  static constexpr auto names = MakeMemberNames(Specs);
  static constexpr auto members = MakeMembers(Specs, names);
  static constexpr auto index = MakeMemberIndex<NamedCount(Specs)>(Specs, names, First);
  static_assert(HashesUnique(index));
  static constexpr platform::UvraClassInfo info{&Iid,
                                                First,
                                                index.data(),
                                                index.size(),
                                                Specials,
                                                platform::kUvraSpecialCount,
                                                members.data(),
                                                members.size(),
                                                nullptr,
                                                0};
};

// Parameter and type records the tables share. A put's value is its last parameter.
inline constexpr std::uint32_t kMin0 = 0;
inline constexpr std::uint32_t kMin1 = 1;
inline constexpr platform::UvraParams kNoParams{0, 0, nullptr};
inline constexpr platform::UvraParams kOneValue{0, 1, nullptr};
inline constexpr platform::UvraParams kOneArg{1, 1, nullptr};
inline constexpr std::uint8_t kTypesNone[] = {platform::kUvraTypeNone};
inline constexpr std::uint8_t kTypesAny[] = {platform::kUvraTypeAnyValue};
inline constexpr std::uint8_t kTypesBool[] = {platform::kUvraTypeBool};
inline constexpr std::uint8_t kTypesShort[] = {platform::kUvraTypeShort};
inline constexpr std::uint8_t kTypesLong[] = {platform::kUvraTypeLong};
inline constexpr std::uint8_t kTypesDouble[] = {platform::kUvraTypeDouble};
inline constexpr std::uint8_t kTypesString[] = {platform::kUvraTypeString};
inline constexpr std::uint8_t kTypesObject[] = {platform::kUvraTypeObject};
inline constexpr std::uint8_t kTypesPutBool[] = {platform::kUvraTypeNone, platform::kUvraTypeBool};
inline constexpr std::uint8_t kTypesPutShort[] = {platform::kUvraTypeNone, platform::kUvraTypeShort};
inline constexpr std::uint8_t kTypesPutLong[] = {platform::kUvraTypeNone, platform::kUvraTypeLong};
inline constexpr std::uint8_t kTypesPutString[] = {platform::kUvraTypeNone, platform::kUvraTypeString};
inline constexpr std::uint8_t kTypesPutAny[] = {platform::kUvraTypeNone, platform::kUvraTypeAnyValue};

}  // namespace mavo::automation
