/*
 * Answers the system time in seconds, or the pinned value while gPinned is set.
 */
#include "platform/system/wall_clock.h"

#include <atomic>
#include <ctime>

namespace mavo::platform {
namespace {

std::atomic<bool> gPinned{false};
std::atomic<std::int64_t> gSeconds{0};

}  // namespace

std::int64_t WallClockSeconds() {
  if (gPinned.load()) return gSeconds.load();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void PinWallClockForTests(std::int64_t seconds) {
  // The value goes in before the flag, so a reader seeing the flag finds it.
  gSeconds.store(seconds);
  gPinned.store(true);
}

void UseSystemWallClock() { gPinned.store(false); }

}  // namespace mavo::platform
