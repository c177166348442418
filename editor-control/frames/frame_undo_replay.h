#pragma once
// The frames' part of the undo replay: the frame list and the figures.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterFrameReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
