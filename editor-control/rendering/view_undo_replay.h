#pragma once
// The views' part of the undo replay.

namespace mavo::ovmavo {

class CUndoManager;

void RegisterViewReplay(CUndoManager& log);

}  // namespace mavo::ovmavo
