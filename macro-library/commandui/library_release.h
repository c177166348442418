#pragma once
// What the library lets go of as its main object is destroyed, in the order
// the destructor takes it (other rooms' steps lie in between), and the idle
// step that keeps the start-up prefetch of the program files going while the
// user is not working. Each release step leaves its reference cleared, so a
// second run does nothing.

#include <cstdint>
#include <span>

namespace mavo::mavolib {

struct LibraryReleaseStep {
  std::int32_t step;
  const char* releases;
  // Null while the owning room is not built: it holds nothing yet.
  void (*release)();
};
[[nodiscard]] std::span<const LibraryReleaseStep> LibraryReleaseSteps();
// Runs the steps in their order.
void RunCommandUiReleaseSteps();

// One tick of the memory-check timer while memory suffices: every fifth idle
// tick asks the prefetch library for its background stage, and asks again
// each tick until the stage is done.
void IdlePrefetchStep();
inline constexpr std::int32_t kPrefetchIdleTicks = 4;
// Where the countdown stands (kPrefetchIdleTicks at load, -1 while the
// background stage runs).
[[nodiscard]] std::int32_t PrefetchCountdown();

void BindLibraryReleaseFunctions();
void ResetLibraryReleaseForTests();

}  // namespace mavo::mavolib
