#pragma once
// The control's SystemFile automation object, made on first use with the
// control as parent; the control holds one reference. Its members come with
// the system-file features.

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CSystemFile : public automation::CAutomationTarget {
 public:
  explicit CSystemFile(CVantorControl& parent) : CAutomationTarget(nullptr), parent_(parent) {}

 private:
  CVantorControl& parent_;
};

}  // namespace mavo::ovmavo
