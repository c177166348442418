#include "editor-control/editing/reverse_rect_list.h"

#include <algorithm>

namespace mavo::ovmavo {

void CReverseRectList::SetSize(std::int32_t size, std::int32_t growBy) {
  if (growBy >= 0) growBy_ = growBy;
  if (size <= 0) {
    block_.clear();
    block_.shrink_to_fit();
    count_ = capacity_ = 0;
    return;
  }
  if (size > capacity_) {
    std::int32_t grow = growBy_;
    if (grow == 0) grow = std::clamp(count_ / 8, 4, 1024);
    capacity_ = std::max(size, capacity_ + grow);
    block_.resize(static_cast<std::size_t>(capacity_));
  }
  // Records that come into use start zeroed; dropped ones are cleared.
  for (std::int32_t i = std::min(size, count_); i < std::max(size, count_); ++i) block_[static_cast<std::size_t>(i)] = {};
  count_ = size;
}

// The record is copied first: it may be one of the list's own, which growing moves.
std::int32_t CReverseRectList::Add(const ReverseRecord& record) {
  const ReverseRecord copy = record;
  const std::int32_t index = count_;
  SetSize(count_ + 1);
  block_[static_cast<std::size_t>(index)] = copy;
  return index;
}

void CReverseRectList::InsertAt(std::int32_t index, const ReverseRecord& record, std::int32_t count) {
  if (count <= 0 || index < 0) return;
  const ReverseRecord copy = record;  // as in Add
  const std::int32_t old = count_;
  if (index >= old) {
    SetSize(index + count);
  } else {
    SetSize(old + count);
    std::move_backward(block_.begin() + index, block_.begin() + old, block_.begin() + old + count);
  }
  std::fill(block_.begin() + index, block_.begin() + index + count, copy);
}

void CReverseRectList::RemoveAt(std::int32_t index, std::int32_t count) {
  if (index < 0 || count <= 0 || index >= count_) return;
  count = std::min(count, count_ - index);
  std::move(block_.begin() + index + count, block_.begin() + count_, block_.begin() + index);
  for (std::int32_t i = count_ - count; i < count_; ++i) block_[static_cast<std::size_t>(i)] = {};
  count_ -= count;
}

}  // namespace mavo::ovmavo
