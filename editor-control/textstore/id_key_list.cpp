/*
 * Appends entries to an array that doubles from 8, leaving ordering by id to a later Sort.
 */
#include "editor-control/textstore/id_key_list.h"

#include <utility>

namespace mavo::ovmavo {
namespace {
constexpr std::size_t kFirstCapacity = 8;
std::uint16_t Id(std::uint32_t entry) { return static_cast<std::uint16_t>(entry & 0xFFFF); }
}  // namespace

bool CIdKeyList::Append(std::uint32_t entry) {
  const std::size_t grown = entries_.Capacity() == 0 ? kFirstCapacity : entries_.Capacity() * 2;
  // On failure the entries and the sorted mark both stay as they were.
  if (!entries_.Append(entry, grown)) return false;
  sorted_ = false;
  return true;
}

void CIdKeyList::Sort() {
  if (sorted_) return;
  const std::size_t n = Count();
  // Written i + 1 < n because n - 1 would wrap on an empty list.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Entries with equal ids all stay, but may change order: 0x10005, 0x20005, 0x3 becomes 0x3,
      // 0x20005, 0x10005.
      if (Id(entries_[j]) < Id(entries_[i])) std::swap(entries_[i], entries_[j]);
    }
  }
  sorted_ = true;
}

}  // namespace mavo::ovmavo
