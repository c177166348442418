#pragma once
// The Line object of Present: what the caret's current line is, read anew on
// every call.

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CPresentLine : public automation::CAutomationTarget {
 public:
  explicit CPresentLine(std::uint32_t controlNumber);

  void MemberGetIsCommentLine(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetIsPageStyleBorder(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetIsKeisenLine(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t controlNumber_;
};

}  // namespace mavo::ovmavo
