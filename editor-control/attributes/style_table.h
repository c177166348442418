#pragma once
// The document's style table, as far as the undo log needs it so far: the
// replay of its records 40-42, which carry no data.

#include <cstdint>

namespace mavo::ovmavo {

class CStyleTable {
 public:
  int ReplayUndo(std::uint32_t type);
};

}  // namespace mavo::ovmavo
