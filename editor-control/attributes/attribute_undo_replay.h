#pragma once
// The attribute tables' part of the undo replay: the style table and the
// page reference and page index link tables.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterAttributeReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
