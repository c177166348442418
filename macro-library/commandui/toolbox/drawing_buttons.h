#pragma once
// The drawing tool box: its buttons given their hints and macros, the
// cascade buttons that start the variant their icon shows or, pressed a
// second time, open a pop-up of their variants, the line buttons, the order
// menu, the drop-down request and the three pickers' list handlers.

namespace mavo::mavolib {

void BindDrawingButtonFunctions();

}  // namespace mavo::mavolib
