#pragma once
// A wait of the calling thread for a number of milliseconds, the one place
// the program sleeps: a test puts a recorder in its place, so that no test
// waits.

#include <cstdint>
#include <functional>

namespace mavo::platform {

void PauseMilliseconds(std::uint32_t milliseconds);
// While set, PauseMilliseconds calls it instead of sleeping; an empty
// function brings the real wait back.
void SetPauseForTests(std::function<void(std::uint32_t)> pause);

}  // namespace mavo::platform
