#pragma once
// The page-reference link table, as far as the undo log needs it so far.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CPageRefLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;   // type 67
  static constexpr std::uint32_t kSettingsSize = 368;      // type 96

  int ReplayCounterUndo(const std::uint8_t* record);
  // Pops the 368-byte settings of a type 96 record.
  bool ReplaySettingsUndo(CUndoManager& log);
};

}  // namespace mavo::ovmavo
