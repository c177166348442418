#pragma once
// The ruled lines' part of the undo replay: the piece list record.

namespace mavo::ovmavo {

class CUndoManager;

void RegisterKeisenReplay(CUndoManager& log);

}  // namespace mavo::ovmavo
