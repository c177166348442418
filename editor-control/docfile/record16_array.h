#pragma once
// A growable array of four-word records (the chunk table of a streamed text:
// first unit position, unit count, state word, chunk number), grown by an
// eighth of its capacity at a time. A negative index answers a spare entry
// instead of touching the array.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

struct Record16 {
  std::int32_t first = 0;
  std::int32_t count = 0;
  std::int32_t state = 0;
  std::int32_t chunk = 0;
};

class CRecord16Array {
 public:
  static constexpr std::int32_t kMostEntries = 0x7FFFFFF;
  static constexpr std::int32_t kLeastStep = 4;
  static constexpr std::int32_t kMostStep = 1024;

  // n <= 0 frees everything. Throws std::bad_alloc past kMostEntries or when
  // memory runs out, except when shrinking (the old entries stay then).
  void SetSize(std::int32_t n);
  // To the larger of n and the capacity plus a step.
  void Grow(std::int32_t n);
  // Grows as needed and raises the count to cover the index.
  [[nodiscard]] Record16& ElementAt(std::int32_t index);

  [[nodiscard]] std::int32_t Count() const { return count_; }
  [[nodiscard]] std::int32_t Capacity() const { return capacity_; }

 private:
  std::unique_ptr<Record16[]> data_;
  std::int32_t capacity_ = 0;
  std::int32_t count_ = 0;
  Record16 spare_;
};

}  // namespace mavo::ovmavo
