#pragma once
// Compile-time member tables of the document's child objects: a list of
// {name, get, put, kind} in declaration order (member n is dispatch id n + 1)
// becomes the name records, the member records, the sorted name index and the
// class record. A member without entries answers "member not found".

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "editor-control/shell/automation/uvra_dispatch.h"
#include "editor-control/shell/document/document_child.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::ovmavo::children {

struct Row {
  std::u16string_view name;
  const platform::UvraEntry* get = nullptr;
  const platform::UvraEntry* put = nullptr;
  std::uint32_t kind = platform::kUvraKindProperty;
};

inline constexpr std::size_t kLongestName = 32;
using Name = platform::UvraNameN<kLongestName>;

// The table entry of a member function of a child class.
template <class T, void (T::*F)(automation::MacroArgList&, automation::MacroValue&)>
inline constexpr platform::UvraMemberFn Fn = &automation::UvraThunk<T, F>;

// Parameter and type records the child tables share. A put's value is its last parameter.
inline constexpr std::uint32_t kMin0 = 0;
inline constexpr std::uint32_t kMin1 = 1;
inline constexpr platform::UvraParams kNoParams{0, 0, nullptr};
inline constexpr platform::UvraParams kOneValue{0, 1, nullptr};
inline constexpr platform::UvraParams kOneArg{1, 1, nullptr};
template <std::uint16_t N>
inline constexpr platform::UvraParams kOptional{0, N, nullptr};
inline constexpr std::uint8_t kTypesNone[] = {platform::kUvraTypeNone};
inline constexpr std::uint8_t kTypesBool[] = {platform::kUvraTypeBool};
inline constexpr std::uint8_t kTypesShort[] = {platform::kUvraTypeShort};
inline constexpr std::uint8_t kTypesLong[] = {platform::kUvraTypeLong};
inline constexpr std::uint8_t kTypesDouble[] = {platform::kUvraTypeDouble};
inline constexpr std::uint8_t kTypesString[] = {platform::kUvraTypeString};
inline constexpr std::uint8_t kTypesObject[] = {platform::kUvraTypeObject};
inline constexpr std::uint8_t kTypesAny[] = {platform::kUvraTypeAnyValue};
inline constexpr std::uint8_t kTypesPutBool[] = {platform::kUvraTypeNone, platform::kUvraTypeBool};
inline constexpr std::uint8_t kTypesPutShort[] = {platform::kUvraTypeNone, platform::kUvraTypeShort};
inline constexpr std::uint8_t kTypesPutLong[] = {platform::kUvraTypeNone, platform::kUvraTypeLong};
inline constexpr std::uint8_t kTypesPutString[] = {platform::kUvraTypeNone, platform::kUvraTypeString};
inline constexpr std::uint8_t kTypesPutAny[] = {platform::kUvraTypeNone, platform::kUvraTypeAnyValue};

// Application (Nothing) and Parent (the document or the control) of every child.
inline constexpr platform::UvraEntry kApplication{Fn<CDocumentChild, &CDocumentChild::MemberGetApplication>, &kMin0,
                                                  &kNoParams, kTypesObject};
inline constexpr platform::UvraEntry kDocument{Fn<CDocumentChild, &CDocumentChild::MemberGetDocument>, &kMin0,
                                               &kNoParams, kTypesObject};
inline constexpr platform::UvraEntry kControl{Fn<CDocumentChild, &CDocumentChild::MemberGetControl>, &kMin0, &kNoParams,
                                              kTypesObject};

inline constexpr std::int32_t kNoSpecials[platform::kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};

// Rows: a constexpr array of Row with static storage; Iid: its interface id.
template <const auto& Rows, const platform::IID& Iid>
struct ClassTable {
  static constexpr std::size_t N = std::size(Rows);

  static constexpr bool NamesFit() {
    for (const Row& r : Rows) {
      if (r.name.empty() || r.name.size() >= kLongestName) return false;
    }
    return true;
  }
  static_assert(NamesFit());

  static constexpr std::array<Name, N> names = [] {
    std::array<Name, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
      const std::u16string_view text = Rows[i].name;
      for (std::size_t k = 0; k < text.size(); ++k) out[i].chars[k] = platform::UvraUpper(text[k]);
      out[i].head.hash = platform::UvraNameHash(std::u16string_view(out[i].chars, text.size()));
      out[i].head.count = static_cast<std::uint32_t>(text.size() + 1);
    }
    return out;
  }();

  static constexpr std::array<platform::UvraMember, N> members = [] {
    std::array<platform::UvraMember, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {&names[i].head, 0, Rows[i].get, Rows[i].put, Rows[i].kind};
    return out;
  }();

  static constexpr std::array<platform::UvraIndexEntry, N> index = [] {
    std::array<platform::UvraIndexEntry, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {&names[i].head, static_cast<std::int32_t>(i + 1)};
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      return platform::UvraSortKey(a.name->hash) < platform::UvraSortKey(b.name->hash);
    });
    return out;
  }();

  // The runtime finds members by hash alone, so two names may not share one.
  static constexpr bool HashesUnique() {
    for (std::size_t i = 1; i < N; ++i) {
      if (index[i - 1].name->hash == index[i].name->hash) return false;
    }
    return true;
  }
  static_assert(HashesUnique());

  static constexpr platform::UvraClassInfo info{
      &Iid, 1, index.data(), N, kNoSpecials, platform::kUvraSpecialCount, members.data(), N, nullptr, 0};
};

}  // namespace mavo::ovmavo::children
