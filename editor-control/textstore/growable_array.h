#pragma once
// Storage of the small side-table containers: a count and an exact capacity
// that the containers grow and shrink by their own rules. A failed
// reallocation leaves the array as it was.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "platform/memory/movable_block.h"

namespace mavo::ovmavo {

template <typename T>
class GrowableArray {
 public:
  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] std::size_t Capacity() const { return capacity_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + count_; }

  [[nodiscard]] bool Reallocate(std::size_t capacity) {
    if (capacity < count_ || platform::AllocationFails()) return false;
    std::unique_ptr<T[]> fresh(new (std::nothrow) T[capacity > 0 ? capacity : 1]);
    if (!fresh) return false;
    std::copy(data_.get(), data_.get() + count_, fresh.get());
    data_ = std::move(fresh);
    capacity_ = capacity;
    return true;
  }
  // Appends, growing a full array to growTo first.
  [[nodiscard]] bool Append(const T& value, std::size_t growTo) {
    if (count_ == capacity_ && (growTo <= capacity_ || !Reallocate(growTo))) return false;
    data_[count_++] = value;
    return true;
  }
  void RemoveAt(std::size_t i) {
    std::copy(data_.get() + i + 1, data_.get() + count_, data_.get() + i);
    --count_;
  }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace mavo::ovmavo
