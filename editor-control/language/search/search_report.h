#pragma once
// The outcome of one search run as the drivers hand it to the document's
// search result object, and what they ask of that object and its document.

#include <cstdint>
#include <string>

#include "editor-control/language/search/search_condition.h"

namespace mavo::automation {
class MacroArgList;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CRangeUnit;
class CStyleTable;
class SearchRuleCalls;

struct SearchReport {
  bool status = false;
  std::u16string string1, string2, string3;
  std::int32_t styleKind = -1;  // -1 after a text search
  std::uint16_t part = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;  // the last unit of the match
  std::int32_t length = 0;
  std::u16string captures;  // NUL-terminated strings one after the other
  std::uint16_t captureCount = 0;
  std::int32_t errorPosition = 0;
  std::int32_t replaceCount = 0;
};

// The document's result object.
class SearchResultSink {
 public:
  virtual ~SearchResultSink() = default;
  // Stores a run's outcome and updates the per-kind found flags.
  virtual void ApplySearchReport(const SearchReport& report) = 0;
  // Stores a run's outcome only (the per-kind flags and the kind stay).
  virtual void SetOutcome(const SearchReport& report) = 0;
  virtual void SetPageRowColumn(std::int32_t page, std::int32_t row, std::int32_t column) = 0;
};

// What a driver needs of the document it searches.
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  // Null when the result object cannot be made.
  virtual SearchResultSink* Result() = 0;
  virtual SearchRuleCalls* RuleCalls() = 0;
  // The document's engine handle, made on first use; 0 without the library.
  virtual std::intptr_t RuleEngine() = 0;
  virtual CEditPublic* EditPublic() = 0;
  [[nodiscard]] virtual SearchCaretPlace CaretPlace() = 0;
  // The document's style table; null without a model.
  virtual CStyleTable* StyleTable() = 0;
  // The document's font table, which says the face style of a unit's font; null without a model.
  virtual CFontTable* FontTable() = 0;
  virtual void FireWaitGuidance(std::int32_t mode) = 0;

  // ---- What replacing and selecting matches ask of the caret and the layout ----
  // The caret goes into the part and to the position; false when it cannot.
  [[nodiscard]] virtual bool MoveCaret(std::uint16_t part, std::int32_t position) = 0;
  // The stretch becomes a range of the caret's list; false when it cannot.
  [[nodiscard]] virtual bool SelectMatch(std::uint16_t part, std::int32_t start, std::int32_t length) = 0;
  // Every range of the list shows its highlight, and the host is told.
  virtual void ShowRanges() = 0;
  // After a series of replacements in a part: mode 1 lays out the part
  // again, any other mode starts the page layout over; the range (may be
  // null) and the caret follow.
  virtual void RefreshAfterReplace(std::uint16_t part, CRangeUnit* range, int mode, std::int32_t position) = 0;
  // The character attribute arguments (the first 32 of args) over count
  // units from start; false when they could not be applied.
  [[nodiscard]] virtual bool ApplyCharAttributes(const automation::MacroArgList& args, std::uint16_t part,
                                                 std::int32_t start, std::int32_t count) = 0;
};

}  // namespace mavo::ovmavo
