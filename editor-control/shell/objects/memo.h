#pragma once
// The control's Memo automation object, made on first use; the control holds
// one reference. It finds its control by instance number, so it answers
// Empty once the control is gone.

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CMemo : public automation::CAutomationTarget {
 public:
  explicit CMemo(const CVantorControl& control);

  void MemberGetParent(automation::MacroArgList& args, automation::MacroValue& result);
  // The character-information display of the first pane; the put reaches every pane.
  void MemberGetDisplayCharInformation(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutDisplayCharInformation(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t controlNumber_;
};

}  // namespace mavo::ovmavo
