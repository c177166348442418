#pragma once
// The layout's part of the undo replay: its records, and the re-layout the
// log asks for once a step is replayed.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterLayoutReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
