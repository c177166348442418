#pragma once
// The text stores' part of the undo replay: the store records, the record
// arrays and the document's side tables.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterTextStoreReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
