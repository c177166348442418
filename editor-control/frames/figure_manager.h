#pragma once
// The figure manager of the frame list, as far as the undo log needs it so
// far: the replay of figure records 81-87, the steps of the figure frames
// going back to the frame controller that recorded them.

#include <cstdint>

namespace mavo::ovmavo {

class CFrameController;
class CUndoManager;

class CFigureManager {
 public:
  // The controller whose figure steps this manager replays; null: none.
  void SetController(CFrameController* controller) { controller_ = controller; }
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

 private:
  CFrameController* controller_ = nullptr;
};

}  // namespace mavo::ovmavo
