#pragma once
// The search drivers behind the document's search members: each reads its
// arguments and writes its 32-bit result.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CRangeUnit;
class TextStoreOwner;

// What a search is bound to: the control holding the document, and the
// range it keeps to (none: the whole text).
struct SearchRequest {
  TextStoreOwner* control = nullptr;
  const CRangeUnit* range = nullptr;
};

using SearchDriver = void (*)(SearchRequest&, automation::MacroArgList&, automation::MacroValue&);
void SearchStringDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SearchStyleDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void ReplaceStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void ReplaceStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStringAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);
void SelectStyleAllDriver(SearchRequest& request, automation::MacroArgList& args, automation::MacroValue& result);

inline constexpr int kSearchKindFromPosition = 4;
// Searches the main text for the text from start up to end (-1: the end);
// the position found, -1 when there is none.
[[nodiscard]] std::int32_t SearchFromPosition(TextStoreOwner& control, const std::u16string& text, bool useRules, int kind,
                                std::int32_t start, std::int32_t end);

}  // namespace mavo::ovmavo
