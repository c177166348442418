#pragma once
// The records the editor and the search-rule library hand each other: the
// rule record, the text record of one matching call and the term table of a
// parser. Both sides keep to these layouts.

#include <cstdint>

namespace mavo::platform {

// The matching options of an engine handle.
struct SearchRuleRecord {
  std::uint16_t version = 0;
  std::uint32_t options = 0;
};

// Option bits: each switches one equivalence on; with none set units match
// only themselves.
inline constexpr std::uint32_t kRuleFoldCase = 0x8;           // A and a
inline constexpr std::uint32_t kRuleFoldWidth = 0x14;         // full and half width
inline constexpr std::uint32_t kRuleFoldSmallKana = 0x40;     // small and large kana
inline constexpr std::uint32_t kRuleFoldDiZi = 0x80;          // di/zi and du/zu kana
inline constexpr std::uint32_t kRuleFoldHiraKata = 0x820;     // hiragana and katakana
inline constexpr std::uint32_t kRuleSkipLongSound = 0x1000;   // the long-sound mark is left out
inline constexpr std::uint32_t kRuleSkipSpace = 0x8000;       // spaces are left out
inline constexpr std::uint32_t kRuleSkipDelimiter = 0x10000;  // punctuation is left out
inline constexpr std::uint32_t kRuleFoldVaBa = 0x100;          // va and ba kana
inline constexpr std::uint32_t kRuleFoldTliTi = 0x200;         // ti and chi kana
inline constexpr std::uint32_t kRuleFoldDliZi = 0x400;         // di and ji kana
inline constexpr std::uint32_t kRuleFoldMinusLong = 0x2000;    // minus and hyphen signs as the long-sound mark
inline constexpr std::uint32_t kRuleFoldKanjiForms = 0x4000;   // old and new kanji forms
inline constexpr std::uint32_t kRuleFoldRepeat = 0x20000;      // a repeat mark and what it repeats
inline constexpr std::uint32_t kRuleFoldOldKana = 0x40000;     // old kana (wi, we) and their modern forms
inline constexpr std::uint32_t kRuleFoldFyuHyu = 0x180000;     // fyu and hyu kana
inline constexpr std::uint32_t kRuleFoldSheSe = 0x200000;      // she and se, je and ze kana
inline constexpr std::uint32_t kRuleFoldYaA = 0x400000;        // ya and a after an e or i kana
inline constexpr std::uint32_t kRuleFoldKuKi = 0x800000;       // ku and ki before an s-row kana
inline constexpr std::uint32_t kRuleFoldFoHo = 0x1000000;      // fo and ho kana
inline constexpr std::uint32_t kRuleFoldInflection = 0x40000000;  // English inflected forms and their base
inline constexpr std::uint32_t kRuleFoldSpelling = 0x80000000;    // British and American spellings

// One matching call. kind is 1 for document text, else the code attribute of
// a tag whose content is matched; the units are index base + i; matching
// begins at units[start]. carried is written back: how many units at the end
// belong to a match still in progress.
struct SearchTextRecord {
  std::uint16_t kind = 1;
  const char16_t* units = nullptr;
  std::int32_t count = 0;
  std::int32_t start = 0;
  std::int32_t base = 0;
  std::int32_t reserved = 0;
  std::uint16_t last = 0;  // 1: no text follows this one
  std::uint16_t reserved2 = 0;
  std::uint16_t carried = 0;
};

// Result bits of a matching call.
inline constexpr std::intptr_t kMatchSettled = 0x1;
inline constexpr std::intptr_t kMatchRestoreTable = 0x2;
inline constexpr std::intptr_t kMatchOpenAtEnd = 0x4;

// Entry bits of the term table.
inline constexpr std::uint32_t kTermIsTag = 0x1;
inline constexpr std::uint32_t kTermHasContent = 0x2;  // a tag term that also asks its content
inline constexpr std::uint32_t kTermOpen = 0x4;        // settled by the last call; more may follow it
inline constexpr std::uint32_t kTermMatched = 0x10;

// One term of the expression: 32 bytes, and a 16-byte companion.
struct SearchTermEntry {
  std::uint32_t flags = 0;
  std::uint16_t termId = 0;
  std::uint16_t code = 0;  // tag terms: the code attribute of the name
  std::int32_t start = 0;  // index of the match's first unit
  std::int32_t length = 0;
  std::uint8_t reserved[16] = {};
};
static_assert(sizeof(SearchTermEntry) == 32);
struct SearchTermCompanion {
  std::int32_t unitCount = 0;  // the pattern units of a text term
  std::uint8_t reserved[12] = {};
};
static_assert(sizeof(SearchTermCompanion) == 16);

inline constexpr int kMaxSearchTerms = 64;
struct SearchTermTable {
  std::uint16_t count = 0;
  SearchTermEntry entries[kMaxSearchTerms];
  SearchTermCompanion companions[kMaxSearchTerms];
};

// The longest expression the library compiles, in units.
inline constexpr int kMaxSearchExpression = 1024;

// The library's file name, as the editor's library table lists it.
inline constexpr const char* kSearchRuleLibraryName = "ovtovro.dll";

}  // namespace mavo::platform
