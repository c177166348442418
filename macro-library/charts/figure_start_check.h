#pragma once
// Whether a figure may be started now, as the system project's drawing
// macros decide it.

#include <cstdint>

namespace mavo::mavolib {

// The global macro "FigureStartCheck2"(false) as a truth value: 1 or 0.
[[nodiscard]] std::int32_t FigureStartCheck2();

}  // namespace mavo::mavolib
