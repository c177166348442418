/*
 * Holds one slot table, built at first use and shared thereafter.
 */
#include "macro-library/appshell/host_event_services.h"

namespace mavo::mavolib {

HostEventServiceSlots& HostEventServices() {
  static HostEventServiceSlots slots;
  return slots;
}

}  // namespace mavo::mavolib
