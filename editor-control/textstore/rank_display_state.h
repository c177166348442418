#pragma once
// The rank display state of the document model, as far as the undo log needs
// it so far: the replay of its records 106-113.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CRankDisplayState {
 public:
  static constexpr std::uint32_t kRecordHeaderSize = 8;  // {byte size, value count}

  // Pops the record: an 8-byte header and count 16-bit values. False when the
  // type is not its own or the header does not match the data.
  bool ReplayUndo(CUndoManager& log, std::uint32_t type);
};

}  // namespace mavo::ovmavo
