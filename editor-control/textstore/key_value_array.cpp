/*
 * Keeps key and value pairs in one growable array and finds keys by halving while the sorted mark
 * holds, by a plain scan otherwise. Append clears the mark and Sort sets it, so fill first, then
 * sort once.
 */
#include "editor-control/textstore/key_value_array.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {
constexpr std::size_t kLinearWindow = 6;  // windows this small are scanned
}

bool CKeyValueArray::Append(std::uint32_t key, std::uint32_t value) {
  if (Count() >= kMaxEntries) return false;
  const std::size_t grown = std::min(Capacity() + growthStep_, kMaxEntries);
  if (!pairs_.Append({key, value}, grown)) return false;
  sorted_ = false;
  return true;
}

std::uint32_t CKeyValueArray::Lookup(std::uint32_t key) const {
  std::size_t low = 0;
  std::size_t high = Count();
  while (sorted_ && high - low > kLinearWindow) {
    const std::size_t mid = low + (high - low) / 2;
    // Moving low to mid, not past it, keeps a matching entry inside the window; above six entries
    // mid lies strictly between the ends, so the window shrinks.
    if (pairs_[mid].key <= key) {
      low = mid;
    } else {
      high = mid;
    }
  }
  // A run of equal keys may begin before the window the halving kept.
  while (sorted_ && low > 0 && pairs_[low - 1].key == key) --low;
  for (std::size_t i = low; i < high; ++i) {
    if (pairs_[i].key == key) return pairs_[i].value;
  }
  return defaultValue_;
}

bool CKeyValueArray::Reserve(std::size_t n) {
  if (n < Count() || n > kMaxEntries) return false;
  return n == Capacity() || pairs_.Reallocate(n);
}

bool CKeyValueArray::RemoveAt(std::size_t i) {
  if (i >= Count()) return false;
  pairs_.RemoveAt(i);
  // 48 slots with 16 pairs left make 32 spare, one over the limit.
  if (Capacity() - Count() > kSpareLimit) static_cast<void>(pairs_.Reallocate(Count()));  // shrinking is optional
  return true;
}

void CKeyValueArray::Sort() {
  std::stable_sort(pairs_.begin(), pairs_.end(), [](const KeyValue& a, const KeyValue& b) { return a.key < b.key; });
  sorted_ = true;
}

}  // namespace mavo::ovmavo
