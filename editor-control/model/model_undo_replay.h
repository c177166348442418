#pragma once
// The model's own part of the undo replay: the rank display records.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CRankDisplayState;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterModelReplay(CUndoManager& log, std::function<CRankDisplayState*()> rank);

}  // namespace mavo::ovmavo
