/*
 * Keeps list items as variable-length records in one growing buffer and finds them by insertion
 * index or by text order. Add appends a record, notes its start in offsets_ and inserts its index
 * into order_, which Find then searches by halves. Records are located by offset, not by stored
 * pointers, so the buffer may move when it grows. Items are only appended, which keeps insertion
 * indexes stable.
 */
#include "sgml-lists/lists/icon_list_store.h"

#include <algorithm>
#include <new>

namespace mavo::tagls {
namespace {

// Type, data and text length, two units each.
constexpr std::size_t kTypeAt = 0;
constexpr std::size_t kDataAt = 2;
constexpr std::size_t kLengthAt = 4;
constexpr std::size_t kTextAt = 6;
constexpr std::size_t kFirstCapacity = 1024;

}  // namespace

// The low half comes first: 0x00010002 is stored as the units 0x0002, 0x0001.
std::uint32_t IconListStore::Word(std::size_t at) const {
  return static_cast<std::uint32_t>(buffer_[at]) | (static_cast<std::uint32_t>(buffer_[at + 1]) << 16);
}

void IconListStore::PutWord(std::size_t at, std::uint32_t value) {
  buffer_[at] = static_cast<char16_t>(value & 0xFFFF);
  buffer_[at + 1] = static_cast<char16_t>(value >> 16);
}

std::u16string_view IconListStore::TextAt(std::int32_t index) const {
  const std::size_t at = offsets_[static_cast<std::size_t>(index)];
  const std::uint32_t length = Word(at + kLengthAt);
  // The stored length counts the terminator, so one comes off. The view is valid only until the
  // buffer next grows.
  return {buffer_.data() + at + kTextAt, length > 0 ? length - 1 : 0};
}

std::int32_t IconListStore::Add(std::u16string_view text, std::int32_t type, std::int32_t data, bool unique) {
  if (unique && Find(text) >= 0) return -1;
  // Six header units plus the terminator: "abc" takes 10 units.
  const std::size_t record = text.size() + 7;
  const auto index = static_cast<std::int32_t>(offsets_.size());
  try {
    if (buffer_.empty()) buffer_.resize(std::max(record, kFirstCapacity));
    // With 1024 units, 1020 of them used and a record of 10, the new size is 10 + 2 * 1024 = 2058.
    if (buffer_.size() < used_ + record) buffer_.resize(record + 2 * buffer_.size());
    offsets_.push_back(static_cast<std::uint32_t>(used_));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const std::size_t at = used_;
  PutWord(at + kTypeAt, static_cast<std::uint32_t>(type));
  PutWord(at + kDataAt, static_cast<std::uint32_t>(data));
  PutWord(at + kLengthAt, static_cast<std::uint32_t>(text.size() + 1));
  std::copy(text.begin(), text.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(at + kTextAt));
  buffer_[at + kTextAt + text.size()] = u'\0';
  // after every text that compares less or equal, unit by unit
  const auto place = std::upper_bound(order_.begin(), order_.end(), text,
                                      [this](std::u16string_view t, std::uint32_t i) { return t < TextAt(static_cast<std::int32_t>(i)); });
  try {
    order_.insert(place, static_cast<std::uint32_t>(index));
  } catch (const std::bad_alloc&) {
    // Dropping the offset restores the count. used_ has not moved yet, so the next Add overwrites
    // the abandoned record.
    offsets_.pop_back();
    return -1;
  }
  used_ += record;
  return index;
}

// Relies on order_ being sorted by the same unit-by-unit comparison that Add uses. The result is a
// text position; AtPosition turns it into an insertion index.
std::int32_t IconListStore::Find(std::u16string_view text) const {
  std::size_t lo = 0, hi = order_.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::u16string_view here = TextAt(static_cast<std::int32_t>(order_[mid]));
    if (here == text) return static_cast<std::int32_t>(mid);
    if (here < text) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return -1;
}

std::int32_t IconListStore::AtPosition(std::int32_t position) const {
  if (position < 0 || position >= Count()) return -1;
  return static_cast<std::int32_t>(order_[static_cast<std::size_t>(position)]);
}

std::int32_t IconListStore::PositionOf(std::int32_t index) const {
  if (index < 0 || index >= Count()) return -1;
  // order_ is sorted by text, not by index, so this has to scan it.
  const auto at = std::find(order_.begin(), order_.end(), static_cast<std::uint32_t>(index));
  return at == order_.end() ? -1 : static_cast<std::int32_t>(at - order_.begin());
}

std::optional<std::u16string> IconListStore::Text(std::int32_t index) const {
  if (index < 0 || index >= Count()) return std::nullopt;
  return std::u16string(TextAt(index));
}

std::optional<std::int32_t> IconListStore::Type(std::int32_t index) const {
  if (index < 0 || index >= Count()) return std::nullopt;
  return static_cast<std::int32_t>(Word(offsets_[static_cast<std::size_t>(index)] + kTypeAt));
}

std::optional<std::int32_t> IconListStore::Data(std::int32_t index) const {
  if (index < 0 || index >= Count()) return std::nullopt;
  return static_cast<std::int32_t>(Word(offsets_[static_cast<std::size_t>(index)] + kDataAt));
}

bool IconListStore::SetType(std::int32_t index, std::int32_t type) {
  if (index < 0 || index >= Count()) return false;
  PutWord(offsets_[static_cast<std::size_t>(index)] + kTypeAt, static_cast<std::uint32_t>(type));
  return true;
}

bool IconListStore::SetData(std::int32_t index, std::int32_t data) {
  if (index < 0 || index >= Count()) return false;
  PutWord(offsets_[static_cast<std::size_t>(index)] + kDataAt, static_cast<std::uint32_t>(data));
  return true;
}

}  // namespace mavo::tagls
