#pragma once
// The document's list of frames, as far as the undo log needs it so far: the
// replay of frame records 43-59 and 118-120.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CFrameTable {
 public:
  bool ReplayUndo(CUndoManager& log, std::uint32_t type);
};

}  // namespace mavo::ovmavo
