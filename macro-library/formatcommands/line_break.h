#pragma once
// A proposed line break moved away from brackets and punctuation: earlier
// before an opening bracket, later over closing punctuation, so that a
// closing mark stays on the line it closes.

#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

// The break index after at most steps + 1 moves; the character at the index
// is the first after the break. An index outside the text ends the moves.
[[nodiscard]] std::int32_t AdjustBreakForBrackets(std::u16string_view text, std::int32_t at, std::int32_t steps);

}  // namespace mavo::mavolib
