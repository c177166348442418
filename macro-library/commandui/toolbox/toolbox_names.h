#pragma once
// The tool box's and the menu start-up's names, bound together.

namespace mavo::mavolib {

void BindToolBoxFunctions();
// The controls and the icon table the tool box holds, let go with the
// library object.
void ReleaseToolBoxObjects();
// What the tool box keeps goes back to its load-time values as the library
// unloads.
void ReleaseToolBoxFunctions();

}  // namespace mavo::mavolib
