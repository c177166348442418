#pragma once
// The undo log replays the pane records (75: a pane's settings; 76: the layout before a
// split or bar move; 92: a zoom) through the tile manager of the control that
// registered them.

#include <functional>

namespace mavo::ovmavo {

class CTileManager;
class CUndoManager;

// tiles may answer null (no panes yet): the record is then only taken off.
void RegisterPaneLayoutReplay(CUndoManager& log, std::function<CTileManager*()> tiles);

}  // namespace mavo::ovmavo
