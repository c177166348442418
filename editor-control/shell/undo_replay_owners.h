#pragma once
// Every room's replay of its undo records, registered when the control makes
// its undo log.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterUndoReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
