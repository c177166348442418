#pragma once
// The document's proofreading interface, as far as the undo log needs it so far.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CIKelmoIf {
 public:
  static constexpr std::uint32_t kItemRecordSize = 52;   // type 77, popped here
  static constexpr std::uint32_t kStateRecordSize = 12;  // types 79, 80

  [[nodiscard]] bool ReplayProofreadItemUndo(CUndoManager& log);
  [[nodiscard]] bool ReplayProofreadStateUndo(std::uint32_t type, const std::uint8_t* record);
};

}  // namespace mavo::ovmavo
