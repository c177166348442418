#pragma once
// The rectangles of a reverse display, each with the hint the sheets draw it
// by, in a block that grows the way the class library's arrays grow (files
// and peers see the same capacities). Owned by a reverse region.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

struct RectHint {
  std::int32_t footnoteInDraft = 0;
  std::int32_t page = 0;
  friend bool operator==(const RectHint&, const RectHint&) = default;
};

struct ReverseRecord {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  RectHint hint;
  [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const ReverseRecord&, const ReverseRecord&) = default;
};

class CReverseRectList {
 public:
  [[nodiscard]] std::int32_t GetCount() const { return count_; }
  [[nodiscard]] std::int32_t GetCapacity() const { return capacity_; }
  const ReverseRecord& operator[](std::int32_t i) const { return block_[static_cast<std::size_t>(i)]; }
  ReverseRecord& operator[](std::int32_t i) { return block_[static_cast<std::size_t>(i)]; }

  // Index of the new record.
  std::int32_t Add(const ReverseRecord& record);
  // Size 0 frees the block; a growBy of -1 keeps the one in force.
  void SetSize(std::int32_t size, std::int32_t growBy = -1);
  void InsertAt(std::int32_t index, const ReverseRecord& record, std::int32_t count = 1);
  void RemoveAt(std::int32_t index, std::int32_t count = 1);

  static constexpr std::size_t kArchiveRecordSize = 28;
  // The archive form, little-endian: the count, then each record as its
  // rectangle, a 0 slot, the footnote flag and the page.
  void WriteArchive(std::vector<std::uint8_t>& out) const;
  // Replaces the records; false (the list unchanged) when the bytes cannot
  // hold the count they give.
  [[nodiscard]] bool ReadArchive(const std::uint8_t* data, std::size_t size);

 private:
  std::vector<ReverseRecord> block_;  // capacity_ records, count_ of them in use
  std::int32_t count_ = 0;
  std::int32_t capacity_ = 0;
  std::int32_t growBy_ = 0;
};

}  // namespace mavo::ovmavo
