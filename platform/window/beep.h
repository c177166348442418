#pragma once
// The standard beep without a loudspeaker: beeps are counted so that the host
// or a test can see them.

#include <cstdint>
#include <vector>

namespace mavo::platform {

constexpr std::uint32_t MB_BEEP_STANDARD = 0xFFFFFFFF;

void MessageBeep(std::uint32_t type);
// The beeps since the last call.
std::uint32_t TakeBeepCount();
// The types of the beeps since the last call, oldest first (kept apart from
// the count).
std::vector<std::uint32_t> TakeBeepTypes();

}  // namespace mavo::platform
