#include "editor-control/language/search/search_condition.h"

#include <new>

namespace mavo::ovmavo {
namespace {

bool Store(std::u16string& field, std::u16string_view text) {
  try {
    field.assign(text);
    return true;
  } catch (const std::bad_alloc&) {
    field.clear();
    return false;
  }
}

}  // namespace

bool CSrhCondition::SetSearchString(std::u16string_view text) { return Store(expression_, text); }
bool CSrhCondition::SetMatchedTerm(std::u16string_view text) { return Store(term_, text); }
bool CSrhCondition::SetMatchedText(std::u16string_view text) { return Store(text_, text); }
bool CSrhCondition::SetElementText(std::u16string_view text) { return Store(element_, text); }

void CSrhCondition::SetCaptures(std::uint16_t count, std::u16string_view packed) {
  captures_.clear();
  captureCount_ = 0;
  std::size_t at = 0;
  while (captureCount_ < count && at < packed.size()) {
    const std::size_t end = packed.find(u'\0', at);
    const std::size_t stop = end == std::u16string_view::npos ? packed.size() : end;
    const std::u16string_view one = packed.substr(at, stop - at);
    // a capture that no longer fits with its terminator is left out
    if (captures_.size() + one.size() + 1 > kMaxCaptureUnits) break;
    captures_.append(one);
    captures_.push_back(u'\0');
    ++captureCount_;
    at = stop + 1;
  }
}

void CSrhCondition::SetPageRowColumn(std::int32_t page, std::int32_t row, std::int32_t column) {
  page_ = page;
  row_ = row;
  column_ = column;
}

void CSrhCondition::ClearOutcome() {
  term_.clear();
  text_.clear();
  element_.clear();
  captures_.clear();
  captureCount_ = 0;
  errorPosition_ = 0;
  found_ = false;
}

}  // namespace mavo::ovmavo
