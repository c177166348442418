#pragma once
// The control's Memo automation object, made on first use; the control holds
// one reference. Its members come with the memo features.

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CMemo : public automation::CAutomationTarget {
 public:
  CMemo() : CAutomationTarget(nullptr) {}
};

}  // namespace mavo::ovmavo
