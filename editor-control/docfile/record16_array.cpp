/*
 * Storage, capacity and used count change together here: an index past the capacity grows the
 * storage, and every reallocation goes through SetSize, which copies the surviving entries. A
 * reference from ElementAt therefore holds only until the next growth.
 */
#include "editor-control/docfile/record16_array.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

void CRecord16Array::SetSize(std::int32_t n) {
  if (n <= 0) {
    data_.reset();
    capacity_ = 0;
    count_ = 0;
    return;
  }
  if (n > kMostEntries) throw std::bad_alloc();
  std::unique_ptr<Record16[]> fresh;
  try {
    fresh = std::make_unique<Record16[]>(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    if (n < capacity_) return;  // shrinking is only a saving: keep what is there
    throw;
  }
  const std::int32_t kept = std::min(count_, n);
  std::copy_n(data_.get(), kept, fresh.get());
  data_ = std::move(fresh);
  capacity_ = n;
  count_ = kept;
}

void CRecord16Array::Grow(std::int32_t n) {
  // Capacity 80 gives a step of 10; capacity 0 is raised to 4, and from 8192 on it stays 1024.
  const std::int32_t step = std::clamp(capacity_ / 8, kLeastStep, kMostStep);
  SetSize(std::max(n, capacity_ + step));
}

Record16& CRecord16Array::ElementAt(std::int32_t index) {
  if (index < 0) return spare_;
  if (index >= kMostEntries) throw std::bad_alloc();
  if (index >= capacity_) Grow(index + 1);
  if (index >= count_) count_ = index + 1;
  return data_[static_cast<std::size_t>(index)];
}

}  // namespace mavo::ovmavo
