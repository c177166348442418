#pragma once
// The shape the pointer shows: a cursor resource id of a module or a system
// cursor. Tests read it back to see what a window set.

#include <cstdint>

namespace mavo::platform {

inline constexpr std::int32_t IDC_ARROW = 32512;
inline constexpr std::int32_t IDC_IBEAM = 32513;
// Answers the shape it replaced.
std::int32_t SetCursorShape(std::int32_t id);
[[nodiscard]] std::int32_t GetCursorShape();

}  // namespace mavo::platform
