#pragma once
// Whole groups that the document page style reader does not know, kept in
// the order read (a tag may recur) and written back before the end group.
// Owned by the record's holder through its slot.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mavo::ovmavo {

class BigEndianWriter;

class CKeptGroupList {
 public:
  struct Entry {
    std::uint16_t tag;
    std::vector<std::uint8_t> payload;
  };

  // 1, or -7 when memory runs out.
  [[nodiscard]] int Add(std::uint16_t tag, std::span<const std::uint8_t> payload);
  // Writes [tag][length][payload] for each entry, stopping at the first that
  // does not fit; total counts the bytes written.
  [[nodiscard]] int WriteAll(BigEndianWriter& out, std::size_t& total) const;
  void RemoveAll() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Makes the list when the slot is empty and appends a copy of the group. 1,
// or 0 when memory runs out (a list made here is dropped again).
[[nodiscard]] int KeepWholeGroup(std::span<const std::uint8_t> payload, std::unique_ptr<CKeptGroupList>& slot,
                   std::uint16_t tag, std::uint32_t& length);
// 1, or 0 when a kept group could not be written.
[[nodiscard]] int WriteKeptGroups(BigEndianWriter& out, const CKeptGroupList* list, std::size_t& count);

}  // namespace mavo::ovmavo
