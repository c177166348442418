#pragma once
// A growable array of 32-bit values kept by the side tables; owned by its table.

#include <cstddef>
#include <cstdint>

#include "editor-control/textstore/growable_array.h"

namespace mavo::ovmavo {

class CValueArray {
 public:
  [[nodiscard]] std::size_t Count() const { return values_.Count(); }
  [[nodiscard]] std::size_t Capacity() const { return values_.Capacity(); }
  std::uint32_t operator[](std::size_t i) const { return values_[i]; }
  [[nodiscard]] bool Append(std::uint32_t value);
  // Shrinks the storage to exactly the count; nothing happens when memory runs out.
  void Compact();

 private:
  GrowableArray<std::uint32_t> values_;
};

}  // namespace mavo::ovmavo
