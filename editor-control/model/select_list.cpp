#include "editor-control/model/select_list.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

}  // namespace

// Paragraphs are not filtered yet: every expression counts as satisfied.
void CSelectList::SelectListBuild(MacroArgList& args, MacroValue& result) {
  if (level_ >= kMaxLevels) return result.SetLong(kErrorLevelsFull);
  MacroStringRef text;
  Arg(args, 0).ToString(text);
  std::u16string expression(text.GetText(), std::min<std::size_t>(text.GetLength(), kMaxExpression));
  const bool useRules = Arg(args, 1).ToShort() != 0;
  expressions_[level_] = std::move(expression);
  useRules ? (useRules_ |= 1u << level_) : (useRules_ &= ~(1u << level_));
  ++level_;
  for (int i = level_; i < kMaxLevels; ++i) expressions_[i].reset();
  count_ = level_;
  result.SetLong(0);
}

void CSelectList::SelectListCancel(MacroArgList&, MacroValue& result) {
  for (auto& e : expressions_) e.reset();
  level_ = 0;
  count_ = 0;
  useRules_ = 0;
  result.SetLong(0);
}

void CSelectList::SelectListReplay(MacroArgList& args, MacroValue& result) {
  const std::int16_t n = Arg(args, 0).ToShort();
  if (n == level_) return result.SetLong(0);
  if (n != 0 && (n < 1 || n > count_ || !expressions_[n - 1])) return;
  level_ = n;
  result.SetLong(0);
}

void CSelectList::SelectListGetString(MacroArgList& args, MacroValue& result) {
  const std::int16_t n = Arg(args, 0).ToShort();
  std::u16string text;
  if (n >= 1 && n <= count_ && expressions_[n - 1]) text = *expressions_[n - 1];
  MacroStringRef s(text.c_str());
  result.SetString(s);
}

void CSelectList::SetEntryText(int entry, std::u16string text) {
  if (entry < 1 || entry > kMaxLevels) return;
  expressions_[entry - 1] = std::move(text);
}

const std::optional<std::u16string>* CSelectList::EntryText(int entry) const {
  return entry >= 1 && entry <= kMaxLevels ? &expressions_[entry - 1] : nullptr;
}

}  // namespace mavo::ovmavo
