#pragma once
// What the module's controls share when they draw their rows: colours as
// the container gives them (rows take the dialog font and focus frame the
// platform draws owner-drawn items with).

#include <cstdint>

namespace mavo::tagls {

// A container colour (0x80000000 | a system colour index, or 0x00BBGGRR) as
// the colour drawn.
[[nodiscard]] std::uint32_t OleColorToColor(std::uint32_t oleColor);

}  // namespace mavo::tagls
