#pragma once
// The start-up stages: which list a stage code runs on this machine with
// these flags. The codes are characters ('2' is 50, 'e' 101); any other
// code is a list's number.

#include <cstdint>

#include "prefetch/work/prefetch_settings.h"

namespace mavo::prefetch {

inline constexpr std::uint32_t kLargeMachineMemory = 0x1600000;
inline constexpr std::uint32_t kFullListMemory = 0x1E00000;

// The list a stage runs, 0 for none.
[[nodiscard]] std::int32_t ListOfStage(std::int32_t code, const PrefetchSettings& settings);
// The stage's work with the module's settings; always 1.
std::int32_t PrefetchStage(std::int32_t code);

}  // namespace mavo::prefetch
