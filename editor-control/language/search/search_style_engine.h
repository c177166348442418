#pragma once
// The style search: finds the next run of consecutive searchable units whose
// character attributes satisfy one style predicate (a kind 1-20 and a
// detail). Walks the same text window as the text search.

#include <cstdint>
#include <memory>

#include "editor-control/language/search/search_engine.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CFontTable;

// The last three values pushed, only changes kept.
class RunDetector {
 public:
  enum class Change { kNone, kStarted, kEnded };
  Change Push(int value);
  void Reset() { current_ = 0, previous_ = -1, before_ = -1; }

 private:
  int current_ = 0, previous_ = -1, before_ = -1;
};

class CSrhStyleEngine {
 public:
  struct Predicate {
    std::int32_t kind = 0;
    std::int32_t detail = 0;
  };

  [[nodiscard]] bool Init(CSrhCondition& condition, const CRangeUnit* range);
  // 1 ran (see the condition's found flag), 5 stopped, 0 could not start.
  [[nodiscard]] int Match(const SearchStartRecord* start);
  // faces may be null: the face styles are then not asked.
  [[nodiscard]] static bool TestStyle(const Predicate& predicate, const CharAttr& record, const CFontTable* faces);

 private:
  CSrhCondition* condition_ = nullptr;
  const CRangeUnit* range_ = nullptr;
  std::unique_ptr<CSrhTextWindow> window_;
};

}  // namespace mavo::ovmavo
