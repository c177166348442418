#pragma once
// Every room's replay of its undo records, registered when the control makes
// its undo log.

namespace mavo::ovmavo {

class CUndoManager;
class CVantorControl;

void RegisterUndoReplay(CUndoManager& log, CVantorControl& control);

}  // namespace mavo::ovmavo
