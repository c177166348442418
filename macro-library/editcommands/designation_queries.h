#pragma once
// What commands and their dialogs read of the current designation, the
// range test of a command, the few values a command keeps between its
// handlers, and the leader codes of the leader dialog's list.

#include <cstdint>

namespace mavo::mavolib {

// The code of the range's test for the command; its message shown (button
// set 2) when not 0 and show is not 0.
[[nodiscard]] std::int32_t CheckRangeForCommand(std::int32_t command, std::int32_t rangeNumber, std::int32_t show);
// The code of the edit object's test for the command; its message shown
// (button set 1) when not 0 and show is not 0.
[[nodiscard]] std::int32_t CheckEditForCommand(std::int32_t command, std::int32_t show);
[[nodiscard]] std::int32_t LeaderKindFromListIndex(std::int32_t index);
[[nodiscard]] std::int32_t ListIndexFromLeaderKind(std::int32_t kind);

void BindDesignationQueryFunctions();

}  // namespace mavo::mavolib
