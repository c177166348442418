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
  const CRangeUnit* range = nullptr;
  SearchHost* host = nullptr;
};

// Result codes.
inline constexpr std::int32_t kSearchFailed = 0x01010001;
inline constexpr std::int32_t kSearchStopped = 0x0101060F;
inline constexpr std::int32_t kSearchRejected = 0x01010610;

using SearchDriver = void (*)(SearchRequest&, automation::MacroArgList&, automation::MacroValue&);
void SearchStringDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SearchStyleDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
// Stand-ins until the replace and select-all passes come: they find nothing.
void ReplaceStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void ReplaceStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);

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
[[nodiscard]] std::int32_t SearchTextRun(SearchRequest& request, const std::u16string& expression, bool useRules,
                                         int runKind, std::int32_t start, std::int32_t end, SearchRunOutcome& out);

// IRange.SearchString (String, Direction, UseTovro, SearchNextChar): the
// outcome goes to the result object only.
void RangeSearchStringDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);

}  // namespace mavo::ovmavo
