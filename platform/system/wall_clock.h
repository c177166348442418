#pragma once
// The calendar clock: whole seconds since 1 January 1970, 00:00 UTC. Files
// that carry the moment they were written (change stamps) read it; a test
// pins it so that what they write is known.

#include <cstdint>

namespace mavo::platform {

[[nodiscard]] std::int64_t WallClockSeconds();
// From now on the clock answers seconds until pinned again or let go.
void PinWallClockForTests(std::int64_t seconds);
void UseSystemWallClock();

}  // namespace mavo::platform
