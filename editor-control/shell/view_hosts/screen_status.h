#pragma once
// Brings the control's screen-dependent status flags in line with the tile
// manager's settings: which screen shows, whether an outline filter is on,
// whether pages are shown side by side.

namespace mavo::ovmavo {

class CVantorControl;

void RefreshScreenStatus(CVantorControl& control);

}  // namespace mavo::ovmavo
