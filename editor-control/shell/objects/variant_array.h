#pragma once
// A list of values handed to the host as one automation object (the files of
// a drop). Reference-counted; made with one reference for its creator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CVariantArray : public automation::CAutomationTarget {
 public:
  CVariantArray();
  void AppendString(std::u16string_view text) { items_.emplace_back(text); }
  [[nodiscard]] std::size_t Size() const { return items_.size(); }
  const std::u16string& At(std::size_t i) const { return items_.at(i); }

  void MemberGetCount(automation::MacroArgList& args, automation::MacroValue& result);
  // Item(index), from 1; empty outside.
  void MemberItem(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::vector<std::u16string> items_;
};

}  // namespace mavo::ovmavo
