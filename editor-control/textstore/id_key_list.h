#pragma once
// A list of 32-bit entries ordered by their low 16 bits (the id), sorted once
// on demand. Owned by the side table that collects the ids.

#include <cstddef>
#include <cstdint>

#include "editor-control/textstore/growable_array.h"

namespace mavo::ovmavo {

class CIdKeyList {
 public:
  [[nodiscard]] std::size_t Count() const { return entries_.Count(); }
  std::uint32_t operator[](std::size_t i) const { return entries_[i]; }
  [[nodiscard]] bool IsSorted() const { return sorted_; }

  // An appended entry makes the list unsorted again.
  [[nodiscard]] bool Append(std::uint32_t entry);
  // Ascending by the low 16 bits, by exchange sort; a sorted list is left alone.
  void Sort();

 private:
  GrowableArray<std::uint32_t> entries_;
  bool sorted_ = false;
};

}  // namespace mavo::ovmavo
