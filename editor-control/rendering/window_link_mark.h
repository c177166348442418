#pragma once
// The mark a pane's window-link box shows over its button face while the
// pane is linked to other panes.

#include <cstdint>

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

// Link state 1 linked in direction 0 only, 2 in direction 1 only, 3 both;
// state 0 shows the mark of state 1, any other state draws nothing. The mark
// takes 15 by 15 pixels at (3, 3).
void DrawWindowLinkMark(platform::DeviceContext& dc, std::int32_t state);

}  // namespace mavo::ovmavo
