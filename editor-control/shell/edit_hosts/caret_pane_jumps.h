#pragma once
// The pane keys: the caret into the next or previous pane of the pane list,
// or into the nearest pane above, below, left or right of where it stands.

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CVantorControl;

// Step 1 the next pane, -1 the previous one; 1 when the caret went there.
[[nodiscard]] int MoveCaretToPane(CVantorControl& control, int step);
// Direction 0 above, 1 below, 2 left, 3 right of the caret; 1 when the caret went there.
[[nodiscard]] int JumpPane(CVantorControl& control, int direction);
// Where the caret stands on the screen, as the active pane shows it; false without a pane.
[[nodiscard]] bool GetCaretScreenPoint(CVantorControl& control, platform::WindowPoint& out);

}  // namespace mavo::ovmavo
