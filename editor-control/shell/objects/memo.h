#pragma once
// The control's Memo automation object, made on first use; the control holds
// one reference. It finds its control by instance number, so it answers
// Empty once the control is gone.

#include <cstdint>

#include "editor-control/automation/automation_target.h"
#include "editor-control/shell/interfaces/control_objects.h"

namespace mavo::ovmavo {

class CVantorControl;

class CMemo : public automation::CAutomationTarget, public ControlObject {
 public:
  explicit CMemo(const CVantorControl& control);
  // ControlObject: the automation face, as the automation target keeps it.
  [[nodiscard]] automation::CUvraDispatch* GetDispatch() override { return CAutomationTarget::GetDispatch(); }
  std::uint32_t ExternalRelease() override { return CAutomationTarget::ExternalRelease(); }

  void MemberGetParent(automation::MacroArgList& args, automation::MacroValue& result);
  // The character-information display of the first pane; the put reaches every pane.
  void MemberGetDisplayCharInformation(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutDisplayCharInformation(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t controlNumber_;
};

// A Memo object for the control, with the one reference the control holds;
// null when memory fails.
[[nodiscard]] ControlObject* MakeControlMemo(CVantorControl& control);

}  // namespace mavo::ovmavo
