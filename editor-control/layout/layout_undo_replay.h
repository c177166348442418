#pragma once
// The layout's part of the undo replay: its records, and the re-layout the
// log asks for once a step is replayed.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CALayoutManager;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterLayoutReplay(CUndoManager& log, std::function<CALayoutManager*()> layout);

}  // namespace mavo::ovmavo
