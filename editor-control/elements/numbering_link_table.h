#pragma once
// The numbering-link table, as far as the undo log needs it so far.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CNumberingLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 8;    // type 39
  static constexpr std::uint32_t kCounter2RecordSize = 6;   // type 65
  static constexpr std::uint32_t kFormatRecordSize = 396;   // type 94
  static constexpr std::uint32_t kBlockRecordSize = 64;     // type 98

  int ReplayCounterUndo(const std::uint8_t* record);
  int ReplayCounter2Undo(const std::uint8_t* record);
  int ReplayFormatUndo(const std::uint8_t* record);
  // Pops the 64 bytes of a type 98 record.
  bool ReplayBlockUndo(CUndoManager& log);
};

}  // namespace mavo::ovmavo
