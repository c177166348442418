/*
 * Reads arrays out of a borrowed image without copying it. Attach checks only the directory; each
 * array's own range is checked in Bytes, on which GetByteLength and Read rely. The image must
 * outlive the attachment.
 */
#include "editor-control/docfile/block_array_ref.h"

#include <algorithm>
#include <cstring>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {

// Detaches first, so a refused image leaves the object empty rather than on the previous one.
bool BlockArrayRef::Attach(std::span<const std::uint8_t> image) {
  Detach();
  if (image.size() < kCountSize) return false;
  const std::uint16_t n = GetLE16(image.data());
  if (kCountSize + std::size_t{n} * kEntrySize > image.size()) return false;
  image_ = image;
  count_ = n;
  return true;
}

void BlockArrayRef::Detach() {
  image_ = {};
  count_ = 0;
}

bool BlockArrayRef::EntryAt(std::uint16_t i, Entry& out) const {
  if (i >= count_) return false;
  const std::uint8_t* p = image_.data() + kCountSize + std::size_t{i} * kEntrySize;
  out = {GetLE16(p), GetLE32(p + 2), GetLE32(p + 6)};
  return true;
}

bool BlockArrayRef::Exists(std::uint16_t i) const {
  Entry e;
  return EntryAt(i, e) && e.elementSize != 0;
}

std::span<const std::uint8_t> BlockArrayRef::Bytes(std::uint16_t i) const {
  Entry e;
  if (!EntryAt(i, e) || e.elementSize == 0) return {};
  // Offsets count from the end of the directory: with two entries the data starts at byte 22.
  const std::size_t dataStart = kCountSize + std::size_t{count_} * kEntrySize;
  const std::size_t dataSize = image_.size() - dataStart;
  // Subtracting after the first test keeps a huge offset plus length from wrapping past the check.
  if (e.offset > dataSize || e.length > dataSize - e.offset) return {};
  return image_.subspan(dataStart + e.offset, e.length);
}

std::uint32_t BlockArrayRef::GetByteLength(std::uint16_t i) const {
  return static_cast<std::uint32_t>(Bytes(i).size());
}

std::uint32_t BlockArrayRef::Read(std::uint16_t i, std::uint32_t start, std::uint32_t count,
                                  std::uint8_t* buffer) const {
  const std::span<const std::uint8_t> bytes = Bytes(i);
  if (count == 0 || start >= bytes.size()) return 0;
  // Cuts the request at the array's end: start 8, count 10 of 12 bytes copies 4.
  const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(count, bytes.size() - start));
  std::memcpy(buffer, bytes.data() + start, n);
  return n;
}

}  // namespace mavo::ovmavo
