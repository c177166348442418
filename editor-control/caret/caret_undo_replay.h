#pragma once
// The caret's part of the undo log: its mode records, written with each step
// state and replayed with the step.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CEditCaret;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterCaretReplay(CUndoManager& log, std::function<CEditCaret*()> caret);

}  // namespace mavo::ovmavo
