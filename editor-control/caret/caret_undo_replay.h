#pragma once
// The caret's part of the undo log: its mode records, written with each step
// state and replayed with the step.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterCaretReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
