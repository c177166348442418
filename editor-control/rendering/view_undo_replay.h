#pragma once
// The views' part of the undo replay.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class ViewUndoTarget;

// target may answer null (no panes yet): the records are then only taken off.
void RegisterViewReplay(CUndoManager& log, std::function<ViewUndoTarget*()> target = {});

}  // namespace mavo::ovmavo
