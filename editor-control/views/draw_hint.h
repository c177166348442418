#pragma once
// Names the paper a point or rectangle of an editing sheet lies on.

#include <cstdint>

namespace mavo::ovmavo {

// The second value is the paper index; the first tells a draft's footnote
// column from its main text.
struct DrawHint {
  std::int32_t first = 0;
  std::int32_t paper = -1;
  friend bool operator==(const DrawHint&, const DrawHint&) = default;
};

}  // namespace mavo::ovmavo
