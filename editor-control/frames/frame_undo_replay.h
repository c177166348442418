#pragma once
// The frames' part of the undo replay: the frame list and the figures.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CFigureManager;
class CFrameTable;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterFrameReplay(CUndoManager& log, std::function<CFrameTable*()> frames,
                         std::function<CFigureManager*()> figures);

}  // namespace mavo::ovmavo
