#pragma once
// One pass of the text search: feeds the searchable text of a part to the
// search-rule library chunk by chunk, places the match it settles in the
// document, filters matches that must not count and writes the outcome into
// the condition. Made by a driver for one call.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/language/search/search_rule_calls.h"
#include "editor-control/language/search/search_text_window.h"

namespace mavo::ovmavo {

class CRangeUnit;
class CSrhCondition;

// The parser's term table and one saved copy of it.
class CSrhMatchTable {
 public:
  void Read(const SearchTermTable* live);
  void Save() { saved_ = current_; }
  void Restore(SearchTermTable* live);
  [[nodiscard]] int PickMatchedTerm(int direction) const;
  [[nodiscard]] int FirstOpen() const;
  const SearchTermTable& Current() const { return current_; }

 private:
  SearchTermTable current_{};
  SearchTermTable saved_{};
};

// A series passes where the next search starts.
struct SearchStartRecord {
  std::uint16_t part = 0;
  std::int32_t start = 0;
  std::int32_t upperIncrease = 0;
};

// True when an Escape key-down waits in the thread's queue; every key-down
// taken off the queue meanwhile is dropped.
[[nodiscard]] bool SearchStopRequested();

class CSrhEngine {
 public:
  static constexpr int kRunPlain = 0;
  static constexpr int kRunReplace = 1;
  static constexpr int kRunInRange = 2;
  static constexpr int kRunCheckRange = 3;
  static constexpr int kRunFromCaretInRange = 5;
  static constexpr int kMatchFailed = 0;
  static constexpr int kMatchRan = 1;
  static constexpr int kMatchStopped = 5;

  CSrhEngine() = default;
  ~CSrhEngine();
  CSrhEngine(const CSrhEngine&) = delete;
  CSrhEngine& operator=(const CSrhEngine&) = delete;

  // range may be null; start and end bound a check run (type 3).
  [[nodiscard]] bool Init(CSrhCondition& condition, const CRangeUnit* range, int runType, std::int32_t start,
                          std::int32_t end);
  [[nodiscard]] int Match(const SearchStartRecord* start);

  // A series of searches (select-all, replace-all): pass 1 opens the parser
  // and keeps it, passes 2 take the kept one; the driver closes it when the
  // series ends. Pass 0, the default, is a single search.
  void SetPass(int pass, std::intptr_t keptParser = 0) {
    pass_ = pass;
    kept_ = keptParser;
  }
  // The parser pass 1 kept; 0 when none is kept (a stop drops it).
  [[nodiscard]] std::intptr_t KeptParser() const { return pass_ == 1 ? parser_ : 0; }

 private:
  struct Fed {
    std::u16string units;
    std::vector<std::int32_t> positions;
  };
  [[nodiscard]] std::intptr_t MatchText(bool lastChunk, std::uint16_t& carried);
  [[nodiscard]] std::intptr_t MatchTextBackward();
  [[nodiscard]] int MatchTags(const std::vector<SearchTagEntry>& tags);
  [[nodiscard]] bool Accept(std::int32_t start, std::int32_t end, const std::u16string& units, bool withStart);
  [[nodiscard]] bool IsSummaryElement(std::int32_t start);
  [[nodiscard]] bool IsInSummary(std::int32_t start, std::int32_t end);
  [[nodiscard]] bool Evaluate();
  void CloseParser();
  void EndPass();

  CSrhCondition* condition_ = nullptr;
  const CRangeUnit* range_ = nullptr;
  std::unique_ptr<CSrhTextWindow> window_;
  int runType_ = 0;
  std::int32_t checkStart_ = 0, checkEnd_ = 0;
  int pass_ = 0;
  std::intptr_t parser_ = 0;
  std::intptr_t kept_ = 0;
  SearchRuleCalls* rules_ = nullptr;
  std::intptr_t handle_ = 0;
  CSrhMatchTable table_;
  std::int32_t base_ = 0;
  Fed fed_;  // the units of the last call, index base_ + i
};

}  // namespace mavo::ovmavo
