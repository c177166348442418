/*
 * Finds break positions by cutting a word at its hyphens and asking libhyphen about each run of
 * letters between them. Breaks walks the word from left to right and BreaksOfRun appends offsets
 * counted from the start of the whole word, which keeps the list ascending. The dictionary that
 * Load opens is held as an untyped pointer, cast back here, and freed by the destructor.
 */
#include "platform/makers/word_breaks.h"

#include <hyphen.h>

#include <algorithm>
#include <cstdlib>

namespace mavo::platform {

namespace {

// The patterns' own minimums are kept; these are the least the English
// rules allow.
constexpr int kLeftMinimum = 2;
constexpr int kRightMinimum = 2;
// libhyphen works on words of bounded size; a longer run is not broken.
constexpr std::size_t kLongestRun = 100;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void BreaksOfRun(HyphenDict* dictionary, std::u16string_view run, int offset, std::vector<int>& out) {
  if (run.size() < 2 || run.size() > kLongestRun) return;
  std::string word;
  // The narrowing loses nothing because Breaks has let through ASCII letters only. Lower case
  // makes "Hyphenation" break like "hyphenation".
  for (char16_t c : run) word.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c));
  // libhyphen asks for five bytes more than the word's length.
  std::vector<char> hyphens(word.size() + 5, 0);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  const int failed = hnj_hyphen_hyphenate3(dictionary, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                                           nullptr, &rep, &pos, &cut, kLeftMinimum, kRightMinimum, kLeftMinimum,
                                           kRightMinimum);
  // These arrays belong to the caller, so they are freed before the failure check returns.
  if (rep) {
    for (std::size_t i = 0; i < word.size(); ++i) std::free(rep[i]);
    std::free(rep);
  }
  std::free(pos);
  std::free(cut);
  if (failed) return;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    // An odd mark at i allows a break after letter i: in "hyphenation" marks at 1, 4 and 6 give 2,
    // 5 and 7.
    if (hyphens[i] & 1) out.push_back(offset + static_cast<int>(i) + 1);
  }
}

}  // namespace

std::unique_ptr<HyphenationPatterns> HyphenationPatterns::Load(const std::string& path) {
  HyphenDict* d = hnj_hyphen_load(path.c_str());
  if (!d) return nullptr;
  return std::unique_ptr<HyphenationPatterns>(new HyphenationPatterns(d));
}

HyphenationPatterns::~HyphenationPatterns() { hnj_hyphen_free(static_cast<HyphenDict*>(dictionary_)); }

std::vector<int> HyphenationPatterns::Breaks(std::u16string_view word) const {
  std::vector<int> out;
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char16_t c) { return IsLetter(c) || c == u'-'; })) {
    return out;
  }
  std::size_t start = 0;
  while (start < word.size()) {
    std::size_t end = start;
    while (end < word.size() && word[end] != u'-') ++end;
    BreaksOfRun(static_cast<HyphenDict*>(dictionary_), word.substr(start, end - start), static_cast<int>(start), out);
    // A hyphen at either end of the word gives no break. In "notable-cat" the run at 0 gives 2 and
    // 4, the hyphen at 7 gives 8, and "cat" adds none.
    if (end < word.size() && end > 0 && end + 1 < word.size()) out.push_back(static_cast<int>(end) + 1);
    start = end + 1;
  }
  return out;
}

}  // namespace mavo::platform
