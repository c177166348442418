#pragma once
// Inside the ruled-line mode: lines and columns of a table inserted and
// deleted through the editor's modification object, the mode's switches
// flipped from keys and status-bar clicks, the guidance the editor asks for
// while a table is modified, and a rectangle divided equally or by interval.

#include <cstdint>

namespace mavo::mavolib {

// Type 1 insert lines, 2 delete lines, 3 insert columns, 4 delete columns;
// another type starts nothing. Runs under the caller's guard.
void StartKeisenLineColumnOperation(std::int32_t type);
void ShowKeisenModifyGuidance(std::int32_t direction, std::int32_t size);
void ToggleKeisenExecMode();
void ToggleKeisenChangeRange();
void ToggleKeisenColumnOperation();
void ToggleKeisenLinePosition();
void ToggleKeisenColumnPosition();

void BindKeisenModifyFunctions();

}  // namespace mavo::mavolib
