#pragma once
// Pairs of 16-bit keys, old to new: how the ids of a pasted or inserted
// document's table became the ids of the document it went into. Sorted by
// the old key once filled; an old key that is not listed gives the list's
// fallback.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace mavo::ovmavo {

class CKeyPairList {
 public:
  static constexpr std::uint16_t kNoKey = 0xFFFF;

  explicit CKeyPairList(std::uint16_t fallback = kNoKey) : fallback_(fallback) {}

  // False when memory runs out.
  [[nodiscard]] bool Reserve(std::size_t count) {
    try {
      pairs_.reserve(count);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // False when the list cannot grow; the pair is then not added.
  [[nodiscard]] bool Add(std::uint16_t oldKey, std::uint16_t newKey) {
    try {
      pairs_.emplace_back(oldKey, newKey);
    } catch (const std::bad_alloc&) {
      return false;
    }
    sorted_ = false;
    return true;
  }
  void Sort() {
    std::stable_sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_ = true;
  }
  void Clear() {
    pairs_.clear();
    sorted_ = false;
  }
  [[nodiscard]] std::size_t Count() const { return pairs_.size(); }
  [[nodiscard]] bool Find(std::uint16_t oldKey, std::uint16_t& newKey) const {
    const auto match = [oldKey](const auto& p) { return p.first == oldKey; };
    auto it = pairs_.end();
    if (sorted_) {
      it = std::lower_bound(pairs_.begin(), pairs_.end(), oldKey,
                            [](const auto& p, std::uint16_t k) { return p.first < k; });
      if (it != pairs_.end() && it->first != oldKey) it = pairs_.end();
    } else {
      it = std::find_if(pairs_.begin(), pairs_.end(), match);
    }
    if (it == pairs_.end()) return false;
    newKey = it->second;
    return true;
  }
  [[nodiscard]] std::uint16_t Lookup(std::uint16_t oldKey) const {
    std::uint16_t newKey = fallback_;
    return Find(oldKey, newKey) ? newKey : fallback_;
  }

 private:
  std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs_;
  std::uint16_t fallback_;
  bool sorted_ = false;
};

}  // namespace mavo::ovmavo
