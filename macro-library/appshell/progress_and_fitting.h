#pragma once
// The editor control's progress of a long load or save, shown as a meter in
// the host's status bar after the second guidance area, at the input-mode
// gadget's height: made by the first report of an operation, updated by the
// next ones and removed when the operation ends. (The text fitting for menus
// and captions is text_fitting.h.)

#include <cstdint>

namespace mavo::mavolib {

inline constexpr std::int32_t kProgressRunning = 1;
inline constexpr std::int32_t kProgressEnded = 0;

// status 1 shows percent, 0 removes the meter, any other status does nothing.
void ShowProgressMeter(std::int32_t status, std::int32_t percent);

}  // namespace mavo::mavolib
