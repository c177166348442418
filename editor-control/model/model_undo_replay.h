#pragma once
// The model's own part of the undo replay: the rank display records.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterModelReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
