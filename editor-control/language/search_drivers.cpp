#include "editor-control/language/search_drivers.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

// Patterns, styles and rules are not matched yet: a driver finds nothing.
void NothingFound(automation::MacroValue& result) { result.SetLong(0); }

}  // namespace

void SearchStringDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}
void SearchStyleDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}
void ReplaceStringAllDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}
void ReplaceStyleAllDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}
void SelectStringAllDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}
void SelectStyleAllDriver(SearchRequest&, automation::MacroArgList&, automation::MacroValue& result) {
  NothingFound(result);
}

// A literal match; the rule engine's folding is not applied yet.
std::int32_t SearchFromPosition(TextStoreOwner& control, const std::u16string& text, bool, int, std::int32_t start,
                                std::int32_t end) {
  CTextStoreTable* table = control.GetTextStoreTable();
  CTextStore* main = nullptr;
  if (text.empty() || !table || !table->FindStore(CTextStoreTable::kMainText, main)) return -1;
  const std::int32_t count = main->Count() - 1;  // without the end unit
  if (start < 0) start = 0;
  if (end < 0 || end > count) end = count;
  if (start >= end) return -1;
  std::u16string units(static_cast<std::size_t>(end - start), u'\0');
  if (main->ReadUnits(start, end - start, units.data()) != end - start) return -1;
  const std::size_t at = units.find(text);
  return at == std::u16string::npos ? -1 : start + static_cast<std::int32_t>(at);
}

}  // namespace mavo::ovmavo
