#pragma once
// The language services' part of the undo replay: proofreading and the summarizer.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CIKelmoIf;
class CSmIFace;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterLanguageReplay(CUndoManager& log, std::function<CIKelmoIf*()> proofread,
                            std::function<CSmIFace*()> summarizer);

}  // namespace mavo::ovmavo
