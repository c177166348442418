/*
 * Keeps an unordered list of block numbers from which the smallest or largest can be taken without
 * sorting. MaxToFront and MinToFront swap the wanted number into slot 0, and RemoveAt(0) then
 * removes it by moving the last value there. Removals therefore disturb the order, and Sort
 * restores an ascending one.
 */
#include "editor-control/textstore/streams/block_number_array.h"

#include <algorithm>
#include <utility>

namespace mavo::ovmavo {

std::int32_t CBlockNumberArray::MaxToFront() {
  if (values_.empty()) return default_;
  // The array is not empty here, so max_element yields a real element; if it is already first, the
  // swap changes nothing.
  std::swap(values_[0], *std::max_element(values_.begin(), values_.end()));
  return values_[0];
}

std::int32_t CBlockNumberArray::MinToFront() {
  if (values_.empty()) return default_;
  std::swap(values_[0], *std::min_element(values_.begin(), values_.end()));
  return values_[0];
}

void CBlockNumberArray::Sort() { std::sort(values_.begin(), values_.end()); }

// Removes the first match; later duplicates stay.
int CBlockNumberArray::RemoveValue(std::int32_t v) {
  const auto it = std::find(values_.begin(), values_.end(), v);
  return it == values_.end() ? 0 : RemoveAt(static_cast<std::size_t>(it - values_.begin()));
}

int CBlockNumberArray::RemoveAt(std::size_t i) {
  if (i >= values_.size()) return 0;
  // Constant time, at the price of order: removing slot 0 of 3, 7, 5 leaves 5, 7.
  values_[i] = values_.back();
  values_.pop_back();
  // A free list that shrank after a large delete does not keep its peak.
  if (values_.empty()) {
    std::vector<std::int32_t>().swap(values_);
  } else if (values_.capacity() - values_.size() > kSpareSlots) {
    values_.shrink_to_fit();
  }
  return 1;
}

}  // namespace mavo::ovmavo
