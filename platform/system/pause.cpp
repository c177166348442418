/*
 * Sleeps the calling thread, or hands the milliseconds to the function a test has installed.
 */
#include "platform/system/pause.h"

#include <chrono>
#include <thread>
#include <utility>

namespace mavo::platform {

namespace {
// A function-local static is built on first use, so it is ready however early a caller comes.
std::function<void(std::uint32_t)>& Replacement() {
  static std::function<void(std::uint32_t)> pause;
  return pause;
}
}  // namespace

void PauseMilliseconds(std::uint32_t milliseconds) {
  if (Replacement()) {
    Replacement()(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetPauseForTests(std::function<void(std::uint32_t)> pause) { Replacement() = std::move(pause); }

}  // namespace mavo::platform
