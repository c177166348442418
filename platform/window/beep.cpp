/*
 * Records beeps in two places, an atomic count and a locked list of types, and each is emptied by
 * its own function.
 */
#include "platform/window/beep.h"

#include <atomic>
#include <mutex>

namespace mavo::platform {
namespace {
std::atomic<std::uint32_t> gBeeps{0};
std::mutex gTypesLock;
std::vector<std::uint32_t> gTypes;
}

void MessageBeep(std::uint32_t type) {
  // The count goes on past the 4096 types that the list keeps.
  ++gBeeps;
  const std::lock_guard<std::mutex> hold(gTypesLock);
  // Nobody may take them: only the latest are kept.
  if (gTypes.size() >= 4096) gTypes.erase(gTypes.begin());
  gTypes.push_back(type);
}

std::uint32_t TakeBeepCount() { return gBeeps.exchange(0); }

std::vector<std::uint32_t> TakeBeepTypes() {
  const std::lock_guard<std::mutex> hold(gTypesLock);
  std::vector<std::uint32_t> taken;
  // Swapping under the lock empties the list in one step, so no beep is lost or handed out twice.
  taken.swap(gTypes);
  return taken;
}

}  // namespace mavo::platform
