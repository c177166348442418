/*
 * Keeps the one process-wide table of service slots, and answers whether a host object or a start
 * flag is really there.
 */
#include "macro-library/appshell/shell_services.h"

#include "macro-library/appshell/settings_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

ShellServiceSlots& ShellServices() {
  // Built on the first call, so binding code may run at any point of the start.
  static ShellServiceSlots slots;
  return slots;
}

void RaiseShellServiceNotDone() { RaiseNotDone(); }

bool IsHostObjectPresent(platform::IUvraObject* object, const char16_t* member) {
  // Member number 0 counts as present; only a negative number means the name is unknown.
  return object && object->MemberNumberOfName(member) >= 0;
}

std::int32_t OpenRequested() { return ShellServices().openRequested ? ShellServices().openRequested() : 0; }

std::int32_t SgmlRequested() { return ShellServices().sgmlRequested ? ShellServices().sgmlRequested() : 0; }

}  // namespace mavo::mavolib
