#include "macro-library/core/help_services.h"

#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

HelpServiceSlots& HelpServices() {
  static HelpServiceSlots slots;
  return slots;
}

void RaiseHelpServiceNotDone() { platform::MacroRaise(platform::E_NOTIMPL); }

}  // namespace mavo::mavolib
