#pragma once
// The page-index link table, as far as the undo log needs it so far.

#include <cstdint>

namespace mavo::ovmavo {

class CPageIndexLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;  // type 68

  int ReplayCounterUndo(const std::uint8_t* record);
};

}  // namespace mavo::ovmavo
