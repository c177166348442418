#pragma once
// The makers of the parts the folders above the control's core build for it:
// what every control is made with, by the class factory and by any code that
// makes a control of its own.

#include "editor-control/shell/core/control_part_makers.h"

namespace mavo::ovmavo {

class CVantorControl;

// The print host's output, the rooms' undo replay, the tile host.
ControlPartMakers ShellControlParts();

// A new control made with them (its one reference the caller's); throws
// std::bad_alloc.
CVantorControl* NewVantorControl();

}  // namespace mavo::ovmavo
