#pragma once
// Variable spaces put in at designated points or after two designated
// positions, changed through their dialog or by a width designation, and
// deleted.

#include <cstdint>

namespace mavo::mavolib {

// The editor's unit for the dialog's unit index: 0-3 give 2-5, others 1.
[[nodiscard]] std::int32_t VariableSpaceUnitCode(std::int32_t listIndex);

void BindVariableSpaceCommandFunctions();

}  // namespace mavo::mavolib
