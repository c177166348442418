#pragma once
// The application's closing sequence when it unloads or the user logs off:
// the macro applications closed, "AutoExit" run unless the end came from a
// log-off or the last embedded window, the window state, font history and
// macro file saved, the tool box put back and written, the postcard tools
// closed, and at last every timer stopped and the application hidden. A
// step whose room is not built raises "not done"; the wait cursor is let
// go whatever happens.

namespace mavo::mavolib {

void UnloadApplication();

}  // namespace mavo::mavolib
