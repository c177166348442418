/*
 * Each append passes on the capacity to grow to, 8 at first and then double the present one;
 * Compact gives spare slots back.
 */
#include "editor-control/textstore/value_array.h"

namespace mavo::ovmavo {
namespace {
constexpr std::size_t kFirstCapacity = 8;
}

bool CValueArray::Append(std::uint32_t value) {
  const std::size_t grown = Capacity() == 0 ? kFirstCapacity : Capacity() * 2;
  return values_.Append(value, grown);
}

void CValueArray::Compact() {
  if (Capacity() != Count()) static_cast<void>(values_.Reallocate(Count()));  // shrinking is optional
}

}  // namespace mavo::ovmavo
