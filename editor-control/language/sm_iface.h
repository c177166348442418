#pragma once
// The document's summarizer, as far as the undo log needs it so far: the
// replay of its records 121-123.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CSmIFace {
 public:
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);
};

}  // namespace mavo::ovmavo
