#pragma once
// A read-only accessor over the image of an older-format block array: a
// count word, one 10-byte directory entry per array {element size, data
// offset, byte length} and the data area, all little-endian. The bytes stay
// the caller's; every directory value is checked before it is used.

#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class BlockArrayRef {
 public:
  static constexpr std::size_t kCountSize = 2;
  static constexpr std::size_t kEntrySize = 10;

  // False when the image cannot hold its count word and directory.
  bool Attach(std::span<const std::uint8_t> image);
  void Detach();
  std::uint16_t GetCount() const { return count_; }
  // The directory entry of array i is there and its element size is not 0.
  bool Exists(std::uint16_t i) const;
  // Byte length of array i; 0 for an absent array or one that runs past the image.
  std::uint32_t GetByteLength(std::uint16_t i) const;
  // Copies at most count bytes of array i from start on; the bytes copied.
  std::uint32_t Read(std::uint16_t i, std::uint32_t start, std::uint32_t count, std::uint8_t* buffer) const;

 private:
  struct Entry {
    std::uint16_t elementSize = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  bool EntryAt(std::uint16_t i, Entry& out) const;
  // The array's bytes, empty when absent or outside the data area.
  std::span<const std::uint8_t> Bytes(std::uint16_t i) const;

  std::span<const std::uint8_t> image_;
  std::uint16_t count_ = 0;
};

}  // namespace mavo::ovmavo
