#pragma once
// Evenly spacing set on a designated block and its width dragged out by the
// user, the width of evenly spaced text changed at a point, and evenly
// spacing taken off ranges or at the caret. The editor's evenly-spacing
// manager does the spreading; these commands designate, wait and record.

#include <cstdint>

namespace mavo::mavolib {

// Command 1 (evenly spacing) on range 1: the range checked, its manager
// made and waited on in the width designation; the width reflected and
// recorded when the user confirmed, else the manager deleted and the query
// result set to 1.
void RunEvenlySpacingWidth(std::int32_t command);

void BindEvenlySpacingCommandFunctions();

}  // namespace mavo::mavolib
