#pragma once
// The cached format levels of a text part that belong to its current
// character, shared by the part's sources that invalidate them.

#include <cstdint>

namespace mavo::ovmavo {

// The character level of the format (bit 4) and of its colours (bit 12).
inline constexpr std::uint32_t kCharLevelBits = (1u << 4) | (1u << 12);

}  // namespace mavo::ovmavo
