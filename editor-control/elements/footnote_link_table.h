#pragma once
// The footnote-link table, as far as the undo log needs it so far.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CFootnoteLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 8;    // type 66
  static constexpr std::uint32_t kSettingsSize = 200;       // type 95
  static constexpr std::uint32_t kRecordNumberSize = 2;     // types 126, 127

  int ReplayCounterUndo(const std::uint8_t* record, int mode);
  // Pops the 200-byte settings of a type 95 record.
  bool ReplaySettingsUndo(CUndoManager& log);
  // Pops the old first (126) or last (127) record number.
  bool ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log);
};

}  // namespace mavo::ovmavo
