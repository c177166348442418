#pragma once
// The block numbers of a chunked stream: a chunk's blocks in file order and
// the stream's free blocks. The allocator takes the smallest free block and
// gives back blocks from the end of the file, so the array brings its
// smallest or largest number to the front in one pass.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CBlockNumberArray {
 public:
  // Spare slots a removal leaves before the buffer is given back.
  static constexpr std::size_t kSpareSlots = 7;

  explicit CBlockNumberArray(std::int32_t defaultValue = -1) : default_(defaultValue) {}

  [[nodiscard]] std::size_t size() const { return values_.size(); }
  [[nodiscard]] bool empty() const { return values_.empty(); }
  [[nodiscard]] std::int32_t operator[](std::size_t i) const { return values_[i]; }
  std::int32_t& operator[](std::size_t i) { return values_[i]; }
  [[nodiscard]] std::int32_t back() const { return values_.back(); }
  [[nodiscard]] const std::int32_t* data() const { return values_.data(); }
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  [[nodiscard]] auto begin() const { return values_.begin(); }
  [[nodiscard]] auto end() const { return values_.end(); }
  const std::vector<std::int32_t>& Values() const { return values_; }
  [[nodiscard]] std::size_t Capacity() const { return values_.capacity(); }

  void push_back(std::int32_t v) { values_.push_back(v); }
  void pop_back() { values_.pop_back(); }
  void resize(std::size_t n) { values_.resize(n); }
  void reserve(std::size_t n) { values_.reserve(n); }
  void clear() { values_.clear(); }

  // The largest (smallest) value exchanged with the first and returned; the
  // default value for an empty array.
  [[nodiscard]] std::int32_t MaxToFront();
  [[nodiscard]] std::int32_t MinToFront();
  // Ascending.
  void Sort();
  // The last value takes the removed one's place; 1, or 0 when v is absent
  // (or i out of range).
  int RemoveValue(std::int32_t v);
  int RemoveAt(std::size_t i);

 private:
  std::vector<std::int32_t> values_;
  std::int32_t default_;
};

}  // namespace mavo::ovmavo
