#pragma once
// The library object "OV.MavoLibrary.1": the object whose 1,497 by-name
// members are the macro system's function library. Made once per run of the
// host, it binds the prefetch library and resets the rooms' state; its
// destruction releases every object the rooms keep.

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_value.h"
#include "platform/com/module_lifetime.h"

namespace mavo::mavolib {

class CMavoLib final : public automation::CAutomationTarget {
 public:
  CMavoLib();
  ~CMavoLib() override;

 private:
  platform::ModuleObjectToken lock_;  // the application lock, given back before the kept object goes
  automation::MacroObjectRef kept_;
};

}  // namespace mavo::mavolib
