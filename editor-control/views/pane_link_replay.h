#pragma once
// The undo log replays a pane link record (type 93) through the tile manager
// of the control that registered it.

#include <functional>

namespace mavo::ovmavo {

class CTileManager;
class CUndoManager;

// tiles may answer null (no panes yet): the record is then only taken off.
void RegisterPaneLinkReplay(CUndoManager& log, std::function<CTileManager*()> tiles);

}  // namespace mavo::ovmavo
