/*
 * Keeps rectangle records in a block whose capacity is tracked apart from the number in use, and
 * converts them to and from a little-endian archive. Adding, inserting and loading all grow
 * through SetSize, which zeroes the slots that enter or leave use. References into the list do not
 * survive growth.
 */
#include "editor-control/editing/reverse_rect_list.h"

#include <algorithm>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {

void CReverseRectList::SetSize(std::int32_t size, std::int32_t growBy) {
  // A negative growBy leaves the step alone; 0 selects the computed step below.
  if (growBy >= 0) growBy_ = growBy;
  if (size <= 0) {
    block_.clear();
    block_.shrink_to_fit();
    count_ = capacity_ = 0;
    return;
  }
  if (size > capacity_) {
    std::int32_t grow = growBy_;
    // An eighth of the count, held between 4 and 1024: the first Add reserves 4 slots, and a full
    // list of 80 grows to 90.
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
    // Inserting past the end leaves zeroed records in the gap: index 5 in a list of 3 makes 3 and
    // 4 empty.
    SetSize(index + count);
  } else {
    SetSize(old + count);
    // Moved from the back, since the source and target overlap when count is less than the tail's
    // length.
    std::move_backward(block_.begin() + index, block_.begin() + old, block_.begin() + old + count);
  }
  std::fill(block_.begin() + index, block_.begin() + index + count, copy);
}

// A count reaching past the end is cut to the tail. Capacity stays, even when the last record
// goes.
void CReverseRectList::RemoveAt(std::int32_t index, std::int32_t count) {
  if (index < 0 || count <= 0 || index >= count_) return;
  count = std::min(count, count_ - index);
  std::move(block_.begin() + index + count, block_.begin() + count_, block_.begin() + index);
  for (std::int32_t i = count_ - count; i < count_; ++i) block_[static_cast<std::size_t>(i)] = {};
  count_ -= count;
}

void CReverseRectList::WriteArchive(std::vector<std::uint8_t>& out) const {
  const std::size_t at = out.size();
  // Appends after what the buffer already holds; two records take 4 + 2 * 28 = 60 bytes.
  out.resize(at + 4 + static_cast<std::size_t>(count_) * kArchiveRecordSize);
  std::uint8_t* p = out.data() + at;
  PutLE32(p, static_cast<std::uint32_t>(count_));
  p += 4;
  for (std::int32_t i = 0; i < count_; ++i) {
    const ReverseRecord& r = block_[static_cast<std::size_t>(i)];
    for (std::int32_t v : {r.left, r.top, r.right, r.bottom, 0, r.hint.footnoteInDraft, r.hint.page}) {
      PutLE32(p, static_cast<std::uint32_t>(v));
      p += 4;
    }
  }
}

bool CReverseRectList::ReadArchive(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return false;
  const std::uint32_t count = GetLE32(data);
  // Dividing the size avoids overflow from a huge count: 60 bytes allow at most 2 records. Bytes
  // beyond the counted records are ignored.
  if (count > (size - 4) / kArchiveRecordSize || count > static_cast<std::uint32_t>(INT32_MAX)) return false;
  std::vector<ReverseRecord> records(count);
  const std::uint8_t* p = data + 4;
  const auto word = [&p] {
    const auto v = static_cast<std::int32_t>(GetLE32(p));
    p += 4;
    return v;
  };
  for (ReverseRecord& r : records) {
    r.left = word();
    r.top = word();
    r.right = word();
    r.bottom = word();
    static_cast<void>(word());  // the hint's empty slot
    r.hint.footnoteInDraft = word();
    r.hint.page = word();
  }
  // The list is emptied only after all records are read; growBy_ survives this.
  SetSize(0);
  for (const ReverseRecord& r : records) Add(r);
  return true;
}

}  // namespace mavo::ovmavo
