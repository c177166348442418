#pragma once
// The message-file object "OV.ErrorMessage.1": the list of message-module
// files that hands out one error message per message number. While it lives
// it holds the library module's application lock.

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"

namespace mavo::mavolib {

class CErrMsgFile final : public automation::CAutomationTarget {
 public:
  CErrMsgFile();

 private:
  platform::ModuleObjectToken lock_;
};

}  // namespace mavo::mavolib
