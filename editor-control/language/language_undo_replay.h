#pragma once
// The language services' part of the undo replay: proofreading and the summarizer.

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

void RegisterLanguageReplay(CUndoManager& log, TextStoreOwner& owner);

}  // namespace mavo::ovmavo
