#pragma once
// The Character object of Present: the display character at the caret, read
// anew on every call.

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CPresentCharacter : public automation::CAutomationTarget {
 public:
  explicit CPresentCharacter(std::uint32_t controlNumber);

  // The first plain character of the caret's cell from the caret on; "" when none.
  void MemberGetValue(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t controlNumber_;
};

}  // namespace mavo::ovmavo
