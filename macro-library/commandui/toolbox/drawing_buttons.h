#pragma once
// The drawing tool box: its buttons given their hints and macros, the
// cascade buttons that start the variant their icon shows or, pressed a
// second time, open a pop-up of their variants, the line buttons, the order
// menu, the drop-down request and the three pickers' list handlers.

#include <cstdint>

namespace mavo::mavolib {

// The chart commands' figure start check (1 allows), which the module binds;
// unbound, the buttons that ask it say "not done".
using FigureStartCheck = std::int32_t (*)();
void SetFigureStartCheck(FigureStartCheck check);

void BindDrawingButtonFunctions();

}  // namespace mavo::mavolib
