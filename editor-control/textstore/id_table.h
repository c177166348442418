#pragma once
// A table of owned objects under 16-bit ids, kept sorted by id: the store
// table, the font table and the mark tags number their objects with it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace mavo::ovmavo {

// Entries of (16-bit id, object), sorted by id.
template <typename T>
class CIdTable {
 public:
  static constexpr std::size_t kLinearScan = 5;
  static constexpr std::size_t kMaxEntries = 0xFFFF;
  struct Entry {
    std::uint16_t id;
    std::unique_ptr<T> object;
  };

  // The index of id, or the index where it would go; found tells which.
  [[nodiscard]] std::size_t Lookup(std::uint16_t id, bool& found) const;
  T* Find(std::uint16_t id, bool* present = nullptr) const;
  // The smallest id not in the table; false when none is left below 0xFFFF.
  [[nodiscard]] bool FreeId(std::uint16_t& id) const;
  [[nodiscard]] bool Insert(std::uint16_t id, std::unique_ptr<T> object);
  std::unique_ptr<T> Remove(std::uint16_t id);
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

template <typename T>
inline std::size_t CIdTable<T>::Lookup(std::uint16_t id, bool& found) const {
  if (id < entries_.size() && entries_[id].id == id) {
    found = true;
    return id;
  }
  std::size_t lo = 0, hi = entries_.size();
  while (hi - lo > kLinearScan) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (entries_[mid].id < id) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (; lo < hi && entries_[lo].id < id; ++lo) {
  }
  found = lo < entries_.size() && entries_[lo].id == id;
  return lo;
}

template <typename T>
inline T* CIdTable<T>::Find(std::uint16_t id, bool* present) const {
  bool found = false;
  const std::size_t i = Lookup(id, found);
  if (present) *present = found;
  return found ? entries_[i].object.get() : nullptr;
}

template <typename T>
inline bool CIdTable<T>::FreeId(std::uint16_t& id) const {
  const std::size_t n = entries_.size();
  std::size_t free = n;
  if (n > 0 && entries_[n - 1].id != n - 1) {
    std::size_t lo = 0, hi = n - 1;  // the first index whose id is not the index
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (entries_[mid].id == mid) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    free = lo;
  }
  if (free >= 0xFFFF) return false;
  id = static_cast<std::uint16_t>(free);
  return true;
}

template <typename T>
inline bool CIdTable<T>::Insert(std::uint16_t id, std::unique_ptr<T> object) {
  bool found = false;
  const std::size_t i = Lookup(id, found);
  if (found) {
    entries_[i].object = std::move(object);
    return true;
  }
  if (entries_.size() >= kMaxEntries) return false;
  try {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{id, std::move(object)});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

template <typename T>
inline std::unique_ptr<T> CIdTable<T>::Remove(std::uint16_t id) {
  bool found = false;
  const std::size_t i = Lookup(id, found);
  if (!found) return nullptr;
  std::unique_ptr<T> object = std::move(entries_[i].object);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  return object;
}

}  // namespace mavo::ovmavo
