#pragma once
// The search drivers behind the document's and the range's search members:
// each reads its arguments, runs one search through the engines and records
// the outcome in the document's search result.

#include <cstdint>
#include <string>

#include "editor-control/language/search/search_report.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CRangeUnit;
class TextStoreOwner;

// What a search is bound to: the control holding the document, the range it
// keeps to (none: the whole text) and the document's side of it.
struct SearchRequest {
  TextStoreOwner* control = nullptr;
  CRangeUnit* range = nullptr;
  SearchHost* host = nullptr;
};

// Result codes.
inline constexpr std::int32_t kSearchFailed = 0x01010001;
inline constexpr std::int32_t kSearchStopped = 0x0101060F;
inline constexpr std::int32_t kSearchRejected = 0x01010610;
inline constexpr std::int32_t kReplaceTagInside = 0x01010640;
inline constexpr std::int32_t kReplaceRefused = 0x01010641;
inline constexpr std::int32_t kReplaceStopped = 0x01010643;
inline constexpr std::int32_t kSelectStopped = 0x01010672;

using SearchDriver = void (*)(SearchRequest&, automation::MacroArgList&, automation::MacroValue&);
void SearchStringDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SearchStyleDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
// A replace-all reports its count in ReplaceCount; a select-all makes each
// match a range of the caret's list and reports their number the same way.
void ReplaceStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void ReplaceStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);

// ISearchResult.ReplaceString: the match a search reported (status, part,
// start, end, captures) is replaced by the expanded template. 0, or
// kSearchFailed without a match, kReplaceTagInside, kReplaceRefused (the
// element, a break, a template that cannot be expanded or a refused edit).
[[nodiscard]] std::int32_t ReplaceFoundMatch(SearchRequest& request, const SearchReport& match,
                                             std::u16string_view pattern);

inline constexpr int kSearchKindFromPosition = 4;
struct SearchRunOutcome {
  std::int32_t found = 0;  // 1 found, 0 not, else the stop or failure code
  std::int32_t start = 0;
  std::int32_t end = 0;  // one past the last unit
};
// One search run over the main text: run kind 4 forward from start; with a
// range, inside it (kind 1 from its start, other kinds from the caret);
// otherwise a check whether [start, end] satisfies the expression. Writes
// the document's result object without touching its per-kind flags. Answers
// 0 when the search ran, else the stop or failure code.
// Kind 4 searches the given part.
[[nodiscard]] std::int32_t SearchTextRun(SearchRequest& request, const std::u16string& expression, bool useRules,
                                         int runKind, std::int32_t start, std::int32_t end, SearchRunOutcome& out,
                                         std::uint16_t part = 0);

// IRange.SearchString (String, Direction, UseTovro, SearchNextChar): the
// outcome goes to the result object only.
void RangeSearchStringDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);

}  // namespace mavo::ovmavo
