#include "editor-control/editing/deleted_text_buffer.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

bool CDeletedTextBuffer::Reserve(std::int32_t needed) {
  if (needed <= capacity_) return true;
  const std::int32_t capacity = (needed + kGrowth - 1) / kGrowth * kGrowth;
  try {
    const auto size = static_cast<std::size_t>(capacity);
    units_.resize(size);
    records_.resize(size);
    lengths_.resize(size, 0);
    directions_.resize(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  capacity_ = capacity;
  return true;
}

void CDeletedTextBuffer::Append(const char16_t* units, const CharAttr* records, std::int32_t n,
                                std::int32_t direction) {
  if (n < 1 || !units) return;
  if (n > kLimit - count_) {
    Clear();
    return;
  }
  if (!Reserve(count_ + n)) {
    Clear();
    return;
  }
  const auto at = static_cast<std::size_t>(count_);
  std::copy(units, units + n, units_.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::int32_t i = 0; i < n; ++i) {
    records_[at + static_cast<std::size_t>(i)] = records ? records[i] : kDefaultCharAttr;
    lengths_[at + static_cast<std::size_t>(i)] = 0;
  }
  lengths_[at] = n;
  directions_[at] = direction;
  count_ += n;
}

void CDeletedTextBuffer::Clear() {
  units_.clear();
  records_.clear();
  lengths_.clear();
  directions_.clear();
  units_.shrink_to_fit();
  records_.shrink_to_fit();
  lengths_.shrink_to_fit();
  directions_.shrink_to_fit();
  count_ = 0;
  capacity_ = 0;
}

std::int32_t CDeletedTextBuffer::GetLastPieceLength() const {
  std::int32_t last = 0;
  for (std::int32_t i = 0; i < count_;) {
    const std::int32_t length = lengths_[static_cast<std::size_t>(i)];
    if (length < 1) break;  // a damaged table ends the walk
    last = length;
    i += length;
  }
  return last;
}

std::int32_t CDeletedTextBuffer::LastDirection() const {
  const std::int32_t length = GetLastPieceLength();
  return length < 1 ? -1 : directions_[static_cast<std::size_t>(count_ - length)];
}

bool CDeletedTextBuffer::TakeLast(Piece& out) {
  const std::int32_t length = GetLastPieceLength();
  if (length < 1) return false;
  const auto from = static_cast<std::ptrdiff_t>(count_ - length);
  out.units.assign(units_.begin() + from, units_.begin() + count_);
  out.records.assign(records_.begin() + from, records_.begin() + count_);
  lengths_[static_cast<std::size_t>(from)] = 0;
  count_ -= length;
  return true;
}

bool CDeletedTextBuffer::TakeAll(Piece& out) const {
  out.units.clear();
  out.records.clear();
  if (count_ < 1) return false;
  // Consecutive pieces of one direction form a group: a forward group follows
  // what is rebuilt so far, a backward group goes before it in reverse order.
  std::int32_t i = 0;
  while (i < count_) {
    const std::int32_t direction = directions_[static_cast<std::size_t>(i)];
    std::vector<std::pair<std::int32_t, std::int32_t>> group;  // start, length
    while (i < count_ && directions_[static_cast<std::size_t>(i)] == direction) {
      const std::int32_t length = lengths_[static_cast<std::size_t>(i)];
      if (length < 1) return false;
      group.emplace_back(i, length);
      i += length;
    }
    std::vector<char16_t> units;
    std::vector<CharAttr> records;
    if (direction == kBackward) std::reverse(group.begin(), group.end());
    for (const auto& [start, length] : group) {
      units.insert(units.end(), units_.begin() + start, units_.begin() + start + length);
      records.insert(records.end(), records_.begin() + start, records_.begin() + start + length);
    }
    if (direction == kForward) {
      out.units.insert(out.units.end(), units.begin(), units.end());
      out.records.insert(out.records.end(), records.begin(), records.end());
    } else {
      out.units.insert(out.units.begin(), units.begin(), units.end());
      out.records.insert(out.records.begin(), records.begin(), records.end());
    }
  }
  return true;
}

}  // namespace mavo::ovmavo
