#pragma once
// The element link tables' part of the undo replay: numbering and footnotes.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterElementReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
