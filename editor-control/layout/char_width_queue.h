#pragma once
// Characters of the line being composed, prefetched with the font each one
// is measured in and its measured width. The line composer owns it.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

struct CharWidthEntry {
  std::int32_t position = 0;
  std::uint16_t code = 0;
  std::int16_t font = 0;
  std::int32_t fromCopy = 0;
  // 1/1024 of the character size.
  std::int32_t width = 0;
  bool fullWidth = false;
  // The next position to lay out is the next unit: no tag or element lies
  // between.
  bool plainNext = false;
};

class CCharWidthQueue {
 public:
  static constexpr std::int32_t kOpen = 0x7FFFFFFF;

  void SetCapacity(std::int32_t capacity) { entries_.resize(static_cast<std::size_t>(capacity)); }
  [[nodiscard]] std::int32_t Capacity() const { return static_cast<std::int32_t>(entries_.size()); }
  // Every new line and every change of the text empties the queue.
  void Empty() {
    count_ = 0;
    current_ = -1;
    limit_ = kOpen;
  }
  [[nodiscard]] std::int32_t Count() const { return count_; }
  void SetCount(std::int32_t n) { count_ = n; }
  CharWidthEntry& At(std::int32_t i) { return entries_[static_cast<std::size_t>(i)]; }
  // The entry of position, -1 when it is not queued.
  [[nodiscard]] std::int32_t Find(std::int32_t position) const {
    for (std::int32_t i = current_ < 0 ? 0 : current_; i < count_; ++i) {
      if (entries_[static_cast<std::size_t>(i)].position == position) return i;
      if (entries_[static_cast<std::size_t>(i)].position > position) break;
    }
    return -1;
  }
  [[nodiscard]] std::int32_t Current() const { return current_; }
  void SetCurrent(std::int32_t i) { current_ = i; }
  [[nodiscard]] std::int32_t Limit() const { return limit_; }
  void SetLimit(std::int32_t limit) { limit_ = limit; }

 private:
  std::vector<CharWidthEntry> entries_;
  std::int32_t count_ = 0;
  std::int32_t current_ = -1;
  std::int32_t limit_ = kOpen;
};

}  // namespace mavo::ovmavo
