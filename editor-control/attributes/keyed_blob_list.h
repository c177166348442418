#pragma once
// The group tails of one record: bytes at the end of known groups that this
// reader does not interpret, kept under the group's tag so that the next
// encoding writes them back. Owned by the record's holder through its slot.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mavo::ovmavo {

class CKeyedBlobList {
 public:
  struct Entry {
    std::uint16_t tag;
    std::vector<std::uint8_t> bytes;
  };

  // The first entry with the tag, or null.
  const Entry* Find(std::uint16_t tag) const;
  [[nodiscard]] std::uint32_t GetKeptLength(std::uint16_t tag) const;
  std::span<const std::uint8_t> Bytes(std::uint16_t tag) const;
  // Finds or appends the entry, then replaces its bytes: 1, or -7 when memory
  // runs out (the entry then holds no bytes).
  [[nodiscard]] int SetBytes(std::uint16_t tag, std::span<const std::uint8_t> bytes);
  void RemoveAll() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Makes the list in the slot when it is empty and keeps the bytes under the
// tag. 1, or 0 when memory runs out (a list made here is dropped again).
[[nodiscard]] int KeepUnknownGroup(std::span<const std::uint8_t> bytes, std::unique_ptr<CKeyedBlobList>& slot,
                     std::uint16_t tag, std::uint32_t& keptLength);
// Copies the bytes kept under the tag; length 0 when there are none. 0 when
// the destination is too small for them.
[[nodiscard]] int GetKeptGroup(std::span<std::uint8_t> destination, const CKeyedBlobList* list, std::uint16_t tag,
                 std::uint32_t& length);

}  // namespace mavo::ovmavo
