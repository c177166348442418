#pragma once
// The figure manager of the frame list, as far as the undo log needs it so
// far: the replay of figure records 81-87.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CFigureManager {
 public:
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);
};

}  // namespace mavo::ovmavo
