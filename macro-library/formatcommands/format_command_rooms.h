#pragma once
// The formatting commands' rooms as the module binds them: their functions
// by name, and their state back to the start for tests.

namespace mavo::mavolib {

void BindFormatCommandFunctions();

}  // namespace mavo::mavolib
