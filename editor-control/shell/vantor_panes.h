#pragma once
// The control's Panes automation object: the collection of its pane objects.
// Made by the control's engine creation; the control holds one reference.

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CVantorPanes : public automation::CAutomationTarget {
 public:
  explicit CVantorPanes(CVantorControl& control) : CAutomationTarget(nullptr), control_(control) {}

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
