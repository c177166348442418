#pragma once
// Pairs of 32-bit key and value with a lookup that halves its window while
// the pairs are known to be sorted by key. Used by the side tables that map
// ids to records; owned by its table.

#include <cstddef>
#include <cstdint>

#include "editor-control/textstore/growable_array.h"

namespace mavo::ovmavo {

struct KeyValue {
  std::uint32_t key = 0;
  std::uint32_t value = 0;
};

class CKeyValueArray {
 public:
  static constexpr std::size_t kMaxEntries = 536870911;
  static constexpr std::size_t kSpareLimit = 31;  // more spare slots than this are given back on removal

  explicit CKeyValueArray(std::size_t growthStep = 16, std::uint32_t defaultValue = 0)
      : growthStep_(growthStep > 0 ? growthStep : 1), defaultValue_(defaultValue) {}

  [[nodiscard]] std::size_t Count() const { return pairs_.Count(); }
  [[nodiscard]] std::size_t Capacity() const { return pairs_.Capacity(); }
  const KeyValue& operator[](std::size_t i) const { return pairs_[i]; }
  [[nodiscard]] bool IsSorted() const { return sorted_; }

  // Grows a full array by the growth step (never past kMaxEntries); the
  // array no longer counts as sorted.
  [[nodiscard]] bool Append(std::uint32_t key, std::uint32_t value);
  // The value of key, or the default value.
  [[nodiscard]] std::uint32_t Lookup(std::uint32_t key) const;
  [[nodiscard]] bool Reserve(std::size_t n);
  // Closes the gap; a storage with too many spare slots is shrunk to the count.
  [[nodiscard]] bool RemoveAt(std::size_t i);
  // Orders the pairs by key (equal keys keep their order) and marks them sorted.
  void Sort();

 private:
  GrowableArray<KeyValue> pairs_;
  std::size_t growthStep_;
  std::uint32_t defaultValue_;
  bool sorted_ = false;
};

}  // namespace mavo::ovmavo
