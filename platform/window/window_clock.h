#pragma once
// The window system's clock: message times and timers read it. Tests switch
// to a manual clock and advance it by hand, so nothing ever waits on time.

#include <cstdint>

namespace mavo::platform {

// Milliseconds since an arbitrary start.
[[nodiscard]] std::uint64_t ClockMilliseconds();
// The same, in the 32 bits that message times and tick counts carry.
[[nodiscard]] std::uint32_t GetTickCount();

// From now on the clock stands at startMs until advanced.
void UseManualClockForTests(std::uint64_t startMs = 0);
// Moves the manual clock on and wakes threads waiting for messages.
void AdvanceClockForTests(std::uint64_t ms);
void UseSystemClock();
[[nodiscard]] bool IsManualClock();

}  // namespace mavo::platform
