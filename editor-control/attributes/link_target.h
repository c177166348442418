#pragma once
// The text a generated link lives in, as the link tables compare it when a
// text operation marks the links after a position for refresh.

#include <cstdint>

namespace mavo::ovmavo {

struct LinkTarget {
  std::int32_t storeKey = 0;  // the number of the text store
  std::int32_t id = 0;        // a text part within the store; 0 for the whole store
  friend bool operator==(const LinkTarget&, const LinkTarget&) = default;
};

}  // namespace mavo::ovmavo
