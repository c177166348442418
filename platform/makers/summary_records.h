#pragma once
// The records the editor and the summarizer library hand each other: the
// context the caller owns, the open parameters, the scoring options, the
// paragraph weights and the sentence record of a result. Both sides keep to
// these layouts.

#include <cstddef>
#include <cstdint>

namespace mavo::platform {

// Eleven words the caller keeps and passes by address to every call; only the
// library reads or writes them.
struct SummaryContext {
  std::uint32_t words[11] = {};
};
static_assert(sizeof(SummaryContext) == 44);

// Nine words: six ANSI strings, then 0, 0 and 1.
struct SummaryOpenParams {
  const char* dataPath = nullptr;
  const char* japaneseGrammar = nullptr;
  const char* japaneseLexicon = nullptr;
  const char* englishGrammar = nullptr;
  const char* englishLexicon = nullptr;
  const char* dictionary = nullptr;
  std::intptr_t reserved1 = 0;
  std::intptr_t reserved2 = 0;
  std::intptr_t one = 1;
};

struct SummaryScoringOption {
  double termWeight = 0.6;
  double reserved = 0.0;
  double positionWeight = 0.5;
  double emphasisWeight = 0.5;
  std::int32_t one = 1;
  std::int32_t properNouns = 0;
  std::int32_t reserved2[2] = {};
};
static_assert(sizeof(SummaryScoringOption) == 48);

// Starts and lengths count characters of the text handed to the library.
struct SummaryParagraphWeight {
  std::int32_t start = 0;
  std::int32_t length = 0;
  std::int32_t weight = 0;
};

struct SummarySentenceRecord {
  std::int32_t rank = 0;  // 1 for the best sentence
  std::int32_t reserved = 0;
  double score = 0;
  std::int32_t start = 0;
  std::int32_t length = 0;
};
static_assert(sizeof(SummarySentenceRecord) == 24);
static_assert(offsetof(SummarySentenceRecord, start) == 16);
static_assert(offsetof(SummarySentenceRecord, length) == 20);

// Called with (done, total) while a run goes on; answers 0.
using SummaryProgress = std::int32_t (*)(std::int32_t done, std::int32_t total);

// Result bits of the library's calls.
inline constexpr std::intptr_t kSummaryDataFile = 0x1000;       // with one of the bits below
inline constexpr std::intptr_t kSummaryDictionaryBad = 0x0200;  // the dictionary cannot be read
inline constexpr std::intptr_t kSummaryNoMemory = 0x2000;
inline constexpr std::intptr_t kSummaryBadArgument = 0x4000;
inline constexpr std::intptr_t kSummaryNoSentence = 0x8000;

// Execute's language codes: 0 any, 1 Japanese, 2 English.
inline constexpr std::int32_t kSummaryJapanese = 1;
inline constexpr std::int32_t kSummaryEnglish = 2;

inline constexpr const char* kSummaryLibraryName = "ovtsmry.dll";

}  // namespace mavo::platform
